/*
 * Computes the Fibonacci levels of one command press and fills that command's pair of level arrays
 * with them. fiboRatios picks the percentages, fiboLevels applies them to anchors A and B, and
 * pressFibo reads both anchors from HistNV, fills elements 1..n and moves the shared toggles so
 * that presses of one command alternate between drawing and clearing.
 */
#include "history/fibonacci.h"

#include "history/step_rules.h"

#include <algorithm>
#include <cstddef>

namespace history {

FiboRatios fiboRatios(FiboCommand command)
{
    switch (command) {
    case FiboCommand::F150:
        return {50, 150};
    case FiboCommand::F162:
        return {62, 162};
    case FiboCommand::F200:
        return {100, 200};
    }
    // Reached only for a value outside the enum, which then gets the F150 ratios.
    return {50, 150};
}

FiboLevels fiboLevels(double a, double b, FiboRatios ratios)
{
    // The move is multiplied before the integer percent is divided, so there is no integer
    // division: A = 100, B = 120 with 62/162 give low 120 - 12.4 = 107.6 and high 120 + 32.4 =
    // 152.4.
    return {b - (b - a) * ratios.low / 100, b + (b - a) * ratios.high / 100};
}

bool& FiboToggles::of(FiboCommand command)
{
    switch (command) {
    case FiboCommand::F162:
        return DrawF2;
    case FiboCommand::F200:
        return DrawF3;
    case FiboCommand::F150:
        break;
    }
    return DrawF1;
}

namespace {

struct LevelArrays {
    std::vector<double>& low;
    std::vector<double>& high;
};

LevelArrays levelArrays(FiboCommand command, HistoryArrays& arrays)
{
    switch (command) {
    case FiboCommand::F162:
        return {arrays.LevelF62, arrays.LevelF162};
    case FiboCommand::F200:
        return {arrays.LevelF100, arrays.LevelF200};
    case FiboCommand::F150:
        break;
    }
    return {arrays.LevelF50, arrays.LevelF150};
}

int capacityOf(const std::vector<double>& values)
{
    // Index 0 and the spare last element are not usable, so a vector of 200002 elements holds
    // 200000.
    return values.size() >= 2 ? static_cast<int>(values.size()) - 2 : 0;
}

} // namespace

FiboPress pressFibo(FiboCommand command, int step, int count, HistoryArrays& arrays, FiboToggles& toggles)
{
    FiboPress press;
    // Widened to long long so that step + 50 cannot overflow int for a step near its maximum.
    if (static_cast<long long>(step) + 50 >= count) {
        press.outcome = FiboPress::Outcome::StepFitted;
        press.step = fittedStep(step, count);
        return press;
    }
    const LevelArrays levels = levelArrays(command, arrays);
    const int capacity =
        std::min({capacityOf(arrays.HistNV), capacityOf(levels.low), capacityOf(levels.high)});
    const int n = std::min(count, capacity);
    // step >= 50 (the track bar's minimum) and step + 50 < count keep both anchors inside 1..count.
    const auto anchor = [&](long long i) {
        return i >= 1 && i <= n ? arrays.HistNV[static_cast<std::size_t>(i)] : 0.0;
    };
    const double a = anchor(static_cast<long long>(step) + 50);
    const double b = anchor(50);
    const FiboLevels level = fiboLevels(a, b, fiboRatios(command));
    std::fill(levels.low.begin() + 1, levels.low.begin() + 1 + std::max(n, 0), level.low);
    std::fill(levels.high.begin() + 1, levels.high.begin() + 1 + std::max(n, 0), level.high);

    bool& own = toggles.of(command);
    const bool draw = own;
    // A press re-arms the other two commands, so each of them draws on its next press; only the
    // pressed command flips.
    toggles.DrawF1 = toggles.DrawF2 = toggles.DrawF3 = true;
    own = !draw;
    press.outcome = draw ? FiboPress::Outcome::Draw : FiboPress::Outcome::Cleared;
    press.low = &levels.low;
    press.high = &levels.high;
    return press;
}

} // namespace history
