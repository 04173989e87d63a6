#include "history/history_window.h"

TForm2::TForm2(QWidget* parent)
    : SecondaryWindow(QStringLiteral("TForm2"), QStringLiteral("Show Hist Data"), QSize(961, 456),
                      QPoint(8, 8), parent)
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
