#pragma once
// Collects the program's log messages while it lives (also those of a loaded companion, which
// logs through the same Qt library).
#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList messages() const;
    // The messages that contain every one of the given texts.
    QStringList matching(const QStringList& parts) const;

private:
    QtMessageHandler previous_ = nullptr;
};
