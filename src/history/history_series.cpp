/*
 * Fills the history, NV/AVG and specific-values arrays from the fetched rows of a result, reverses
 * HistNV into HistChrono, computes the step trend over it and builds the label texts. RecordFields
 * finds the NV and NVPROCAVG columns once by case-insensitive name and parses each record's
 * fields. fillSeries walks records 1..n, notes the fill counts in the shared data and leaves the
 * result on its first record.
 */
#include "history/history_series.h"

#include "common/logging.h"
#include "common/regional.h"
#include "common/step_trend.h"
#include "store/database.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <optional>

namespace history {

namespace {

// The fields NV and NVPROCAVG of the fetched rows, by column number looked up once.
class RecordFields {
public:
    explicit RecordFields(const store::Result* result) : result_(result)
    {
        // Without a result both column numbers stay -1, so every field reads as 0.
        if (!result_)
            return;
        const QStringList& columns = result_->columns();
        for (int c = 0; c < columns.size(); ++c) {
            if (columns[c].compare(QLatin1String("NV"), Qt::CaseInsensitive) == 0)
                nv_ = c;
            else if (columns[c].compare(QLatin1String("NVPROCAVG"), Qt::CaseInsensitive) == 0)
                nvProcAvg_ = c;
        }
    }

    // The number in a field of record i (1-based), parsed from the row's bytes: 0 when the field
    // cannot be read, nullopt when its text is no number.
    std::optional<double> nv(int i) const { return number(i, nv_); }
    std::optional<double> nvProcAvg(int i) const { return number(i, nvProcAvg_); }

private:
    std::optional<double> number(int i, int column) const
    {
        // Records out of range and missing columns give 0 rather than nullopt, so they still
        // overwrite the array elements.
        if (!result_ || column < 0 || i < 1 || i > result_->recordCount())
            return 0.0;
        const store::RowView row = result_->fetchedRow(i - 1);
        return column < row.columnCount() ? row.number(column) : std::optional<double>(0.0);
    }

    const store::Result* result_;
    int nv_ = -1;
    int nvProcAvg_ = -1;
};

QString recordText(double t, double nv)
{
    return QStringLiteral("Trend2AVG: ") + regional::twoDecimals(t) + QStringLiteral("    Diff.: ") +
           regional::twoDecimals(nv - t);
}

int capacityOf(const std::vector<double>& values)
{
    return values.size() >= 2 ? static_cast<int>(values.size()) - 2 : 0;
}

} // namespace

SeriesOutcome fillSeries(store::Result* result, int recCount, int step, double ownAvgPrice,
                         SharedWindowData& data)
{
    HistoryArrays& h = data.history;
    NvAvgArrays& a = data.nvAvg;
    SpecificArrays& s = data.specific;
    // n is bounded by the smallest of the seven arrays, so no write reaches past a spare element.
    int capacity = kValueCapacity;
    for (const std::vector<double>* values :
         {&h.HistNV, &h.HistChrono, &a.NvAvgSeries, &a.DiffSeries, &s.SeriesA, &s.SeriesB, &s.SeriesC})
        capacity = std::min(capacity, capacityOf(*values));
    if (recCount > capacity)
        qCWarning(lcHistory) << "series: only" << capacity << "of" << recCount << "records fit the arrays";
    // A negative recCount gives n = 0: nothing is written and the trend runs over zero values.
    const int n = std::clamp(recCount, 0, capacity);
    data.noteFilled(n);
    data.noteChronoFilled(n);

    SeriesOutcome outcome;
    const RecordFields fields(result);
    for (int i = 1; i <= n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        const std::optional<double> nv = fields.nv(i);
        const std::optional<double> p = fields.nvProcAvg(i);
        if (nv)
            h.HistNV[at] = *nv;
        if (p)
            a.NvAvgSeries[at] = *p;
        if (nv)
            s.SeriesA[at] = *nv;
        double t = 0;
        if (nv && p) {
            // With NV = 200 and P = 5: NV x P / 100 = 10, T = 190 + 200 = 390 and SeriesC = 200 -
            // 190 = 10.
            t = (*nv - *nv * *p / 100) + *nv;
            s.SeriesB[at] = t;
            s.SeriesC[at] = *nv - (*nv - *nv * *p / 100);
        }
        // Every record sets the label's text; only the last one's stays.
        if (i == n) {
            outcome.hasRecordText = true;
            // The text uses HistNV[at], so a record whose NV is no number shows the element's
            // earlier value; T stays 0 unless both fields parsed.
            outcome.recordText = recordText(t, h.HistNV[at]);
        }
        if (i > 1) {
            // With ownAvgPrice 0, HistNV[2] = 99 and HistNV[1] = 100: (99 - 100) x (-100) / 99 is
            // about 1.01.
            const double divisor = ownAvgPrice == 0 ? h.HistNV[at] : ownAvgPrice;
            if (divisor != 0)
                a.DiffSeries[at] = (h.HistNV[at] - h.HistNV[at - 1]) * (-100) / divisor;
        }
    }

    // Record 1 is the newest, so HistChrono runs from oldest to newest: with n = 3, HistChrono[1]
    // = HistNV[3].
    for (int j = 1; j <= n; ++j)
        h.HistChrono[static_cast<std::size_t>(j)] = h.HistNV[static_cast<std::size_t>(n + 1 - j)];
    outcome.trendValue = StepTrend(h.HistChrono, n, step);
    if (result)
        result->first();
    a.ValueCount = n;
    return outcome;
}

QString trendLabel(const QString& previous, const SeriesOutcome& outcome, int step)
{
    return (outcome.hasRecordText ? outcome.recordText : previous) + QStringLiteral("     P(") +
           QString::number(step) + QStringLiteral("): Between ") + regional::twoDecimals(outcome.trendValue);
}

QString recordCountText(int recCount, int total)
{
    QString text = QStringLiteral("DS: ") + QString::number(recCount);
    // The suffix appears only when total exceeds the count, so the default total of 0 gives just
    // "DS: " and the count.
    if (total > recCount)
        text += QStringLiteral(" (newest of ") + QString::number(total) + QLatin1Char(')');
    return text;
}

} // namespace history
