#pragma once
#include <QString>
#include <QStringList>

// Starts a program detached, without a shell. Returns false when it could not be started.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    virtual bool startDetached(const QString& program, const QStringList& arguments = {}) = 0;
};
