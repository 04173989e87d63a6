/*
 * Builds and tears down the program's windows for window tests, tied to a test folder and clock.
 * enter() saves the working folder that leave() restores, so the two pair up around a test. The
 * destructor, leave() and start() all go through reset(), so no window outlives the set or a new
 * start.
 */
#include "window_set.h"

#include "common/paths.h"

#include <QDir>

WindowSet::~WindowSet()
{
    reset();
}

void WindowSet::enter(const QString& folder, Clock& clock)
{
    // Saved before the change, so leave() can return to it.
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(folder);
    paths::setProgramFolder(folder);
    setAppClock(&clock);
}

void WindowSet::leave()
{
    // The windows go first, while the clock and folders they were made with are still in place.
    reset();
    setAppClock(nullptr);
    paths::setProgramFolder(QString());
    QDir::setCurrent(previousFolder_);
}

TForm1& WindowSet::start(const ObservationServices& services)
{
    reset();
    form1 = std::make_unique<TForm1>(services);
    form2 = std::make_unique<TForm2>();
    form3 = std::make_unique<TForm3>();
    form4 = std::make_unique<TForm4>();
    form5 = std::make_unique<TForm5>();
    form6 = std::make_unique<TForm6>();
    form7 = std::make_unique<TForm7>();
    form8 = std::make_unique<TForm8>();
    // TForm1 gets plain pointers only; the unique_ptr members here stay the owners.
    form1->setSecondaryWindows(
        {form2.get(), form3.get(), form4.get(), form5.get(), form6.get(), form7.get(), form8.get()});
    form1->show();
    return *form1;
}

// Each reset() of an empty unique_ptr does nothing, so calling this twice, or before start(), is
// harmless.
void WindowSet::reset()
{
    form8.reset();
    form7.reset();
    form6.reset();
    form5.reset();
    form4.reset();
    form3.reset();
    form2.reset();
    form1.reset();
}
