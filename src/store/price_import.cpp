/*
 * Turns the text of a price file into dated prices and stores them. parsePriceFile() splits each
 * non-blank line into fields, reads a date and normalizes the price into a decimal-comma text, and
 * stops at the first bad line with no prices kept. importPrices() sorts the prices by date, skips
 * dates already stored or seen before in the file, and inserts the rest inside runInTransaction.
 * importReport() words the counts for the user.
 */
#include "store/price_import.h"

#include "common/logging.h"
#include "common/regional.h"
#include "store/database.h"
#include "store/sql_texts.h"
#include "store/transaction.h"
#include "store/value_database.h"

#include <QSet>
#include <algorithm>

namespace store {

namespace {

// The fields of a line: split at sep outside double quotes; quotes and blanks around removed.
QStringList splitFields(const QString& line, QChar sep)
{
    // Each double quote only flips the quoted state and is dropped, so 02.01.2024,"75,20" split at
    // ',' gives 02.01.2024 and 75,20.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == sep && !quoted) {
            fields << field.trimmed();
            field.clear();
        } else
            field += c;
    }
    fields << field.trimmed();
    return fields;
}

QChar separatorOf(const QString& line)
{
    // ';' wins over a tab, and a tab over ','. With ',' a decimal comma splits the price, so
    // 02.01.2024,75,20 gives three fields and fails the two-field check.
    if (line.contains(QLatin1Char(';')))
        return QLatin1Char(';');
    if (line.contains(QLatin1Char('\t')))
        return QLatin1Char('\t');
    return QLatin1Char(',');
}

std::optional<QDate> parseAnyDate(const QString& text)
{
    // A ten-character text with '-' at index 4 is read only as yyyy-MM-dd; when that is no valid
    // date (2024-02-30) the result is nullopt and the regional form is not tried.
    if (text.size() == 10 && text[4] == QLatin1Char('-')) {
        const QDate iso = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (iso.isValid())
            return iso;
        return std::nullopt;
    }
    return regional::parseDate(text);
}

// "1.234,56", "1,234.56", "75.2", "75,20" -> "1234,56", "1234,56", "75,20", "75,20"; the empty
// text for anything else (signs, letters, two decimal marks).
QString priceText(QString text)
{
    text.remove(QLatin1Char(' '));
    const qsizetype comma = text.lastIndexOf(QLatin1Char(','));
    const qsizetype point = text.lastIndexOf(QLatin1Char('.'));
    QChar decimal = QLatin1Char(',');
    // With both marks present, the later one is the decimal mark and every copy of the other is
    // removed as a thousands separator: in 1,234.56 the point at 5 follows the comma at 1, giving
    // 1234.56.
    if (comma >= 0 && point >= 0) {
        decimal = comma > point ? QLatin1Char(',') : QLatin1Char('.');
        text.remove(comma > point ? QLatin1Char('.') : QLatin1Char(','));
    } else if (point >= 0) {
        decimal = QLatin1Char('.');
    }
    const qsizetype mark = text.indexOf(decimal);
    if (mark != text.lastIndexOf(decimal))
        return {};
    QString whole = mark < 0 ? text : text.left(mark);
    QString fraction = mark < 0 ? QString() : text.mid(mark + 1);
    const auto digitsOnly = [](const QString& s) {
        return std::all_of(s.begin(), s.end(),
                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    };
    // Rejects an empty whole part (,5) and a mark with nothing after it (12,).
    if (whole.isEmpty() || !digitsOnly(whole) || !digitsOnly(fraction) || (mark >= 0 && fraction.isEmpty()))
        return {};
    // Leading zeros are dropped but one digit stays, so 0075 becomes 75 and 0,5 keeps its 0. The
    // fraction is then padded to two places, giving 75,00 and 0,50.
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    while (fraction.size() < 2)
        fraction += QLatin1Char('0');
    return whole + QLatin1Char(',') + fraction;
}

QString lineError(int line, const QString& what)
{
    return QStringLiteral("line %1: %2").arg(line).arg(what);
}

} // namespace

