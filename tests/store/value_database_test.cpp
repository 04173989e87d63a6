// Probe, archive and the NVPROCAVG rule on a real SQLite file; every statement with a quoted name.
#include "common/regional.h"
#include "qstring_printer.h"
#include "store/database.h"
#include "store/sql_texts.h"
#include "store/value_database.h"
#include "test_database.h"

#include <QFile>
#include <gtest/gtest.h>

namespace sql = store::sql;
using store::ConnectionSet;
using store::DsnConnectionFactory;

// A successful probe must still close its connection, so that set.connection() is null afterwards;
// probeOtherWindow is then asked about the same, already disconnected set and must also answer
// true.
TEST(StoreDBexists, TrueForTheDatabaseAndDisconnectsAfterwards)
{
    TestDatabase db;
    DsnConnectionFactory factory(db.dsnPath());
    ConnectionSet set(factory);
    EXPECT_TRUE(store::DBexists(set));
    EXPECT_EQ(set.connection(), nullptr);
    EXPECT_TRUE(store::probeOtherWindow(set));
}

TEST(StoreDBexists, FalseForMissingOrBrokenDsn)
{
    TestDatabase db;
    // garbage.db is 4096 bytes of 'x', which SQLite cannot read as a database, while empty.db is a
    // zero-length file, which SQLite opens as a database without tables; the two files feed the
    // "not a database" and "no table 10Stocks" cases.
    QFile garbage(db.folder() + QStringLiteral("/garbage.db"));
    garbage.open(QIODevice::WriteOnly);
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    QFile(db.folder() + QStringLiteral("/empty.db")).open(QIODevice::WriteOnly); // a database without tables

    struct Case {
        const char* what;
        QString dsn;
    };
    // Each case breaks a different step the probe depends on: the DSN file, its [ODBC] section,
    // its Driver and Database keys, the database file, its format, the table and the driver name.
    // writeDsn's return value serves as the DSN path.
    const Case cases[] = {
        {"no DSN file", db.folder() + QStringLiteral("/nothing.dsn")},
        {"empty DSN", db.writeDsn(QStringLiteral("empty.dsn"), QString())},
        {"no [ODBC] section",
         db.writeDsn(QStringLiteral("nosection.dsn"), QStringLiteral("[Other]\nDriver=SQLite3\n"))},
        {"no Driver",
         db.writeDsn(QStringLiteral("nodriver.dsn"), QStringLiteral("[ODBC]\nDatabase=histline.db\n"))},
        {"no Database", db.writeDsn(QStringLiteral("nodb.dsn"), QStringLiteral("[ODBC]\nDriver=SQLite3\n"))},
        {"database file missing", db.writeDsn(QStringLiteral("missing.dsn"),
                                              QStringLiteral("[ODBC]\nDriver=SQLite3\nDatabase=gone.db\n"))},
        {"not a database", db.writeDsn(QStringLiteral("garbage.dsn"),
                                       QStringLiteral("[ODBC]\nDriver=SQLite3\nDatabase=garbage.db\n"))},
        {"no table 10Stocks", db.writeDsn(QStringLiteral("notable.dsn"),
                                          QStringLiteral("[ODBC]\nDriver=SQLite3\nDatabase=empty.db\n"))},
        {"unknown ODBC driver", db.writeDsn(QStringLiteral("odbc.dsn"),
                                            QStringLiteral("[ODBC]\nDriver=NoSuchDriver\nDatabase=x\n"))},
    };
    // Every case must answer false and leave no connection behind, just as the successful probe
    // does.
    for (const Case& c : cases) {
        DsnConnectionFactory factory(c.dsn);
        ConnectionSet set(factory);
        EXPECT_FALSE(store::DBexists(set)) << c.what;
        EXPECT_EQ(set.connection(), nullptr) << c.what;
    }
    // A missing database file is never created by the probe.
    EXPECT_FALSE(QFile::exists(db.folder() + QStringLiteral("/gone.db")));
}

