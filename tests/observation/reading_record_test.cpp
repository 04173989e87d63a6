#include "observation/reading_record.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadingRecord, FullHistoriesDropTheOldestReadingAndNeverGrowPastTheirEnd)
{
    std::array<observation::StockSlot, observation::kSlotCount + 1> slots;
    int readCount = 0;
    for (int cycle = 1; cycle <= observation::kHistoryCapacity; ++cycle) {
        const int k = observation::nextReadingIndex(slots, readCount);
        ASSERT_EQ(k, cycle);
        observation::recordReading(slots[2], k, QString::number(cycle), QTime(9, 0));
    }
    EXPECT_EQ(readCount, observation::kHistoryCapacity);

    const int k = observation::nextReadingIndex(slots, readCount);
    EXPECT_EQ(k, observation::kHistoryCapacity);
    EXPECT_EQ(readCount, observation::kHistoryCapacity);
    EXPECT_DOUBLE_EQ(slots[2].ValueHistory[1], 2.0); // the first reading is gone
    EXPECT_DOUBLE_EQ(slots[2].ValueHistory[observation::kHistoryCapacity - 1],
                     double(observation::kHistoryCapacity));
    EXPECT_DOUBLE_EQ(slots[2].ValueHistory[observation::kHistoryCapacity], 0.0);     // free for the new one
    EXPECT_DOUBLE_EQ(slots[2].ValueHistory[observation::kHistoryCapacity + 1], 0.0); // spare stays untouched
    EXPECT_EQ(slots[2].ValueHistory.size(), size_t(observation::kHistoryCapacity + 2));
    observation::recordReading(slots[2], k, QStringLiteral("12,5"), QTime(9, 3));
    EXPECT_DOUBLE_EQ(slots[2].ValueHistory[observation::kHistoryCapacity], 12.5);
}

TEST(ReadingRecord, RecordsNumberOrZeroAndTheTimeText)
{
    struct Case {
        const char* text;
        double recorded;
        double lastPositive;
    };
    const Case cases[] = {{"45,20", 45.2, 45.2}, {"0,00", 0, 7}, {"-1", -1, 7}, {"", 0, 7}, {"4.5", 0, 7}};
    for (const Case& c : cases) {
        observation::StockSlot slot;
        slot.LastPositive = 7;
        observation::recordReading(slot, 3, QString::fromUtf8(c.text), QTime(10, 3, 12));
        EXPECT_DOUBLE_EQ(slot.ValueHistory[3], c.recorded) << c.text;
        EXPECT_DOUBLE_EQ(slot.LastPositive, c.lastPositive) << c.text;
        EXPECT_EQ(slot.TimeHistory[3], QStringLiteral("10:03:12"));
    }
    observation::StockSlot slot;
    observation::recordReading(slot, 1, QStringLiteral("1"), QTime());
    EXPECT_EQ(slot.TimeHistory[1], QStringLiteral("no time"));
}

} // namespace
