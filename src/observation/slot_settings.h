#pragma once
// Reading the slots from config.ini and the rules applied when they are shown and counted.

#include "observation/observation_state.h"

#include <QStringList>

class IniFile;

namespace observation {

// ReadStart over a loaded config.ini, through config::readSlot and config::readGeneral: for slots
// 1..10 the keys Url, Name, KP, GewVKP, UKP, Num, Spec of section "n" (a missing key gives its
// unset marker, an empty value stays empty); then Such, PosStart, PosLength (default "0") and
// File of section "0". A non-empty File replaces ObserveFile, an empty or missing one keeps it.
// NotifyOn := Notify of section "0" is not "0".
// Last, NameCopy := Name for every slot.
void readSettings(const IniFile& ini, ObservationState& state);

// SetValues' rule: an empty Name, KP, GewVKP, UKP, Num or Spec becomes its unset marker
// (in memory only, config::withShownMarkers), and NameCopy := Name.
void applyShownDefaults(StockSlot& slot);

// AnzCorrectDS' rule: 10 minus the shown names that are "./." once blanks around them are removed.
int configuredCount(const QStringList& shownNames);

} // namespace observation
