#include "app/single_instance.h"

#include "common/logging.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>

namespace app {

namespace {
const QByteArray kRaise = "raise\n";
}

SingleInstance::SingleInstance(const QString& folder) : folder_(QDir(folder).absolutePath()) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPath(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("observe.lock"));
}

QString SingleInstance::serverName(const QString& folder)
{
    // A socket path has a short limit; the folder's hash keeps it short and one per folder and user.
    const QByteArray key = QFile::encodeName(
        QDir(folder).canonicalPath().isEmpty() ? QDir(folder).absolutePath() : QDir(folder).canonicalPath());
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("observe-%1-%2").arg(qEnvironmentVariable("USER"), QString::fromLatin1(hash));
}

bool SingleInstance::tryLock()
{
    lock_ = std::make_unique<QLockFile>(lockPath(folder_));
    // Never stale by age: a lock counts as stale only when its process has ended.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0))
        return true;
    if (lock_->error() == QLockFile::LockFailedError)
        return false;
    // The folder cannot hold a lock file (read-only): the program runs without the guard.
    qCWarning(lcApp).noquote() << "no lock file in" << folder_ << "; a second start is not detected";
    return true;
}

void SingleInstance::listen(std::function<void()> raise)
{
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = serverName(folder_);
    // A socket left by a program that was killed; the lock is ours, so nobody listens on it.
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) {
        qCWarning(lcApp).noquote() << "a second start cannot reach this one:" << server_->errorString();
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, [this, raise = std::move(raise)] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [socket, raise] {
                if (!socket->readAll().contains(kRaise.trimmed()))
                    return;
                qCInfo(lcApp) << "another start with this folder: window brought to the front";
                raise();
                socket->write("ok\n");
                socket->flush();
            });
        }
    });
}

bool SingleInstance::askToRaise(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(serverName(folder_));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kRaise);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    return socket.waitForReadyRead(timeoutMs) && socket.readAll().startsWith("ok");
}

QString alreadyRunningMessage(const QString& folder)
{
    return QStringLiteral("The program is already running with the folder %1; its window is brought to the "
                          "front.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace app
