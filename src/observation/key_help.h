#pragma once
#include <QString>

namespace observation {

// The key help line of the main window. "F8: Fibo    " is part of it only when the F8 program
// and its library are present.
QString keyHelpText(bool withFibo);

} // namespace observation
