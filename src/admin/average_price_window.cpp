/*
 * Builds and runs the average-price calculator window for one slot. The main window sets Slot,
 * StockName, AvgPriceText and NumText before showing it, and a non-spontaneous show runs FormShow,
 * which resets every control from those texts. Each edit of the two input fields enables Update
 * only while both hold text, and previews the result through the same check and computation that
 * Update uses. Update checks again, marks the side in the buy/sell boxes, and either reports a
 * failure code or asks for confirmation. After confirmation it writes the slot's two keys, reports
 * the outcome and closes, which sets Slot back to 0.
 */
#include "admin/average_price_window.h"

#include "admin/administration.h"
#include "admin/average_price.h"
#include "common/config_layout.h"
#include "common/logging.h"
#include "common/regional.h"
#include "common/ui/controls.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace {

using ui::makeButton;
using ui::makeEdit;
using ui::makeLabel;

} // namespace

TForm5::TForm5(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm5"), QStringLiteral("Check avg. Price"), QSize(430, 400),
                      QPoint(8, 8))
{
    // ButtonClose stands at the top left (made by the base).
    LabelFS = makeLabel(client(), QStringLiteral("LabelFS"), QString(), 100, 13, 80);
    LabelAVGP = makeLabel(client(), QStringLiteral("LabelAVGP"), QString(), 8, 46, 200);
    LabelPrevNum = makeLabel(client(), QStringLiteral("LabelPrevNum"), QString(), 216, 46, 200);
    ui::showCutTextAsTooltip(LabelAVGP);
    ui::showCutTextAsTooltip(LabelPrevNum);

    CG1 = new QGroupBox(client());
    CG1->setObjectName(QStringLiteral("CG1"));
    CG1->setGeometry(8, 68, 200, 36);
    auto* columns = new QHBoxLayout(CG1);
    columns->setContentsMargins(8, 4, 8, 4);
    CG1Buy = new QCheckBox(QStringLiteral("buy"), CG1);
    CG1Buy->setObjectName(QStringLiteral("CG1Item0"));
    CG1Sell = new QCheckBox(QStringLiteral("sell"), CG1);
    CG1Sell->setObjectName(QStringLiteral("CG1Item1"));
    for (QCheckBox* item : {CG1Buy, CG1Sell}) {
        columns->addWidget(item);
        // A click on a box is a click on the group: both boxes change, the clicked one included.
        connect(item, &QCheckBox::clicked, this, [this, item](bool checked) {
            // Worked example: buy is checked, sell is not. A click on sell has already checked it,
            // this line unchecks it again, and CG1Click then flips both, leaving buy unchecked and
            // sell checked.
            item->setChecked(!checked);
            CG1Click();
        });
    }
    // Clicks on the group's own area, outside the boxes, reach eventFilter and flip both boxes the
    // same way.
    CG1->installEventFilter(this);

    LabelNB =
        makeLabel(client(), QStringLiteral("LabelNB"), QStringLiteral("You pay / get incl. fees:"), 8, 124);
    EditNewPrice = makeEdit(client(), QStringLiteral("EditNewPrice"), 170, 120, 120);
    LabelNN =
        makeLabel(client(), QStringLiteral("LabelNN"), QStringLiteral("Add new num. of stocks:"), 8, 156);
    EditNewNum = makeEdit(client(), QStringLiteral("EditNewNum"), 170, 152, 120);
    ui::labelField(LabelNB, EditNewPrice);
    ui::labelField(LabelNN, EditNewNum);
    LabelNAVG = makeLabel(client(), QStringLiteral("LabelNAVG"), QStringLiteral("New avg. price:"), 8, 188);
    LabelNew = makeLabel(client(), QStringLiteral("LabelNew"), QStringLiteral("0,00"), 170, 188, 120);
    LabelNewNum = makeLabel(client(), QStringLiteral("LabelNewNum"), QString(), 296, 188, 126);
    LabelHinweis =
        makeLabel(client(), QStringLiteral("LabelHinweis"),
                  QStringLiteral("buy = add positive values   |   sell = add negative values"), 8, 214);
    // The hint's code table: what each code of the error label means.
    LabelCodes = makeLabel(client(), QStringLiteral("LabelCodes"), admin::avgPriceCodeTable(), 8, 234, 414);
    LabelCodes->resize(414, 100);
    LabelCodes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelError =
        makeLabel(client(), QStringLiteral("LabelError"), QStringLiteral("NO VALID INPUTS !"), 8, 336, 414);
    LabelError->resize(414, 28);
    // Word wrap lets a long meaning break onto the second line of the 28-pixel label.
    LabelError->setWordWrap(true);
    LabelError->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui::setTextColour(LabelError, QPalette::WindowText, ui::kMaroon);
    ui::setBold(LabelError);
    ui::showCutTextAsTooltip(LabelError);
    LabelError->hide();

    ButtonClose1 =
        makeButton(client(), QStringLiteral("ButtonClose1"), QStringLiteral("Close"), QRect(8, 368, 75, 25));
    ButtonUpd =
        makeButton(client(), QStringLiteral("ButtonUpd"), QStringLiteral("Update"), QRect(170, 368, 120, 25));
    connect(ButtonClose1, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    connect(ButtonUpd, &QPushButton::clicked, this, &TForm5::ButtonUpdClick);
    // Both fields share one handler, since Update and the preview need both values.
    connect(EditNewPrice, &QLineEdit::textChanged, this, &TForm5::EditNewPriceChange);
    connect(EditNewNum, &QLineEdit::textChanged, this, &TForm5::EditNewPriceChange);
    // Enter in either field runs Update while it is enabled.
    for (QLineEdit* edit : {EditNewPrice, EditNewNum}) {
        connect(edit, &QLineEdit::returnPressed, this, [this] {
            // Update is enabled only while both fields hold text, so Enter in a half-filled form
            // does nothing.
            if (ButtonUpd->isEnabled())
                ButtonUpdClick();
        });
    }
}

QWidget* TForm5::firstField() const
{
    return EditNewPrice;
}

TForm5::~TForm5() = default;

void TForm5::showEvent(QShowEvent* event)
{
    SecondaryWindow::showEvent(event);
    // A window shown again with the main window is no new showing.
    if (!event->spontaneous())
        FormShow();
}

void TForm5::FormShow()
{
    setWindowTitle(QStringLiteral("Check Avg. Price - ") + StockName);
    ButtonClose->setEnabled(true);
    ButtonClose1->setEnabled(true);
    ButtonUpd->setEnabled(false);
    LabelError->hide();
    LabelFS->setText(QStringLiteral("FC: ") + regional::intText(Slot));
    LabelAVGP->setText(QStringLiteral("avg. price: ") + AvgPriceText);
    LabelPrevNum->setText(QStringLiteral("prev. num.: ") + NumText);
    // The preview starts at the held average price, the same value showPreview falls back to.
    LabelNew->setText(AvgPriceText);
    LabelNewNum->clear();
    CG1Buy->setChecked(true);
    CG1Sell->setChecked(false);
    EditNewPrice->clear();
    EditNewNum->clear();
    // Stored restarts at false so that the main window reads only the outcome of this showing.
    Stored = false;
    EditNewPrice->setFocus();
    if (Slot == 0) {
        // Nothing to compute for: the window closes again once it has been shown.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (Slot == 0)
                    closeWindow();
            },
            Qt::QueuedConnection);
    }
}