TEST(StoreConnectionSet, EveryStatementStartsWithAFreshConnection)
{
    TestDatabase db;
    // insertMany's rows make "3" the newest BASF value, so after the DELETE of NV '3' the next
    // newest is "2".
    db.insertMany(QStringLiteral("BASF"), 3);
    DsnConnectionFactory factory(db.dsnPath());
    ConnectionSet set(factory);
    store::Result& first = set.openDatabase(sql::newestValue(QStringLiteral("BASF")));
    EXPECT_EQ(first.field(QStringLiteral("NV")), QStringLiteral("3"));
    // openDatabase hands back a reference to the result that the set itself keeps, so result()
    // points at the same object.
    EXPECT_EQ(set.result(), &first);
    set.executeCommand(QStringLiteral("DELETE FROM 10Stocks WHERE NV = '3'"));
    // executeCommand drops the kept result, but the connection stays open for the next statement.
    EXPECT_EQ(set.result(), nullptr);
    EXPECT_NE(set.connection(), nullptr); // left open, as the recipe leaves it
    EXPECT_EQ(set.openDatabase(sql::newestValue(QStringLiteral("BASF"))).field(QStringLiteral("NV")),
              QStringLiteral("2"));
    // A statement naming an unknown column must raise store::DatabaseError rather than return an
    // empty result.
    EXPECT_THROW(set.openDatabase(QStringLiteral("SELECT nonsense FROM 10Stocks")), store::DatabaseError);
    set.disconnect();
    EXPECT_EQ(set.connection(), nullptr);
}

// The newest reading is the one inserted last, whatever its date and time say.
TEST(StoreNewestValue, IsTheLastInsertedRow)
{
    TestDatabase db;
    // The dates and times run against insertion order: 10,00 is dated 07.03.2026 17:00 and 11,00
    // is dated 01.01.2020, so ordering by Date1 and Time1 would pick 10,00. The SAP row in between
    // must be filtered out by name.
    db.insert({{QStringLiteral("BASF"), QStringLiteral("10,00"), QStringLiteral("07.03.2026"),
                QStringLiteral("17:00:00")},
               {QStringLiteral("SAP"), QStringLiteral("99,00"), QStringLiteral("07.03.2026")},
               {QStringLiteral("BASF"), QStringLiteral("11,00"), QStringLiteral("01.01.2020"),
                QStringLiteral("09:00:00")}});
    DsnConnectionFactory factory(db.dsnPath());
    ConnectionSet set(factory);
    store::Result& r = set.openDatabase(sql::newestValue(QStringLiteral("BASF")));
    r.last();
    EXPECT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.field(QStringLiteral("NV")), QStringLiteral("11,00"));
}

