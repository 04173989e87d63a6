#pragma once
// The three companion libraries beside the program: the collector (ShowApp1), the prediction
// (ShowApp) and the week/month view (ShowApp3). Windows call them through this interface so
// tests can put fakes in their place.

#include <QString>
#include <stdexcept>

namespace store {

// The collector raised an error: its library loaded but has no entry point, or the call threw.
class CompanionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Companions {
public:
    virtual ~Companions() = default;
    // Prediction: answers Result1 in check.ini. Failures are logged and ignored.
    virtual void CallShowApp(const QString& name) = 0;
    // Collector: stores the newest readings. Throws CompanionError when the collector raises an error.
    virtual void CallShowApp1(const QString& name) = 0;
    // Week/month view: answers Result2 in check.ini. Failures are logged and ignored.
    virtual void CallShowApp3(const QString& name) = 0;
};

} // namespace store
