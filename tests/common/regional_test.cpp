#include "common/regional.h"
#include "common/rounding.h"

#include <QRegularExpression>
#include <bit>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

struct ParseCase {
    const char* text;
    std::optional<double> expected;
};

TEST(Regional, ParsesGermanNumbersOnly)
{
    const ParseCase cases[] = {
        {"12,5", 12.5},         {"-12,5", -12.5},          {"+3", 3.0},           {"0", 0.0},
        {" 7,25 ", 7.25},       {"123456,78", 123456.78},  {",5", 0.5},           {"5,", 5.0},
        {"12.5", std::nullopt}, {"1.234,5", std::nullopt}, {"", std::nullopt},    {"  ", std::nullopt},
        {"abc", std::nullopt},  {"1,2,3", std::nullopt},   {"-", std::nullopt},   {",", std::nullopt},
        {"1e5", std::nullopt},  {"12 EUR", std::nullopt},  {"--1", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto v = regional::toDouble(QString::fromUtf8(c.text));
        ASSERT_EQ(v.has_value(), c.expected.has_value()) << c.text;
        if (v) {
            EXPECT_DOUBLE_EQ(*v, *c.expected) << c.text;
        }
    }
}

// The process's locale is the one this run asked for (see locale_test_main.cpp); without it
// the German run would test nothing.
// The database hands texts over as UTF-8 bytes; the byte forms must give what the text forms
// give, down to the blanks that QString::trimmed() knows and the dates that do not exist.
struct BytesCase {
    const char* text;
    std::optional<double> number;
    int year; // 0: no date
    int month;
    int day;
};

const BytesCase kBytesCases[] = {
    {"12,5", 12.5, 0, 0, 0},
    {"-3,25", -3.25, 0, 0, 0},
    {"+,5", 0.5, 0, 0, 0},
    {"-0", -0.0, 0, 0, 0},
    {"00012,50", 12.5, 0, 0, 0},
    {"123456789012345678901234567890", 1.2345678901234568e+29, 0, 0, 0},
    {"1.234,5", std::nullopt, 0, 0, 0},
    {"12.5", std::nullopt, 0, 0, 0},
    {"1,2,3", std::nullopt, 0, 0, 0},
    {"+-1", std::nullopt, 0, 0, 0},
    {"1 000", std::nullopt, 0, 0, 0},
    {"0x1F", std::nullopt, 0, 0, 0},
    {"inf", std::nullopt, 0, 0, 0},
    {"nan", std::nullopt, 0, 0, 0},
    {"1e5", std::nullopt, 0, 0, 0},
    {"\xd9\xa3", std::nullopt, 0, 0, 0},     // an Arabic-Indic digit is no digit
    {"\xef\xbc\x93", std::nullopt, 0, 0, 0}, // nor is a full-width one
    {" 3 ", 3.0, 0, 0, 0},
    {"\t\n\v\f\r3,5\r\n", 3.5, 0, 0, 0},
    {"\xc2\xa0"
     "7,25\xc2\xa0",
     7.25, 0, 0, 0}, // no-break space
    {"\xc2\x85"
     "7",
     7.0, 0, 0, 0}, // next line
    {"\xe2\x80\x83"
     "7\xe3\x80\x80",
     7.0, 0, 0, 0}, // em space, ideographic space
    {"\xe2\x80\xa8"
     "7\xe2\x80\xa9",
     7.0, 0, 0, 0}, // line and paragraph separator
    {"\xe2\x80\xaf"
     "7\xe2\x81\x9f\xe1\x9a\x80",
     7.0, 0, 0, 0},
    {"\xef\xbb\xbf"
     "7",
     7.0, 0, 0, 0}, // a byte order mark at the start is dropped
    {" \xef\xbb\xbf"
     "7",
     std::nullopt, 0, 0, 0}, // anywhere else it is no blank
    {"\xef\xbb\xbf\xef\xbb\xbf"
     "7",
     std::nullopt, 0, 0, 0},
    {"\xef\xbb"
     "7",
     std::nullopt, 0, 0, 0},
    {"\xe2\x80\x8b"
     "7",
     std::nullopt, 0, 0, 0}, // nor a zero width space
    {"\xa0"
     "7",
     std::nullopt, 0, 0, 0}, // a lone byte that is no UTF-8
    {"\xc0\xa0"
     "7",
     std::nullopt, 0, 0, 0}, // an overlong blank
    {"07.03.2026", std::nullopt, 2026, 3, 7},
    {"7.3.2026", std::nullopt, 2026, 3, 7},
    {" \t07.03.2026\r\n", std::nullopt, 2026, 3, 7},
    {"\xc2\xa0"
     "07.03.2026",
     std::nullopt, 0, 0, 0}, // the date form knows ASCII blanks only
    {"07.03.2026\xe2\x80\x83", std::nullopt, 0, 0, 0},
    {"\xef\xbb\xbf"
     "07.03.2026",
     std::nullopt, 2026, 3, 7},
    {"29.02.2024", std::nullopt, 2024, 2, 29},
    {"29.02.2025", std::nullopt, 0, 0, 0},
    {"29.02.2000", std::nullopt, 2000, 2, 29},
    {"29.02.1900", std::nullopt, 0, 0, 0},
    {"31.04.2026", std::nullopt, 0, 0, 0},
    {"31.12.9999", std::nullopt, 9999, 12, 31},
    {"01.01.0001", std::nullopt, 1, 1, 1},
    {"01.01.0000", std::nullopt, 0, 0, 0},
    {"00.01.2026", std::nullopt, 0, 0, 0},
    {"01.00.2026", std::nullopt, 0, 0, 0},
    {"01.13.2026", std::nullopt, 0, 0, 0},
    {"001.01.2026", std::nullopt, 0, 0, 0},
    {"01.01.26", std::nullopt, 0, 0, 0},
    {"01.01.20266", std::nullopt, 0, 0, 0},
    {"1.1.2026x", std::nullopt, 0, 0, 0},
    {"1,1.2026", std::nullopt, 0, 0, 0},
    {"2026-03-07", std::nullopt, 0, 0, 0},
    {"7.3. 2026", std::nullopt, 0, 0, 0},
    {"", std::nullopt, 0, 0, 0},
    {"   ", std::nullopt, 0, 0, 0},
};

TEST(Regional, BytesAndTextFollowTheSameRules)
{
    for (const BytesCase& c : kBytesCases) {
        const std::string_view bytes(c.text);
        const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
        const auto fromText = regional::toDouble(text);
        const auto fromBytes = regional::toDoubleUtf8(bytes);
        ASSERT_EQ(fromText.has_value(), c.number.has_value()) << c.text;
        ASSERT_EQ(fromBytes.has_value(), c.number.has_value()) << c.text;
        if (c.number) {
            EXPECT_EQ(*fromText, *c.number) << c.text;
            EXPECT_EQ(*fromBytes, *c.number) << c.text;
            EXPECT_EQ(std::signbit(*fromBytes), std::signbit(*c.number)) << c.text;
        }
        const auto date = regional::parseDate(text);
        const auto parts = regional::parseDateUtf8(bytes);
        ASSERT_EQ(date.has_value(), c.year != 0) << c.text;
        ASSERT_EQ(parts.has_value(), c.year != 0) << c.text;
        if (date) {
            EXPECT_EQ(*date, QDate(c.year, c.month, c.day)) << c.text;
            EXPECT_EQ(parts->year, c.year) << c.text;
            EXPECT_EQ(parts->month, c.month) << c.text;
            EXPECT_EQ(parts->day, c.day) << c.text;
        }
    }
}

// A digit text put together by appending its pieces. ("0," + std::string(n, '0') makes GCC 12 at -O3
// warn about an overlapping copy that cannot happen.)
std::string joined(std::initializer_list<std::string_view> pieces)
{
    std::string text;
    for (const auto piece : pieces)
        text.append(piece);
    return text;
}

// Numbers beyond a double, tiny ones that vanish and long digit runs: no number, as before.
TEST(Regional, BytesOutOfRangeAndLongDigitRuns)
{
    const std::string zeros308(308, '0'), zeros309(309, '0'), zeros320(320, '0'), zeros400(400, '0'),
        zeros5000(5000, '0'), nines(100, '9');
    const std::pair<std::string, std::optional<double>> cases[] = {
        {joined({"1", zeros308}), 1e308},
        {joined({"1", zeros309}), std::nullopt},
        {joined({"0,", zeros320, "1"}), 9.9801260459931802e-322},
        {joined({"0,", zeros400, "1"}), std::nullopt},
        {joined({"0,", zeros5000}), 0.0},
        {joined({nines, ",", nines}), 1e100},
        {joined({"1", std::string_view("\0", 1), "2"}), std::nullopt},
    };
    for (const auto& [bytes, expected] : cases) {
        const auto fromText = regional::toDouble(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())));
        const auto fromBytes = regional::toDoubleUtf8(bytes);
        EXPECT_EQ(fromText, expected) << bytes.size() << " bytes";
        EXPECT_EQ(fromBytes, expected) << bytes.size() << " bytes";
    }
}

