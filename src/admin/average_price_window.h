#pragma once
// TForm5, the average-price calculator: the own average price and number of shares of one slot
// after a purchase or a sale, stored as KP<n> and Num<n> in config.ini. The main window hands
// over the slot and the texts it shows before every showing (ChangeAvgP) and reads Stored after.

#include "common/ui/secondary_window.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class TForm5 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm5)

public:
    explicit TForm5(const WindowContext& context);
    ~TForm5() override;

    int Slot = 0;         // slot 1..10 being changed; 0 when closed
    QString StockName;    // the name as the main window's LabelName shows it
    QString AvgPriceText; // EditKP of the slot
    QString NumText;      // EditNum of the slot
    bool Stored = false;  // an update was confirmed since the window was last shown

    QLabel* LabelFS = nullptr;
    QLabel* LabelAVGP = nullptr;
    QLabel* LabelPrevNum = nullptr;
    QLabel* LabelHinweis = nullptr;
    QGroupBox* CG1 = nullptr; // "buy" and "sell": shows the side of the last checked input, never read
    QCheckBox* CG1Buy = nullptr;
    QCheckBox* CG1Sell = nullptr;
    QLabel* LabelNB = nullptr;
    QLineEdit* EditNewPrice = nullptr; // paid (positive) or received (negative), fees included
    QLabel* LabelNN = nullptr;
    QLineEdit* EditNewNum = nullptr; // shares added (positive) or removed (negative)
    QLabel* LabelNAVG = nullptr;
    QLabel* LabelNew = nullptr;
    QLabel* LabelNewNum = nullptr; // "new num.: " and the number Update would store
    QLabel* LabelCodes = nullptr;  // the hint's code table: the meaning of each failure code
    QLabel* LabelError = nullptr;  // the current failure: its code and its meaning
    QPushButton* ButtonUpd = nullptr;
    QPushButton* ButtonClose1 = nullptr;

    void FormShow();
    // Also shows what Update would store as soon as both fields hold valid numbers.
    void EditNewPriceChange();
    void CG1Click();
    void ButtonUpdClick();
    // Typed text in either input field, while the window is shown.
    bool holdsUnsavedInput() const override;
    void ButtonCloseClick() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QWidget* firstField() const override;

private:
    void showPreview();
};
