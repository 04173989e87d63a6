// The desktop notifier against a notification service stub on a private session bus: the test
// program runs under dbus-run-session, and the stub answers on a second connection of its own.

#include "desktop/dbus_notifier.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QTest>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Well-known bus name that registerStub claims on the stub's own connection; the first test also
// expects the notifier's call to carry this same string as its interface.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

// Records each call and answers it as a notification service does (with an id), or refuses it.
class NotificationServiceStub final : public QDBusVirtualObject {
public:
    // The tests never introspect the stub, so an empty description is enough; only handleMessage
    // matters.
    QString introspect(const QString&) const override { return {}; }
    // Every message is recorded before it is answered, so calls.size() also counts refused calls.
    // The reply carries the new size as a uint id: the first call gets 1, the second 2. Returning
    // true tells QtDBus the message was handled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        calls.push_back(message);
        // The error text is what ARefusingServiceIsAnInfoLineNotAnError waits for in an info line.
        if (refuse)
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                     QStringLiteral("no more notifications today")));
        else
            connection.send(message.createReply(QVariant::fromValue(uint(calls.size()))));
        return true;
    }

    // Kept in arrival order; the tests read front() and [1].
    std::vector<QDBusMessage> calls;
    bool refuse = false;
};

// Every message logged while it lives.
class LogRecorder {
public:
    // current_ is set before the handler is installed, so nothing logged right after installation
    // is lost. There is one static slot, so only one recorder can be active at a time.
    LogRecorder()
    {
        current_ = this;
        previous_ = qInstallMessageHandler(&LogRecorder::handle);
    }
    // The previous handler is put back before current_ is cleared, so a late message never reaches
    // a dead recorder.
    ~LogRecorder()
    {
        qInstallMessageHandler(previous_);
        current_ = nullptr;
    }
    Q_DISABLE_COPY_MOVE(LogRecorder)

    QStringList lines(QtMsgType type) const
    {
        // Only messages of exactly this type are returned, in the order they were logged.
        QStringList found;
        for (const auto& [t, text] : messages_) {
            if (t == type)
                found << text;
        }
        return found;
    }
    QStringList warningsAndWorse() const
    {
        // Results are grouped by type, not in time order; the tests compare only against an empty
        // list.
        return lines(QtWarningMsg) + lines(QtCriticalMsg) + lines(QtFatalMsg);
    }

private:
    // Messages that arrive while no recorder is alive are dropped.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        if (current_)
            current_->messages_.emplace_back(type, text);
    }

    static inline LogRecorder* current_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    std::vector<std::pair<QtMsgType, QString>> messages_;
};

class DBusNotifierTest : public ::testing::Test {
protected:
    // Skips rather than fails when the test is not run under dbus-run-session.
    void SetUp() override
    {
        if (!QDBusConnection::sessionBus().isConnected())
            GTEST_SKIP() << "no session bus: run under dbus-run-session";
    }
    void TearDown() override
    {
        // This only runs if registerStub ran. The name and object are released before the
        // connection is dropped. disconnectFromBus uses the same connection name, so the next
        // test's connectToBus gets a fresh connection instead of reusing this one.
        if (stubBus_) {
            stubBus_->unregisterService(kService);
            stubBus_->unregisterObject(kPath);
            stubBus_.reset();
            QDBusConnection::disconnectFromBus(QStringLiteral("notification-stub"));
        }
    }

    // The stub's own connection, as a separate program would have it.
    void registerStub()
    {
        // A named connectToBus gives a second connection, separate from sessionBus(), so the
        // notifier's calls and the stub's replies really cross the bus.
        stubBus_.emplace(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("notification-stub")));
        ASSERT_TRUE(stubBus_->isConnected());
        // The object is registered before the name is claimed, so a call that arrives as soon as
        // the name appears finds a handler.
        ASSERT_TRUE(stubBus_->registerVirtualObject(kPath, &stub));
        ASSERT_TRUE(stubBus_->registerService(kService));
    }

    bool infoLogged(const LogRecorder& log, const QString& part)
    {
        // Runs the event loop for up to 5000 ms until some info line contains the given text.
        return QTest::qWaitFor([&] { return !log.lines(QtInfoMsg).filter(part).isEmpty(); }, 5000);
    }

    NotificationServiceStub stub;

private:
    // Empty until registerStub runs; TearDown uses that to decide whether there is anything to
    // release.
    std::optional<QDBusConnection> stubBus_;
};

