/*
 * Builds and runs the administration window: seven columns of ten line edits, one row per slot,
 * under a header row with the stock list, the three search fields, the buttons and the radio group
 * C. The main window fills the fields through fillFields, and FormShow then reads only Store from
 * config.ini to select an item of C. A left click on a row's field chooses that row for Set, Clear
 * and Test. Update merges the fields with what config.ini holds at that moment, checks the numbers
 * and writes the whole file. The texts recorded as shown (shownRows_, shownSearch_,
 * shownStoreItem_) are what holdsUnsavedInput compares against, and Close asks before discarding a
 * difference.
 */
#include "admin/administration_window.h"

#include "admin/administration.h"
#include "common/config_layout.h"
#include "common/ini_file.h"
#include "common/logging.h"
#include "common/off_thread_call.h"
#include "common/ui/controls.h"
#include "common/ui/window_opener.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <functional>
#include <utility>

namespace {

using ui::makeButton;
using ui::makeEdit;
using ui::makeLabel;

// The client area's fixed size, handed to the base window together with its position (8, 8).
constexpr int kClientWidth = 1262;
constexpr int kClientHeight = 384;

// Top edge of a slot row: row 1 sits at y 42 and each following row 30 lower, so rowTop(10) = 42 +
// 270 = 312.
int rowTop(int row)
{
    return 42 + 30 * (row - 1);
}

// A text set from outside (the main window's copy, Clear) shows its beginning, as a page address
// is read from the left; typing keeps the cursor where it is.
void showBeginningWhenSet(QLineEdit* edit)
{
    // setText clears a line edit's modified flag, while typing sets it, so only texts set by code
    // move the cursor back to the start.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (!edit->isModified())
            edit->setCursorPosition(0);
    });
}

// Builds a row label: numbered("P2B", 3, ":") gives "P2B 3:".
QString numbered(const char* stem, int row, const char* end)
{
    return QLatin1String(stem) + QLatin1Char(' ') + QString::number(row) + QLatin1String(end);
}

} // namespace

// The rows are built before the header, and the name colour is read only after buildRows, because
// Edit[1] does not exist before it.
TForm4::TForm4(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm4"), QStringLiteral("Administration"),
                      QSize(kClientWidth, kClientHeight), QPoint(8, 8))
{
    // The window takes the focus itself on a click beside its controls; its F1 works then.
    setFocusPolicy(Qt::ClickFocus);
    buildRows();
    buildHeader();
    // SetBold gives this colour back to every name except the chosen row's.
    defaultNameColour_ = Edit[1]->palette().color(QPalette::Text);
}

TForm4::~TForm4() = default;

void TForm4::buildRows()
{
    // Each entry makes one label and one edit per row, named by stem and row number, e.g.
    // "LabelRowP2B3" and "EditP2B3". The caption function gives the label's text.
    struct Column {
        SlotEdits* edits;
        const char* name; // control name before the row number
        const char* labelName;
        std::function<QString(int)> caption;
        int labelX;
        int editX;
        int width;
    };
    const Column columns[] = {
        {&Edit, "Edit", "LabelRowName", [](int n) { return ui::rowCaption("Name", n, true); }, 8, 58, 120},
        {&Edit1L, "Edit1L", "LabelRowLink", [](int n) { return numbered("Link", n, " :"); }, 186, 232, 300},
        {&EditP2B, "EditP2B", "LabelRowP2B", [](int n) { return numbered("P2B", n, ":"); }, 542, 584, 64},
        {&EditP2S, "EditP2S", "LabelRowP2S", [](int n) { return numbered("P2S", n, ":"); }, 656, 698, 64},
        {&EditOVP, "EditOVP", "LabelRowOAP", [](int n) { return numbered("OAP", n, ":"); }, 770, 812, 64},
        {&EditOSNUM, "EditOSNUM", "LabelRowNum", [](int n) { return numbered("Num.", n, ":"); }, 884, 930,
         56},
        {&EditSPEC, "EditSPEC", "LabelRowSpec", [](int n) { return numbered("Spec.", n, ":"); }, 994, 1042,
         140},
    };
    // Controls are created column by column, and Qt's default Tab order follows creation order, so
    // Tab moves down a column before it moves to the next one.
    for (const Column& column : columns) {
        for (int n = 1; n <= config::kSlotCount; ++n) {
            const QString number = QString::number(n);
            QLabel* label = makeLabel(client(), QLatin1String(column.labelName) + number, column.caption(n),
                                      column.labelX, rowTop(n) + 4);
            QLineEdit* edit = makeEdit(client(), QLatin1String(column.name) + number, column.editX, rowTop(n),
                                       column.width);
            ui::labelField(label, edit);
            (*column.edits)[n] = edit;
            // Every field of all seven columns maps to its row, so eventFilter can turn a click
            // anywhere in the row into EditClick.
            rowOfEdit_.insert(edit, n);
            // The filter lets this window see clicks on the field without taking them from it.
            edit->installEventFilter(this);
            showBeginningWhenSet(edit);
        }
    }
    for (int n = 1; n <= config::kSlotCount; ++n)
        ui::showCutTextAsTooltip(Edit1L[n]);
    // The names are set from the list only.
    for (int n = 1; n <= config::kSlotCount; ++n) {
        // Read-only stops typing only; Set and Clear still change the name through setText.
        Edit[n]->setReadOnly(true);
        ui::showCutTextAsTooltip(Edit[n]);
    }
}

