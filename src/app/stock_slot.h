#pragma once
// One of the ten stock slots: its settings as the texts read from config.ini and its live values.
// Slot n is row n of the main window.

#include <QLatin1String>
#include <QString>
#include <vector>

namespace app {

constexpr int kSlotCount = 10;
// Readings kept per slot for one run. Histories are indexed 1..kHistoryCapacity by ReadCount,
// with one spare element after the last.
constexpr int kHistoryCapacity = 10000;

// Unset markers, shared by every window that reads or writes slot settings.
inline constexpr QLatin1String kUnsetName{"./."};   // a name or page address that is not set
inline constexpr QLatin1String kUnsetNumber{"0"};   // a number that is not set
inline constexpr QLatin1String kNoSpec{"no spec."}; // an empty special text

struct StockSlot {
    // Settings: the texts exactly as read from config.ini; numbers are parsed where they are used.
    QString Url = kUnsetName;
    QString Name = kUnsetName;
    QString KP = kUnsetNumber;     // own average price
    QString GewVKP = kUnsetNumber; // price to sell, P2S
    QString UKP = kUnsetNumber;    // price to buy, P2B
    QString Num = kUnsetNumber;    // number of own shares
    QString Spec = kNoSpec;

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

    // The live part back to its start values; the settings stay.
    void resetLive();
};

} // namespace app
