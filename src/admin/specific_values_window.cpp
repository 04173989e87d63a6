/*
 * Builds the specific-values window: only title, size and position, passed to the base.
 */
#include "admin/specific_values_window.h"

TForm7::TForm7(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm7"), QStringLiteral("Specific Values"), QSize(800, 400),
                      QPoint(8, 8))
{
}

TForm7::~TForm7() = default;
