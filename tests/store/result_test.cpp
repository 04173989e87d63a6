// Result: fetched as it is read; rows once fetched stay. Grid model over a result.
#include "counting_row_source.h"
#include "qstring_printer.h"
#include "store/result_table_model.h"
#include "store/sqlite_connection.h"
#include "test_database.h"

#include <gtest/gtest.h>

using store::Result;

TEST(StoreResult, OpeningFetchesOneRowAndLastFetchesTheRest)
{
    int calls = 0;
    Result r(std::make_unique<CountingRowSource>(5, &calls));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.recordNo(), 1);
    EXPECT_FALSE(r.eof());
    EXPECT_EQ(r.field(QStringLiteral("nv")), QStringLiteral("1")); // letter case ignored

    r.next();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(r.field(QStringLiteral("NV")), QStringLiteral("2"));

    r.last();
    EXPECT_EQ(r.recordCount(), 5);
    EXPECT_EQ(r.recordNo(), 5);
    EXPECT_EQ(r.field(QStringLiteral("NV")), QStringLiteral("5"));
    const int afterLast = calls;

    // Fetched rows stay: first/next walk them without asking the source again.
    r.first();
    QStringList seen;
    while (!r.eof()) {
        seen << r.field(QStringLiteral("NV"));
        r.next();
    }
    EXPECT_EQ(seen, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                 QStringLiteral("4"), QStringLiteral("5")}));
    EXPECT_EQ(calls, afterLast);
    EXPECT_EQ(r.recordNo(), 0);
    EXPECT_THROW(r.field(QStringLiteral("NV")), store::DatabaseError); // past the last row
    EXPECT_EQ(r.fetchedRow(2).text(1), QStringLiteral("3"));
    EXPECT_THROW(r.fetchedRow(5), store::DatabaseError);
}

TEST(StoreResult, EmptyResult)
{
    int calls = 0;
    Result r(std::make_unique<CountingRowSource>(0, &calls));
    EXPECT_TRUE(r.isEmpty());
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.recordNo(), 0);
    r.last();
    r.first();
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(r.recordCount(), 0);
    EXPECT_THROW(r.field(QStringLiteral("NV")), store::DatabaseError);
    EXPECT_EQ(r.columns().size(), 2);
}

TEST(StoreResult, UnknownFieldThrows)
{
    int calls = 0;
    Result r(std::make_unique<CountingRowSource>(1, &calls));
    EXPECT_THROW(r.field(QStringLiteral("Date1")), store::DatabaseError);
}

TEST(StoreResult, ScanAllVisitsEveryRowWithoutKeepingThem)
{
    int calls = 0;
    Result r(std::make_unique<CountingRowSource>(1000, &calls));
    r.next(); // two rows fetched
    long long sum = 0;
    EXPECT_EQ(r.scanAll([&](const store::RowView& row) { sum += row.text(1).toInt(); }), 1000);
    EXPECT_EQ(sum, 1000LL * 1001 / 2);
    EXPECT_TRUE(r.allFetched());
    EXPECT_EQ(r.recordCount(), 2);
    EXPECT_EQ(r.field(QStringLiteral("NV")), QStringLiteral("2"));
}

namespace {

// Rows of three columns: NV (a number text or NULL), a text of some length, an empty text.
class VariedRows final : public store::RowSource {
public:
    explicit VariedRows(int rows) : rows_(rows) {}
    const QStringList& columns() const override { return columns_; }
    bool fetch(store::RowBuffer& row) override
    {
        if (next_ >= rows_)
            return false;
        const int i = next_++;
        if (i % 7 == 3)
            row.addNull();
        else
            row.addText(QStringLiteral("%1,5").arg(i));
        row.addText(textOf(i));
        row.addText(QString(QLatin1String(""))); // empty, not NULL; the fourth column is left out
        return true;
    }
    // Mostly short, some beyond a whole block, some with characters beyond ASCII.
    static QString textOf(int i)
    {
        if (i % 1000 == 999)
            return QString(2'000'000 + i, QChar(0x20AC));
        return QStringLiteral("Zeile %1 \u00e4\u00f6\u00fc").arg(i);
    }

private:
    QStringList columns_{QStringLiteral("NV"), QStringLiteral("Text"), QStringLiteral("Empty"),
                         QStringLiteral("Missing")};
    int rows_;
    int next_ = 0;
};

} // namespace

