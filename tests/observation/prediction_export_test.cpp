#include "observation/prediction_export.h"

#include "common/paths.h"
#include "common/regional.h"
#include "store/database.h"
#include "store/sql_texts.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using namespace prediction;

// ---- the step H ----

TEST(PredictionStep, FollowsTheCountOfStoredReadings)
{
    const std::vector<std::pair<int, int>> cases{{601, 600}, {100000, 600}, {600, 590}, {15, 10},
                                                 {5, -10},   {0, -10},      {14, 0},    {25, 10},
                                                 {35, 30},   {595, 590},    {596, 590}};
    for (const auto& [n, h] : cases)
        EXPECT_EQ(predictionStep(n), h) << "n = " << n;
}

// ---- the date label ----

TEST(PredictionPeriod, TakesYearAndMonthFromTheDateLabel)
{
    auto p = predictionPeriod(QStringLiteral("07.03.2026"));
    EXPECT_EQ(p.year, QStringLiteral("2026"));
    EXPECT_EQ(p.month, 3);
    EXPECT_EQ(predictionPeriod(QStringLiteral("31.12.2025")).month, 12);
    EXPECT_EQ(predictionPeriod(QStringLiteral("07.xx.2026")).month, 12);
    EXPECT_EQ(predictionPeriod(QStringLiteral("1.3.2026")).month, 12); // ".2" is no integer
    EXPECT_EQ(predictionPeriod(QString()).month, 12);
}

// ---- pre-check text and value ----

TEST(PreCheck, TextHasTheStepAndTwoDecimals)
{
    EXPECT_EQ(preCheckText({600, 45.314}), QStringLiteral("P(600/1M): Between 45,31"));
    EXPECT_EQ(preCheckText({-10, -0.001}), QStringLiteral("P(-10/1M): Between 0,00"));
    EXPECT_EQ(preCheckAnswered(QStringLiteral("P(0/1M): Between 0,00"), QStringLiteral("0")),
              QStringLiteral("P(0/1M): Between 0,00 and 0"));
}

TEST(PreCheck, ComputesTheTrendOverTheValuesOldestFirst)
{
    // 15 rows newest first: 115, 114, ..., 101. H = 10; oldest first rev[j] = 100 + j.
    std::vector<double> pred(kPredCapacity + 2, 0.0);
    for (int q = 1; q <= 15; ++q)
        pred[static_cast<std::size_t>(q)] = 100 + (16 - q);
    // stale values of an earlier pre-check (which fills kPreCheckRows at most) are cleared
    std::vector<double> rev(kPredCapacity + 2, 0.0);
    std::fill(rev.begin(), rev.begin() + kPreCheckRows + 2, 7.0);
    reverseValues(pred, 15, rev);
    EXPECT_EQ(rev[1], 101);
    EXPECT_EQ(rev[15], 115);
    EXPECT_EQ(rev[16], 0);
    EXPECT_EQ(rev[kPreCheckRows + 1], 0);

    // avg = (rev[6] + ... + rev[15] + rev[16]) / 10 = 110.5; p = R(-3.91) = -4 -> 110.5 + 4.6.
    const auto check = computePreCheck(rev, 15);
    EXPECT_EQ(check.step, 10);
    EXPECT_DOUBLE_EQ(check.value, 110.5 + 4 * 115 / 100.0);
    EXPECT_EQ(preCheckText(check), QStringLiteral("P(10/1M): Between 115,10"));
}

TEST(PreCheck, NoStoredReadingsGiveZero)
{
    std::vector<double> rev(kPredCapacity + 2, 0.0);
    const auto check = computePreCheck(rev, 0);
    EXPECT_EQ(preCheckText(check), QStringLiteral("P(-10/1M): Between 0,00"));
}

TEST(PreCheck, StepSwitchesBetween600And601Readings)
{
    // Oldest first: readings of 10, then the newest 100 readings of 20.
    // 600 readings: H = 590, avg = (490 x 10 + 100 x 20 + 0) / 590 = 11.695 -> p = -42 -> 20.095.
    // 601 readings: H = 600 = n - 1, the average stays 0 and the newest value is the result.
    // 700 readings: H = 600, avg = (500 x 10 + 100 x 20 + 0) / 600 = 11.667 -> p = -42 -> 20.067.
    for (const auto& [n, text] :
         {std::pair{600, "P(590/1M): Between 20,09"}, std::pair{601, "P(600/1M): Between 20,00"},
          std::pair{700, "P(600/1M): Between 20,07"}}) {
        std::vector<double> rev(kPredCapacity + 2, 0.0);
        for (int j = 1; j <= n; ++j)
            rev[static_cast<std::size_t>(j)] = j > n - 100 ? 20 : 10;
        EXPECT_EQ(preCheckText(computePreCheck(rev, n)), QLatin1String(text)) << "n = " << n;
    }
}

