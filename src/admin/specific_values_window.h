#pragma once
// TForm7, the specific-values window. For now the shell: ButtonClose and the series that the
// history window fills (SpecificValuesData).

#include "common/ui/secondary_window.h"

class TForm7 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm7)

public:
    explicit TForm7(const WindowContext& context);
    ~TForm7() override;
};