TEST(Regional, RunsUnderTheLocaleAsked)
{
    const QByteArray asked = qgetenv("LC_ALL");
    const bool german = asked.startsWith("de_DE");
    EXPECT_STREQ(std::localeconv()->decimal_point, german ? "," : ".")
        << "LC_ALL=" << asked.constData()
        << (german ? ": the locale is not installed (scripts/setup installs de_DE.UTF-8)" : "");
}

TEST(Regional, TwoDecimalTextIsFixedRoundedAndNeverNegativeZero)
{
    const std::pair<double, const char*> cases[] = {
        {123456.784, "123456,78"},
        {0.5, "0,50"},
        {123.456, "123,46"},
        {-5.5, "-5,50"},
        {-1.0, "-1,00"},
        // negative values that round to zero
        {-0.0, "0,00"},
        {-0.001, "0,00"},
        {-0.004, "0,00"},
        {-0.00499999, "0,00"},
        {-1e-300, "0,00"},
        {-std::numeric_limits<double>::denorm_min(), "0,00"},
        {1e-9, "0,00"},
        // -0.005 and 1.005 are stored just beside the half: the stored value decides
        {-0.005, "-0,01"},
        {1.005, "1,00"},
        {2.675, "2,67"},
        {123456.785, "123456,79"},
        // exact halves go to the even neighbour
        {0.125, "0,12"},
        {0.375, "0,38"},
        {-0.125, "-0,12"},
        // large values show all their digits, never an exponent
        {1e12, "1000000000000,00"},
        {1e23, "99999999999999991611392,00"},
        {1e62, "100000000000000003502199685943161173046080317798311825604870144,00"},
        // not finite
        {std::numeric_limits<double>::infinity(), "0,00"},
        {-std::numeric_limits<double>::infinity(), "0,00"},
        {std::numeric_limits<double>::quiet_NaN(), "0,00"},
    };
    for (const auto& [v, text] : cases)
        EXPECT_EQ(regional::twoDecimals(v).toStdString(), text) << v;
}

