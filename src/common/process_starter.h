#pragma once
#include <QString>
#include <QStringList>

// Starts programs and opens documents without a shell and without waiting for them.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Starts a program detached. Returns false when it could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments = {}) = 0;
    // Opens the file at path in the desktop's application for its kind (a text file in the
    // user's text editor). Returns false when no application could be asked to open it.
    virtual bool openDocument(const QString& path) = 0;
};
