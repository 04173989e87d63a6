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

QStringList CheckEditFloat(const SlotRows& rows)
{
    using config::SlotKey;
    static constexpr SlotKey numeric[] = {SlotKey::UKP, SlotKey::GewVKP, SlotKey::KP, SlotKey::Num};
    QStringList failed;
    for (int n = 1; n <= config::kSlotCount; ++n) {
        for (const SlotKey key : numeric) {
            if (!regional::toDouble(rows[n][key]))
                failed << config::slotKeyName(key, n);
        }
    }
    return failed;
}

int storeToWrite(int selectedItem, int storeIndex)
{
    return selectedItem >= 0 && selectedItem <= config::kSlotCount ? selectedItem : storeIndex;
}

int storeIndexFromText(const QString& text)
{
    const std::optional<long long> value = regional::toInt(text);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return 0;
    return int(*value);
}

std::vector<config::Change> updateChanges(const SearchSettings& search, int store, const SlotRows& rows)
{
    std::vector<config::Change> changes;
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
