/*
 * Turns the loaded record count into the commands the history window enables, and writes or reads
 * the exchange-file keys for Check, SpeVa and the week/month view through exchange::writeKeys and
 * readKey.
 */
#include "history/history_commands.h"

#include "exchange/exchange_file.h"

namespace history {

Availability availabilityAfterCheck(int recCount, int step)
{
    Availability a;
    a.analysis = recCount > 10;
    // An equal count passes: 500 records with step 500 allow Fibonacci, while 10 records allow
    // nothing at all.
    a.fibonacci = a.analysis && recCount >= step;
    a.weekMonth = recCount > 1000;
    a.allow1W = recCount > 1000;
    a.allow1M = recCount > 4000;
    return a;
}

bool writeCheckRequest(const QString& stockName, int month, const QString& year, int step)
{
    return store::exchange::writeKeys({{QStringLiteral("Name1"), stockName},
                                       {QStringLiteral("Mon1"), QString::number(month)},
                                       {QStringLiteral("Jah1"), year},
                                       {QStringLiteral("TRB1"), QString::number(step)}});
}

bool writeSpecificValuesRequest(int step)
{
    return store::exchange::writeKeys(
        {{QStringLiteral("TRB1"), QString::number(step)}, {QStringLiteral("Store1"), QStringLiteral("1")}});
}

QString weekMonthAnswer()
{
    return store::exchange::readKey(QStringLiteral("Result2"), QStringLiteral("0"));
}

} // namespace history