void TForm4::buildHeader()
{
    // ButtonClose stands at the top left (made by the base); the header row follows it.
    ComboBoxStocks = new QComboBox(client());
    ComboBoxStocks->setObjectName(QStringLiteral("ComboBoxStocks"));
    ComboBoxStocks->setGeometry(92, 9, 150, ui::kEditHeight);
    ComboBoxStocks->setEditable(true);
    // Typed text completes to the end of the line from the first name that begins with it; a
    // typed name is taken by Set but never added to the list.
    ComboBoxStocks->setInsertPolicy(QComboBox::NoInsert);
    ComboBoxStocks->completer()->setCompletionMode(QCompleter::InlineCompletion);
    ComboBoxStocks->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    ComboBoxStocks->setMaxVisibleItems(20);
    // A placeholder only; PossibleStocks replaces it with the first fixed name whenever the window
    // is shown.
    ComboBoxStocks->setEditText(QStringLiteral("Adidas"));
    ComboBoxStocks->setToolTip(QStringLiteral("Choose Stocks"));
    ComboBoxStocks->setAccessibleName(QStringLiteral("Choose Stocks"));

    ButtonSet =
        makeButton(client(), QStringLiteral("ButtonSet"), QStringLiteral("Set"), QRect(248, 8, 50, 25));
    // Stays empty until a row is chosen; EditClick then writes "FC: n" into it.
    LabelFC = makeLabel(client(), QStringLiteral("LabelFC"), QString(), 306, 13, 44);

    QLabel* such = makeLabel(client(), QStringLiteral("LabelSuch"), QStringLiteral("Search:"), 360, 13);
    EditSuch = makeEdit(client(), QStringLiteral("EditSuch"), 404, 9, 170);
    ui::labelField(such, EditSuch);
    QLabel* posStart =
        makeLabel(client(), QStringLiteral("LabelPosStart"), QStringLiteral("PosStart:"), 584, 13);
    EditPosStart = makeEdit(client(), QStringLiteral("EditPosStart"), 634, 9, 44);
    ui::labelField(posStart, EditPosStart);
    QLabel* posLength =
        makeLabel(client(), QStringLiteral("LabelPosLength"), QStringLiteral("PosLength:"), 688, 13);
    EditPosLength = makeEdit(client(), QStringLiteral("EditPosLength"), 746, 9, 44);
    ui::labelField(posLength, EditPosLength);
    for (QLineEdit* edit : {EditSuch, EditPosStart, EditPosLength})
        showBeginningWhenSet(edit);
    // A click on the search text clears the row selection; any text change of a position field
    // does the same, including one set by Update's showRows.
    EditSuch->installEventFilter(this);
    connect(EditPosStart, &QLineEdit::textChanged, this, [this] { EditSuchClick(); });
    connect(EditPosLength, &QLineEdit::textChanged, this, [this] { EditSuchClick(); });

    ButtonClear =
        makeButton(client(), QStringLiteral("ButtonClear"), QStringLiteral("Clear"), QRect(812, 8, 60, 25));
    ButtonConf =
        makeButton(client(), QStringLiteral("ButtonConf"), QStringLiteral("Conf."), QRect(880, 8, 60, 25));
    ButtonUpd =
        makeButton(client(), QStringLiteral("ButtonUpd"), QStringLiteral("Update"), QRect(1042, 8, 140, 25));

    // The bottom button line lies 36 below the last row: 312 + 36 = 348.
    const int bottom = rowTop(config::kSlotCount) + 36;
    ButtonClose1 = makeButton(client(), QStringLiteral("ButtonClose1"), QStringLiteral("Close"),
                              QRect(8, bottom, 75, 25));
    ButtonUpd1 = makeButton(client(), QStringLiteral("ButtonUpd1"), QStringLiteral("Update"),
                            QRect(1042, bottom, 140, 25));

    ButtonTest =
        makeButton(client(), QStringLiteral("ButtonTest"), QStringLiteral("Test"), QRect(92, bottom, 60, 25));
    ButtonTest->setToolTip(QStringLiteral("Download the chosen row's page now and show the price it gives"));
    LabelInfo = makeLabel(client(), QStringLiteral("LabelInfo"), QString(), 162, bottom + 5, 870);
    ui::showCutTextAsTooltip(LabelInfo);
    connect(ButtonTest, &QPushButton::clicked, this, &TForm4::ButtonTestClick);

    connect(ButtonClose1, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    connect(ButtonUpd, &QPushButton::clicked, this, &TForm4::ButtonUpdClick);
    connect(ButtonUpd1, &QPushButton::clicked, this, &TForm4::ButtonUpdClick);
    connect(ButtonSet, &QPushButton::clicked, this, &TForm4::ButtonSetClick);
    connect(ButtonClear, &QPushButton::clicked, this, &TForm4::ButtonClearClick);
    connect(ButtonConf, &QPushButton::clicked, this, &TForm4::ButtonConfClick);

    RG1 = new QGroupBox(QStringLiteral("C"), client());
    RG1->setObjectName(QStringLiteral("RG1"));
    // Height 312 + 24 − 36 = 300, so the group reaches from y 36 down to the last row's bottom at
    // 336.
    RG1->setGeometry(1196, 36, 58, rowTop(config::kSlotCount) + 24 - 36);
    RG1->setToolTip(QStringLiteral("Special Check of Pred., first = nothing"));
    RG1->setAccessibleName(QStringLiteral("Special Check of Pred., first = nothing"));
    auto* items = new QVBoxLayout(RG1);
    items->setContentsMargins(8, 2, 4, 2);
    items->setSpacing(0);
    // Button ids equal the item numbers 0..10, so checkedId is the slot number itself, and -1 when
    // nothing is checked.
    rg1Items_ = new QButtonGroup(RG1);
    for (int i = 0; i <= config::kSlotCount; ++i) {
        auto* item = new QRadioButton(QString::number(i), RG1);
        item->setObjectName(QStringLiteral("RG1Item") + QString::number(i));
        items->addWidget(item);
        rg1Items_->addButton(item, i);
    }
}

int TForm4::RG1ItemIndex() const
{
    return rg1Items_->checkedId();
}

bool TForm4::setRG1ItemIndex(int index)
{
    // Only -1..10 are accepted; e.g. a Store of 12 returns false and leaves the current selection
    // untouched.
    if (index < -1 || index > config::kSlotCount)
        return false;
    if (index == -1) {
        // An exclusive group keeps one button checked; none is selected only with it lifted.
        rg1Items_->setExclusive(false);
        for (QAbstractButton* item : rg1Items_->buttons())
            item->setChecked(false);
        rg1Items_->setExclusive(true);
    } else {
        // button(index) is non-null here because ids 0..10 were all added in buildHeader.
        rg1Items_->button(index)->setChecked(true);
    }
    return true;
}

void TForm4::showEvent(QShowEvent* event)
{
    SecondaryWindow::showEvent(event);
    // A window shown again with the main window is no new showing.
    if (!event->spontaneous())
        FormShow();
}

// Reads the field texts into slot records; element 0 stays default. The column-to-key mapping
// (P2B→UKP, P2S→GewVKP, OAP→KP) must match showRows, fillFields and CheckEditFloat.
admin::SlotRows TForm4::fieldRows() const
{
    admin::SlotRows rows;
    for (int n = 1; n <= config::kSlotCount; ++n) {
        config::SlotSettings& row = rows[n];
        row.Url = Edit1L[n]->text();
        row.Name = Edit[n]->text();
        row.KP = EditOVP[n]->text();
        row.GewVKP = EditP2S[n]->text();
        row.UKP = EditP2B[n]->text();
        row.Num = EditOSNUM[n]->text();
        row.Spec = EditSPEC[n]->text();
    }
    return rows;
}

admin::SearchSettings TForm4::fieldSearch() const
{
    return {EditSuch->text(), EditPosStart->text(), EditPosLength->text()};
}

// Shows each text only where it differs, so an unchanged field keeps its cursor and raises no
// textChanged.
void TForm4::showRows(const admin::SlotRows& rows, const admin::SearchSettings& search)
{
    // Only changed texts are set: setting a field's text clears the row selection.
    const auto show = [](QLineEdit* edit, const QString& text) {
        if (edit->text() != text)
            edit->setText(text);
    };
    for (int n = 1; n <= config::kSlotCount; ++n) {
        const config::SlotSettings& row = rows[n];
        show(Edit[n], row.Name);
        show(Edit1L[n], row.Url);
        show(EditP2B[n], row.UKP);
        show(EditP2S[n], row.GewVKP);
        show(EditOVP[n], row.KP);
        show(EditOSNUM[n], row.Num);
        show(EditSPEC[n], row.Spec);
    }
    show(EditSuch, search.Such);
    show(EditPosStart, search.PosStart);
    show(EditPosLength, search.PosLength);
}

// Called only after a successful store, so that the stored state no longer counts as unsaved
// input.
void TForm4::rememberShown()
{
    shownRows_ = fieldRows();
    shownSearch_ = fieldSearch();
    shownStoreItem_ = RG1ItemIndex();
}

void TForm4::fillFields(const AdministrationFields& fields)
{
    admin::SlotRows rows;
    for (int n = 1; n <= config::kSlotCount; ++n) {
        const AdministrationSlot& slot = fields.slots[static_cast<std::size_t>(n)];
        config::SlotSettings& row = rows[n];
        row.Name = slot.name;
        row.Url = slot.url;
        row.UKP = slot.priceToBuy;
        row.GewVKP = slot.priceToSell;
        row.KP = slot.ownPrice;
        row.Num = slot.ownNumber;
        row.Spec = slot.special;
    }
    showRows(rows, {fields.such, fields.posStart, fields.posLength});
    // The radio group is not handed over: its shown item is the one of the showing (FormShow).
    shownRows_ = fieldRows();
    shownSearch_ = fieldSearch();
}

// A hidden window never holds unsaved input; otherwise any difference in C, a search field or any
// slot key counts.
bool TForm4::holdsUnsavedInput() const
{
    if (!isVisible())
        return false;
    if (RG1ItemIndex() != shownStoreItem_ || !(fieldSearch() == shownSearch_))
        return true;
    const admin::SlotRows rows = fieldRows();
    for (int n = 1; n <= config::kSlotCount; ++n) {
        for (const config::SlotKey key : config::kSlotKeys) {
            if (rows[n][key] != shownRows_[n][key])
                return true;
        }
    }
    return false;
}

void TForm4::FormShow()
{
    // Each showing starts with no row chosen, no Test row, an empty info line and Set and Clear
    // disabled.
    SelectedRow = 0;
    testRow_ = 0;
    showInfo(QString());
    FloatError = false;
    StoreIndex = 0;
    enableMainButtons();
    ButtonSet->setEnabled(false);
    ButtonClear->setEnabled(false);

    // Only Store is read here: the fields hold what the main window copied in.
    const IniFile ini(config::defaultPath());
    // storeIndexFromText turns a missing or non-integer Store into 0, which selects item "0", i.e.
    // no special check.
    const QString store = config::readGeneral(ini).Store;
    StoreIndex = admin::storeIndexFromText(store);
    if (!setRG1ItemIndex(StoreIndex))
        qCInfo(lcAdmin) << "Store" << StoreIndex << "names no item of C; its selection stays as it was";
    // The radio state recorded is whatever ends up selected, so a refused Store does not make the
    // unchanged group count as a change.
    shownStoreItem_ = RG1ItemIndex();

    // Empties all 100 name slots before the fixed list is copied into the front of them.
    StockNames.fill(QString());
    PossibleStocks();
    SetBold(SelectedRow);
    Edit[1]->setFocus();
}

// Copies the fixed names into StockNames from index 1 on, so names[0] lands in StockNames[1].
void TForm4::PossibleStocks()
{
    const QStringList& names = admin::fixedStockNames();
    for (int i = 0; i < names.size(); ++i)
        StockNames[i + 1] = names[i];
    SelectedRow = 0;
    LabelFC->clear();
    SetBold(0);
    ComboBoxStocks->setEditText(StockNames[1]);
    // Emptied first, so that each name is listed once however often the window is shown.
    ComboBoxStocks->clear();
    for (int i = 1; i <= int(names.size()); ++i)
        ComboBoxStocks->addItem(StockNames[i]);
    // Set once more after the list is rebuilt, so the first name shows whatever clearing and
    // adding did to the edit text.
    ComboBoxStocks->setEditText(StockNames[1]);
    Edit[1]->setFocus();
}

// Chooses the row for both Set/Clear and Test; a later click on the search field clears
// SelectedRow but keeps testRow_.
void TForm4::EditClick(int row)
{
    SelectedRow = row;
    testRow_ = row;
    LabelFC->setText(QStringLiteral("FC: ") + QString::number(row));
    SetBold(row);
}

void TForm4::EditSuchClick()
{
    SelectedRow = 0;
    LabelFC->clear();
    SetBold(0);
}

// Colours the chosen row's name with the palette's highlight colour and every other name with the
// default. Set is enabled only when the stock list holds text at the moment of the choice.
void TForm4::SetBold(int row)
{
    ButtonSet->setEnabled(false);
    ButtonClear->setEnabled(false);
    const QColor highlight = palette().color(QPalette::Highlight);
    for (int n = 1; n <= config::kSlotCount; ++n)
        ui::setTextColour(Edit[n], QPalette::Text, n == row ? highlight : defaultNameColour_);
    if (row == 0) {
        LabelFC->clear();
        return;
    }
    ButtonSet->setEnabled(!ComboBoxStocks->currentText().isEmpty());
    ButtonClear->setEnabled(true);
}

void TForm4::ButtonSetClick()
{
    // All seven buttons are disabled while the name is set; afterwards enableMainButtons restores
    // five, and Set and Clear stay off through SetBold(0).
    setSevenButtonsEnabled(false);
    const QString name = ComboBoxStocks->currentText();
    if (SelectedRow >= 1 && SelectedRow <= config::kSlotCount && !name.isEmpty())
        Edit[SelectedRow]->setText(name);
    enableMainButtons();
    SelectedRow = 0;
    SetBold(0);
}

// Resets the chosen row to the unset markers; Update later stores them like any typed text.
void TForm4::ButtonClearClick()
{
    ButtonSet->setEnabled(false);
    ButtonClear->setEnabled(false);
    if (SelectedRow >= 1 && SelectedRow <= config::kSlotCount) {
        const int n = SelectedRow;
        Edit[n]->setText(config::kUnsetName);
        Edit1L[n]->setText(config::kUnsetName);
        for (QLineEdit* number : {EditP2B[n], EditP2S[n], EditOVP[n], EditOSNUM[n]})
            number->setText(config::kUnsetNumber);
        EditSPEC[n]->setText(config::kNoSpec);
    }
    enableMainButtons();
    SelectedRow = 0;
    SetBold(0);
}

// Fills only the four numeric keys; admin::CheckEditFloat looks at nothing else, so the other
// fields may stay empty.
void TForm4::CheckEditFloat()
{
    admin::SlotRows rows;
    for (int n = 1; n <= config::kSlotCount; ++n) {
        rows[n].UKP = EditP2B[n]->text();
        rows[n].GewVKP = EditP2S[n]->text();
        rows[n].KP = EditOVP[n]->text();
        rows[n].Num = EditOSNUM[n]->text();
    }
    const QStringList failed = admin::CheckEditFloat(rows);
    FloatError = !failed.isEmpty();
    if (FloatError)
        qCInfo(lcAdmin) << "Update: no number in" << failed.join(QStringLiteral(", "));
}

void TForm4::ButtonUpdClick()
{
    setSevenButtonsEnabled(false);
    FloatError = false;

    // What config.ini holds now: the fields the user did not change take it over, so that a
    // store made meanwhile (by the calculator) is not undone. They count as shown from now on.
    const QString path = QDir::current().absoluteFilePath(config::defaultPath());
    admin::SlotRows rows = fieldRows();
    admin::SearchSettings search = fieldSearch();
    int storeItem = RG1ItemIndex();
    if (const IniFile ini(path); ini.loaded()) {
        admin::SlotRows current;
        for (int n = 1; n <= config::kSlotCount; ++n)
            current[n] = config::withShownMarkers(config::readSlot(ini, n));
        const config::GeneralSettings general = config::readGeneral(ini);
        const admin::SearchSettings currentSearch{general.Such, general.PosStart, general.PosLength};
        // Where the field is as shown, the shown text becomes the file's; the rest stays.
        const admin::SlotRows typed = rows;
        const admin::SearchSettings typedSearch = search;
        rows = admin::withUntouchedFromFile(typed, shownRows_, current);
        search = admin::withUntouchedFromFile(typedSearch, shownSearch_, currentSearch);
        // The shown state follows the file wherever the user typed nothing. Example: shown Url
        // "a", typed "a", file now "b" gives rows "b" and shown "b". A typed "c" is kept in rows
        // while the shown Url stays "a", so it counts as unsaved until a store succeeds.
        shownRows_ = admin::withUntouchedFromFile(shownRows_, typed, current);
        shownSearch_ = admin::withUntouchedFromFile(shownSearch_, typedSearch, currentSearch);
        // With C unchanged since the showing, the file's current Store is kept. E.g. shown 2 while
        // the file now holds 4: StoreIndex becomes 4, and storeToWrite(-1, 4) writes 4.
        if (storeItem == shownStoreItem_) {
            StoreIndex = admin::storeIndexFromText(general.Store);
            storeItem = -1; // the file's Store is written again
        }
    }
    const int store = admin::storeToWrite(storeItem, StoreIndex);

    // Empty search fields take their defaults and keep them; a position field's change clears
    // the row selection as any change of it does.
    search = admin::withSearchDefaults(search);
    // The merged texts are shown before the number check, so they stay in the fields even when
    // nothing is stored.
    showRows(rows, search);

    // Sets FloatError and logs the failing keys; the message itself uses notANumberLabels on the
    // same rows.
    CheckEditFloat();
    const QStringList notANumber = admin::notANumberLabels(rows);
    QString writeError;
    if (notANumber.isEmpty()) {
        // An empty link or special text is stored, and shown, as its marker.
        for (int n = 1; n <= config::kSlotCount; ++n)
            rows[n] = admin::withSlotDefaults(rows[n]);
        showRows(rows, search);
        // One replacement of the whole file: it is either written completely or left as it was.
        const config::WriteResult written = config::write(path, admin::updateChanges(search, store, rows));
        if (!written) {
            qCWarning(lcAdmin) << "Update: config.ini not written:" << written.error;
            writeError = written.error;
        }
    }

    if (!notANumber.isEmpty() || !writeError.isEmpty()) {
        services().dialogs.message(admin::notStoredMessage(notANumber, writeError));
    } else {
        // The shown state becomes the stored texts and C's item only after the write succeeded;
        // after a failure the merged shown state from above remains.
        rememberShown();
        services().dialogs.message(QStringLiteral(
            "Store data was successful. Please, press Close-Button and F2 for updating values."));
    }
    FloatError = false;
    enableMainButtons();
    Edit[1]->setFocus();
}

void TForm4::openConfigInEditor()
{
    // The editor runs on its own; its start is not awaited and a failure is no message.
    const QString path = config::defaultPath();
    if (!services().processStarter.openDocument(path))
        qCWarning(lcAdmin) << "Conf.: no text editor opened" << path;
}

void TForm4::ButtonConfClick()
{
    setSevenButtonsEnabled(false);
    openConfigInEditor();
    enableMainButtons();
    Edit[1]->setFocus();
}

void TForm4::showInfo(const QString& text)
{
    LabelInfo->setText(text);
    LabelInfo->setAccessibleName(text);
}

void TForm4::ButtonTestClick()
{
    // testRow_ is used rather than SelectedRow, so a click on a search field between choosing the
    // row and pressing Test does not lose the row.
    const int row = testRow_;
    if (row < 1 || row > config::kSlotCount) {
        showInfo(QStringLiteral("Test: click a field of the row whose page you want to try first."));
        return;
    }
    const QString url = Edit1L[row]->text();
    const admin::SearchSettings search = fieldSearch();
    const QString name = Edit[row]->text();
    showInfo(QStringLiteral("Test of row %1 (%2): downloading ...").arg(row).arg(name));
    // Kept disabled while the download runs, so a second Test cannot start meanwhile.
    ButtonTest->setEnabled(false);
    QString answer;
    try {
        // The answer, or the text of any exception thrown, is taken once runOffThread returns and
        // then goes to the info line.
        runOffThread([&] { answer = admin::pageTestResult(url, search, TestLimits); });
    } catch (const std::exception& e) {
        answer = QString::fromUtf8(e.what());
        qCWarning(lcAdmin) << "Test: download not possible:" << e.what();
    }
    ButtonTest->setEnabled(true);
    // The two-argument arg fills %2 with the name and %3 with the answer in one pass, so a "%"
    // inside the answer is not replaced again.
    showInfo(QStringLiteral("Test of row %1 (%2): %3").arg(row).arg(name, answer));
}

void TForm4::FormKeyDown(int key)
{
    if (key != Qt::Key_F1)
        return;
    setSevenButtonsEnabled(false);
    openConfigInEditor();
    enableMainButtons();
}

QWidget* TForm4::firstField() const
{
    return Edit[1];
}

void TForm4::ButtonCloseClick()
{
    // Returns without closing when the user declines; nothing is changed then.
    if (holdsUnsavedInput() &&
        !services().dialogs.confirm(QStringLiteral("Administration"),
                                    QStringLiteral("Discard the changes that are not stored?")))
        return;
    setSevenButtonsEnabled(false);
    SelectedRow = 0;
    LabelFC->clear();
    SetBold(0);
    SecondaryWindow::ButtonCloseClick();
}

void TForm4::keyPressEvent(QKeyEvent* event)
{
    // Keys of the fields that they do not use come up here too; the window's own keys are those
    // pressed while none of its controls holds the focus.
    const QWidget* focused = QApplication::focusWidget();
    // A key reaches here from a field only when that field did not use it; such keys go to the
    // base window, and only keys pressed with no control of this window focused are handled as
    // FormKeyDown.
    if (focused && focused != this && isAncestorOf(focused)) {
        SecondaryWindow::keyPressEvent(event);
        return;
    }
    FormKeyDown(event->key());
    event->accept();
}

bool TForm4::eventFilter(QObject* watched, QEvent* event)
{
    // Only left presses choose a row or clear the selection. The event is always passed on to the
    // base filter, so the field still gets its click and focus.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == EditSuch) {
            EditSuchClick();
        } else if (const auto row = rowOfEdit_.constFind(watched); row != rowOfEdit_.constEnd()) {
            EditClick(row.value());
        }
    }
    return SecondaryWindow::eventFilter(watched, event);
}

// Includes ButtonClose made by the base; enableMainButtons turns on all of them except Set and
// Clear, which SetBold controls.
void TForm4::setSevenButtonsEnabled(bool enabled)
{
    for (QPushButton* button :
         {ButtonClose, ButtonClose1, ButtonUpd, ButtonUpd1, ButtonSet, ButtonClear, ButtonConf})
        button->setEnabled(enabled);
}

void TForm4::enableMainButtons()
{
    for (QPushButton* button : {ButtonClose, ButtonClose1, ButtonUpd, ButtonUpd1, ButtonConf})
        button->setEnabled(true);
}
