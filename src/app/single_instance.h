#pragma once
// One program per user folder. The first start holds a lock file in the folder (QLockFile: a lock
// whose process has ended, after a crash or a kill, is taken over) and listens on a local socket
// named after the folder; a second start with the same folder asks the first to bring its window
// to the front and ends. Two different folders run side by side.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLockFile;

namespace app {

class SingleInstance final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    explicit SingleInstance(const QString& folder);
    ~SingleInstance() override;

    // Takes the folder's lock. False when another running program holds it.
    bool tryLock();
    // While the lock is held: raise runs whenever another start asks for the window.
    void listen(std::function<void()> raise);
    // From the second start: asks the running program to bring its window to the front. False
    // when it did not answer within timeoutMs.
    bool askToRaise(int timeoutMs = 3000) const;

    // The lock file's path, and the local socket's name (short, from the folder's path).
    static QString lockPath(const QString& folder);
    static QString serverName(const QString& folder);

private:
    QString folder_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

// "The program is already running with the folder DIR; its window is brought to the front."
QString alreadyRunningMessage(const QString& folder);

} // namespace app
