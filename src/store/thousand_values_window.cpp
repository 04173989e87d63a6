/*
 * Constructs the window shell, passing its object name, title, size and position to
 * SecondaryWindow.
 */
#include "store/thousand_values_window.h"

TForm8::TForm8(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm8"), QStringLiteral("1000 Values"), QSize(996, 436), QPoint(8, 8))
{
}

TForm8::~TForm8() = default;
