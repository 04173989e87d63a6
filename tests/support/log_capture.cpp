/*
 * Gathers Qt log messages into one process-wide list while a LogCapture lives: construction
 * empties the list and installs the handler, and destruction puts back the handler it replaced.
 */
#include "log_capture.h"

#include <QMutex>

namespace {
QMutex mutex;
QStringList captured;

void collect(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const QMutexLocker lock(&mutex);
    captured << message;
}
} // namespace

LogCapture::LogCapture()
{
    {
        const QMutexLocker lock(&mutex);
        captured.clear();
    }
    previous_ = qInstallMessageHandler(&collect);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(previous_);
}

QStringList LogCapture::messages() const
{
    const QMutexLocker lock(&mutex);
    return captured;
}

QStringList LogCapture::matching(const QStringList& parts) const
{
    QStringList out;
    // Loops over a copy taken by messages(), so messages logged meanwhile do not disturb the loop;
    // an empty parts list keeps every message.
    for (const QString& m : messages()) {
        bool all = true;
        for (const QString& p : parts)
            all = all && m.contains(p);
        if (all)
            out << m;
    }
    return out;
}
