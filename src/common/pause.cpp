/*
 * Waits by running a nested event loop that a single-shot timer quits.
 */
#include "common/pause.h"

#include <QEventLoop>
#include <QTimer>

void pauseFor(int ms)
{
    if (ms <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
