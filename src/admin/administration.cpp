/*
 * Prepares edited settings for config.ini: empty search and slot fields get defaults, slot fields
 * whose numeric text does not parse are listed under config key names or short labels, a failure
 * message is built, fields left as shown take the file's current values, and the search settings,
 * store index and slot rows become an ordered list of config changes. Slot rows are indexed from 1
 * to kSlotCount.
 */
#include "admin/administration.h"

#include "common/regional.h"

#include <limits>

namespace admin {

SearchSettings withSearchDefaults(SearchSettings search)
{
    if (search.Such.isEmpty())
        search.Such = kDefaultSuch;
    if (search.PosStart.isEmpty())
        search.PosStart = kDefaultPosStart;
    if (search.PosLength.isEmpty())
        search.PosLength = kDefaultPosLength;
    return search;
}

config::SlotSettings withSlotDefaults(config::SlotSettings row)
{
    if (row.Url.isEmpty())
        row.Url = config::kUnsetName;
    if (row.Spec.isEmpty())
        row.Spec = config::kNoSpec;
    return row;
}

namespace {

// Each numeric field that holds no number, as (key, slot), in CheckEditFloat's order; its name
// comes from nameOf.
QStringList numericFieldsFailing(const SlotRows& rows, QString (*nameOf)(config::SlotKey, int))
{
    using config::SlotKey;
    // Slots are walked outer and these four keys inner, so failures are listed slot by slot in
    // this key order.
    static constexpr SlotKey numeric[] = {SlotKey::UKP, SlotKey::GewVKP, SlotKey::KP, SlotKey::Num};
    QStringList failed;
    for (int n = 1; n <= config::kSlotCount; ++n) {
        for (const SlotKey key : numeric) {
            if (!regional::toDouble(rows[n][key]))
                failed << nameOf(key, n);
        }
    }
    return failed;
}

} // namespace

QStringList CheckEditFloat(const SlotRows& rows)
{
    return numericFieldsFailing(rows, &config::slotKeyName);
}

QString fieldLabel(config::SlotKey key, int n)
{
    using config::SlotKey;
    const char* stem = nullptr;
    switch (key) {
    case SlotKey::UKP:
        stem = "P2B";
        break;
    case SlotKey::GewVKP:
        stem = "P2S";
        break;
    case SlotKey::KP:
        stem = "OAP";
        break;
    case SlotKey::Num:
        stem = "Num.";
        break;
    // Only the four numeric keys get a label, e.g. KP of slot 3 gives "OAP 3"; any other key gives
    // an empty text.
    default:
        return {};
    }
    return QLatin1String(stem) + QLatin1Char(' ') + QString::number(n);
}

QStringList notANumberLabels(const SlotRows& rows)
{
    return numericFieldsFailing(rows, &fieldLabel);
}

QString notStoredMessage(const QStringList& notANumber, const QString& writeError)
{
    QString text = QStringLiteral("Store data not successful !\n");
    // Unparsed fields take precedence: writeError is only shown when the list is empty.
    if (!notANumber.isEmpty()) {
        text += (notANumber.size() == 1 ? QStringLiteral("This field holds no number: ")
                                        : QStringLiteral("These fields hold no number: ")) +
                notANumber.join(QStringLiteral(", ")) +
                QStringLiteral(" (a number with a decimal comma, like 12,50).");
    } else {
        text += QStringLiteral("config.ini was not changed: ") + writeError;
    }
    return text;
}

SlotRows withUntouchedFromFile(const SlotRows& fields, const SlotRows& shown, const SlotRows& current)
{
    SlotRows rows = fields;
    for (int n = 1; n <= config::kSlotCount; ++n) {
        for (const config::SlotKey key : config::kSlotKeys) {
            // A field whose text still equals the value that was shown counts as untouched and
            // takes the file's current value, so a newer value in config.ini is kept; edited
            // fields keep their text.
            if (fields[n][key] == shown[n][key])
                rows[n][key] = current[n][key];
        }
    }
    return rows;
}

SearchSettings withUntouchedFromFile(const SearchSettings& fields, const SearchSettings& shown,
                                     const SearchSettings& current)
{
    SearchSettings search = fields;
    // The same rule for the three search fields, walked through member pointers.
    for (QString SearchSettings::*field :
         {&SearchSettings::Such, &SearchSettings::PosStart, &SearchSettings::PosLength}) {
        if (fields.*field == shown.*field)
            search.*field = current.*field;
    }
    return search;
}

int storeToWrite(int selectedItem, int storeIndex)
{
    // A selection from 0 to kSlotCount is taken as given; anything else, e.g. -1, falls back to
    // storeIndex.
    return selectedItem >= 0 && selectedItem <= config::kSlotCount ? selectedItem : storeIndex;
}

int storeIndexFromText(const QString& text)
{
    const std::optional<long long> value = regional::toInt(text);
    // Non-integer text, or a value outside int such as 3000000000, gives 0.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return 0;
    return int(*value);
}

std::vector<config::Change> updateChanges(const SearchSettings& search, int store, const SlotRows& rows)
{
    std::vector<config::Change> changes;
    // Order: the three search values, the store index, then slots 1 to kSlotCount; the reserve
    // counts four general changes and seven per slot.
    changes.reserve(4 + 7 * config::kSlotCount);
    changes.push_back(config::generalChange(config::kSuch, search.Such));
    changes.push_back(config::generalChange(config::kPosStart, search.PosStart));
    changes.push_back(config::generalChange(config::kPosLength, search.PosLength));
    changes.push_back(config::generalChange(config::kStore, regional::intText(store)));
    for (int n = 1; n <= config::kSlotCount; ++n)
        config::appendSlot(changes, n, rows[n]);
    return changes;
}

} // namespace admin
