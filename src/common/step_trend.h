#pragma once
// The trend value over the newest readings of a series, pulled to the newest value in whole
// percents of it. Used by the history window and by the pre-check of the main window.

#include <vector>

// values is read 1-based: values[1] = oldest, values[n] = newest; values[0] is unused and the
// array's capacity is values.size() - 2 (one spare element after the last). n = count, w = step.
//
// avg = (values[n - w + 1] + ... + values[n + 1]) / w     when w + 1 < n  (w + 1 terms)
//       (values[2] + ... + values[n + 1]) / n             when 1 <= n < w
//       0                                                 otherwise (w = n, w = n - 1)
// then avg is moved towards values[n] by whole percents of values[n].
//
// Contract on odd input: n = 0 (no newest value) returns 0; a read past the capacity (the
// element after the newest when n is the capacity) contributes 0; nothing outside the vector is
// read, whatever n and w say (n beyond the capacity returns 0). Any failure returns 0: a newest
// value of 0 or a step of 0 (division by zero), values that are not finite.
double StepTrend(const std::vector<double>& values, int n, int w);
