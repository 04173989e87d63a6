/*
 * Copies the slot and general settings of a loaded config.ini into the observation state, fills
 * empty slot fields with unset markers for display, and counts configured slots from the names
 * shown.
 */
#include "observation/slot_settings.h"

#include "common/config_layout.h"
#include "common/ini_file.h"

namespace observation {

void readSettings(const IniFile& ini, ObservationState& state)
{
    // The cast assigns only the settings base of each StockSlot, so the slot's live values stay as
    // they are.
    for (int n = 1; n <= kSlotCount; ++n)
        static_cast<config::SlotSettings&>(state.Slots[n]) = config::readSlot(ini, n);
    const config::GeneralSettings general = config::readGeneral(ini);
    state.Such = general.Such;
    state.PosStart = general.PosStart;
    state.PosLength = general.PosLength;
    if (!general.File.isEmpty())
        state.ObserveFile = general.File;
    state.NotifyOn = config::notificationsOn(general);
    for (int n = 1; n <= kSlotCount; ++n)
        state.Slots[n].NameCopy = state.Slots[n].Name;
}

void applyShownDefaults(StockSlot& slot)
{
    static_cast<config::SlotSettings&>(slot) = config::withShownMarkers(slot);
    slot.NameCopy = slot.Name;
}

int configuredCount(const QStringList& shownNames)
{
    // The count starts at 10 whatever the list's length. Example: the names "SAP", " ./. " and
    // "./." give 10 - 2 = 8.
    int count = kSlotCount;
    for (const QString& name : shownNames) {
        if (name.trimmed() == kUnsetName)
            --count;
    }
    return count;
}

} // namespace observation
