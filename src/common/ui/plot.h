#pragma once
// QCustomPlot for this project. Its header uses the Qt keywords signals, slots, emit and foreach,
// which every target here switches off (QT_NO_KEYWORDS, QT_NO_FOREACH); they are mapped to
// their Q_ forms for this header only.

#include <utility>

#pragma push_macro("signals")
#pragma push_macro("slots")
#pragma push_macro("emit")
#pragma push_macro("foreach")
#define signals Q_SIGNALS
#define slots Q_SLOTS
#define emit Q_EMIT
#define foreach(variable, container) for (variable : std::as_const(container))
#include <qcustomplot.h>
#pragma pop_macro("foreach")
#pragma pop_macro("emit")
#pragma pop_macro("slots")
#pragma pop_macro("signals")
