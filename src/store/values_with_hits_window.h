#pragma once
// TForm3, the values-with-hits window. For now the shell with its ButtonClose.

#include "common/ui/secondary_window.h"

class TForm3 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm3)

public:
    explicit TForm3(const WindowContext& context);
    ~TForm3() override;
};
