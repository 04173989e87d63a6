#pragma once
// TForm3, the values-with-hits window: every stored reading that reached its price to sell or
// fell to its price to buy, listed newest first (where the engine allows, see hits_list.h), and
// the export of that list to the hits file.

#include "common/ui/secondary_window.h"

#include <memory>

class QLabel;
class QPushButton;
class QLabel;
class QTableView;

namespace store {
class ConnectionSet;
class Result;
class ResultTableModel;
} // namespace store

class TForm3 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm3)

public:
    explicit TForm3(const WindowContext& context);
    ~TForm3() override;

    // ButtonClose (top left) comes from the base.
    QPushButton* ButtonClose1 = nullptr; // bottom left
    QPushButton* ButtonDown = nullptr;   // top right: writes the hits file
    QLabel* LabelDown = nullptr;         // what the last "Down" did: rows and path, or why it failed
    QPushButton* ButtonSH = nullptr;     // bottom right: shows the 1000-values window
    QTableView* DBGrid3a = nullptr;      // read-only, over the listed result
    QLabel* LabelDatabase = nullptr;     // why the database cannot be used; hidden while it can
    QLabel* LabelWait = nullptr;         // "Please, wait..." while the hits are read

    bool DBOk = false; // the result of DBExists3

    // Runs each time the window is shown: lists the hits anew.
    void FormShow();
    // The probe on this window's connection set.
    bool DBExists3();
    void ButtonDownClick();
    // Shows the 1000 values of the stock in the grid's current row.
    void ButtonSHClick();
    void ButtonCloseClick() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setButtonsEnabled(bool enabled);
    // Close, Close1 and Spec. Hist enabled; Down only while more than one row is listed.
    void enableButtonsAfterWork();
    void repaintButtons();
    // Name1 of the grid's current row (the first row when none is current); empty without rows.
    QString currentStock() const;

    std::unique_ptr<store::ConnectionSet> ODBCConnection3a; // with its transaction and query
    std::shared_ptr<store::Result> SQLQuery3a;              // the listed rows
    store::ResultTableModel* DataSource3a = nullptr;
};
