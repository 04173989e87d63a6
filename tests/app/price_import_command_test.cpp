// observe --import on the user folder's database: the report, and a file with a bad line that
// imports nothing and names the line.

#include "app/price_import_command.h"
#include "common/clock.h"
#include "common/paths.h"
#include "qstring_printer.h"
#include "test_database.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Runs app::runPriceImport against the test database's folder with a fixed clock, and collects its
// standard and error output as strings.
class ImportCommand : public ::testing::Test {
protected:
    // The data folder points at the test database's folder so the command opens that database; the
    // clock is replaced by the fixed one.
    void SetUp() override
    {
        setAppClock(&clock);
        paths::setDataFolder(db.folder());
    }
    // Both globals are reset so that later tests do not reach this fixture's clock or folder.
    void TearDown() override
    {
        paths::setDataFolder({});
        setAppClock(nullptr);
    }
    // Each call overwrites the same prices.csv, so a path returned earlier holds the latest text.
    QString file(const QByteArray& text)
    {
        const QString path = files.filePath(u"prices.csv"_s);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(text);
        return path;
    }
    // Clears the outputs so that each run reports only its own text, and returns the command's
    // exit code (0 on success, 1 on failure in these tests).
    int run(const QString& name, const QString& path)
    {
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        return app::runPriceImport(name, path, o, e);
    }

    FixedClock clock{QDateTime(QDate(2026, 3, 9), QTime(10, 0))};
    TestDatabase db;
    QTemporaryDir files;
    QString out, err;
};

} // namespace

TEST_F(ImportCommand, ReportsAddedAndSkipped)
{
    db.insert({{u"BASF"_s, u"70,00"_s, u"02.01.2024"_s}});
    // The name's surrounding spaces are dropped in the report; 02.01.2024 is already stored and
    // skipped, while the ISO date 2024-01-03 is added, which brings the table to 2 rows.
    EXPECT_EQ(run(u" BASF "_s, file("Datum;Kurs\n02.01.2024;70\n2024-01-03;71,5\n")), 0);
    EXPECT_EQ(out, u"BASF: 1 price added, 1 skipped (1 date already stored: 02.01.2024).\n"_s);
    EXPECT_EQ(err, QString());
    EXPECT_EQ(db.count(u"10Stocks"_s), 2);
}

TEST_F(ImportCommand, ABadLineImportsNothingAndIsNamed)
{
    const QString path = file("Datum;Kurs\n02.01.2024;70\n03.01.2024;siebzig\n04.01.2024;72\n");
    EXPECT_EQ(run(u"BASF"_s, path), 1);
    EXPECT_EQ(err, u"observe --import: %1, line 3: \"siebzig\" is no price; nothing imported\n"_s.arg(path));
    EXPECT_EQ(out, QString());
    EXPECT_EQ(db.count(u"10Stocks"_s), 0);

    EXPECT_EQ(run(u"BASF"_s, files.filePath(u"missing.csv"_s)), 1);
    EXPECT_TRUE(err.startsWith(u"observe --import: cannot read "_s)) << err.toStdString();
    EXPECT_EQ(run(u""_s, path), 1);
    EXPECT_EQ(err, u"observe --import: the stock's name is empty\n"_s);

    // With the database's DSN file removed, the import fails as a whole with "nothing imported:".
    QFile::remove(db.dsnPath());
    EXPECT_EQ(run(u"BASF"_s, file("02.01.2024;70\n")), 1);
    EXPECT_TRUE(err.startsWith(u"observe --import: nothing imported: "_s)) << err.toStdString();
}
