#pragma once
// TForm2, the history window. For now the shell: ButtonClose and the data that other windows
// hand over (HistoryData); its controls and commands come with the window itself.

#include "common/secondary_window.h"
#include "history/history_data.h"

class TForm2 final : public SecondaryWindow, public history::HistoryData {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TForm2)

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

protected:
    void showEvent(QShowEvent* event) override;
    void ButtonCloseClick() override;
};
