#pragma once
// TForm5, the average-price calculator. For now the shell: ButtonClose and the fields that the
// main window hands over before showing it (ChangeAvgP).

#include "common/ui/secondary_window.h"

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

protected:
    void showEvent(QShowEvent* event) override;
    void ButtonCloseClick() override;
};