TEST_F(DBusNotifierTest, SendsNotifyWithTheTextsToTheRunningService)
{
    registerStub();
    DBusNotifier notifier;
    // The recorder is created after the notifier, so only messages from notify() onward are
    // checked.
    const LogRecorder log;
    notifier.notify(QStringLiteral("BASF reached your sell price: 75,20 (target 75,07)"),
                    QStringLiteral("body"));
    // notify() does not deliver synchronously; the event loop must run before the stub sees the
    // call.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stub.calls.empty(); }, 5000));

    const QDBusMessage& call = stub.calls.front();
    EXPECT_EQ(call.interface(), QStringLiteral("org.freedesktop.Notifications"));
    EXPECT_EQ(call.member(), QStringLiteral("Notify"));
    // This is the Notify signature from the freedesktop notification spec: app_name, replaces_id,
    // app_icon, summary, body, actions, hints, expire_timeout.
    EXPECT_EQ(call.signature(), QStringLiteral("susssasa{sv}i"));
    const QList<QVariant> args = call.arguments();
    ASSERT_EQ(args.size(), 8);
    // main sets the application name to the same string.
    EXPECT_EQ(args[0].toString(), QStringLiteral("observe")); // app_name
    EXPECT_EQ(args[1].toUInt(), 0u);                          // replaces no earlier notification
    EXPECT_EQ(args[3].toString(), QStringLiteral("BASF reached your sell price: 75,20 (target 75,07)"));
    EXPECT_EQ(args[4].toString(), QStringLiteral("body"));
    EXPECT_EQ(args[7].toInt(), -1); // the service's own display time

    // Each notification is a call of its own.
    notifier.notify(QStringLiteral("SAP reached your buy price: 99,00 (target 100,00)"), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return stub.calls.size() == 2; }, 5000));
    EXPECT_EQ(stub.calls[1].arguments().value(3).toString(),
              QStringLiteral("SAP reached your buy price: 99,00 (target 100,00)"));
    // Gives the replies (ids 1 and 2) time to reach the notifier, so anything it logs while
    // handling them is captured before the checks.
    QTest::qWait(50); // the answers arrive
    EXPECT_EQ(log.warningsAndWorse(), QStringList{});
    // A successful call logs nothing at all, not even at info level.
    EXPECT_EQ(log.lines(QtInfoMsg), QStringList{});
}

TEST_F(DBusNotifierTest, NoServiceNothingHappensAndNoErrorIsLogged)
{
    DBusNotifier notifier;
    const LogRecorder log;
    notifier.notify(QStringLiteral("first"), QString());
    // No stub is registered, so the first notify reports the missing service at info level.
    ASSERT_TRUE(infoLogged(log, QStringLiteral("no notification service")));
    notifier.notify(QStringLiteral("second"), QString());
    QTest::qWait(100);
    // A second notify while the service is still missing adds no further line.
    EXPECT_EQ(log.lines(QtInfoMsg).size(), 1) << "one info line, not one per hit";
    EXPECT_EQ(log.warningsAndWorse(), QStringList{});

    // Nothing was kept for later: a service that starts now gets only what comes after it.
    registerStub();
    // Registered only now, so this call shows whether "first" and "second" were queued.
    notifier.notify(QStringLiteral("third"), QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !stub.calls.empty(); }, 5000));
    // Waits for any late delivery of the earlier texts before counting the calls.
    QTest::qWait(100);
    ASSERT_EQ(stub.calls.size(), 1u);
    EXPECT_EQ(stub.calls.front().arguments().value(3).toString(), QStringLiteral("third"));
}

TEST_F(DBusNotifierTest, NoBusNothingHappensAndNoErrorIsLogged)
{
    registerStub(); // on the session bus, which the notifier does not reach
    const LogRecorder log;
    {
        // The address points to a socket that does not exist, so this connection is never
        // connected. The notifier must not fall back to the session bus, where the stub is
        // listening.
        DBusNotifier notifier(QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/observe-bus"), QStringLiteral("no-bus")));
        notifier.notify(QStringLiteral("first"), QString());
        notifier.notify(QStringLiteral("second"), QString());
        // This is checked without running the event loop, so the line must be logged inside
        // notify() itself, and only once for two calls.
        EXPECT_EQ(log.lines(QtInfoMsg).filter(QStringLiteral("no session bus")).size(), 1);
    }
    // Released after the notifier's scope ends, so the named connection does not leak into later
    // tests.
    QDBusConnection::disconnectFromBus(QStringLiteral("no-bus"));
    QTest::qWait(100);
    EXPECT_TRUE(stub.calls.empty());
    EXPECT_EQ(log.warningsAndWorse(), QStringList{});
}

// The stub answers with an error reply; the notifier must turn its text into an info line only.
TEST_F(DBusNotifierTest, ARefusingServiceIsAnInfoLineNotAnError)
{
    registerStub();
    stub.refuse = true;
    DBusNotifier notifier;
    const LogRecorder log;
    notifier.notify(QStringLiteral("first"), QString());
    ASSERT_TRUE(infoLogged(log, QStringLiteral("no more notifications today")));
    EXPECT_EQ(log.warningsAndWorse(), QStringList{});
}

TEST_F(DBusNotifierTest, ANotifierThatEndsWithCallsUnderwayLeavesNothingBehind)
{
    registerStub();
    {
        DBusNotifier notifier;
        notifier.notify(QStringLiteral("first"), QString());
    } // the bus answers after the notifier's end: the answer goes nowhere, nothing is sent
    // After the notifier is destroyed, the stub must receive no call within 200 ms.
    QTest::qWait(200);
    EXPECT_TRUE(stub.calls.empty());
}

} // namespace

int main(int argc, char** argv)
{
    // QtDBus and QTest's waiting functions need an application object, so it is created before any
    // test runs.
    QCoreApplication application(argc, argv);
    // This becomes the app_name that SendsNotifyWithTheTextsToTheRunningService expects.
    QCoreApplication::setApplicationName(QStringLiteral("observe"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