// Kept rows give back every field as it came: texts beyond ASCII, fields larger than a block,
// NULL apart from the empty text, numbers from the bytes; by index and by name.
TEST(StoreResult, KeepsEveryFieldAsItCame)
{
    const int n = 5000;
    Result r(std::make_unique<VariedRows>(n));
    r.last();
    ASSERT_EQ(r.recordCount(), n);
    EXPECT_EQ(r.columnIndex(QStringLiteral("text")), 1);
    EXPECT_EQ(r.columnIndex(QStringLiteral("Date1")), -1);
    int q = 0;
    for (r.first(); !r.eof(); r.next(), ++q) {
        const bool null = q % 7 == 3;
        ASSERT_EQ(r.fieldIsNull(0), null) << q;
        EXPECT_EQ(r.field(QStringLiteral("NV")).isNull(), null) << q;
        EXPECT_EQ(r.fieldNumber(0, -1), null ? -1 : q + 0.5) << q;
        ASSERT_EQ(r.field(1), VariedRows::textOf(q)) << q;
        EXPECT_EQ(r.fieldBytes(1).size(), size_t(VariedRows::textOf(q).toUtf8().size())) << q;
        EXPECT_FALSE(r.fieldIsNull(2)) << q;
        EXPECT_TRUE(r.field(2).isEmpty() && !r.field(2).isNull()) << q;
        EXPECT_TRUE(r.fieldIsNull(3)) << q;
    }
    EXPECT_EQ(q, n);
    EXPECT_EQ(r.text(4998, 1), VariedRows::textOf(4998));
    EXPECT_TRUE(r.text(n, 1).isNull());             // no such row
    EXPECT_THROW(r.field(0), store::DatabaseError); // past the last row
    r.first();
    EXPECT_THROW(r.field(4), store::DatabaseError);
    EXPECT_THROW(r.fieldBytes(-1), store::DatabaseError);
}

// The engine's values of every type come as the texts the program uses.
TEST(StoreResult, EngineValuesOfEveryType)
{
    TestDatabase db;
    auto connection = store::SqliteConnection::open(db.databaseFile());
    auto r = connection->query(QStringLiteral(
        "SELECT 'Gr\u00fc\u00dfe' AS t, '' AS e, NULL AS n, 42 AS i, 2.5 AS f, X'' AS b0, X'31322C35' AS b"));
    const QStringList expected{QStringLiteral("Gr\u00fc\u00dfe"),
                               QString(QLatin1String("")),
                               QString(),
                               QStringLiteral("42"),
                               QStringLiteral("2,5"),
                               QString(QLatin1String("")),
                               QStringLiteral("12,5")};
    for (int c = 0; c < expected.size(); ++c) {
        EXPECT_EQ(r->field(c), expected[c]) << c;
        EXPECT_EQ(r->field(c).isNull(), expected[c].isNull()) << c;
    }
    EXPECT_EQ(r->fieldNumber(6, 0), 12.5);
}

// The probe on a big table reads one row, whatever the table holds.
TEST(StoreResult, EngineFetchesOneRowOnOpen)
{
    TestDatabase db;
    db.insertMany(QStringLiteral("BASF"), 20000);
    auto connection = store::SqliteConnection::open(db.databaseFile());
    auto result = connection->query(QStringLiteral("select * from 10Stocks"));
    EXPECT_EQ(result->recordCount(), 1);
    EXPECT_EQ(result->field(QStringLiteral("NV")), QStringLiteral("1"));
    EXPECT_EQ(result->fetchMore(10), 10);
    EXPECT_EQ(result->recordCount(), 11);
    result->last();
    EXPECT_EQ(result->recordCount(), 20000);
}

TEST(StoreResultTableModel, ShowsFetchedRowsAndFetchesMoreOnDemand)
{
    int calls = 0;
    Result r(std::make_unique<CountingRowSource>(600, &calls));
    store::ResultTableModel model;
    EXPECT_EQ(model.rowCount(), 0);
    model.setResult(&r);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name1"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("NV"));
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.canFetchMore({}));
    while (model.canFetchMore({}))
        model.fetchMore({});
    EXPECT_EQ(model.rowCount(), 600);
    EXPECT_EQ(model.data(model.index(599, 1)).toString(), QStringLiteral("600"));
    EXPECT_FALSE(model.data(model.index(599, 1), Qt::BackgroundRole).isValid());
    model.setResult(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST(StoreResultTableModel, RefreshShowsRowsFetchedOutsideTheModel)
{
    int calls = 0;
    Result r(std::make_unique<CountingRowSource>(40, &calls));
    store::ResultTableModel model;
    model.setResult(&r);
    r.last(); // the window takes the record count
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_TRUE(model.canFetchMore({}));
    model.fetchMore({}); // announces what is there
    EXPECT_EQ(model.rowCount(), 40);
    model.refresh();
    EXPECT_EQ(model.rowCount(), 40);
    EXPECT_FALSE(model.canFetchMore({}));
}
