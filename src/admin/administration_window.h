#pragma once
// TForm4, the administration window: the ten slots' settings, the value-search settings and the
// slot of the prediction's special check, stored in config.ini in one go by Update.
//
// The main window hands over the settings as config.ini holds them when the window is opened
// (ShowAdministration, fillFields); the window itself reads the key Store when shown. What the
// user changes after that is the window's unsaved input: a reading cycle leaves the window open
// then, and Close asks before it is discarded. Update stores the changed fields over what
// config.ini holds at that moment, so that a store made meanwhile (by the calculator) stays. Field arrays are
// indexed by slot, 1..10; element 0 is unused.

#include "admin/administration.h"
#include "admin/page_test.h"
#include "admin/stock_names.h"
#include "common/ui/secondary_window.h"

#include <QColor>
#include <QHash>
#include <array>

struct AdministrationFields;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;

class TForm4 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm4)

public:
    explicit TForm4(const WindowContext& context);
    ~TForm4() override;

    using SlotEdits = std::array<QLineEdit*, 11>;
    SlotEdits Edit{};      // name; read-only, changed by Set and Clear only
    SlotEdits Edit1L{};    // page address
    SlotEdits EditP2B{};   // price to buy
    SlotEdits EditP2S{};   // price to sell
    SlotEdits EditOVP{};   // own average price
    SlotEdits EditOSNUM{}; // number of own shares
    SlotEdits EditSPEC{};  // special text
    QLineEdit* EditSuch = nullptr;
    QLineEdit* EditPosStart = nullptr;
    QLineEdit* EditPosLength = nullptr;
    QComboBox* ComboBoxStocks = nullptr;
    QLabel* LabelFC = nullptr;
    QGroupBox* RG1 = nullptr; // items "0".."10": the slot of the special check, 0 = none
    QPushButton* ButtonClose1 = nullptr;
    QPushButton* ButtonUpd = nullptr;
    QPushButton* ButtonUpd1 = nullptr;
    QPushButton* ButtonSet = nullptr;
    QPushButton* ButtonClear = nullptr;
    QPushButton* ButtonConf = nullptr;
    QPushButton* ButtonTest = nullptr; // downloads the chosen row's page now; stores nothing
    QLabel* LabelInfo = nullptr;       // one line: what to fill in at the first start, a Test's answer

    // The offered names, 1..100: the fixed list in 1..46, the rest empty.
    std::array<QString, admin::kStockNameCapacity + 1> StockNames{};
    int SelectedRow = 0; // row chosen by a click on one of its fields; 0 = none
    int StoreIndex = 0;  // key Store when the window was shown; 0 when missing or no integer
    bool FloatError = false;
    bramble::DownloadLimits TestLimits = admin::pageTestLimits(); // of the Test button's download

    // The radio group's selected item, -1 for none.
    int RG1ItemIndex() const;
    // Selects item index (-1: none). Another index is refused: false, the selection stays.
    bool setRG1ItemIndex(int index);

    // Fills the fields and remembers what they show.
    void fillFields(const AdministrationFields& fields);
    bool holdsUnsavedInput() const override;

    void FormShow();
    void PossibleStocks();
    void EditClick(int row); // Edit1Click .. Edit10Click: a left click on any field of the row
    void EditSuchClick();
    void SetBold(int row);
    void ButtonSetClick();
    void ButtonClearClick();
    void ButtonUpdClick();
    void CheckEditFloat();
    void ButtonConfClick();
    // Test: the page of the row clicked last, cut out with the search fields as they are now
    // (stored or not), off the window thread; the answer goes to LabelInfo.
    void ButtonTestClick();
    void showInfo(const QString& text);
    // A key pressed while the window itself holds the focus: F1 opens config.ini.
    void FormKeyDown(int key);
    void ButtonCloseClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* firstField() const override;

private:
    void buildRows();
    void buildHeader();
    void setSevenButtonsEnabled(bool enabled);
    void enableMainButtons();
    void openConfigInEditor();
    admin::SlotRows fieldRows() const;
    admin::SearchSettings fieldSearch() const;
    void showRows(const admin::SlotRows& rows, const admin::SearchSettings& search);
    void rememberShown();

    QButtonGroup* rg1Items_ = nullptr;
    QHash<const QObject*, int> rowOfEdit_; // every field of a row, to its row
    QColor defaultNameColour_;
    // What the fields and the radio group showed when filled or last stored.
    admin::SlotRows shownRows_{};
    admin::SearchSettings shownSearch_;
    int shownStoreItem_ = -1;
    int testRow_ = 0; // the row a click chose last; unlike SelectedRow, a search field keeps it
};
