/*
 * Builds the NV/AVG difference window: only title, size and position, passed to the base.
 */
#include "admin/nvavg_window.h"

TForm6::TForm6(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm6"), QStringLiteral("Show NV/AVG and (N2N-1)-Diff"),
                      QSize(800, 450), QPoint(8, 8))
{
}

TForm6::~TForm6() = default;
