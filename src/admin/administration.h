#pragma once
// What the administration window stores: the texts of its fields checked and turned into the
// keys of config.ini. The window holds the fields; everything here works on their texts.

#include "common/config_layout.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace admin {

// The fields of the ten rows, indexed by slot 1..10; element 0 is unused.
using SlotRows = std::array<config::SlotSettings, config::kSlotCount + 1>;

// The three value-search fields of the header row.
struct SearchSettings {
    QString Such;
    QString PosStart;
    QString PosLength;
    friend bool operator==(const SearchSettings&, const SearchSettings&) = default;
};

// What Update stores for a search field left empty.
inline constexpr QLatin1String kDefaultSuch{"Aktueller Kurs:"};
inline constexpr QLatin1String kDefaultPosStart{"15"};
inline constexpr QLatin1String kDefaultPosLength{"12"};

// Each empty field takes its default; a field with any text, blanks included, keeps it.
SearchSettings withSearchDefaults(SearchSettings search);

// An empty link becomes "./.", an empty special text "no spec."; the other fields are kept.
config::SlotSettings withSlotDefaults(config::SlotSettings row);

// CheckEditFloat: the four numeric fields of every row (price to buy, price to sell, own average
// price, number of shares) must each hold a number in German form (decimal comma, no thousands
// separator); an empty field fails, and the number of shares may have decimals. Every field is
// tried; the result names the keys of the fields that failed ("UKP3", "Num10"), empty when all
// pass.
QStringList CheckEditFloat(const SlotRows& rows);

// The label of a numeric field as the window shows it, without the colon: "P2B 3", "P2S 3",
// "OAP 3", "Num. 3"; empty for a key that is no numeric field.
QString fieldLabel(config::SlotKey key, int n);
// The labels of the numeric fields that hold no number, in CheckEditFloat's order.
QStringList notANumberLabels(const SlotRows& rows);

// Update's message when nothing was stored, naming the cause: the fields that hold no number,
// or why the file could not be written.
QString notStoredMessage(const QStringList& notANumber, const QString& writeError);

// Update works on what config.ini holds now: a field the user left as it was shown takes the
// file's current text (another window, such as the calculator, may have stored it meanwhile); a
// field the user changed keeps the user's text.
SlotRows withUntouchedFromFile(const SlotRows& fields, const SlotRows& shown, const SlotRows& current);
SearchSettings withUntouchedFromFile(const SearchSettings& fields, const SearchSettings& shown,
                                     const SearchSettings& current);

// The slot chosen for the prediction's special check, as Update stores it: the radio group's
// item when one of 0..10 is selected, otherwise the number read from the file when shown.
int storeToWrite(int selectedItem, int storeIndex);

// The number of key Store when the window is shown: the text as an integer, 0 when it is none.
int storeIndexFromText(const QString& text);

// The keys Update writes, in its order: section "0" Such, PosStart, PosLength, Store; then for
// slots 1..10 Url, Name, KP, GewVKP, UKP, Num, Spec. Every value is the text as given.
std::vector<config::Change> updateChanges(const SearchSettings& search, int store, const SlotRows& rows);

} // namespace admin
