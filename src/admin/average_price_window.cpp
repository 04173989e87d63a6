#include "admin/average_price_window.h"

TForm5::TForm5(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm5"), QStringLiteral("Check avg. Price"), QSize(420, 300),
                      QPoint(8, 8))
{
}

TForm5::~TForm5() = default;

void TForm5::showEvent(QShowEvent* event)
{
    Stored = false;
    SecondaryWindow::showEvent(event);
}

void TForm5::ButtonCloseClick()
{
    Slot = 0;
    SecondaryWindow::ButtonCloseClick();
}
