#pragma once
// The main window's slots and slot-wide state, apart from its controls.

#include "observation/stock_slot.h"

#include <QString>
#include <array>

namespace observation {

struct ObservationState {
    // Slots 1..10; element 0 is never used.
    std::array<StockSlot, kSlotCount + 1> Slots;

    // Value-search settings of section "0": handed to the administration window only.
    QString Such;
    QString PosStart = kUnsetNumber;
    QString PosLength = kUnsetNumber;
    // Path of the prediction export file; key File of section "0" replaces it when not empty.
    QString ObserveFile;

    // The value text fetched last in a reading cycle (shown hidden in LabelNewValue); a slot's
    // recording takes its value from here.
    QString NewValueText;

    int ConfiguredCount = 0; // slots in use, set by AnzCorrectDS
    int ReadCount = 0;       // reading cycles since start; index of the newest history entry
    int SelectedSlot = 0;    // row clicked last, 0 = none; stays until another row is clicked
    bool ReadingActive = false;
    bool AuxLinesOn = false;
    bool PollingOn = true;
    bool NotifyOn = true; // hits also go out as desktop notifications (key Notify of section "0")

    // True for 1..10.
    static bool isSlot(int n) { return n >= 1 && n <= kSlotCount; }
    // NameCopy of slot n; the empty text when n is no slot (nothing selected).
    QString nameCopyOf(int n) const { return isSlot(n) ? Slots[n].NameCopy : QString(); }
};

} // namespace observation