TEST(StoreQuotedName, FoundByEveryStatement)
{
    TestDatabase db;
    // The name holds an apostrophe as well as the words 10Stocks and TOP 1, which also occur in
    // the SQL text, so each statement has to quote it as a literal.
    const QString quoted = QStringLiteral("Pete's 10Stocks TOP 1");
    // Pete and Petes differ from Pete's only by the apostrophe, so a statement that drops or
    // mishandles it would also count their rows.
    db.insert({{QStringLiteral("Pete"), QStringLiteral("1,00"), QStringLiteral("06.03.2026")},
               {quoted, QStringLiteral("2,00"), QStringLiteral("06.03.2026")},
               {quoted, QStringLiteral("3,00"), QStringLiteral("07.03.2026")},
               {QStringLiteral("Petes"), QStringLiteral("4,00"), QStringLiteral("07.03.2026")}});
    DsnConnectionFactory factory(db.dsnPath());
    ConnectionSet set(factory);
    // y is the year, and d1 is the day before d0. Each date carries exactly one of the two quoted
    // rows, which is why the -1D and today cases expect one row each.
    const QString y = QStringLiteral("2026");
    const QString d1 = QStringLiteral("06.03.2026");
    const QString d0 = QStringLiteral("07.03.2026");
    struct Case {
        const char* what;
        QString sql;
        int rows;
    };
    // The first argument of historyQuery selects the period named in each label. With month 3,
    // predictionMonths covers the March and February readings, so both quoted rows count.
    const Case cases[] = {
        {"newest value", sql::newestValue(quoted), 1},
        {"prediction months", sql::predictionMonths(quoted, y, 3), 2},
        {"all", sql::historyQuery(0, quoted, y, 3, d1, d0), 2},
        {"this year", sql::historyQuery(1, quoted, y, 3, d1, d0), 2},
        {"3M", sql::historyQuery(2, quoted, y, 3, d1, d0), 2},
        {"1M", sql::historyQuery(3, quoted, y, 3, d1, d0), 2},
        {"-1D", sql::historyQuery(4, quoted, y, 3, d1, d0), 1},
        {"today", sql::historyQuery(5, quoted, y, 3, d1, d0), 1},
        {"1000 values", sql::thousandValues(quoted), 2},
        {"NVPROCAVG rows", sql::nvProcAvgRows(quoted), 2},
    };
    for (const Case& c : cases) {
        store::Result& r = set.openDatabase(c.sql);
        r.last();
        EXPECT_EQ(r.recordCount(), c.rows) << c.what;
        // Beyond the count, every row returned must carry the quoted name unchanged, and no
        // neighbour's name may appear.
        for (r.first(); !r.eof(); r.next())
            EXPECT_EQ(r.field(QStringLiteral("Name1")), quoted) << c.what;
    }
    // and the collector's insert stores it as it is
    set.executeCommand(sql::insertReading(quoted, QStringLiteral("1"), QStringLiteral("2"),
                                          QStringLiteral("5,00"), QStringLiteral("4"), QStringLiteral("5"),
                                          d0, QStringLiteral("10:00:00"), QStringLiteral("0,00")));
    // If the insert had altered the name, newestValue(quoted) would not find the new 5,00 row.
    EXPECT_EQ(set.openDatabase(sql::newestValue(quoted)).field(QStringLiteral("NV")), QStringLiteral("5,00"));
}

TEST(StoreMonthConditions, SelectThisAndThePreviousMonth)
{
    TestDatabase db;
    // The rows span December 2025, an unpadded 1.1.2026, February and March 2026, plus one Date1
    // that is no date. YEAR and MONTH give NULL for that last row, so any year or month condition
    // leaves it out.
    db.insert({{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("15.12.2025")},
               {QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("1.1.2026")},
               {QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("28.02.2026")},
               {QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("07.03.2026")},
               {QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("kein Datum")}});
    DsnConnectionFactory factory(db.dsnPath());
    ConnectionSet set(factory);
    // Joins the NV values in the order the statement returns them, so each expectation also checks
    // the ordering.
    auto nvs = [&](const QString& sqlText) {
        QStringList out;
        store::Result& r = set.openDatabase(sqlText);
        for (; !r.eof(); r.next())
            out << r.field(QStringLiteral("NV"));
        return out.join(QLatin1Char(' '));
    };
    const QString a = QStringLiteral("A");
    const QString y = QStringLiteral("2026");
    // With month 3: 3 - 3 = 0 and 3 - 2 = 1 are below 2, but January gives 3 - 1 = 2, so only NV 4
    // and 3 qualify.
    EXPECT_EQ(nvs(sql::predictionMonths(a, y, 3)), QStringLiteral("4 3"));
    // "M - MONTH(Date1) < 2" also admits later months of the year; in the real year there are none yet.
    EXPECT_EQ(nvs(sql::predictionMonths(a, y, 2)), QStringLiteral("4 3 2"));
    // With year 2025 and month 12 only the December row qualifies: 12 - 12 = 0, and every other
    // dated row is in 2026.
    EXPECT_EQ(nvs(sql::predictionMonths(a, QStringLiteral("2025"), 12)), QStringLiteral("1"));
    // The 3M period with month 3 returns the January to March readings of 2026 and leaves out
    // December 2025. Empty QStrings fill the date arguments that this mode does not need.
    EXPECT_EQ(nvs(sql::historyQuery(2, a, y, 3, {}, {})), QStringLiteral("4 3 2"));
    EXPECT_EQ(nvs(sql::historyQuery(1, a, y, 3, {}, {})), QStringLiteral("4 3 2"));
    // The all period is the only one that keeps the undated row. Its result runs from the last
    // inserted row to the first.
    EXPECT_EQ(nvs(sql::historyQuery(0, a, y, 3, {}, {})), QStringLiteral("5 4 3 2 1"));
    // The today period matches Date1 against the given day, 07.03.2026, and returns only NV 4.
    EXPECT_EQ(nvs(sql::historyQuery(5, a, y, 3, {}, QStringLiteral("07.03.2026"))), QStringLiteral("4"));
}

