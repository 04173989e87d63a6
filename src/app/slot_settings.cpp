/*
 * Maps config.ini onto the ten stock slots. readSettings fills each slot's setting texts from
 * section n and the general settings from section "0". applyShownDefaults and configuredCount work
 * on the texts that the windows show.
 */
#include "app/slot_settings.h"

#include "common/ini_file.h"

namespace app {

void readSettings(const IniFile& ini, ObservationState& state)
{
    for (int n = 1; n <= kSlotCount; ++n) {
        const QString section = QString::number(n);
        const QString suffix = QString::number(n);
        // Each key carries the slot number as a suffix, so slot 3's page address is key Url3 in
        // section 3. A missing key gives the unset marker passed as def.
        const auto read = [&](const QLatin1String key, const QLatin1String def) {
            return ini.read(section, key + suffix, def);
        };
        StockSlot& slot = state.Slots[n];
        slot.Url = read(QLatin1String("Url"), kUnsetName);
        slot.Name = read(QLatin1String("Name"), kUnsetName);
        slot.KP = read(QLatin1String("KP"), kUnsetNumber);
        slot.GewVKP = read(QLatin1String("GewVKP"), kUnsetNumber);
        slot.UKP = read(QLatin1String("UKP"), kUnsetNumber);
        slot.Num = read(QLatin1String("Num"), kUnsetNumber);
        slot.Spec = read(QLatin1String("Spec"), kNoSpec);
    }
    const QString general = QStringLiteral("0");
    state.Such = ini.read(general, QStringLiteral("Such"), kUnsetNumber);
    state.PosStart = ini.read(general, QStringLiteral("PosStart"), kUnsetNumber);
    state.PosLength = ini.read(general, QStringLiteral("PosLength"), kUnsetNumber);
    const QString file = ini.read(general, QStringLiteral("File"), QString());
    // An empty or missing File keeps the ObserveFile already in state instead of clearing it.
    if (!file.isEmpty())
        state.ObserveFile = file;
    // Each live name starts as the configured name, and the reading cycle decides from NameCopy
    // whether a slot records.
    for (int n = 1; n <= kSlotCount; ++n)
        state.Slots[n].NameCopy = state.Slots[n].Name;
}

void applyShownDefaults(StockSlot& slot)
{
    const auto orDefault = [](QString& text, const QLatin1String marker) {
        if (text.isEmpty())
            text = marker;
    };
    orDefault(slot.Name, kUnsetName);
    slot.NameCopy = slot.Name;
    orDefault(slot.KP, kUnsetNumber);
    orDefault(slot.GewVKP, kUnsetNumber);
    orDefault(slot.UKP, kUnsetNumber);
    orDefault(slot.Num, kUnsetNumber);
    orDefault(slot.Spec, kNoSpec);
}

int configuredCount(const QStringList& shownNames)
{
    // Counts down from ten. With the names "./.", " ./. " and eight others, two match after
    // trimming and the result is 8. An empty name still counts as configured.
    int count = kSlotCount;
    for (const QString& name : shownNames) {
        if (name.trimmed() == kUnsetName)
            --count;
    }
    return count;
}

} // namespace app
