#include "history/history_window.h"

TForm2::TForm2(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm2"), QStringLiteral("Show Hist Data"), QSize(961, 456),
                      QPoint(8, 8))
{
}

TForm2::~TForm2() = default;

void TForm2::showEvent(QShowEvent* event)
{
    IsShown = true;
    SecondaryWindow::showEvent(event);
}

void TForm2::ButtonCloseClick()
{
    IsShown = false;
    SecondaryWindow::ButtonCloseClick();
}
