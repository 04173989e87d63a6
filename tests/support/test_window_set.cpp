/*
 * Owns the windows that the program's WindowSet creates and mirrors them in the form1 to form8
 * pointers. enter() and leave() swap the working folder, program folder and clock in and out
 * around a test.
 */
#include "test_window_set.h"

#include "common/paths.h"

#include <QDir>

WindowTestSet::~WindowTestSet()
{
    reset();
}

void WindowTestSet::enter(const QString& folder, Clock& clock)
{
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(folder);
    paths::setProgramFolder(folder);
    setAppClock(&clock);
}

void WindowTestSet::leave()
{
    reset();
    setAppClock(nullptr);
    paths::setProgramFolder(QString());
    QDir::setCurrent(previousFolder_);
}

TForm1& WindowTestSet::start(const Services& services)
{
    reset();
    // reset() above has already destroyed the old windows before the new Services are stored and
    // the WindowSet is built from them.
    services_.emplace(services);
    windows_ = std::make_unique<WindowSet>(*services_);
    windows_->create();
    form1 = windows_->form1.get();
    form2 = windows_->form2.get();
    form3 = windows_->form3.get();
    form4 = windows_->form4.get();
    form5 = windows_->form5.get();
    form6 = windows_->form6.get();
    form7 = windows_->form7.get();
    form8 = windows_->form8.get();
    form1->show();
    return *form1;
}

void WindowTestSet::reset()
{
    // Destroying windows_ destroys every window, so the raw form pointers are cleared right after
    // to leave none dangling.
    windows_.reset();
    form1 = nullptr;
    form2 = nullptr;
    form3 = nullptr;
    form4 = nullptr;
    form5 = nullptr;
    form6 = nullptr;
    form7 = nullptr;
    form8 = nullptr;
}
