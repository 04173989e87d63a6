#pragma once
// One of the ten stock slots: its settings as the texts read from config.ini and its live values.
// Slot n is row n of the main window.

#include "common/config_layout.h"

#include <QDateTime>
#include <QString>
#include <vector>

namespace observation {

using config::kSlotCount; // slots 1..10
// Readings kept per slot for one run. Histories are indexed 1..Recorded (at most
// kHistoryCapacity), with one spare element after the last.
constexpr int kHistoryCapacity = 10000;

// Unset markers of config.ini, shared by every window that reads or writes slot settings.
using config::kNoSpec;
using config::kUnsetName;
using config::kUnsetNumber;

// Settings (the base): the texts exactly as read from config.ini; numbers are parsed where they are used.
struct StockSlot : config::SlotSettings {
    // Live part, never written to config.ini. The current value itself is the text of EditKurs n.
    QString NameCopy = kUnsetName; // the name as last shown; the stock's name for reading and windows
    double Success = 0;            // Num * (NV - KP)
    bool HitP2S = false;
    bool HitP2B = false;
    double LastPositive = 0; // last value read that was greater than 0
    QString PredictionText;
    QString NvAvgText = kUnsetNumber;
    std::vector<double> ValueHistory = std::vector<double>(kHistoryCapacity + 2, 0.0);
    std::vector<QString> TimeHistory = std::vector<QString>(kHistoryCapacity + 2);
    int Recorded = 0; // readings in the histories: a cycle without a new row of the stock adds none
    // The value text read last from the database: what the cell shows while a read fails.
    QString LastValueText;
    QDateTime LastStored; // when the newest row seen was stored
    // The value shown was not read by a cycle: the last cycle could not read it (the database
    // failed), or it is the value stored before the start. It is neither evaluated for hits nor
    // recorded.
    bool ReadFailed = false;
    // Freshness of the value shown: the ID of the newest row seen in the last cycle (empty
    // before the first), whether no new row came in the last cycle, and what the cell's tooltip
    // says about it.
    QString LastRowId;
    bool Stale = false;
    QString ValueTip;

    // The live part back to its start values; the settings stay.
    void resetLive();
};

} // namespace observation
