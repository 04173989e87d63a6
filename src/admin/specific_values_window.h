#pragma once
// TForm7, the specific-values window. For now the shell: ButtonClose and the series that the
// history window fills (SpecificValuesData).

#include "admin/chart_series_data.h"
#include "common/secondary_window.h"

class TForm7 final : public SecondaryWindow, public admin::SpecificValuesData {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm7)

public:
    explicit TForm7(QWidget* parent = nullptr);
    ~TForm7() override;
};
