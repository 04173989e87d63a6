#include "desktop/dbus_notifier.h"

#include "common/logging.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// Runs done(watcher) when the reply of call has come, in the thread of receiver.
template <typename Done> void whenAnswered(const QDBusPendingCall& call, QObject* receiver, Done done)
{
    auto* watcher = new QDBusPendingCallWatcher(call, receiver);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, receiver,
                     [done](QDBusPendingCallWatcher* answered) {
                         answered->deleteLater();
                         done(*answered);
                     });
}

} // namespace

DBusNotifier::DBusNotifier(const QDBusConnection& connection) : connection_(connection) {}

void DBusNotifier::notify(const QString& summary, const QString& body)
{
    if (!connection_.isConnected()) {
        reportOnce(QStringLiteral("no session bus"));
        return;
    }
    // Only a service that runs now: the bus is asked whether the name has an owner, so that no
    // notification daemon is started for us.
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
    ask << kService;
    whenAnswered(connection_.asyncCall(ask), &replies_, [this, summary, body](const QDBusPendingCall& call) {
        const QDBusPendingReply<bool> running = call;
        if (running.isError()) {
            reportOnce(QStringLiteral("the session bus did not answer: ") + running.error().message());
            return;
        }
        if (!running.value()) {
            reportOnce(QStringLiteral("no notification service on the session bus"));
            return;
        }
        send(summary, body);
    });
}

void DBusNotifier::send(const QString& summary, const QString& body)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call.setAutoStartService(false);
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout (-1: the
    // service's default).
    call << QCoreApplication::applicationName() << 0u << QString() << summary << body << QStringList()
         << QVariantMap() << -1;
    whenAnswered(connection_.asyncCall(call), &replies_, [this](const QDBusPendingCall& answered) {
        if (answered.isError()) {
            reportOnce(QStringLiteral("the notification service refused: ") + answered.error().message());
            return;
        }
        reported_.clear(); // the next problem is worth a line again
    });
}

void DBusNotifier::reportOnce(const QString& reason)
{
    if (reason == reported_)
        return;
    reported_ = reason;
    qCInfo(lcApp).noquote() << "notifications: not shown:" << reason;
}