void TForm5::EditNewPriceChange()
{
    // Text in both fields is enough to enable Update; the numbers themselves are checked only on
    // click. LabelError hides so that an old failure does not stay beside new input.
    ButtonUpd->setEnabled(false);
    if (!EditNewPrice->text().isEmpty() && !EditNewNum->text().isEmpty()) {
        ButtonUpd->setEnabled(true);
        LabelError->hide();
    }
    showPreview();
}

// Worked example: NumText "100" and AvgPriceText "10,00" with 50 shares for "550" show "10,33" and
// "new num.: 150". An empty field or a failed check shows the held price and no number.
void TForm5::showPreview()
{
    // What Update would store, as soon as both fields hold numbers that pass every check.
    const admin::AvgPriceCheck check =
        admin::checkAvgPriceInput({NumText, AvgPriceText, EditNewNum->text(), EditNewPrice->text()});
    if (EditNewPrice->text().isEmpty() || EditNewNum->text().isEmpty() || !check.valid) {
        LabelNew->setText(AvgPriceText);
        LabelNewNum->clear();
        return;
    }
    const admin::NewAvgPrice result = admin::newAvgPrice(check.prev, check.avg, check.add, check.pay);
    LabelNew->setText(result.avgText);
    LabelNewNum->setText(QStringLiteral("new num.: ") + result.numText);
}

