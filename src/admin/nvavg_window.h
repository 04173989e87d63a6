#pragma once
// TForm6, the NV/AVG and N2N-1 difference window. For now the shell: ButtonClose and the series
// that the history window fills (NvAvgData).

#include "common/ui/secondary_window.h"

class TForm6 final : public SecondaryWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm6)

public:
    explicit TForm6(const WindowContext& context);
    ~TForm6() override;
};
