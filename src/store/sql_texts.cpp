#include "store/sql_texts.h"

#include "common/regional.h"
#include "store/database.h"

namespace store::sql {

namespace {

QString lit(const QString& text)
{
    return regional::sqlLiteral(text);
}

// A year goes into the text unquoted, so it must be digits and nothing else.
QString yearDigits(const QString& year)
{
    if (year.isEmpty())
        throw DatabaseError("year text is empty");
    for (const QChar c : year) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw DatabaseError("year text is no number: " + year.toStdString());
    }
    return year;
}

const QString kNineColumns = QStringLiteral("Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1, NVPROCAVG");

} // namespace

QString probeMain()
{
    return QStringLiteral("select * from 10Stocks");
}

QString probe()
{
    return QStringLiteral("SELECT * FROM 10Stocks");
}

QString newestValue(const QString& name)
{
    return QStringLiteral("SELECT TOP 1 Name1, NV FROM 10Stocks WHERE Name1 = ") + lit(name) +
           QStringLiteral(" ORDER BY ID DESC");
}

QString newestStamp(const QString& name)
{
    return QStringLiteral("SELECT TOP 1 ID, Date1, Time1 FROM 10Stocks WHERE Name1 = ") + lit(name) +
           QStringLiteral(" ORDER BY ID DESC");
}

QString predictionMonths(const QString& name, const QString& year, int month)
{
    return QStringLiteral("SELECT ") + kNineColumns + QStringLiteral(" FROM 10Stocks WHERE ((Name1=") +
           lit(name) + QStringLiteral(") and (YEAR(Date1)=") + yearDigits(year) + QStringLiteral(") and (") +
           QString::number(month) + QStringLiteral(" - MONTH(Date1) < 2)) ORDER BY ID DESC");
}

QString historyPrefix()
{
    return QStringLiteral("SELECT ") + kNineColumns + QStringLiteral(" FROM 10Stocks WHERE ");
}

QString historyRange(const QString& condition)
{
    return historyPrefix() + condition;
}

QString rangeAll(const QString& name)
{
    return QStringLiteral("(Name1=") + lit(name) + QStringLiteral(") ORDER BY ID DESC");
}

QString rangeThisYear(const QString& name, const QString& year)
{
    return QStringLiteral("((Name1=") + lit(name) + QStringLiteral(") and (YEAR(Date1)=") + yearDigits(year) +
           QStringLiteral(")) ORDER BY ID DESC");
}

QString rangeThreeMonths(const QString& name, const QString& year, int month)
{
    return QStringLiteral("((Name1=") + lit(name) + QStringLiteral(") and (YEAR(Date1)=") + yearDigits(year) +
           QStringLiteral(") and (") + QString::number(month) +
           QStringLiteral(" - MONTH(Date1) <= 3)) ORDER BY ID DESC");
}

QString rangeOneMonth(const QString& name, const QString& year, int month)
{
    return QStringLiteral("((Name1=") + lit(name) + QStringLiteral(") and (YEAR(Date1)=") + yearDigits(year) +
           QStringLiteral(") and (") + QString::number(month) +
           QStringLiteral(" - MONTH(Date1) < 2)) ORDER BY ID DESC");
}

QString rangeDay(const QString& name, const QString& dateText)
{
    return QStringLiteral("((Name1=") + lit(name) + QStringLiteral(") and (Date1=") + lit(dateText) +
           QStringLiteral(")) ORDER BY ID DESC");
}

QString rangeCondition(int index, const QString& name, const QString& year, int month,
                       const QString& yesterday, const QString& today)
{
    switch (index) {
    case 0:
        return rangeAll(name);
    case 1:
        return rangeThisYear(name, year);
    case 2:
        return rangeThreeMonths(name, year, month);
    case 3:
        return rangeOneMonth(name, year, month);
    case 4:
        return rangeDay(name, yesterday);
    case 5:
        return rangeDay(name, today);
    default:
        break;
    }
    throw DatabaseError("no history range " + std::to_string(index));
}

QString historyQuery(int index, const QString& name, const QString& year, int month, const QString& yesterday,
                     const QString& today)
{
    return historyRange(rangeCondition(index, name, year, month, yesterday, today));
}

QString hits()
{
    return QStringLiteral("SELECT Name1, OAP, P2S, NV, P2B, OSNUM, Date1, Time1 FROM 10Stocks WHERE "
                          "( ((CDbl(NV) - CDbl(P2S)) >= 0) OR ((CDbl(NV) - CDbl(P2B)) <= 0) )");
}

QString unorderedRowsNewestFirst()
{
    return QStringLiteral("PRAGMA reverse_unordered_selects = ON");
}

QString thousandValues(const QString& name)
{
    return QStringLiteral("SELECT TOP 1000 ") + kNineColumns +
           QStringLiteral(" FROM 10Stocks WHERE (Name1=") + lit(name) + QStringLiteral(") ORDER BY ID DESC");
}

QString archiveInsert(int year)
{
    return QStringLiteral("INSERT INTO HistStocks (") + kNineColumns + QStringLiteral(") SELECT ") +
           kNineColumns + QStringLiteral(" FROM 10Stocks WHERE Year(Date1) <= ") + QString::number(year);
}

QString archiveDelete(int year)
{
    return QStringLiteral("DELETE FROM 10Stocks WHERE Year(Date1) <= ") + QString::number(year);
}

QString nvProcAvgRows(const QString& name)
{
    return QStringLiteral("SELECT ") + kNineColumns + QStringLiteral(" FROM 10Stocks WHERE Name1 = ") +
           lit(name);
}

QString insertReading(const QString& name, const QString& oap, const QString& p2s, const QString& nv,
                      const QString& p2b, const QString& osnum, const QString& date1, const QString& time1,
                      const QString& nvProcAvg)
{
    const QString values[] = {name, oap, p2s, nv, p2b, osnum, date1, time1, nvProcAvg};
    QString text = QStringLiteral("INSERT INTO 10Stocks (") + kNineColumns + QStringLiteral(") VALUES (");
    bool firstValue = true;
    for (const QString& v : values) {
        if (!firstValue)
            text += QStringLiteral(", ");
        text += lit(v);
        firstValue = false;
    }
    return text + QLatin1Char(')');
}

} // namespace store::sql
