// The hits list on a real SQLite value database: exactly the readings the condition gives,
// newest first, and the rule for more than one row.
#include "lists/hits_list.h"
#include "qstring_printer.h"
#include "test_database.h"

#include <gtest/gtest.h>

namespace {

// One reading per case: NV, P2S and P2B as UTF-8 texts, and listed tells whether openHitsList must
// return it.
struct HitCase {
    const char* name;
    const char* nv;
    const char* p2s;
    const char* p2b;
    bool listed;
};

// NV against the price to sell (P2S) and the price to buy (P2B), as texts with a decimal comma.
const HitCase kCases[] = {
    {"below both targets", "45,00", "50,00", "40,00", false},
    {"at P2S", "50,00", "50,00", "40,00", true},
    {"above P2S", "50,12", "50,00", "40,00", true},
    {"at P2B", "40,00", "50,00", "40,00", true},
    {"below P2B", "39,99", "50,00", "40,00", true},
    {"P2S 0", "45,00", "0", "40,00", true},
    {"O'Neil above P2S", "61,5", "60", "40,00", true},
    {"NV no number", "n/a", "0", "40,00", false},
    {"NV empty", "", "0", "40,00", false},
    {"P2S no number", "45,00", "x", "40,00", false},
    {"P2S no number, at P2B", "40,00", "x", "40,00", true},
    {"one cent below P2S", "49,99", "50,00", "40,00", false},
};

// Every case is inserted with the same date and time, in table order. Each listed name is
// prepended, so the expected list is the listed cases in reverse table order: "at P2S" is followed
// in the table by "above P2S", and the list must give "above P2S" before "at P2S".
TEST(HitsList, ListsExactlyTheReadingsThatReachedATargetNewestFirst)
{
    TestDatabase db;
    std::vector<Reading> readings;
    QStringList expected;
    for (const HitCase& c : kCases) {
        readings.push_back({QString::fromUtf8(c.name), QString::fromUtf8(c.nv), QStringLiteral("09.03.2026"),
                            QStringLiteral("10:00:00"), QString::fromUtf8(c.p2s), QString::fromUtf8(c.p2b)});
        if (c.listed)
            expected.prepend(QString::fromUtf8(c.name)); // newest first
    }
    db.insert(readings);

    store::DsnConnectionFactory factory(db.dsnPath());
    store::ConnectionSet set(factory);
    const std::shared_ptr<store::Result> hits = store::openHitsList(set);
    EXPECT_EQ(hits->columns(),
              (QStringList{QStringLiteral("Name1"), QStringLiteral("OAP"), QStringLiteral("P2S"),
                           QStringLiteral("NV"), QStringLiteral("P2B"), QStringLiteral("OSNUM"),
                           QStringLiteral("Date1"), QStringLiteral("Time1")}));
    QStringList listed;
    // Walks the result from first to eof and keeps only Name1, so the check covers which rows come
    // back and their order.
    for (hits->first(); !hits->eof(); hits->next())
        listed << hits->field(QStringLiteral("Name1"));
    EXPECT_EQ(listed, expected);
}

TEST(HitsList, MoreThanOneRowNeedsTwoHits)
{
    struct Case {
        int hits;
        bool moreThanOne;
    };
    // Each case gets a fresh database with one calm reading plus c.hits readings of 250,00.
    // holdsMoreThanOneRow must turn true at two hits, and recordCount must stay at most 2, so the
    // check stops fetching after a second row.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, true}}) {
        TestDatabase db;
        db.insert({{QStringLiteral("calm"), QStringLiteral("100,00"), QStringLiteral("09.03.2026")}});
        for (int i = 0; i < c.hits; ++i)
            db.insert({{QStringLiteral("hit"), QStringLiteral("250,00"), QStringLiteral("09.03.2026")}});
        store::DsnConnectionFactory factory(db.dsnPath());
        store::ConnectionSet set(factory);
        const std::shared_ptr<store::Result> hits = store::openHitsList(set);
        EXPECT_EQ(store::holdsMoreThanOneRow(*hits), c.moreThanOne) << c.hits << " hits";
        EXPECT_LE(hits->recordCount(), 2) << "fetches no more than it needs";
    }
}

TEST(HitsList, TheListOutlivesTheNextConnectionOfItsSet)
{
    TestDatabase db;
    // From the existing note: NV 1..50 reach P2B 50 (50 rows), and NV 200..600 reach P2S 200 (401
    // rows), which gives 50 + 401 = 451.
    db.insertMany(QStringLiteral("BASF"), 600); // NV 1..600 against P2S 200 and P2B 50: 451 hits
    store::DsnConnectionFactory factory(db.dsnPath());
    store::ConnectionSet set(factory);
    const std::shared_ptr<store::Result> hits = store::openHitsList(set);
    // Another statement opens on the same set before the list has been walked to its end. The
    // count and the last row below show that the list still reads all its rows.
    set.openDatabase(QStringLiteral("SELECT * FROM 10Stocks")); // the window's next probe
    hits->last();
    EXPECT_EQ(hits->recordCount(), 451);
    // NV 1 was inserted first, so with the newest first it is the last row.
    EXPECT_EQ(hits->field(QStringLiteral("NV")), QStringLiteral("1")); // the oldest comes last
}

} // namespace
