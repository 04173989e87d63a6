#include "admin/specific_values_window.h"

TForm7::TForm7(QWidget* parent)
    : SecondaryWindow(QStringLiteral("TForm7"), QStringLiteral("Specific Values"), QSize(800, 400),
                      QPoint(8, 8), parent)
{
}

TForm7::~TForm7() = default;