TEST(StoreHits, ReadingsThatReachedATarget)
{
    TestDatabase db;
    // Builds a reading for stock A on a fixed date and sets its sell target P2S and buy target
    // P2B.
    auto reading = [](const char* nv, const char* p2s, const char* p2b) {
        Reading r{QStringLiteral("A"), QString::fromUtf8(nv), QStringLiteral("07.03.2026")};
        r.p2s = QString::fromUtf8(p2s);
        r.p2b = QString::fromUtf8(p2b);
        return r;
    };
    // A row is a hit when NV has reached P2S from below or P2B from above: 120,00 equals its P2S
    // and 89,99 lies under its P2B of 90,00. Text that is no number, such as abc, matches neither.
    db.insert({reading("100,00", "120,00", "90,00"), // between: no hit
               reading("120,00", "120,00", "90,00"), // sell target reached
               reading("89,99", "120,00", "90,00"),  // buy target reached
               reading("abc", "120,00", "90,00"),    // no number: no hit
               reading("100,5", "100,49", "0")});    // decimal comma compared as a number
    DsnConnectionFactory factory(db.dsnPath());
    ConnectionSet set(factory);
    store::Result& r = set.openDatabase(sql::hits());
    QStringList nvs;
    for (; !r.eof(); r.next())
        nvs << r.field(QStringLiteral("NV"));
    // The hits keep insertion order.
    EXPECT_EQ(nvs, (QStringList{QStringLiteral("120,00"), QStringLiteral("89,99"), QStringLiteral("100,5")}));
    // The hits statement returns eight columns.
    EXPECT_EQ(r.columns().size(), 8);
}

namespace {

// A connection whose DELETE fails: the failure between the archive's copy and delete.
class FailingDeleteConnection final : public store::Connection {
public:
    // Wraps a real connection and passes every call through, except that any execute whose text
    // begins with DELETE throws store::DatabaseError.
    explicit FailingDeleteConnection(std::unique_ptr<store::Connection> inner) : inner_(std::move(inner)) {}
    std::unique_ptr<store::Result> query(const QString& sql) override { return inner_->query(sql); }
    void execute(const QString& sql) override
    {
        // startsWith is case-sensitive here, so the failure only reaches statements written with
        // an upper-case DELETE at the very start.
        if (sql.startsWith(QLatin1String("DELETE")))
            throw store::DatabaseError("injected failure");
        inner_->execute(sql);
    }
    void begin() override { inner_->begin(); }
    void commit() override { inner_->commit(); }
    void rollback() override { inner_->rollback(); }

private:
    std::unique_ptr<store::Connection> inner_;
};

class FailingDeleteFactory final : public store::ConnectionFactory {
public:
    explicit FailingDeleteFactory(QString dsn) : dsn_(std::move(dsn)) {}
    // Each connection the set opens is wrapped, so every connection it gets fails the same way.
    std::unique_ptr<store::Connection> open() override
    {
        return std::make_unique<FailingDeleteConnection>(store::openDsn(dsn_));
    }

private:
    QString dsn_;
};

void seedArchiveRows(TestDatabase& db)
{
    // With a limit of 2024, NV 1, 2, 3 and 7 are due for moving (7 has the unpadded date
    // 1.2.2024), while 4, 5 and 6 fall in 2025 or 2026. NV 8 stays because its Date1 is no date,
    // so YEAR gives NULL.
    db.insert({{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("31.12.2023")},
               {QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("15.06.2024")},
               {QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("31.12.2024")},
               {QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("01.01.2025")},
               {QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("31.12.2025")},
               {QStringLiteral("A"), QStringLiteral("6"), QStringLiteral("01.01.2026")},
               {QStringLiteral("A"), QStringLiteral("7"), QStringLiteral("1.2.2024")},
               {QStringLiteral("A"), QStringLiteral("8"), QStringLiteral("kein Datum")}});
}

// Builds a vector<QString> in the form that db.column returns, so the expectations can compare the
// two directly.
std::vector<QString> strings(std::initializer_list<const char*> list)
{
    std::vector<QString> out;
    for (const char* s : list)
        out.push_back(QString::fromUtf8(s));
    return out;
}

} // namespace

