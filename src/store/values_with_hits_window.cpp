/*
 * Constructs the window shell, handing its object name, title, size and position to
 * SecondaryWindow.
 */
#include "store/values_with_hits_window.h"

TForm3::TForm3(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm3"), QStringLiteral("Show Values with Hits"), QSize(911, 394),
                      QPoint(8, 8))
{
}

TForm3::~TForm3() = default;
