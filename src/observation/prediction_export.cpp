/*
 * Loads a stock's recent readings for the pre-check, turns them oldest first, computes and formats
 * the pre-check, cuts its two numbers back out of the answered text, and appends observation lines
 * to a CSV file. The order of use is clearPredValues or loadPredValues, then reverseValues with
 * the loaded count, then computePreCheck. Every array keeps element 0 unused and one spare after
 * the last, and each helper bounds its loops to respect that.
 */
#include "observation/prediction_export.h"

#include "common/logging.h"
#include "common/paths.h"
#include "common/regional.h"
#include "common/rounding.h"
#include "common/step_trend.h"
#include "store/database.h"
#include "store/sql_texts.h"
#include "store/value_database.h"

#include <QFile>

#include <algorithm>
#include <cstddef>
#include <exception>

namespace prediction {

// For example n = 300 gives 10 × R(30) − 10 = 290. A small n can give a step of zero or below,
// which goes to StepTrend unchanged.
int predictionStep(int n)
{
    if (n > 600)
        return 600;
    return static_cast<int>(10 * R(n / 10.0) - 10);
}

int loadPredValues(store::ConnectionSet& set, const QString& name, const PredictionPeriod& period,
                   std::vector<double>& predValues)
{
    // The loop limit is the smaller of 602 rows and the vector's size less index 0 and the spare.
    // A vector of kPredCapacity + 2 elements allows 602 rows, and one of fewer than 2 elements
    // allows none.
    const int capacity = static_cast<int>(
        std::min<std::size_t>(static_cast<std::size_t>(std::min(kPredCapacity, kPreCheckRows)),
                              predValues.size() >= 2 ? predValues.size() - 2 : 0));
    int count = 0;
    try {
        store::Result& result = set.openDatabase([&](const store::Connection& connection) {
            return store::predictionMonthsStatement(connection, name, period.year, period.month,
                                                    kPreCheckRows);
        });
        const int nv = result.columnIndex(QStringLiteral("NV"));
        // Rows are fetched as they are read; beyond the ones used they are never fetched.
        result.first();
        while (!result.eof() && count < capacity) {
            // count rises before the write, so rows land at 1..count and the highest index stays
            // below the spare element. A field that cannot be read is logged and still counted,
            // and its element keeps what it held.
            ++count;
            try {
                predValues[static_cast<std::size_t>(count)] = result.fieldNumber(nv, 0);
            } catch (const store::DatabaseError& e) {
                qCWarning(lcStore) << "pre-check: NV of row" << count << "not readable:" << e.what();
            }
            result.next();
        }
    } catch (const std::exception& e) {
        qCWarning(lcStore) << "pre-check: readings of" << name << "not loaded:" << e.what();
        // A failure after some rows were written reports 0 rows, and the elements already written
        // are left as they are.
        count = 0;
    }
    return count;
}

namespace {

// Zeroes elements 0 to last + 1 (the spare after it) of values, as far as it holds them.
void zeroThrough(std::vector<double>& values, long long last)
{
    const auto end =
        static_cast<std::size_t>(std::clamp<long long>(last + 2, 0, static_cast<long long>(values.size())));
    std::fill(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(end), 0.0);
}

} // namespace

void clearPredValues(std::vector<double>& predValues)
{
    zeroThrough(predValues, kPreCheckRows);
}

void reverseValues(const std::vector<double>& predValues, int n, std::vector<double>& predValuesRev)
{
    // Clearing at least through kPreCheckRows removes what an earlier, longer load left. n is then
    // clamped into both vectors so that n + 1 − j stays in range, and a negative n copies nothing.
    // With n = 3 and newest-first a, b, c, the result is c, b, a.
    zeroThrough(predValuesRev, std::max(n, kPreCheckRows));
    const auto limit = static_cast<int>(std::min(predValues.size(), predValuesRev.size()));
    n = std::clamp(n, 0, limit > 0 ? limit - 1 : 0);
    for (int j = 1; j <= n; ++j)
        predValuesRev[static_cast<std::size_t>(j)] = predValues[static_cast<std::size_t>(n + 1 - j)];
}

PreCheck computePreCheck(const std::vector<double>& predValuesRev, int n)
{
    PreCheck check;
    check.step = predictionStep(n);
    check.value = StepTrend(predValuesRev, n, check.step);
    return check;
}

QString preCheckText(const PreCheck& check)
{
    return QStringLiteral("P(") + QString::number(check.step) + QStringLiteral("/1M): Between ") +
           regional::twoDecimals(check.value);
}

QString preCheckAnswered(const QString& text, const QString& answer)
{
    return text + QStringLiteral(" and ") + answer;
}

namespace {

// The first steps shared by both extractions: characters 19 to 38, the words and brackets of
// the text removed, "and" widened to blanks between the two numbers.
QString extractCore(const QString& text)
{
    // With a three-digit step, "P(590/1M): Between 12.35 and 14.20" yields " 12.35 and 14.20".
    // Removing the letters leaves "ad" between the numbers, and widening a and d puts twelve
    // blanks there, so the low number fits in the first 10 characters and the high one starts
    // after position 8.
    QString s = text.mid(18, 20);
    for (const auto* word : {"P", "(", ")", "B", "e", "t", "w", "e", "n", "1M)"})
        s.remove(QLatin1String(word), Qt::CaseInsensitive);
    const QString sixBlanks(6, QLatin1Char(' '));
    s.replace(QLatin1String("a"), sixBlanks, Qt::CaseInsensitive);
    s.replace(QLatin1String("d"), sixBlanks, Qt::CaseInsensitive);
    return s;
}

} // namespace

QString ExtractPVLow(const QString& text)
{
    QString s = extractCore(text);
    s.replace(QLatin1String("|"), QString(2, QLatin1Char(' ')));
    return s.mid(0, 10).trimmed();
}

QString ExtractPVHigh(const QString& text)
{
    QString s = extractCore(text);
    s.replace(QLatin1String("|"), QString(6, QLatin1Char(' ')));
    return s.mid(8, 20).trimmed();
}

QString observeFilePath(const QString& observeFile)
{
    // A name of four characters or fewer, an empty one included, falls back to the default file.
    return observeFile.size() > 4 ? observeFile : paths::defaultObserveFile();
}

QString observationLine(const QString& name, const QString& date, const QString& time, const QString& value,
                        const QString& preCheck, const QString& low, const QString& high)
{
    const QChar sep = QLatin1Char(';');
    return name + sep + date + sep + time + sep + value + sep + preCheck + sep + low.trimmed() + sep +
           high.trimmed();
}

bool appendObservationLine(const QString& path, const QString& line)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        qCWarning(lcStore) << "observation file" << path << "not opened, line lost:" << file.errorString();
        return false;
    }
    const QByteArray bytes = line.toUtf8() + QByteArrayLiteral("\r\n");
    // The line counts as written only when every byte went out and the flush succeeded. The file
    // is closed on either outcome.
    const bool written = file.write(bytes) == bytes.size();
    const bool flushed = written && file.flush();
    if (!flushed)
        qCWarning(lcStore) << "observation file" << path << "not written, line lost:" << file.errorString();
    file.close();
    return flushed;
}

} // namespace prediction
