#pragma once
// The program's windows for window tests, made by the program's own WindowSet. enter() puts the
// test into its own program and working folder with its own clock; leave() undoes that.

#include "admin/administration_window.h"
#include "admin/average_price_window.h"
#include "app/window_set.h"
#include "common/clock.h"
#include "history/history_window.h"
#include "history/nvavg_window.h"
#include "history/specific_values_window.h"
#include "lists/thousand_values_window.h"
#include "lists/values_with_hits_window.h"
#include "observation/observation_window.h"

#include <QString>
#include <memory>
#include <optional>

class WindowTestSet {
public:
    WindowTestSet() = default;
    ~WindowTestSet();
    WindowTestSet(const WindowTestSet&) = delete;
    WindowTestSet& operator=(const WindowTestSet&) = delete;

    // Makes folder the working and the program folder and clock the program's clock.
    void enter(const QString& folder, Clock& clock);
    // Destroys the windows, then gives back the clock and the folders of before enter().
    void leave();

    // Creates TForm1 to TForm8 through the program's WindowSet and shows TForm1, which runs its
    // start-up. The windows of an earlier start go first.
    TForm1& start(const Services& services);
    // Destroys the windows in reverse order.
    void reset();

    // The value arrays the windows share; valid after start().
    SharedWindowData& windowData() const { return windows_->data; }

    TForm1* form1 = nullptr;
    TForm2* form2 = nullptr;
    TForm3* form3 = nullptr;
    TForm4* form4 = nullptr;
    TForm5* form5 = nullptr;
    TForm6* form6 = nullptr;
    TForm7* form7 = nullptr;
    TForm8* form8 = nullptr;

private:
    QString previousFolder_;
    std::optional<Services> services_;
    std::unique_ptr<WindowSet> windows_;
};
