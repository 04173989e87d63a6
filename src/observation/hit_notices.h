#pragma once
// Which hits of an evaluation are new enough to be sent as a desktop notification, and their
// texts. A hit is announced once, when its cell turns green; while it stays green in the following
// evaluations it is not announced again. After an evaluation without it, it is new once more.

#include "observation/evaluation.h"

#include <QString>
#include <set>
#include <tuple>
#include <vector>

namespace observation {

// A green difference cell of one evaluation.
struct GreenCell {
    int slot = 0;
    QString name; // the stock's name as configured
    Target kind = Target::Sell;
    QString valueText;  // the value cell as shown
    QString targetText; // P2S for Sell, P2B for Buy, as shown
};

struct HitNotice {
    QString summary;
    QString body;
    bool operator==(const HitNotice&) const = default;
};

// "BASF reached your sell price: 75,20 (target 75,07)"; "... your buy price: ...". Numbers are
// shown with two decimals; a text that is no number is shown as it is; a slot without a name is
// "Stock n".
HitNotice hitNotice(const GreenCell& cell);

class HitNotices {
public:
    // The green cells of one evaluation (all of them, in any order); gives the notices of those
    // that were not green in the evaluation before, in the order given. When sending is off, the
    // cells are remembered all the same and no notice is given: turning it on again does not
    // announce a hit that was already green.
    std::vector<HitNotice> next(const std::vector<GreenCell>& green, bool sending);

private:
    // slot, name, kind: the same slot showing another stock is another hit.
    using Key = std::tuple<int, QString, Target>;
    std::set<Key> green_;
};

} // namespace observation
