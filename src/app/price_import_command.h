#pragma once
// observe --import NAME FILE: a stock's past prices from a text file into the value database of
// the user folder, with a report on standard output (errors on standard error).

#include <QString>
#include <QTextStream>

namespace app {

// Reads file, adds its prices for name to the database that HistLine.dsn of the user folder names
// and writes the report to out. Returns the exit code: 0 when imported (also when every date was
// present already), 1 when nothing was imported (a bad line, an unreadable file, the database).
int runPriceImport(const QString& name, const QString& file, QTextStream& out, QTextStream& err);

} // namespace app
