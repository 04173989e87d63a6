// One program per folder: the lock, its take-over after a program that ended without freeing it,
// and the request that brings the running program's window to the front.

#include "app/single_instance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <future>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// A process id that runs no process: the highest id the system hands out, plus one.
qint64 deadProcessId()
{
    QFile max(u"/proc/sys/kernel/pid_max"_s);
    return max.open(QIODevice::ReadOnly) ? max.readAll().trimmed().toLongLong() + 1 : 4194305;
}

} // namespace

TEST(SingleInstance, OneLockPerFolderTwoFoldersSideBySide)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(u"a"_s), b = dir.filePath(u"b"_s);
    QDir().mkpath(a);
    QDir().mkpath(b);
    app::SingleInstance first(a);
    ASSERT_TRUE(first.tryLock());
    app::SingleInstance second(a);
    EXPECT_FALSE(second.tryLock());
    app::SingleInstance other(b);
    EXPECT_TRUE(other.tryLock());
    EXPECT_NE(app::SingleInstance::serverName(a), app::SingleInstance::serverName(b));
    EXPECT_EQ(
        app::alreadyRunningMessage(a),
        u"The program is already running with the folder %1; its window is brought to the front."_s.arg(a));
}

// A lock left by a process that no longer runs (a crash, kill -9) does not block the next start.
TEST(SingleInstance, ALockOfAnEndedProcessIsTakenOver)
{
    QTemporaryDir dir;
    QFile lock(app::SingleInstance::lockPath(dir.path()));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(deadProcessId()) + "\nobserve\n" + QSysInfo::machineHostName().toUtf8() +
               "\n");
    lock.close();
    app::SingleInstance next(dir.path());
    EXPECT_TRUE(next.tryLock());
}

TEST(SingleInstance, ASecondStartBringsTheFirstToTheFront)
{
    QTemporaryDir dir;
    app::SingleInstance first(dir.path());
    ASSERT_TRUE(first.tryLock());
    int raised = 0;
    first.listen([&raised] { ++raised; });

    // The second start blocks while it asks; the first answers from its event loop.
    app::SingleInstance second(dir.path());
    auto asked = std::async(std::launch::async, [&second] { return second.askToRaise(5000); });
    QDeadlineTimer deadline(10000);
    while (asked.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready &&
           !deadline.hasExpired())
        QCoreApplication::processEvents();
    EXPECT_TRUE(asked.get());
    EXPECT_EQ(raised, 1);

    // Nobody listening: the question ends without an answer.
    QTemporaryDir empty;
    EXPECT_FALSE(app::SingleInstance(empty.path()).askToRaise(200));
}
