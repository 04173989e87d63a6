/*
 * Builds the key help line from fixed captions, adding the F8 entry between F7 and F10 only when
 * withFibo is true.
 */
#include "observation/key_help.h"

namespace observation {

QString keyHelpText(bool withFibo)
{
    QString text = QStringLiteral("F1: Value Administration    F2: Refresh own Values    F3: Block on/off    "
                                  "F5: Show Hist.    F6: Values with Hits    F7: 1000Val    ");
    if (withFibo)
        text += QStringLiteral("F8: Fibo    ");
    text += QStringLiteral("F10: Change avg. Price    F11: on/off    F12: man. Start Reading Data");
    return text;
}

} // namespace observation