// ---- cutting the two numbers out of the pre-check text ----

struct ExtractCase {
    std::string name;
    QString text;
    QString low;
    QString high;
};

void PrintTo(const ExtractCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExtractTable : public ::testing::TestWithParam<ExtractCase> {};

TEST_P(ExtractTable, CutsCharacters19To38)
{
    const auto& c = GetParam();
    EXPECT_EQ(ExtractPVLow(c.text), c.low);
    EXPECT_EQ(ExtractPVHigh(c.text), c.high);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractTable,
    ::testing::Values(
        // H of three characters: the cut starts with the blank before pv.
        ExtractCase{"ThreeCharacters", QStringLiteral("P(600/1M): Between 45,31 and 45,80"),
                    QStringLiteral("45,31"), QStringLiteral("45,80")},
        ExtractCase{"NegativeStepAndNoAnswer", QStringLiteral("P(-10/1M): Between 0,00 and 0"),
                    QStringLiteral("0,00"), QStringLiteral("0")},
        // H of two characters: the cut starts with pv itself.
        ExtractCase{"TwoCharacters", QStringLiteral("P(10/1M): Between 12,00 and 7"), QStringLiteral("12,00"),
                    QStringLiteral("7")},
        // H of one character: the cut starts at pv's second character.
        ExtractCase{"OneCharacter", QStringLiteral("P(0/1M): Between 45,31 and 45,80"),
                    QStringLiteral("5,31"), QStringLiteral("45,80")},
        // Long numbers run past character 38: the high field gets what lies in the cut.
        ExtractCase{"CutAtCharacter38", QStringLiteral("P(600/1M): Between 12345,67 and 12345,68"),
                    QStringLiteral("12345,67"), QStringLiteral("7              12345")},
        // "|" widens to two blanks for the low and six for the high field.
        ExtractCase{"Bar", QStringLiteral("P(10/1M): Between 1,5 and 2|3"), QStringLiteral("1,5"),
                    QStringLiteral("2      3")},
        ExtractCase{"Empty", QString(), QString(), QString()}),
    [](const auto& info) { return info.param.name; });

// ---- loading the readings ----

// Rows of NV texts for the pre-check query; counts how many rows were fetched.
class FakeRows final : public store::RowSource {
public:
    FakeRows(std::function<QString(int)> nv, int count, int* fetched)
        : nv_(std::move(nv)), count_(count), fetched_(fetched)
    {
    }
    const QStringList& columns() const override { return columns_; }
    bool fetch(store::RowBuffer& row) override
    {
        if (next_ >= count_)
            return false;
        row.addText(QStringLiteral("BASF"));
        row.addText(nv_(next_++));
        ++*fetched_;
        return true;
    }

private:
    QStringList columns_{QStringLiteral("Name1"), QStringLiteral("NV")};
    std::function<QString(int)> nv_;
    int count_;
    int next_ = 0;
    int* fetched_;
};

struct FakeDatabase final : store::ConnectionFactory {
    std::function<QString(int)> nv = [](int) { return QStringLiteral("1"); };
    int rows = 0;
    bool fail = false;
    int fetched = 0;
    QStringList statements;

    struct Conn final : store::Connection {
        FakeDatabase& db;
        explicit Conn(FakeDatabase& d) : db(d) {}
        std::unique_ptr<store::Result> query(const QString& sql) override
        {
            db.statements << sql;
            if (db.fail)
                throw store::DatabaseError("no such table: 10Stocks");
            return std::make_unique<store::Result>(std::make_unique<FakeRows>(db.nv, db.rows, &db.fetched));
        }
        void execute(const QString&) override {}
        void begin() override {}
        void commit() override {}
        void rollback() override {}
    };
    std::unique_ptr<store::Connection> open() override { return std::make_unique<Conn>(*this); }
};

TEST(LoadPredValues, LoadsNvNewestFirstWithZeroForNoNumber)
{
    FakeDatabase db;
    const QStringList nv{QStringLiteral("45,20"), QStringLiteral("n/a"), QString(), QStringLiteral("44,10")};
    db.nv = [&](int i) { return nv[i]; };
    db.rows = 4;
    store::ConnectionSet set(db);
    std::vector<double> pred(kPredCapacity + 2, 9.0);

    const int n = loadPredValues(set, QStringLiteral("O'Reilly"), {QStringLiteral("2026"), 3}, pred);

    EXPECT_EQ(n, 4);
    EXPECT_EQ(std::vector<double>(pred.begin() + 1, pred.begin() + 5),
              (std::vector<double>{45.2, 0, 0, 44.1}));
    ASSERT_EQ(db.statements.size(), 1);
    EXPECT_EQ(db.statements[0],
              store::sql::predictionMonths(QStringLiteral("O'Reilly"), QStringLiteral("2026"), 3));
    EXPECT_TRUE(db.statements[0].contains(QStringLiteral("'O''Reilly'")));
}

TEST(LoadPredValues, ReadsTheNewestRowsThePreCheckUsesOnly)
{
    FakeDatabase db;
    db.rows = 20000;
    db.nv = [](int i) { return QString::number(i % 7); };
    store::ConnectionSet set(db);
    std::vector<double> pred(kPredCapacity + 2, 0.0);

    EXPECT_EQ(loadPredValues(set, QStringLiteral("BASF"), {QStringLiteral("2026"), 3}, pred), kPreCheckRows);
    EXPECT_EQ(pred[kPreCheckRows], (kPreCheckRows - 1) % 7);
    EXPECT_EQ(pred[kPreCheckRows + 1], 0);    // nothing after the rows read
    EXPECT_LE(db.fetched, kPreCheckRows + 1); // the rest is never fetched
}

TEST(LoadPredValues, FailuresGiveNoRows)
{
    std::vector<double> pred(kPredCapacity + 2, 0.0);
    {
        FakeDatabase db;
        db.fail = true;
        store::ConnectionSet set(db);
        EXPECT_EQ(loadPredValues(set, QStringLiteral("BASF"), {QStringLiteral("2026"), 3}, pred), 0);
    }
    {
        // A year that is not all digits is never put into a statement.
        FakeDatabase db;
        db.rows = 3;
        store::ConnectionSet set(db);
        EXPECT_EQ(loadPredValues(set, QStringLiteral("BASF"), {QStringLiteral("6) or (1=1"), 3}, pred), 0);
        EXPECT_TRUE(db.statements.isEmpty());
    }
    {
        FakeDatabase db; // no rows this month
        store::ConnectionSet set(db);
        EXPECT_EQ(loadPredValues(set, QStringLiteral("BASF"), {QStringLiteral("2026"), 1}, pred), 0);
    }
}

// ---- the pre-check on a real database: the newest rows give every figure that all rows give ----

// The pre-check's text and observation-file line as they come from every row of the described
// statement, read to the end (the figures before the pre-check read only its newest rows).
QString lineFromEveryRow(store::Connection& connection, const QString& name)
{
    std::vector<double> values(kPredCapacity + 2, 0.0);
    const auto result = connection.query(store::sql::predictionMonths(name, QStringLiteral("2026"), 3));
    const int nv = result->columnIndex(QStringLiteral("NV"));
    int n = 0;
    for (result->first(); !result->eof(); result->next())
        values[static_cast<std::size_t>(++n)] = result->fieldNumber(nv, 0);
    std::vector<double> rev(kPredCapacity + 2, 0.0);
    reverseValues(values, n, rev);
    const QString pv = preCheckAnswered(preCheckText(computePreCheck(rev, n)), QStringLiteral("47,11"));
    return QString::number(n) + QLatin1Char(' ') +
           observationLine(name, QStringLiteral("20.03.2026"), QStringLiteral("10:00:00"),
                           QStringLiteral("45,10"), pv, ExtractPVLow(pv), ExtractPVHigh(pv));
}

QString lineFromLoad(store::ConnectionSet& set, const QString& name, std::vector<double>& values,
                     std::vector<double>& rev, int* loaded)
{
    const int n = loadPredValues(set, name, {QStringLiteral("2026"), 3}, values);
    *loaded = n;
    reverseValues(values, n, rev);
    const QString pv = preCheckAnswered(preCheckText(computePreCheck(rev, n)), QStringLiteral("47,11"));
    return observationLine(name, QStringLiteral("20.03.2026"), QStringLiteral("10:00:00"),
                           QStringLiteral("45,10"), pv, ExtractPVLow(pv), ExtractPVHigh(pv));
}

// Stocks whose two months hold fewer readings than the step, about as many, and many more (this
// month alone more than the step), with texts that are no number and rows of other months and
// stocks between them: the pre-check's text and line are the ones every row gives.
TEST(PreCheckOnTheDatabase, NewestRowsGiveTheFiguresOfEveryRow)
{
    TestDatabase db;
    struct Stock {
        const char* name;
        int february;
        int march;
    };
    const Stock stocks[] = {{"Few", 20, 17},         {"Step", 300, 300},        {"StepPlusOne", 1, 600},
                            {"StepPlusTwo", 2, 600}, {"StepPlusThree", 0, 603}, {"Many", 150, 1400}};
    std::vector<Reading> rows;
    for (const Stock& s : stocks) {
        const QString name = QString::fromLatin1(s.name);
        rows.push_back({name, QStringLiteral("300,00"), QStringLiteral("15.12.2025")});
        for (int i = 0; i < s.february + s.march; ++i) {
            const bool march = i >= s.february;
            // a slow rise with a dip every 97th reading and a text that is no number every 131st
            const QString nv = i % 131 == 130 ? QStringLiteral("n/a")
                                              : regional::twoDecimals(40 + i * 0.013 - (i % 97 == 0 ? 3 : 0));
            rows.push_back({name, nv,
                            march ? QStringLiteral("%1.03.2026").arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                  : QStringLiteral("10.02.2026")});
            if (i % 50 == 0)
                rows.push_back(
                    {QStringLiteral("Other"), QStringLiteral("1,00"), QStringLiteral("11.03.2026")});
        }
        rows.push_back({name, QStringLiteral("500,00"), QStringLiteral("01.04.2026")});
    }
    db.insert(rows);

    store::DsnConnectionFactory factory(db.dsnPath());
    store::ConnectionSet set(factory);
    auto reference = store::openDsn(db.dsnPath());
    std::vector<double> values(kPredCapacity + 2, 0.0);
    std::vector<double> rev(kPredCapacity + 2, 0.0);
    for (const Stock& s : stocks) {
        const QString name = QString::fromLatin1(s.name);
        const QString expected = lineFromEveryRow(*reference, name);
        int loaded = 0;
        const QString line = lineFromLoad(set, name, values, rev, &loaded);
        const int all = expected.section(QLatin1Char(' '), 0, 0).toInt();
        EXPECT_EQ(all, s.february + s.march + 1) << s.name; // with the April row (3 - 4 < 2)
        EXPECT_EQ(line, expected.section(QLatin1Char(' '), 1)) << s.name;
        EXPECT_EQ(loaded, std::min(all, kPreCheckRows)) << s.name;
    }
}

// ---- the observation file ----

TEST(ObservationFile, LineHasSevenFieldsWithTrimmedLowAndHigh)
{
    EXPECT_EQ(
        observationLine(QStringLiteral("BASF"), QStringLiteral("07.03.2026"), QStringLiteral("09:03:12"),
                        QStringLiteral("45,20"), QStringLiteral("P(600/1M): Between 45,31 and 45,80"),
                        QStringLiteral(" 45,31 "), QStringLiteral("45,80  ")),
        QStringLiteral("BASF;07.03.2026;09:03:12;45,20;P(600/1M): Between 45,31 and 45,80;45,31;45,80"));
}

TEST(ObservationFile, PathIsTheDefaultUnlessFileIsLongerThanFourCharacters)
{
    // The default lies in the home folder: point it at a scratch folder.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    EXPECT_EQ(observeFilePath(QString()), paths::defaultObserveFile());
    EXPECT_EQ(observeFilePath(QStringLiteral("a.cs")), paths::defaultObserveFile());
    EXPECT_EQ(observeFilePath(QStringLiteral("a.csv")), QStringLiteral("a.csv"));
    EXPECT_TRUE(paths::defaultObserveFile().endsWith(QStringLiteral("observe.csv")));
    qputenv("HOME", oldHome);
}

TEST(ObservationFile, AppendsLinesWithCrLf)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("observe.csv"));
    EXPECT_TRUE(appendObservationLine(path, QStringLiteral("A;1")));
    EXPECT_TRUE(appendObservationLine(path, QStringLiteral("B;2")));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArrayLiteral("A;1\r\nB;2\r\n"));
}

TEST(ObservationFile, FailureLosesOnlyThatLine)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder does not exist: the line is lost, nothing is created.
    const QString missing = dir.filePath(QStringLiteral("no such folder/observe.csv"));
    EXPECT_FALSE(appendObservationLine(missing, QStringLiteral("A;1")));
    EXPECT_FALSE(QFile::exists(missing));
    // A folder in the file's place cannot be opened either.
    EXPECT_FALSE(appendObservationLine(dir.path(), QStringLiteral("A;1")));
    // The next line to a good path is written as usual.
    const QString good = dir.filePath(QStringLiteral("observe.csv"));
    EXPECT_TRUE(appendObservationLine(good, QStringLiteral("B;2")));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArrayLiteral("B;2\r\n"));
}

} // namespace