PriceFile parsePriceFile(const QByteArray& text, const QDate& today)
{
    PriceFile file;
    QString content = QString::fromUtf8(text);
    if (content.startsWith(QChar(0xFEFF)))
        content.remove(0, 1);
    const QStringList lines = content.split(QLatin1Char('\n'));
    bool firstLine = true;
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        const QString line = lines[i].trimmed(); // also a carriage return at the end
        if (line.isEmpty())
            continue;
        const QStringList fields = splitFields(line, separatorOf(line));
        const std::optional<QDate> date = parseAnyDate(fields.value(0));
        // Only the first non-blank line can be a header; a later line without a date is an error.
        if (firstLine && !date) { // a header
            firstLine = false;
            continue;
        }
        firstLine = false;
        QString error;
        if (fields.size() != 2)
            error = QStringLiteral("expected a date and a price, separated by \";\" (or by \",\" with a "
                                   "decimal point), found \"%1\"")
                        .arg(line);
        else if (!date)
            error = QStringLiteral("\"%1\" is no date (dd.mm.yyyy or yyyy-mm-dd)").arg(fields[0]);
        else if (*date > today)
            error = QStringLiteral("%1 lies in the future").arg(regional::dateText(*date));
        if (error.isEmpty()) {
            const QString nv = priceText(fields[1]);
            if (nv.isEmpty())
                error = QStringLiteral("\"%1\" is no price").arg(fields[1]);
            else if (regional::toDoubleOr(nv, 0) <= 0)
                error = QStringLiteral("the price %1 is not above 0").arg(nv);
            else
                file.prices.push_back({number, *date, nv});
        }
        if (!error.isEmpty()) {
            // Any bad line discards every price read so far, so callers get either all lines or
            // none.
            file.prices.clear();
            file.error = lineError(number, error);
            return file;
        }
    }
    if (file.prices.empty())
        file.error = QStringLiteral("the file holds no prices");
    return file;
}

ImportResult importPrices(Connection& db, const QString& name, const std::vector<PriceLine>& prices)
{
    ImportResult result;
    // Oldest first, so that the IDs of the new rows run with their dates; a date that comes
    // again keeps its first line.
    std::vector<PriceLine> ordered = prices;
    // stable_sort keeps file order among equal dates, so the first line of a repeated date is the
    // one added and later ones land in twice.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const PriceLine& a, const PriceLine& b) { return a.date < b.date; });
    runInTransaction(
        db,
        [&] {
            QSet<QDate> stored;
            // Stored dates are read inside the transaction; a stored text that regional::parseDate
            // cannot read is left out of the set.
            const auto dates = db.query(sql::storedDates(name));
            for (; !dates->eof(); dates->next())
                if (const auto date = regional::parseDate(dates->field(0)))
                    stored.insert(*date);
            QSet<QDate> seen;
            for (const PriceLine& p : ordered) {
                const QString date = regional::dateText(p.date);
                if (stored.contains(p.date)) {
                    result.present << date;
                    continue;
                }
                // The stored check comes first, so a file date that is already stored is reported
                // in present even when it repeats.
                if (seen.contains(p.date)) {
                    result.twice << date;
                    continue;
                }
                seen.insert(p.date);
                // The average is computed before its own row is inserted, and rows go in oldest
                // first.
                const QString avg = nvProcAvgText(db, name, regional::toDoubleOr(p.nvText, 0));
                db.execute(sql::insertReading(name, QString(), QString(), p.nvText, QString(), QString(),
                                              date, kImportTime, avg));
                ++result.added;
            }
        },
        lcStore(), "import:");
    return result;
}

QString importReport(const QString& name, const ImportResult& result)
{
    const auto prices = [](qsizetype n) {
        return QString::number(n) + (n == 1 ? QStringLiteral(" price") : QStringLiteral(" prices"));
    };
    const auto dates = [](qsizetype n) {
        return QString::number(n) + (n == 1 ? QStringLiteral(" date") : QStringLiteral(" dates"));
    };
    QString text = QStringLiteral("%1: %2 added").arg(name, prices(result.added));
    const qsizetype skipped = result.present.size() + result.twice.size();
    if (skipped == 0)
        return text + QLatin1Char('.');
    QStringList reasons;
    if (!result.present.isEmpty())
        reasons << QStringLiteral("%1 already stored: %2")
                       .arg(dates(result.present.size()), result.present.join(QStringLiteral(", ")));
    if (!result.twice.isEmpty())
        reasons << QStringLiteral("%1 twice in the file: %2")
                       .arg(dates(result.twice.size()), result.twice.join(QStringLiteral(", ")));
    return text + QStringLiteral(", %1 skipped (%2).").arg(skipped).arg(reasons.join(QStringLiteral("; ")));
}

} // namespace store
