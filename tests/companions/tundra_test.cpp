// The week/month library as the program calls it: check.ini and HistLine.dsn in its folder.
#include "companion_folder_fixture.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Returns the trimmed Result2 value the library wrote into check.ini, or a placeholder naming what
// is missing.
QString result2(const CompanionFolder& folder)
{
    QFile f(folder.filePath(QStringLiteral("check.ini")));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<no check.ini>");
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0 && line.left(eq).trimmed() == "Result2")
            return QString::fromUtf8(line.mid(eq + 1)).trimmed();
    }
    return QStringLiteral("<no Result2>");
}

TEST(Tundra, SumsUpTheStocksLastWeekAndMonth)
{
    CompanionFolder folder(QStringLiteral(TUNDRA_LIBRARY));
    const QDate today = QDate::currentDate();
    // Readings are dated back from today so they fall in the library's spans. day(6) is the first
    // of the seven days and day(29) the first of the thirty; day(8) counts only for the month, and
    // day(40) for neither.
    const auto day = [&](int back) { return today.addDays(-back).toString(QStringLiteral("dd.MM.yyyy")); };
    const QString k = QStringLiteral("Kurs AG");
    folder.addReading(k, QStringLiteral("50,00"), day(40));
    folder.addReading(k, QStringLiteral("80,00"), day(29));
    folder.addReading(k, QStringLiteral("120,00"), day(8));
    folder.addReading(QStringLiteral("Other"), QStringLiteral("1,00"), day(3));
    folder.addReading(k, QStringLiteral("100,00"), day(6));
    folder.addReading(k, QStringLiteral("n/a"), day(4));
    folder.addReading(k, QStringLiteral("95,00"), day(2));
    folder.addReading(k, QStringLiteral("110,00"), day(0));
    folder.addReading(QStringLiteral("Quiet O'Neil"), QStringLiteral("9,00"), day(45));

    struct Case {
        QByteArray check;
        bool withDsn;
        std::int32_t result;
        QString text;
    };
    // The return value matches the five numeric readings of the month span here. It is 0 for a
    // stock with none, and -1 without a name or a readable HistLine.dsn.
    const Case cases[] = {
        {"[Name]\nName1=Kurs AG\nMon1=3\nJah1=2026\nTRB1=600\n", true, 5,
         QStringLiteral("Kurs AG | 1W: 100,00 -> 110,00 (+10,00 %), low 95,00, high 110,00"
                        " | 1M: 80,00 -> 110,00 (+37,50 %), low 80,00, high 120,00")},
        {"[Name]\nName1=Quiet O'Neil\n", true, 0,
         QStringLiteral("Quiet O'Neil | 1W: no readings | 1M: no readings")},
        {"[Name]\nMon1=3\n", true, -1, QStringLiteral("1W/1M: no stock named in check.ini")},
        {"[Name]\nName1=Kurs AG\n", false, -1,
         QStringLiteral("Kurs AG | 1W/1M: the readings cannot be read")},
    };
    for (const Case& c : cases) {
        // Result2=old answer is appended so each call must replace it.
        folder.writeFile(QStringLiteral("check.ini"), c.check + "Result2=old answer\n");
        // Removing HistLine.dsn lasts for the rest of the folder's life, so this case must stay
        // last.
        if (!c.withDsn)
            QFile::remove(folder.filePath(QStringLiteral("HistLine.dsn")));
        EXPECT_EQ(folder.call("ShowApp3"), c.result) << c.check.toStdString();
        EXPECT_EQ(result2(folder).toStdString(), c.text.toStdString());
    }
}

} // namespace
