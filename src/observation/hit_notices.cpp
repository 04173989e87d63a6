/*
 * Builds the notification texts for green difference cells, and reduces each evaluation's green
 * cells to those that were not green in the evaluation before. HitNotices keeps one set of keys
 * between calls and replaces it whole on each next call, so next must see every evaluation, in
 * order.
 */
#include "observation/hit_notices.h"

#include "common/config_layout.h"
#include "common/regional.h"

#include <optional>

namespace observation {

namespace {

QString numberText(const QString& text)
{
    const std::optional<double> value = regional::toDouble(text);
    // A text that parses is reformatted with two decimals; any other text is shown unchanged.
    return value ? regional::twoDecimals(*value) : text;
}

// The configured name; a slot without one is called by its number.
QString stockName(const GreenCell& cell)
{
    const QString name = cell.name.trimmed();
    if (name.isEmpty() || name == config::kUnsetName)
        return QStringLiteral("Stock ") + QString::number(cell.slot);
    return name;
}

} // namespace

HitNotice hitNotice(const GreenCell& cell)
{
    const QString price = cell.kind == Target::Sell ? QStringLiteral("sell") : QStringLiteral("buy");
    return {stockName(cell) + QStringLiteral(" reached your ") + price + QStringLiteral(" price: ") +
                numberText(cell.valueText) + QStringLiteral(" (target ") + numberText(cell.targetText) +
                QStringLiteral(")"),
            QString()};
}

std::vector<HitNotice> HitNotices::next(const std::vector<GreenCell>& green, bool sending)
{
    std::set<Key> now;
    std::vector<HitNotice> notices;
    for (const GreenCell& cell : green) {
        const Key key{cell.slot, cell.name.trimmed(), cell.kind};
        if (!now.insert(key).second)
            continue; // the same cell twice in one evaluation
        if (sending && !green_.contains(key))
            notices.push_back(hitNotice(cell));
    }
    // Replacing the set rather than merging into it makes a cell that was missing from this
    // evaluation new again the next time.
    green_ = std::move(now);
    return notices;
}

} // namespace observation
