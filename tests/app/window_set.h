#pragma once
// The program's eight windows as main() makes them, for window tests: TForm1 to TForm8 created
// in order, the secondaries handed to TForm1, destroyed in reverse order. enter() puts the test
// into its own program and working folder with its own clock; leave() undoes that.

#include "admin/administration_window.h"
#include "admin/average_price_window.h"
#include "admin/nvavg_window.h"
#include "admin/specific_values_window.h"
#include "app/observation_window.h"
#include "common/clock.h"
#include "history/history_window.h"
#include "store/thousand_values_window.h"
#include "store/values_with_hits_window.h"

#include <QString>
#include <memory>

class WindowSet {
public:
    WindowSet() = default;
    ~WindowSet();
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // Makes folder the working and the program folder and clock the program's clock.
    void enter(const QString& folder, Clock& clock);
    // Destroys the windows, then gives back the clock and the folders of before enter().
    void leave();

    // Creates TForm1 to TForm8 in order and shows TForm1, which runs its start-up. The windows of
    // an earlier start go first.
    TForm1& start(const ObservationServices& services);
    // Destroys the windows in reverse order: those shown inside TForm1 before TForm1.
    void reset();

    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<TForm6> form6;
    std::unique_ptr<TForm7> form7;
    std::unique_ptr<TForm8> form8;

private:
    QString previousFolder_;
};
