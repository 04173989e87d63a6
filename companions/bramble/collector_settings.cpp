/*
 * Turns config.ini's cut-out keys and its slots into CollectorSettings. cutOutSettings checks
 * Such, PosStart and PosLength. readCollectorSettings runs that check first and returns the
 * prefixed error before any slot is read. Otherwise each slot that has both a set address and a
 * name becomes a StockPage, kept in slot order, and blank number keys read as the unset number.
 */
#include "bramble/collector_settings.h"

#include "common/config_layout.h"
#include "common/logging.h"
#include "common/regional.h"

namespace bramble {

namespace {

// A number key as the main window shows it: an empty value counts as not set.
QString numberText(const QString& value)
{
    // An all-blank value such as "   " trims to empty, so it shows as config::kUnsetNumber, just
    // like a missing key.
    const QString v = value.trimmed();
    return v.isEmpty() ? QString(config::kUnsetNumber) : v;
}

} // namespace

CollectorSettings cutOutSettings(const QString& such, const QString& posStart, const QString& posLength)
{
    CollectorSettings s;
    s.such = such;
    const auto start = regional::toInt(posStart);
    const auto length = regional::toInt(posLength);
    if (s.such.isEmpty()) {
        s.error = QStringLiteral("Such is empty");
        return s;
    }
    // The Such error is reported before this one. Example: PosStart "-3" or PosLength "0" fails
    // here, and so does text that regional::toInt cannot read (nullopt). The 1,000,000 caps keep
    // the int conversions below in range.
    if (!start || !length || *start < 0 || *length <= 0 || *start > 1'000'000 || *length > 1'000'000) {
        s.error = QStringLiteral("PosStart or PosLength is no usable number");
        return s;
    }
    s.posStart = int(*start);
    s.posLength = int(*length);
    return s;
}

CollectorSettings readCollectorSettings(const IniFile& ini)
{
    const config::GeneralSettings general = config::readGeneral(ini);
    CollectorSettings s = cutOutSettings(general.Such, general.PosStart, general.PosLength);
    // Stops before the slot loop, so stocks stays empty whenever error is set.
    if (!s.error.isEmpty()) {
        s.error = QStringLiteral("config.ini: ") + s.error;
        return s;
    }

    for (int n = 1; n <= config::kSlotCount; ++n) {
        const config::SlotSettings slot = config::readSlot(ini, n);
        const QString url = slot.Url.trimmed();
        // Only the unset marker skips a slot. An empty Url is kept and later fails as having no
        // page address.
        if (url == config::kUnsetName)
            continue;
        const QString name = slot.Name.trimmed();
        if (name.isEmpty() || name == config::kUnsetName) {
            qCWarning(lcCompanion).noquote()
                << QStringLiteral("bramble: slot %1 has a page address but no name; skipped").arg(n);
            continue;
        }
        StockPage p;
        p.slot = n;
        p.url = url;
        p.name = name;
        p.kp = numberText(slot.KP);
        p.gewVkp = numberText(slot.GewVKP);
        p.ukp = numberText(slot.UKP);
        p.num = numberText(slot.Num);
        s.stocks.push_back(std::move(p));
    }
    return s;
}

} // namespace bramble
