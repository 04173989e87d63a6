#pragma once
// Work that reads more than a moment's worth of rows runs off the window thread while the window
// shows a "Please, wait..." sign and keeps painting; the window goes on with the results when
// they come. User input meanwhile waits for the end (a second command waits for the first), and
// a reading cycle waits as well (offThreadCallsRunning()).

#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QWidget;

namespace ui {

extern const QString kWaitText; // "Please, wait..."

// A hidden label with the wait text, named name, shown over area's top centre.
QLabel* makeWaitSign(QWidget* area, const QString& name);

// A sign of work: while it lives the mouse shows the busy cursor and label (when given) is shown
// and painted at once; both go when it ends, also when the work ends early. Signs nest: an inner
// one leaves a label shown that an outer one showed.
class WaitSign {
public:
    explicit WaitSign(QLabel* label = nullptr);
    ~WaitSign();
    WaitSign(const WaitSign&) = delete;
    WaitSign& operator=(const WaitSign&) = delete;

private:
    QLabel* label_;
    bool labelWasHidden_ = false;
};

// Shows sign (when not null) with the busy cursor, runs work on a worker thread (runOffThread) and hides the
// sign again. work must not touch widgets. An exception of work is thrown again here.
void runWithWaitSign(QLabel* sign, const std::function<void()>& work);

// A hidden label over area's centre for a notice such as "Database not available: ...", named name.
QLabel* makeNotice(QWidget* area, const QString& name, const QRect& geometry);
// Shows text in notice (empty text: hides it).
void showNotice(QLabel* notice, const QString& text);
// Shows why the database cannot be used in notice; problem may be empty when the cause is unknown.
void showDatabaseProblem(QLabel* notice, const QString& problem);

} // namespace ui
