/*
 * Tests recordReading, which stores one reading into a StockSlot's value and time histories. The
 * first reading goes to index 1. A full history shifts left to make room for the next one, and the
 * last index stays spare. resetLive empties the slot again.
 */
#include "observation/reading_record.h"

#include <gtest/gtest.h>

namespace {

// The first loop fills indices 1 to kHistoryCapacity with the readings 1, 2 and so on. The next
// reading moves each stored value down one index, so index 1 then holds 2, and the new 12.5 lands
// at the last used index while Recorded stays capped.
TEST(ReadingRecord, FullHistoriesDropTheOldestReadingAndNeverGrowPastTheirEnd)
{
    observation::StockSlot slot;
    for (int reading = 1; reading <= observation::kHistoryCapacity; ++reading)
        observation::recordReading(slot, QString::number(reading), QTime(9, 0));
    EXPECT_EQ(slot.Recorded, observation::kHistoryCapacity);

    // The comma is the decimal separator, so "12,5" is stored as 12.5.
    observation::recordReading(slot, QStringLiteral("12,5"), QTime(9, 3));
    EXPECT_EQ(slot.Recorded, observation::kHistoryCapacity);
    EXPECT_DOUBLE_EQ(slot.ValueHistory[1], 2.0); // the first reading is gone
    EXPECT_DOUBLE_EQ(slot.ValueHistory[observation::kHistoryCapacity - 1],
                     double(observation::kHistoryCapacity));
    EXPECT_DOUBLE_EQ(slot.ValueHistory[observation::kHistoryCapacity], 12.5);
    EXPECT_EQ(slot.TimeHistory[observation::kHistoryCapacity], QStringLiteral("09:03:00"));
    EXPECT_DOUBLE_EQ(slot.ValueHistory[observation::kHistoryCapacity + 1], 0.0); // spare stays untouched
    EXPECT_EQ(slot.ValueHistory.size(), size_t(observation::kHistoryCapacity + 2));
}

// Each slot counts its own readings: a slot without a new reading leaves no gap in its history.
TEST(ReadingRecord, SlotsCountTheirOwnReadings)
{
    observation::StockSlot a;
    observation::StockSlot b;
    observation::recordReading(a, QStringLiteral("10"), QTime(9, 0));
    observation::recordReading(a, QStringLiteral("11"), QTime(9, 3));
    observation::recordReading(b, QStringLiteral("20"), QTime(9, 3));
    EXPECT_EQ(a.Recorded, 2);
    EXPECT_EQ(b.Recorded, 1);
    EXPECT_DOUBLE_EQ(b.ValueHistory[1], 20.0);
    // resetLive zeroes both the counter and the stored values, so the slot's next reading starts
    // again at index 1.
    b.resetLive();
    EXPECT_EQ(b.Recorded, 0);
    EXPECT_DOUBLE_EQ(b.ValueHistory[1], 0.0);
}

TEST(ReadingRecord, RecordsNumberOrZeroAndTheTimeText)
{
    struct Case {
        const char* text;
        double recorded;
        double lastPositive;
    };
    // Each case gives the text, the value expected at index 1, and the expected LastPositive,
    // which starts at 7 and changes only for a positive number. "4.5" uses a dot, is not read as a
    // number and records 0, just as zero, negative and empty texts leave LastPositive at 7.
    const Case cases[] = {{"45,20", 45.2, 45.2}, {"0,00", 0, 7}, {"-1", -1, 7}, {"", 0, 7}, {"4.5", 0, 7}};
    for (const Case& c : cases) {
        observation::StockSlot slot;
        slot.LastPositive = 7;
        observation::recordReading(slot, QString::fromUtf8(c.text), QTime(10, 3, 12));
        EXPECT_DOUBLE_EQ(slot.ValueHistory[1], c.recorded) << c.text;
        EXPECT_DOUBLE_EQ(slot.LastPositive, c.lastPositive) << c.text;
        EXPECT_EQ(slot.TimeHistory[1], QStringLiteral("10:03:12"));
    }
    observation::StockSlot slot;
    // An invalid QTime is recorded as the text "no time" instead of a clock time.
    observation::recordReading(slot, QStringLiteral("1"), QTime());
    EXPECT_EQ(slot.TimeHistory[1], QStringLiteral("no time"));
}

} // namespace