TEST(StoreArchive, OnFirstJanuary2026MovesTheRowsOf2024AndEarlier)
{
    TestDatabase db;
    seedArchiveRows(db);
    DsnConnectionFactory factory(db.dsnPath());
    ConnectionSet set(factory);
    // On 1 January 2026 the year limit is 2026 - 2 = 2024, so every row of 2024 and earlier moves.
    store::AlteKopierenUndLoeschen(set, true, QDate(2026, 1, 1));
    // The moved rows keep their insertion order and their Date1 text exactly as stored, including
    // the unpadded 1.2.2024.
    EXPECT_EQ(db.column(QStringLiteral("HistStocks"), QStringLiteral("NV")), strings({"1", "2", "3", "7"}));
    EXPECT_EQ(db.column(QStringLiteral("10Stocks"), QStringLiteral("NV")), strings({"4", "5", "6", "8"}));
    EXPECT_EQ(db.column(QStringLiteral("HistStocks"), QStringLiteral("Date1")),
              strings({"31.12.2023", "15.06.2024", "31.12.2024", "1.2.2024"}));
    EXPECT_NE(set.connection(), nullptr); // left open

    // The next start finds nothing more to move, and copies nothing twice.
    store::AlteKopierenUndLoeschen(set, true, QDate(2026, 1, 2));
    EXPECT_EQ(db.count(QStringLiteral("HistStocks")), 4);
    EXPECT_EQ(db.count(QStringLiteral("10Stocks")), 4);
}

// A connection that records what is sent and passes everything on, the engine's kind included.
class RecordingConnection final : public store::Connection {
public:
    // Records query, execute and begin with a prefix, but not commit or rollback. log_ refers to a
    // list owned outside the connection, so the entries outlive it.
    RecordingConnection(std::unique_ptr<store::Connection> inner, QStringList& log)
        : inner_(std::move(inner)), log_(log)
    {
    }
    std::unique_ptr<store::Result> query(const QString& sql) override
    {
        log_ << QStringLiteral("query ") + sql;
        return inner_->query(sql);
    }
    void execute(const QString& sql) override
    {
        log_ << QStringLiteral("execute ") + sql;
        inner_->execute(sql);
    }
    void begin() override
    {
        log_ << QStringLiteral("begin");
        inner_->begin();
    }
    void commit() override { inner_->commit(); }
    void rollback() override { inner_->rollback(); }
    bool speaksSqlite() const override { return inner_->speaksSqlite(); }

private:
    std::unique_ptr<store::Connection> inner_;
    QStringList& log_;
};

class RecordingFactory final : public store::ConnectionFactory {
public:
    explicit RecordingFactory(QString dsn) : dsn_(std::move(dsn)) {}
    // Every connection opened writes into the same public log, which the test reads and clears
    // between runs.
    std::unique_ptr<store::Connection> open() override
    {
        return std::make_unique<RecordingConnection>(store::openDsn(dsn_), log);
    }
    QStringList log;

private:
    QString dsn_;
};

