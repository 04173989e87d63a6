#pragma once
// TForm8, the 1000-values window. For now the shell: ButtonClose and the stock name handed over.

#include "common/ui/secondary_window.h"

class TForm8 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm8)

public:
    explicit TForm8(const WindowContext& context);
    ~TForm8() override;

    QString StockName; // set by the opener before showing
};
