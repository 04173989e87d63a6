#include "store/thousand_values_window.h"

TForm8::TForm8(QWidget* parent)
    : SecondaryWindow(QStringLiteral("TForm8"), QStringLiteral("1000 Values"), QSize(996, 436), QPoint(8, 8),
                      parent)
{
}

TForm8::~TForm8() = default;
