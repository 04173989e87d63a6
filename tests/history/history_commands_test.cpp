// Which analysis commands a loaded range allows, and the keys of check.ini.
#include "common/paths.h"
#include "exchange/exchange_file.h"
#include "history/history_commands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace {

struct AvailabilityCase {
    std::string name;
    int recCount;
    int step;
    // The table has no allow1W column; the test expects allow1W to equal weekMonth.
    bool analysis, fibonacci, weekMonth, allow1M;
};

// gtest prints a failing parameter with PrintTo, so a failure names the case instead of dumping
// the struct's bytes.
void PrintTo(const AvailabilityCase& c, std::ostream* os)
{
    *os << c.name;
}

class AvailabilityAfterCheck : public ::testing::TestWithParam<AvailabilityCase> {};

TEST_P(AvailabilityAfterCheck, FollowsTheRecordCount)
{
    const AvailabilityCase& c = GetParam();
    const history::Availability a = history::availabilityAfterCheck(c.recCount, c.step);
    EXPECT_EQ(a.analysis, c.analysis);
    EXPECT_EQ(a.fibonacci, c.fibonacci);
    EXPECT_EQ(a.weekMonth, c.weekMonth);
    // 1W shares the weekMonth expectation, so both flags must switch together, e.g. off at 1000
    // records and on at 1001.
    EXPECT_EQ(a.allow1W, c.weekMonth);
    EXPECT_EQ(a.allow1M, c.allow1M);
}

// The rows trace the thresholds: 10 records allow nothing and 11 allow the analysis; Fibonacci
// needs a step no larger than the count (600 of 600 yes, 4002 of 4001 no); week/month starts at
// 1001 and the month at 4001.
INSTANTIATE_TEST_SUITE_P(
    Table, AvailabilityAfterCheck,
    ::testing::Values(
        AvailabilityCase{"TenRecordsAllowNothing", 10, 600, false, false, false, false},
        AvailabilityCase{"ElevenAllowTheAnalysisButNotFibonacci", 11, 600, true, false, false, false},
        AvailabilityCase{"StepEqualToTheCountAllowsFibonacci", 600, 600, true, true, false, false},
        AvailabilityCase{"ThousandKeepWeekMonthOff", 1000, 600, true, true, false, false},
        AvailabilityCase{"ThousandAndOneAllowWeekMonth", 1001, 600, true, true, true, false},
        AvailabilityCase{"FourThousandAndOneAllowTheMonth", 4001, 600, true, true, true, true},
        AvailabilityCase{"StepAboveTheCount", 4001, 4002, true, false, true, true}),
    [](const auto& info) { return info.param.name; });

class CheckIniKeys : public ::testing::Test {
protected:
    // Each test points the program folder at a fresh temporary directory, so check.ini starts
    // absent.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        paths::setProgramFolder(dir.path());
    }
    // TearDown runs before the members are destroyed, so the folder is reset while the temporary
    // directory still exists.
    void TearDown() override { paths::setProgramFolder(QString()); }
    QString fileText() const
    {
        QFile file(QDir(dir.path()).filePath(QStringLiteral("check.ini")));
        // A check.ini that can't be opened reads as an empty string.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QTemporaryDir dir;
};

TEST_F(CheckIniKeys, CheckAndSpeVaWriteTheirKeysInOrder)
{
    ASSERT_TRUE(history::writeCheckRequest(QStringLiteral("L'Oreal"), 12, QStringLiteral("2026"), 600));
    // Written after the check request, this call turns TRB1 from 600 into 495 and appends Store1,
    // while the keys keep their order.
    ASSERT_TRUE(history::writeSpecificValuesRequest(495));
    const QString text = fileText();
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList keys;
    for (const QString& line : lines)
        keys << line.section(QLatin1Char('='), 0, 0).trimmed();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("[Name]"), QStringLiteral("Name1"), QStringLiteral("Mon1"),
                                 QStringLiteral("Jah1"), QStringLiteral("TRB1"), QStringLiteral("Store1")}))
        << text.toStdString();
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("Name1"), {}), QStringLiteral("L'Oreal"));
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("Mon1"), {}), QStringLiteral("12"));
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("TRB1"), {}), QStringLiteral("495"));
    // Store1 reads "1" although writeSpecificValuesRequest was given only the step.
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("Store1"), {}), QStringLiteral("1"));
}

TEST_F(CheckIniKeys, WeekMonthAnswerIsResult2OrZero)
{
    // The three checks run in order: no file, then a file without Result2, then Result2 set; the
    // first two both answer "0".
    EXPECT_EQ(history::weekMonthAnswer(), QStringLiteral("0")); // no file
    history::writeCheckRequest(QStringLiteral("BASF"), 3, QStringLiteral("2026"), 600);
    EXPECT_EQ(history::weekMonthAnswer(), QStringLiteral("0")); // no key
    store::exchange::writeKey(QStringLiteral("Result2"), QStringLiteral("BASF | 1W: +1,20 %"));
    EXPECT_EQ(history::weekMonthAnswer(), QStringLiteral("BASF | 1W: +1,20 %"));
}

} // namespace
