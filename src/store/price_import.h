#pragma once
// Past prices of one stock brought into the value database from a text file (observe --import).
//
// The file: one line per day with a date and a price. Dates dd.mm.yyyy (also d.m.yyyy) or
// yyyy-mm-dd; prices with a decimal comma or point (a thousands separator is taken when both
// appear, "1.234,56" or "1,234.56"); the two fields separated by ";" (or a tab), or by "," when
// the line holds no ";". Fields may stand in double quotes. The first line may be a header (any
// line whose first field is no date); blank lines are passed over.
//
// The rows get the stored text forms: NV with a decimal comma and at least two decimals, Date1
// dd.mm.yyyy, Time1 kImportTime, NVPROCAVG by the mean rule in date order. The own-value columns
// (OAP, P2S, P2B, OSNUM) stay empty: what the user owned and aimed at on a past day is not known,
// and an empty target is never a hit.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace store {

class Connection;

// The time of day stored with an imported price: the close of the trading day.
inline constexpr QLatin1String kImportTime{"17:30:00"};

struct PriceLine {
    int line = 0; // 1-based line number in the file
    QDate date;
    QString nvText; // "75,20"
};

struct PriceFile {
    std::vector<PriceLine> prices; // in file order
    QString error;                 // "line 4: ..." when a line cannot be read; then prices is empty
};

// Reads the file's text (UTF-8, a byte order mark allowed). A date after today is an error too.
PriceFile parsePriceFile(const QByteArray& text, const QDate& today);

struct ImportResult {
    int added = 0;
    QStringList present; // dates already stored for the stock (dd.mm.yyyy), skipped
    QStringList twice;   // dates that came again later in the file, skipped
};

// Adds the prices of name that are not stored yet, oldest date first, in one transaction: all
// rows or none. Throws DatabaseError (then nothing is added).
ImportResult importPrices(Connection& db, const QString& name, const std::vector<PriceLine>& prices);

// "BASF: 3 prices added, 2 skipped (1 date already stored: 02.01.2024; 1 date twice in the file:
// 03.01.2024)."
QString importReport(const QString& name, const ImportResult& result);

} // namespace store
