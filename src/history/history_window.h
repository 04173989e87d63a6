#pragma once
// TForm2, the history window. For now the shell: ButtonClose and the data that other windows
// hand over (stock name, own average price); its value arrays live in the shared window data.

#include "common/ui/secondary_window.h"

class TForm2 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm2)

public:
    explicit TForm2(const WindowContext& context);
    ~TForm2() override;

    QString StockName;      // set by the opener before showing
    double OwnAvgPrice = 0; // own average price of the selected stock, set by the main window's row click
    bool IsShown = false;   // true from FormShow until ButtonCloseClick

    void ButtonCloseClick() override;

protected:
    void showEvent(QShowEvent* event) override;
};
