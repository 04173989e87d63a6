#pragma once
// The step of the history window: the position of TrackBar1, how many of the newest readings the
// trend, the Fibonacci anchors and the companions use, and the rules that move it.

namespace history {

constexpr int kStepMin = 50;
constexpr int kStepMax = 50000;
constexpr int kStepFrequency = 300; // tick distance of the track bar
constexpr int kStepAtShow = 600;    // the step every showing starts with

// The track bar keeps every position it is given within kStepMin..kStepMax.
int clampStep(long long position);

// CheckTrackBar: a step at the maximum becomes 600 when more than 600 records are loaded, else
// 300; any other step stays.
int checkedStep(int step, int recCount);

// BitBtnPlusClick before its CheckTrackBar: the step rounded to hundreds (R, halves to even);
// when that exceeds the record count, R(recCount / 100) x 100 - 100. Both clamped.
// 649 with 10,000 records gives 600; 951 with 900 records gives 800.
int hundredsStep(int step, int recCount);

// FitStepToRecords: when step + 50 >= recCount the step becomes
// R((R(recCount / 10) x 10 - 10) x 0.5), clamped; otherwise it stays.
// 1000 records with step 1000 give 495.
int fittedStep(int step, int recCount);

} // namespace history
