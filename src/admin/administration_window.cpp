#include "admin/administration_window.h"

#include <QLineEdit>

namespace {

QLineEdit* makeEdit(QWidget* parent, const QString& name, int x, int y, int width)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(x, y, width, 23);
    return edit;
}

} // namespace

TForm4::TForm4(const WindowContext& context)
    : SecondaryWindow(context, QStringLiteral("TForm4"), QStringLiteral("Administration"), QSize(1180, 470),
                      QPoint(8, 8))
{
    struct Column {
        SlotEdits* edits;
        const char* prefix;
        int x;
        int width;
    };
    const Column columns[] = {
        {&Edit, "Edit", 8, 120},           {&Edit1L, "Edit1L", 136, 400},  {&EditP2S, "EditP2S", 544, 70},
        {&EditP2B, "EditP2B", 622, 70},    {&EditOVP, "EditOVP", 700, 70}, {&EditOSNUM, "EditOSNUM", 778, 60},
        {&EditSPEC, "EditSPEC", 846, 120},
    };
    for (const Column& column : columns) {
        for (int n = 1; n <= 10; ++n) {
            const QString name = QLatin1String(column.prefix) + QString::number(n);
            (*column.edits)[n] = makeEdit(client(), name, column.x, 44 + 32 * (n - 1), column.width);
        }
    }
    EditSuch = makeEdit(client(), QStringLiteral("EditSuch"), 8, 380, 200);
    EditPosStart = makeEdit(client(), QStringLiteral("EditPosStart"), 216, 380, 60);
    EditPosLength = makeEdit(client(), QStringLiteral("EditPosLength"), 284, 380, 60);
}

TForm4::~TForm4() = default;
