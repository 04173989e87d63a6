#include "common/regional.h"
#include "common/rounding.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* text;
    std::optional<double> expected;
};

TEST(Regional, ParsesGermanNumbersOnly)
{
    const ParseCase cases[] = {
        {"12,5", 12.5},      {"-12,5", -12.5},  {"+3", 3.0},       {"0", 0.0},         {" 7,25 ", 7.25},
        {"123456,78", 123456.78}, {",5", 0.5}, {"5,", 5.0},
        {"12.5", std::nullopt}, {"1.234,5", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt},
        {"abc", std::nullopt}, {"1,2,3", std::nullopt}, {"-", std::nullopt}, {",", std::nullopt},
        {"1e5", std::nullopt}, {"12 EUR", std::nullopt}, {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto v = regional::toDouble(QString::fromUtf8(c.text));
        ASSERT_EQ(v.has_value(), c.expected.has_value()) << c.text;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.expected) << c.text;
        }
    }
}

TEST(Regional, TwoDecimalTextIsFixedRoundedAndNeverNegativeZero)
{
    const std::pair<double, const char*> cases[] = {
        {123456.784, "123456,78"}, {0.5, "0,50"}, {123.456, "123,46"}, {-5.5, "-5,50"},
        {-0.001, "0,00"},          {-0.0, "0,00"}, {1e12, "1000000000000,00"}, {1e-9, "0,00"},
        {2.675, "2,67"} /* binary value below the half */, {-1.0, "-1,00"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(regional::twoDecimals(v).toStdString(), text) << v;
}

TEST(Regional, IntegerDateAndTimeTexts)
{
    EXPECT_EQ(regional::toInt(QStringLiteral(" 42 ")), 42);
    EXPECT_EQ(regional::toInt(QStringLiteral("4,2")), std::nullopt);
    EXPECT_EQ(regional::toInt(QString()), std::nullopt);
    EXPECT_EQ(regional::intText(-7), QStringLiteral("-7"));
    EXPECT_EQ(regional::dateText(QDate(2026, 3, 7)), QStringLiteral("07.03.2026"));
    EXPECT_EQ(regional::timeText(QTime(9, 3, 12)), QStringLiteral("09:03:12"));
    EXPECT_EQ(regional::parseDate(QStringLiteral("7.3.2026")), QDate(2026, 3, 7));
    EXPECT_EQ(regional::parseDate(QStringLiteral("31.02.2026")), std::nullopt);
    EXPECT_EQ(regional::parseDate(QStringLiteral("2026-03-07")), std::nullopt);
}

TEST(Regional, RoundsHalvesToEven)
{
    const std::pair<double, long long> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                                  {60.1, 60}, {1.4999, 1}, {59.5, 60}, {0.6, 1}};
    for (const auto& [x, r] : cases)
        EXPECT_EQ(R(x), r) << x;
}

TEST(Regional, SqlLiteralDoublesInnerQuotes)
{
    EXPECT_EQ(regional::sqlLiteral(QStringLiteral("Pete's")), QStringLiteral("'Pete''s'"));
    EXPECT_EQ(regional::sqlLiteral(QString()), QStringLiteral("''"));
    EXPECT_EQ(regional::sqlLiteral(QStringLiteral("'')")), QStringLiteral("''''')'"));
}

} // namespace