void TForm5::CG1Click()
{
    // Flipping both keeps exactly one box checked when exactly one was, as FormShow and Update
    // leave them.
    CG1Buy->setChecked(!CG1Buy->isChecked());
    CG1Sell->setChecked(!CG1Sell->isChecked());
    CG1->update();
}

void TForm5::ButtonUpdClick()
{
    // Stored is cleared first, so a failed check or a declined confirmation leaves it false.
    Stored = false;
    LabelError->hide();
    const admin::AvgPriceCheck check =
        admin::checkAvgPriceInput({NumText, AvgPriceText, EditNewNum->text(), EditNewPrice->text()});
    // The side is shown even when the check fails; it stays as it was when both inputs are 0.
    if (check.side) {
        CG1Buy->setChecked(*check.side == admin::Side::Buy);
        CG1Sell->setChecked(*check.side == admin::Side::Sell);
    }
    if (!check.valid) {
        // The current failure only, with its meaning.
        ui::showStatusText(LabelError, admin::avgPriceErrorText(check.code));
        LabelError->show();
        EditNewPrice->setFocus();
        return;
    }
    if (!services().dialogs.confirm(windowTitle(),
                                    QStringLiteral("Are you sure, that all values (pos./neg.) are correct?")))
        return;

    Stored = true;
    LabelError->hide();
    const admin::NewAvgPrice result = admin::newAvgPrice(check.prev, check.avg, check.add, check.pay);
    // The fields are cleared before the labels are set: clearing fires EditNewPriceChange, whose
    // preview would otherwise put the held price back into LabelNew.
    EditNewPrice->clear();
    EditNewNum->clear();
    LabelAVGP->setText(QStringLiteral("new avg. price: ") + result.avgText);
    LabelPrevNum->setText(QStringLiteral("new num.: ") + result.numText);
    LabelNew->setText(result.avgText);
    LabelNewNum->clear();

    QString storeError;
    // Slots from 1 to kSlotCount are written; any other nonzero slot only gives the error text;
    // slot 0 writes nothing and leaves storeError empty.
    if (Slot >= 1 && Slot <= config::kSlotCount) {
        // Only the slot's two keys change; the file is replaced whole or left as it was.
        const config::WriteResult written = config::write(
            QDir::current().absoluteFilePath(config::defaultPath()), admin::avgPriceChanges(Slot, result));
        if (!written) {
            qCWarning(lcAdmin) << "avg. price: config.ini not written:" << written.error;
            storeError = written.error;
        }
    } else if (Slot != 0) {
        qCWarning(lcAdmin) << "avg. price: no slot" << Slot << "to store into";
        storeError = QStringLiteral("there is no slot %1 to store into").arg(Slot);
    }
    // A store error goes into notStoredMessage; otherwise the success text asks for F2 to reload
    // the values.
    services().dialogs.message(
        !storeError.isEmpty()
            ? admin::notStoredMessage({}, storeError)
            : QStringLiteral(
                  "Store data was successful. Please, press Close-Button and F2 for updating values."));
    // The window closes after either message, which sets Slot to 0; Stored keeps its value for the
    // main window to read.
    ButtonCloseClick();
}

bool TForm5::holdsUnsavedInput() const
{
    return isVisible() && (!EditNewPrice->text().isEmpty() || !EditNewNum->text().isEmpty());
}

void TForm5::ButtonCloseClick()
{
    // Slot 0 marks the window as closed; the buttons stay disabled until FormShow enables them
    // again.
    Slot = 0;
    ButtonClose->setEnabled(false);
    ButtonClose1->setEnabled(false);
    ButtonUpd->setEnabled(false);
    LabelError->hide();
    SecondaryWindow::ButtonCloseClick();
}

bool TForm5::eventFilter(QObject* watched, QEvent* event)
{
    // Only a left-button release inside the group's rectangle counts; a release dragged outside it
    // does nothing.
    if (watched == CG1 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        CG1->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint()))
        CG1Click();
    return SecondaryWindow::eventFilter(watched, event);
}
