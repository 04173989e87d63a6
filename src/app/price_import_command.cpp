/*
 * Runs the import command in a fixed order: it checks the name, reads the whole file and parses it
 * against the application clock's date before it opens any database. A bad name, an unreadable
 * file or a bad line therefore returns 1 before the database is touched.
 */
#include "app/price_import_command.h"

#include "common/clock.h"
#include "common/paths.h"
#include "store/database.h"
#include "store/price_import.h"

#include <QFile>

namespace app {

int runPriceImport(const QString& name, const QString& file, QTextStream& out, QTextStream& err)
{
    const QString stock = name.trimmed();
    if (stock.isEmpty()) {
        err << "observe --import: the stock's name is empty\n";
        return 1;
    }
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        err << "observe --import: cannot read " << file << ": " << input.errorString() << "\n";
        return 1;
    }
    const store::PriceFile prices = store::parsePriceFile(input.readAll(), appClock().today());
    if (!prices.error.isEmpty()) {
        err << "observe --import: " << file << ", " << prices.error << "; nothing imported\n";
        return 1;
    }
    // Opening the database and importing share this block, so a store::DatabaseError from either
    // one gives exit code 1.
    try {
        const auto db = store::openDsn(paths::inDataFolder(QStringLiteral("HistLine.dsn")));
        const store::ImportResult result = store::importPrices(*db, stock, prices.prices);
        out << store::importReport(stock, result) << "\n";
        return 0;
    } catch (const store::DatabaseError& e) {
        err << "observe --import: nothing imported: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}

} // namespace app
