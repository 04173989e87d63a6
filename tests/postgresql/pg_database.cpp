#include "pg_database.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

QString serverConninfo()
{
    QFile f(QString::fromLocal8Bit(qgetenv("OBSERVE_PG_STATE")) + QStringLiteral("/conninfo"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(f.readAll()).trimmed();
    text.replace(QStringLiteral("dbname=postgres"), QString());
    return text.trimmed();
}

// Runs a program; returns its standard output, or sets error.
QByteArray run(const QString& program, const QStringList& arguments, QString& error)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error = program + QStringLiteral(" failed: ") + QString::fromUtf8(p.readAllStandardError());
        return {};
    }
    return p.readAllStandardOutput();
}

} // namespace

PgDatabase::PgDatabase() : conninfo_(serverConninfo())
{
    if (conninfo_.isEmpty()) {
        error_ = QStringLiteral("no test server (OBSERVE_PG_STATE)");
        return;
    }
    static QAtomicInt counter;
    name_ = QStringLiteral("observe_%1_%2")
                .arg(QCoreApplication::applicationPid())
                .arg(counter.fetchAndAddRelaxed(1));
    run(QStringLiteral("psql"),
        {conninfo_ + QStringLiteral(" dbname=postgres"), QStringLiteral("-X"), QStringLiteral("-q"),
         QStringLiteral("-c"), QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name_), QStringLiteral("-c"),
         QStringLiteral("CREATE DATABASE %1").arg(name_)},
        error_);
    if (!error_.isEmpty())
        return;
    run(QStringLiteral(OBSERVE_CREATE_DB),
        {QStringLiteral("--postgresql"), conninfo_ + QStringLiteral(" dbname=") + name_, dir_.path()},
        error_);
}

PgDatabase::~PgDatabase()
{
    if (name_.isEmpty())
        return;
    QString ignored;
    run(QStringLiteral("psql"),
        {conninfo_ + QStringLiteral(" dbname=postgres"), QStringLiteral("-X"), QStringLiteral("-q"),
         QStringLiteral("-c"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name_)},
        ignored);
}

QString PgDatabase::dsnPath() const
{
    return dir_.filePath(QStringLiteral("HistLine.dsn"));
}

std::unique_ptr<store::Connection> PgDatabase::open() const
{
    return store::openDsn(dsnPath());
}

std::vector<QStringList> PgDatabase::psql(const QString& sql) const
{
    QString error;
    const QByteArray out =
        run(QStringLiteral("psql"),
            {conninfo_ + QStringLiteral(" dbname=") + name_, QStringLiteral("-X"), QStringLiteral("-A"),
             QStringLiteral("-t"), QStringLiteral("-F"), QStringLiteral("\x1f"), QStringLiteral("-v"),
             QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-c"), sql},
            error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    std::vector<QStringList> rows;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.isEmpty())
            rows.push_back(QString::fromUtf8(line).split(QChar(0x1f)));
    }
    return rows;
}