// Nothing old enough: one look-up, no transaction, no statement that reads every row.
TEST(StoreArchive, NothingOldEnoughMeansOneLookUpAndNothingMore)
{
    TestDatabase db;
    // Two of the rows are dated 2025 and one is not a date at all, so no row reaches the 2024
    // limit.
    db.insert({{QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("01.01.2025")},
               {QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("31.12.2025")},
               {QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("kein Datum")}});
    RecordingFactory factory(db.dsnPath());
    ConnectionSet set(factory);
    store::AlteKopierenUndLoeschen(set, true, QDate(2026, 1, 1));
    // Only the archiveCheck query may run: no begin, no copy and no delete.
    ASSERT_EQ(factory.log.size(), 1) << factory.log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(factory.log[0], QStringLiteral("query ") + sql::archiveCheck(2024));
    EXPECT_EQ(db.count(QStringLiteral("10Stocks")), 3);
    EXPECT_EQ(db.count(QStringLiteral("HistStocks")), 0);

    // One old row, written last and without a name: the described move runs, in one transaction.
    db.exec(QStringLiteral("INSERT INTO \"10Stocks\" (Name1, NV, Date1) VALUES (NULL, '4', '31.12.2024')"));
    factory.log.clear();
    store::AlteKopierenUndLoeschen(set, true, QDate(2026, 1, 1));
    // Check, begin, copy and delete must come in this order, each built for 2024. Commit is not
    // logged, so it cannot appear here.
    EXPECT_EQ(factory.log.mid(0, 4),
              (QStringList{QStringLiteral("query ") + sql::archiveCheck(2024), QStringLiteral("begin"),
                           QStringLiteral("execute ") + sql::archiveInsert(2024),
                           QStringLiteral("execute ") + sql::archiveDelete(2024)}));
    // and in the same transaction the kept NVPROCAVG sums of the stocks are counted
    for (const QString& later : factory.log.mid(4))
        EXPECT_TRUE(later.contains(QStringLiteral("NvSums"))) << later.toStdString();
    // The sums cover the rows that stay: A has NV 1 and the undated 3, giving 2 readings with a
    // total of 4, and B has the single 2. The moved row without a name leaves no sum behind.
    EXPECT_EQ(db.column(QStringLiteral("NvSums"), QStringLiteral("Name1 || ' ' || Readings || ' ' || Total")),
              strings({"A 2 4", "B 1 2"}));
    EXPECT_EQ(db.column(QStringLiteral("HistStocks"), QStringLiteral("NV")), strings({"4"}));
    EXPECT_EQ(db.column(QStringLiteral("10Stocks"), QStringLiteral("NV")), strings({"1", "2", "3"}));
}

TEST(StoreArchive, FailureBetweenCopyAndDeleteLeavesBothTables)
{
    TestDatabase db;
    seedArchiveRows(db);
    FailingDeleteFactory factory(db.dsnPath());
    ConnectionSet set(factory);
    // The copy runs, then the injected DELETE throws. HistStocks ends empty, so the copy was
    // undone together with the failed delete, and no exception escapes the call.
    store::AlteKopierenUndLoeschen(set, true, QDate(2026, 1, 1));
    EXPECT_EQ(db.count(QStringLiteral("HistStocks")), 0);
    EXPECT_EQ(db.count(QStringLiteral("10Stocks")), 8);
    // and a later start that works moves the rows once
    DsnConnectionFactory working(db.dsnPath());
    ConnectionSet again(working);
    // A fresh set on a working factory then finds all four old rows still in 10Stocks and moves
    // each of them once.
    store::AlteKopierenUndLoeschen(again, true, QDate(2026, 1, 1));
    EXPECT_EQ(db.count(QStringLiteral("HistStocks")), 4);
    EXPECT_EQ(db.count(QStringLiteral("10Stocks")), 4);
}

TEST(StoreArchive, NothingWithoutDatabaseOrWithAMissingOne)
{
    TestDatabase db;
    seedArchiveRows(db);
    DsnConnectionFactory factory(db.dsnPath());
    ConnectionSet set(factory);
    // With false nothing is moved and no connection is opened.
    store::AlteKopierenUndLoeschen(set, false, QDate(2026, 1, 1));
    EXPECT_EQ(db.count(QStringLiteral("10Stocks")), 8);
    EXPECT_EQ(set.connection(), nullptr);

    DsnConnectionFactory missing(db.folder() + QStringLiteral("/nothing.dsn"));
    ConnectionSet none(missing);
    // The test passes only if no exception escapes for a DSN file that does not exist.
    store::AlteKopierenUndLoeschen(none, true, QDate(2026, 1, 1)); // logged, not thrown
}

