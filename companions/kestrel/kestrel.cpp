// The prediction's entry point.
#include "common/logging.h"
#include "common/paths.h"
#include "common/regional.h"
#include "exchange/exchange_file.h"
#include "kestrel/line_projection.h"
#include "kestrel/stored_prediction.h"
#include "store/database.h"
#include "support/companion_export.h"
#include "support/companion_folder.h"
#include "support/entry_guard.h"

#include <algorithm>
#include <cstdint>

namespace {

const QString kZero = QStringLiteral("0");

// Answers Result1 and passes the return value through.
std::int32_t answer(const QString& result1, std::int32_t ret)
{
    if (!store::exchange::writeKey(QStringLiteral("Result1"), result1))
        return -1;
    return ret;
}

std::int32_t predict()
{
    companion::adoptOwnFolder();
    const QString name = store::exchange::readKey(QStringLiteral("Name1"), QString());
    const QString monthText = store::exchange::readKey(QStringLiteral("Mon1"), QString());
    const QString year = store::exchange::readKey(QStringLiteral("Jah1"), QString()).trimmed();
    const QString stepText = store::exchange::readKey(QStringLiteral("TRB1"), QStringLiteral("600"));
    const QString store1 = store::exchange::readKey(QStringLiteral("Store1"), kZero);

    if (name.isEmpty()) {
        qCWarning(lcCompanion) << "kestrel: check.ini names no stock (Name1); Result1 is 0";
        return answer(kZero, -1);
    }
    // A month that is no number is taken as 12, as the pre-check itself does.
    const int month = int(regional::toInt(monthText).value_or(12));
    const auto yearNumber = regional::toInt(year);
    if (month < 1 || month > 12 || !yearNumber || year.size() != 4) {
        qCWarning(lcCompanion).noquote()
            << QStringLiteral("kestrel: check.ini has no usable month/year (Mon1=%1, Jah1=%2); Result1 is 0")
                   .arg(monthText, year);
        return answer(kZero, -1);
    }
    auto step = regional::toInt(stepText);
    if (!step || *step < 1) {
        qCWarning(lcCompanion).noquote()
            << QStringLiteral("kestrel: TRB1=%1 is no step; 600 taken").arg(stepText);
        step = 600;
    }

    kestrel::Projection p;
    try {
        const auto db = store::openDsn(paths::inDataFolder(QStringLiteral("HistLine.dsn")));
        // Store1 (0 = pre-check, 1 = specific values) asks for the same value either way.
        p = kestrel::predictStored(*db, name, year, month, int(std::min<long long>(*step, 200000)));
    } catch (const store::DatabaseError& e) {
        qCWarning(lcCompanion).noquote()
            << QStringLiteral("kestrel: readings of %1 cannot be read: %2; Result1 is 0")
                   .arg(name, QString::fromUtf8(e.what()));
        return answer(kZero, -1);
    }
    qCDebug(lcCompanion).noquote() << QStringLiteral("kestrel: %1 (Store1=%2): %3 readings, %4 ahead -> %5")
                                          .arg(name, store1)
                                          .arg(p.used)
                                          .arg(p.ahead)
                                          .arg(p.result1);
    return answer(p.result1, p.used);
}

} // namespace

// Reads Name1, Mon1, Jah1, TRB1 and Store1 of check.ini beside this library and answers
// Result1. Returns the number of readings the line went through (0 when there were fewer than
// two), -1 when the request or the database could not be used (Result1 is then "0").
extern "C" COMPANION_EXPORT std::int32_t ShowApp()
{
    return companion::guardedEntry("ShowApp", &predict);
}
