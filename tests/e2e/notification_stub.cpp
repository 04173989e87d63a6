// A notification service for the end-to-end test: owns org.freedesktop.Notifications on the
// session bus, answers each Notify with an id and writes its summary as one line to stdout.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <cstdio>

namespace {

class NotificationService final : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.member() != QLatin1String("Notify"))
            return false;
        std::fputs(message.arguments().value(3).toString().toUtf8().constData(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
        connection.send(message.createReply(QVariant::fromValue(++count_)));
        return true;
    }

private:
    uint count_ = 0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    NotificationService service;
    if (!bus.isConnected() ||
        !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &service) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fputs("notification_stub: no session bus or the name is taken\n", stderr);
        return 1;
    }
    std::fputs("ready\n", stderr);
    return QCoreApplication::exec();
}