TEST(StoreArchive, YearLimit)
{
    // The limit is the year minus two, whatever the day within the year.
    EXPECT_EQ(store::archiveYearLimit(QDate(2026, 1, 1)), 2024);
    EXPECT_EQ(store::archiveYearLimit(QDate(2026, 12, 31)), 2024);
    EXPECT_EQ(store::archiveYearLimit(QDate()), 2018); // "01.01.2020" minus two years
}

TEST(StoreNvProcAvg, MeanRule)
{
    struct Case {
        const char* what;
        std::vector<const char*> stored;
        double newNv;
        const char* expected;
    };
    // The stored rows' NV values are averaged and newNv is given as a percentage of that mean,
    // with a decimal comma and two decimals. For example, 100, 100 and 103 give a mean of 101, and
    // 102.03 / 101 * 100 = 101.0198, written as 101,02. Fewer than two rows, or a mean of 0, give
    // 0,00. Text that is no number and empty text each count as 0: 100 and abc give a mean of 50,
    // and 75 / 50 gives 150,00.
    const Case cases[] = {
        {"no rows", {}, 100, "0,00"},
        {"one row", {"100"}, 150, "0,00"},
        {"two rows", {"100,00", "200,00"}, 150, "100,00"},
        {"three rows", {"100", "100", "103"}, 102.03, "101,02"},
        {"rounded to two decimals", {"99,5", "100,5"}, 101.37, "101,37"},
        {"no number counts as 0", {"100", "abc"}, 75, "150,00"},
        {"empty counts as 0", {"100", "", "200"}, 100, "100,00"},
        {"mean of 0", {"0", "0,00"}, 12, "0,00"},
    };
    for (const Case& c : cases) {
        // Each case gets a new database. The Other row with NV 1000 must not enter the mean for
        // Pete's.
        TestDatabase db;
        std::vector<Reading> rows;
        for (const char* nv : c.stored)
            rows.push_back({QStringLiteral("Pete's"), QString::fromUtf8(nv), QStringLiteral("07.03.2026")});
        rows.push_back({QStringLiteral("Other"), QStringLiteral("1000"), QStringLiteral("07.03.2026")});
        db.insert(rows);
        auto connection = store::openDsn(db.dsnPath());
        EXPECT_EQ(store::nvProcAvgText(*connection, QStringLiteral("Pete's"), c.newNv),
                  QString::fromUtf8(c.expected))
            << c.what;
    }
}

// The collector's pattern: one transaction, the rule read before each insert.
TEST(StoreNvProcAvg, InsideTheCollectorsTransaction)
{
    TestDatabase db;
    db.insert({{QStringLiteral("A"), QStringLiteral("100"), QStringLiteral("07.03.2026")},
               {QStringLiteral("A"), QStringLiteral("300"), QStringLiteral("07.03.2026")}});
    auto connection = store::openDsn(db.dsnPath());
    connection->begin();
    // The rule is read on the same connection inside the open transaction and before the insert,
    // so the new reading is not part of its own mean: 100 and 300 give a mean of 200, and 250 /
    // 200 * 100 = 125.
    const QString pct = store::nvProcAvgText(*connection, QStringLiteral("A"), 250);
    connection->execute(sql::insertReading(QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("250,00"), QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("07.03.2026"), QStringLiteral("10:03:00"), pct));
    connection->commit();
    EXPECT_EQ(pct, QStringLiteral("125,00"));
    EXPECT_EQ(db.column(QStringLiteral("10Stocks"), QStringLiteral("NVPROCAVG")).back(),
              QStringLiteral("125,00"));

    connection->begin();
    connection->execute(QStringLiteral("DELETE FROM 10Stocks"));
    connection->rollback();
    // The rollback undoes the DELETE, so the two seeded rows and the committed insert all remain.
    EXPECT_EQ(db.count(QStringLiteral("10Stocks")), 3);
}
