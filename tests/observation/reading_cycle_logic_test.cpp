// The reading cycle's work without a window, on a real SQLite value database: which slots are
// fetched, what they show and what their histories record, with the fallbacks of a failing or
// missing database.

#include "observation/reading_cycle.h"

#include "common/clock.h"
#include "exchange/companions.h"
#include "store/database.h"
#include "test_database.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Stands in for a database that is gone: each attempt to open a connection throws a DatabaseError,
// so every query made through a ConnectionSet built on it fails.
class FailingDatabase final : public store::ConnectionFactory {
public:
    std::unique_ptr<store::Connection> open() override { throw store::DatabaseError("gone"); }
};

// One row of the table below: the slot's address and name, whether the database counts as
// available since start-up and whether its connection fails now, and what the read must report.
struct SlotCase {
    const char* what;
    const char* url;
    const char* name;
    bool databaseAvailable;
    bool databaseFails;
    bool fetched;
    bool failed;
    const char* shown; // value text when fetched
    double recorded;   // ValueHistory[1]; NaN: not recorded
};

class ReadingCycleLogic : public ::testing::TestWithParam<SlotCase> {};

TEST_P(ReadingCycleLogic, FetchesShowsAndRecordsOneSlot)
{
    const SlotCase& c = GetParam();
    TestDatabase database;
    database.insert({{QStringLiteral("BASF"), QStringLiteral("44,00"), QStringLiteral("09.03.2026")},
                     {QStringLiteral("BASF"), QStringLiteral("45,20"), QStringLiteral("09.03.2026")},
                     {QStringLiteral("Siemens"), QStringLiteral("n/a"), QStringLiteral("09.03.2026")}});
    store::DsnConnectionFactory real(database.dsnPath());
    FailingDatabase failing;
    // A ConnectionSet takes one factory reference; the cast gives both branches of the conditional
    // the same base type, so each case can pick the real or the failing factory.
    store::ConnectionSet connection(c.databaseFails ? static_cast<store::ConnectionFactory&>(failing) : real);
    FixedClock clock(QDateTime(QDate(2026, 3, 9), QTime(10, 3, 12)));

    observation::ObservationState state;
    // Seeds the shared NewValueText so each case can check whether this slot's read replaced it or
    // left the earlier slot's value in place.
    state.NewValueText = QStringLiteral("99"); // fetched by an earlier slot
    observation::StockSlot& slot = state.Slots[4];
    slot.Url = QString::fromUtf8(c.url);
    slot.Name = QString::fromUtf8(c.name);
    slot.NameCopy = slot.Name;
    // Seeds LastValueText so that a failed read can be recognised: it must show this earlier value
    // again, marked stale.
    slot.LastValueText = QStringLiteral("44,50"); // read in an earlier cycle

    observation::ReadingCycle cycle(state, connection, clock);
    // begin() opens cycle one, so the index and ReadCount are both 1 and the slot's first history
    // entries land at index 1.
    cycle.begin();
    ASSERT_EQ(cycle.index(), 1);
    ASSERT_EQ(state.ReadCount, 1);
    // -7 is a count no read produces; a slot that is not fetched must leave it unchanged.
    int recordCount = -7;
    const observation::ReadingCycle::SlotReading reading =
        cycle.readSlot(4, c.databaseAvailable, recordCount);

    EXPECT_EQ(reading.fetched, c.fetched);
    EXPECT_EQ(reading.failed, c.failed);
    EXPECT_EQ(slot.ReadFailed, c.failed);
    EXPECT_EQ(cycle.databaseFailed(), c.failed);
    if (c.failed) {
        // The last value stays, marked stale; it is not the value of another stock either.
        EXPECT_EQ(reading.valueText, QStringLiteral("44,50"));
        EXPECT_EQ(state.NewValueText, QStringLiteral("99"));
        EXPECT_TRUE(slot.Stale);
        EXPECT_TRUE(slot.ValueTip.contains(QStringLiteral("Database not available")))
            << slot.ValueTip.toStdString();
        EXPECT_TRUE(cycle.statusText().startsWith(QStringLiteral("Database not available")))
            << cycle.statusText().toStdString();
    } else if (c.fetched) {
        EXPECT_EQ(reading.valueText, QString::fromUtf8(c.shown));
        EXPECT_EQ(state.NewValueText, reading.valueText);
    } else {
        EXPECT_EQ(state.NewValueText, QStringLiteral("99"));
        EXPECT_EQ(recordCount, -7);
    }
    // NaN never compares equal, so cases that record nothing are picked out with isnan rather than
    // by comparing ValueHistory.
    if (std::isnan(c.recorded)) {
        EXPECT_FALSE(reading.recorded);
        EXPECT_EQ(slot.TimeHistory[1], QString());
    } else {
        EXPECT_TRUE(reading.recorded);
        EXPECT_EQ(slot.ValueHistory[1], c.recorded);
        EXPECT_EQ(slot.TimeHistory[1], QStringLiteral("10:03:12"));
    }
}

constexpr double kNotRecorded = std::numeric_limits<double>::quiet_NaN();

// An address of "./." is not fetched, but an empty address is. A stock without rows shows an empty
// text and records 0, and a text that is no number is shown as it is and records 0. Both database
// failures, now or since start-up, count as fetched and failed and record nothing. A named slot
// without an address records 0, while the unused slot records nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadingCycleLogic,
    ::testing::Values(
        SlotCase{"NewestRowOfTheStock", "file:///basf.html", "BASF", true, false, true, false, "45,20", 45.2},
        SlotCase{"StockWithoutRows", "file:///sap.html", "SAP", true, false, true, false, "", 0},
        SlotCase{"ValueThatIsNoNumber", "file:///s.html", "Siemens", true, false, true, false, "n/a", 0},
        SlotCase{"EmptyAddressIsStillAnAddress", "", "BASF", true, false, true, false, "45,20", 45.2},
        SlotCase{"DatabaseFailingNow", "file:///basf.html", "BASF", true, true, true, true, "", kNotRecorded},
        SlotCase{"NoDatabaseSinceStartUp", "file:///basf.html", "BASF", false, false, true, true, "",
                 kNotRecorded},
        SlotCase{"NamedSlotWithoutAddress", "./.", "BASF", true, false, false, false, "", 0},
        SlotCase{"UnusedSlot", "./.", "./.", true, false, false, false, "", kNotRecorded}),
    [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.what); });

TEST(ReadingCycleLogicCollector, AnErrorOfTheCollectorIsReportedNotThrown)
{
    // Only CallShowApp1 throws, so a false result from runCollector comes from that call's
    // CompanionError.
    struct Raising final : store::Companions {
        void CallShowApp(const QString&) override {}
        void CallShowApp1(const QString&) override { throw store::CompanionError("no entry point"); }
        void CallShowApp3(const QString&) override {}
    } raising;
    // The error must come back as false rather than escape from runCollector.
    EXPECT_FALSE(observation::ReadingCycle::runCollector(raising));
}

} // namespace
