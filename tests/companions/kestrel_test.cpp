// The prediction library as the program calls it: check.ini and HistLine.dsn in its folder.
#include "companion_folder_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Builds a one-stock request. A null name leaves Name1 out, and Result1 starts as 77,00 so a test
// can see the library overwrite it.
QByteArray checkIni(const char* name, const char* month, const char* year, const char* step)
{
    QByteArray text = "[Name]\n";
    if (name)
        text += QByteArray("Name1=") + name + "\n";
    return text + "Mon1=" + month + "\nJah1=" + year + "\nTRB1=" + step + "\nStore1=0\nResult1=77,00\n";
}

// Returns the trimmed value of the first line in check.ini whose key matches. Otherwise it returns
// a placeholder that tells a missing file apart from a missing key.
QString keyOf(const CompanionFolder& folder, const char* key)
{
    QFile f(folder.filePath(QStringLiteral("check.ini")));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<no check.ini>");
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed() == key)
            return QString::fromUtf8(line.mid(eq + 1)).trimmed();
    }
    return QStringLiteral("<no %1>").arg(QString::fromLatin1(key));
}

TEST(Kestrel, AnswersTheProjectedLineOfTheStocksLastTwoMonths)
{
    CompanionFolder folder(QStringLiteral(KESTREL_LIBRARY));
    const QString k = QStringLiteral("Kurs AG");
    // For a March 2026 request only Kurs AG's numeric readings from February and March count. The
    // 2025 and January rows fall outside, Kurs AG2 must not match by prefix, and n/a is skipped,
    // leaving 10, 10, 10, 13, 14, 15.
    folder.addReading(k, QStringLiteral("99,00"), QStringLiteral("15.03.2025")); // another year
    folder.addReading(k, QStringLiteral("1,00"), QStringLiteral("15.01.2026"));  // two months back
    folder.addReading(k, QStringLiteral("10,00"), QStringLiteral("26.02.2026"));
    folder.addReading(QStringLiteral("Kurs AG2"), QStringLiteral("500,00"), QStringLiteral("27.02.2026"));
    folder.addReading(k, QStringLiteral("10,00"), QStringLiteral("27.02.2026"));
    folder.addReading(k, QStringLiteral("10,00"), QStringLiteral("28.02.2026"));
    folder.addReading(k, QStringLiteral("13,00"), QStringLiteral("02.03.2026"));
    // O'Brien tests a quote in the name and a date without leading zeros. Both readings are in
    // March, so 1 and 2 at x 1 and 2 are carried to x 4, giving 4,00.
    folder.addReading(QStringLiteral("O'Brien"), QStringLiteral("1,00"), QStringLiteral("01.03.2026"));
    folder.addReading(k, QStringLiteral("14,00"), QStringLiteral("18.03.2026"));
    folder.addReading(QStringLiteral("O'Brien"), QStringLiteral("2,00"), QStringLiteral("2.3.2026"));
    folder.addReading(k, QStringLiteral("n/a"), QStringLiteral("19.03.2026"));
    folder.addReading(k, QStringLiteral("15,00"), QStringLiteral("20.03.2026"));

    struct Case {
        const char* label;
        QByteArray check;
        std::int32_t result;
        const char* result1;
    };
    // The return value is the number of readings fitted: 0 when no line can be drawn and -1 when
    // the name or year cannot be used. An unreadable TRB1 acts as 600 and an unreadable month as
    // December.
    const Case cases[] = {
        // 10, 10, 10, 13, 14, 15: slope 8/7, carried 3 March readings ahead
        {"all readings", checkIni("Kurs AG", "3", "2026", "600"), 6, "18,29"},
        {"newest three", checkIni("Kurs AG", "3", "2026", "3"), 3, "18,00"},
        {"step no number: 600", checkIni("Kurs AG", "3", "2026", "abc"), 6, "18,29"},
        {"quote in the name", checkIni("O'Brien", "3", "2026", "600"), 2, "4,00"},
        {"one reading", checkIni("Kurs AG", "3", "2026", "1"), 0, "0"},
        {"unknown stock", checkIni("Nobody", "3", "2026", "600"), 0, "0"},
        {"month no number: December", checkIni("Kurs AG", "x", "2026", "600"), 0, "0"},
        {"no name", checkIni(nullptr, "3", "2026", "600"), -1, "0"},
        {"year no number", checkIni("Kurs AG", "3", "20x6", "600"), -1, "0"},
    };
    for (const Case& c : cases) {
        folder.writeFile(QStringLiteral("check.ini"), c.check);
        EXPECT_EQ(folder.call("ShowApp"), c.result) << c.label;
        EXPECT_EQ(keyOf(folder, "Result1").toStdString(), c.result1) << c.label;
        // TRB1 is compared with the text after TRB1= in the request, so the library must leave the
        // step unchanged even when it used 600 instead.
        EXPECT_EQ(keyOf(folder, "TRB1"),
                  QString::fromUtf8(c.check.mid(c.check.indexOf("TRB1=") + 5).split('\n')[0]))
            << c.label << ": the request stays as written";
    }
}

TEST(Kestrel, AnswersZeroWithoutADatabase)
{
    CompanionFolder folder(QStringLiteral(KESTREL_LIBRARY));
    // Without HistLine.dsn the call returns -1 and still replaces the preset Result1 of 77,00 with
    // 0.
    QFile::remove(folder.filePath(QStringLiteral("HistLine.dsn")));
    folder.writeFile(QStringLiteral("check.ini"), checkIni("Kurs AG", "3", "2026", "600"));
    EXPECT_EQ(folder.call("ShowApp"), -1);
    EXPECT_EQ(keyOf(folder, "Result1"), QStringLiteral("0"));
}

} // namespace
