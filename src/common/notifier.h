#pragma once
// A desktop notification: shown beside whatever the user is doing, never waited for. Sending
// may do nothing (no notification service on this desktop); it never fails loudly.
#include <QString>

class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void notify(const QString& summary, const QString& body) = 0;
};
