#pragma once
// The three Fibonacci commands of the history window: one routine with three parameter sets.
// Each command draws a retracement level (low) and an extension level (high) of the move
// between two anchor readings: B, the 50th newest, and A, the reading step records before it.

#include "common/window_data.h"

#include <vector>

namespace history {

enum class FiboCommand { F150, F162, F200 }; // "F150/50", "F162/62", "F200/100"

struct FiboRatios {
    int low;  // percent of the move for the low level
    int high; // percent of the move for the high level
};
FiboRatios fiboRatios(FiboCommand command);

struct FiboLevels {
    double low;
    double high;
};
// Low = B - (B - A) x low / 100; High = B + (B - A) x high / 100.
FiboLevels fiboLevels(double a, double b, FiboRatios ratios);

// DrawF1, DrawF2, DrawF3: true means that the next press of that command draws.
struct FiboToggles {
    bool DrawF1 = true;
    bool DrawF2 = true;
    bool DrawF3 = true;
    bool& of(FiboCommand command);
};

// What one press leads to. The window has already cleared series 2 and 3.
struct FiboPress {
    enum class Outcome {
        StepFitted, // step + 50 >= count: the step became `step` (FitStepToRecords), nothing drawn
        Draw,       // draw *high into series 2 and *low into series 3 (elements count..1)
        Cleared,    // the levels stay cleared
    };
    Outcome outcome = Outcome::Cleared;
    int step = 0;
    const std::vector<double>* low = nullptr;
    const std::vector<double>* high = nullptr;
};

// One press of a command with the step read at the click and RecCount: fills elements 1..count
// of the command's level arrays and moves the toggles. count is clamped to the arrays' capacity.
FiboPress pressFibo(FiboCommand command, int step, int count, HistoryArrays& arrays, FiboToggles& toggles);

} // namespace history
