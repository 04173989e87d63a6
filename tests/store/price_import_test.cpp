// Past prices from a text file: the forms of dates and prices that are read, the lines that stop
// the whole import, and the rows as they reach a real value database.

#include "common/regional.h"
#include "qstring_printer.h"
#include "store/database.h"
#include "store/price_import.h"
#include "store/value_database.h"
#include "test_database.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

const QDate kToday(2026, 3, 9);

struct GoodFile {
    const char* label;
    QByteArray text;
    std::vector<std::pair<QDate, const char*>> prices; // in file order
};

void PrintTo(const GoodFile& c, std::ostream* os)
{
    *os << c.label;
}

class PriceFileReads : public ::testing::TestWithParam<GoodFile> {};

TEST_P(PriceFileReads, DatesAndPricesInTheStoredForms)
{
    const GoodFile& c = GetParam();
    const store::PriceFile file = store::parsePriceFile(c.text, kToday);
    ASSERT_EQ(file.error, QString());
    ASSERT_EQ(file.prices.size(), c.prices.size());
    for (std::size_t i = 0; i < c.prices.size(); ++i) {
        EXPECT_EQ(file.prices[i].date, c.prices[i].first) << i;
        EXPECT_EQ(file.prices[i].nvText, QString::fromUtf8(c.prices[i].second)) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, PriceFileReads,
    ::testing::Values(
        GoodFile{"German dates, decimal comma, semicolons, a header",
                 "Datum;Schluss\n02.01.2024;75,2\n3.1.2024;1.234,56\n",
                 {{QDate(2024, 1, 2), "75,20"}, {QDate(2024, 1, 3), "1234,56"}}},
        GoodFile{
            "ISO dates, decimal point, commas, quotes, blank lines",
            "date,close\n\n2024-01-02,75.2\n\"2024-01-03\",\"1,234.5\"\n2024-01-04,0.1234\n",
            {{QDate(2024, 1, 2), "75,20"}, {QDate(2024, 1, 3), "1234,50"}, {QDate(2024, 1, 4), "0,1234"}}},
        GoodFile{"byte order mark, CRLF, tabs, no header, today",
                 "\xEF\xBB\xBF"
                 "09.03.2026\t12\r\n08.03.2026\t\"12,5\"\r\n",
                 {{QDate(2026, 3, 9), "12,00"}, {QDate(2026, 3, 8), "12,50"}}},
        GoodFile{"a price with a decimal comma in quotes in a comma file",
                 "2024-01-02,\"75,20\"\n",
                 {{QDate(2024, 1, 2), "75,20"}}}));

struct BadFile {
    const char* label;
    QByteArray text;
    QString error;
};

void PrintTo(const BadFile& c, std::ostream* os)
{
    *os << c.label;
}

class PriceFileRefuses : public ::testing::TestWithParam<BadFile> {};

TEST_P(PriceFileRefuses, TheWholeFileAndNamesTheLine)
{
    const BadFile& c = GetParam();
    const store::PriceFile file = store::parsePriceFile(c.text, kToday);
    EXPECT_EQ(file.error, c.error);
    EXPECT_TRUE(file.prices.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PriceFileRefuses,
    ::testing::Values(
        BadFile{"a word as price", "Datum;Kurs\n02.01.2024;75,20\n03.01.2024;n/a\n",
                u"line 3: \"n/a\" is no price"_s},
        BadFile{"no such day", "02.01.2024;75,20\n\n31.02.2024;75,20\n",
                u"line 3: \"31.02.2024\" is no date (dd.mm.yyyy or yyyy-mm-dd)"_s},
        BadFile{"a second header", "Datum;Kurs\nDatum;Kurs\n",
                u"line 2: \"Datum\" is no date (dd.mm.yyyy or yyyy-mm-dd)"_s},
        BadFile{
            "three fields", "02.01.2024;75,20;80\n",
            u"line 1: expected a date and a price, separated by \";\" (or by \",\" with a decimal point), "
            "found \"02.01.2024;75,20;80\""_s},
        BadFile{
            "a decimal comma in a comma file", "2024-01-02,75,20\n",
            u"line 1: expected a date and a price, separated by \";\" (or by \",\" with a decimal point), "
            "found \"2024-01-02,75,20\""_s},
        BadFile{"a sign", "02.01.2024;-75,20\n", u"line 1: \"-75,20\" is no price"_s},
        BadFile{"zero", "02.01.2024;0,00\n", u"line 1: the price 0,00 is not above 0"_s},
        BadFile{"two decimal marks", "02.01.2024;75,20,1\n", u"line 1: \"75,20,1\" is no price"_s},
        BadFile{"a day to come", "10.03.2026;75,20\n", u"line 1: 10.03.2026 lies in the future"_s},
        BadFile{"nothing but a header", "Datum;Kurs\n\n", u"the file holds no prices"_s}));

// The rows of one stock in ID order: Date1, NV, Time1, the own-value columns and NVPROCAVG.
std::vector<QString> rowsOf(const TestDatabase& db, const QString& name)
{
    std::vector<QString> rows;
    for (const QString& row :
         db.column(u"10Stocks"_s, u"Name1 || '|' || Date1 || ' ' || NV || ' ' || Time1 || ' [' || "
                                  "OAP || P2S || P2B || OSNUM || '] ' || NVPROCAVG"_s))
        if (row.startsWith(name + u'|'))
            rows.push_back(row.mid(name.size() + 1));
    return rows;
}

} // namespace

// ISO and German dates, a date already stored (live or archived), a date twice in the file and a
// header line: the new rows come oldest first with the stored text forms, each with NVPROCAVG by
// the mean rule, and the kept sums equal a recount afterwards.
TEST(PriceImport, AddsTheNewDatesOldestFirstAndSkipsTheOthers)
{
    TestDatabase db;
    db.insert({{u"BASF"_s, u"70,00"_s, u"02.01.2024"_s},
               {u"BASF"_s, u"80,00"_s, u"08.03.2026"_s},
               {u"SAP"_s, u"100,00"_s, u"04.01.2024"_s}});
    db.exec(u"INSERT INTO HistStocks (Name1, NV, Date1) VALUES ('BASF', '60,00', '29.12.2023')"_s);
    auto connection = store::openDsn(db.dsnPath());
    // The kept sums are counted before the import, so that the import must keep them right.
    store::nvProcAvgText(*connection, u"BASF"_s, 1);

    const store::PriceFile file = store::parsePriceFile("Datum;Schluss\n"
                                                        "2024-01-05;72\n"
                                                        "02.01.2024;71\n"
                                                        "29.12.2023;61\n"
                                                        "04.01.2024;90\n"
                                                        "2024-01-04;91\n"
                                                        "03.01.2024;1.000,5\n",
                                                        kToday);
    ASSERT_EQ(file.error, QString());
    const store::ImportResult result = store::importPrices(*connection, u"BASF"_s, file.prices);

    EXPECT_EQ(result.added, 3);
    EXPECT_EQ(result.present, (QStringList{u"29.12.2023"_s, u"02.01.2024"_s}));
    EXPECT_EQ(result.twice, QStringList{u"04.01.2024"_s});
    EXPECT_EQ(
        store::importReport(u"BASF"_s, result),
        u"BASF: 3 prices added, 3 skipped (2 dates already stored: 29.12.2023, 02.01.2024; 1 date twice "
        "in the file: 04.01.2024)."_s);

    // NVPROCAVG: the price against the mean of the rows stored before it.
    const auto pct = [](double nv, std::initializer_list<double> before) {
        double sum = 0;
        for (const double b : before)
            sum += b;
        return regional::twoDecimals(nv * 100 / (sum / double(before.size())));
    };
    const std::vector<QString> expected{
        u"02.01.2024 70,00 10:00:00 [45,20200,0050,0010] 0,00"_s,
        u"08.03.2026 80,00 10:00:00 [45,20200,0050,0010] 0,00"_s,
        u"03.01.2024 1000,50 17:30:00 [] "_s + pct(1000.5, {70, 80}),
        u"04.01.2024 90,00 17:30:00 [] "_s + pct(90, {70, 80, 1000.5}),
        u"05.01.2024 72,00 17:30:00 [] "_s + pct(72, {70, 80, 1000.5, 90}),
    };
    EXPECT_EQ(rowsOf(db, u"BASF"_s), expected);
    EXPECT_EQ(rowsOf(db, u"SAP"_s).size(), 1u);

    // The kept sums after the import equal a recount of every row.
    store::nvProcAvgText(*connection, u"BASF"_s, 1);
    const auto kept = db.column(u"NvSums"_s, u"Name1 || '/' || Readings || '/' || Total"_s);
    ASSERT_EQ(kept.size(), 1u);
    const QStringList parts = kept[0].split(u'/');
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], u"BASF"_s);
    EXPECT_EQ(parts[1].toInt(), 5);
    EXPECT_DOUBLE_EQ(parts[2].toDouble(), 70 + 80 + 1000.5 + 90 + 72);

    // The same file again adds nothing.
    const store::ImportResult again = store::importPrices(*connection, u"BASF"_s, file.prices);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.present.size(), 6); // 04.01.2024 twice, both stored now
    EXPECT_EQ(store::importReport(u"BASF"_s, store::ImportResult{1, {}, {}}), u"BASF: 1 price added."_s);
}

// A failing insert half-way: the rows before it are rolled back with it.
TEST(PriceImport, OneTransactionAllOrNothing)
{
    TestDatabase db;
    db.exec(u"CREATE TRIGGER refuse BEFORE INSERT ON \"10Stocks\" WHEN NEW.Date1 = '03.01.2024' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    auto connection = store::openDsn(db.dsnPath());
    const store::PriceFile file = store::parsePriceFile("02.01.2024;70\n03.01.2024;71\n", kToday);
    EXPECT_THROW(store::importPrices(*connection, u"BASF"_s, file.prices), store::DatabaseError);
    EXPECT_EQ(db.count(u"10Stocks"_s), 0);
}