// Parsing the text of a finite value gives the value back to two decimals (exactly, for values
// whose every double is a whole number); the text is digits, a comma and two digits.
void expectRoundTrip(double v)
{
    static const QRegularExpression form(QStringLiteral("^-?[0-9]+,[0-9]{2}$"));
    const QString text = regional::twoDecimals(v);
    ASSERT_TRUE(form.match(text).hasMatch()) << v << " gives " << text.toStdString();
    ASSERT_NE(text, QStringLiteral("-0,00")) << v;
    const auto back = regional::toDouble(text);
    ASSERT_TRUE(back.has_value()) << text.toStdString();
    const double spacing = std::nextafter(std::abs(v), std::numeric_limits<double>::infinity()) - std::abs(v);
    EXPECT_LE(std::abs(*back - v), 0.005 + spacing / 2) << v << " gives " << text.toStdString();
}

TEST(Regional, TwoDecimalTextParsesBackToTheValue)
{
    const double max = std::numeric_limits<double>::max();
    for (const double v : {0.0, -0.004, -0.005, 0.005, 0.015, 0.125, -2.5, 1e15 + 0.125, 4503599627370495.5,
                           9007199254740993.0, 1e62, 8.8e223, -8.8e223, 1e300, max, -max,
                           std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min()})
        expectRoundTrip(v);

    const QString maxText = regional::twoDecimals(max);
    EXPECT_EQ(maxText.size(), 309 + 3);
    EXPECT_TRUE(maxText.startsWith(QLatin1String("17976931348623157"))) << maxText.toStdString();
    EXPECT_EQ(regional::toDouble(regional::twoDecimals(8.8e223)), 8.8e223);

    // Any bit pattern that is a finite double, and values spread evenly over the exponents.
    std::mt19937_64 random(20260307);
    for (int i = 0; i < 100000; ++i) {
        const double bits = std::bit_cast<double>(random());
        if (std::isfinite(bits))
            expectRoundTrip(bits);
        const double spread =
            std::ldexp(double(random() >> 11) / double(1ULL << 53), int(random() % 2100) - 1075);
        expectRoundTrip(i % 2 ? spread : -spread);
    }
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
    const std::pair<double, long long> cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},   {-0.5, 0}, {-1.5, -2},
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
