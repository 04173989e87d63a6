#pragma once
// Desktop notifications through the freedesktop notification service (org.freedesktop.Notifications,
// method Notify) on the session bus. Every call is asynchronous: the window never waits for the bus
// or the service. Without a session bus or without a running service nothing is shown, and one
// info line tells why (once, until the reason changes).

#include "common/notifier.h"

#include <QDBusConnection>
#include <QObject>

class DBusNotifier final : public Notifier {
public:
    // The session bus by default; tests pass a connection of their own.
    explicit DBusNotifier(const QDBusConnection& connection = QDBusConnection::sessionBus());
    Q_DISABLE_COPY_MOVE(DBusNotifier)

    void notify(const QString& summary, const QString& body) override;

private:
    void send(const QString& summary, const QString& body);
    void reportOnce(const QString& reason);

    QDBusConnection connection_;
    QObject replies_; // receiver of the pending replies; they end with the notifier
    QString reported_;
};
