/*
 * Builds the shared frame of the secondary windows: fixed size, title-only dialog flags, a raised
 * panel look and a Close button wired to ButtonCloseClick. showInside turns the frame into a plain
 * child of its host.
 */
#include "common/secondary_window.h"

#include <QPushButton>

SecondaryWindow::SecondaryWindow(const QString& objectName, const QString& caption, QSize size,
                                 QPoint position, QWidget* parent)
    : QFrame(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), position_(position)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(size);
    // Drawn over the main window's controls when shown inside it.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);

    ButtonClose = new QPushButton(QStringLiteral("Close"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setGeometry(8, 8, 75, 25);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
}

SecondaryWindow::~SecondaryWindow() = default;

void SecondaryWindow::showInside(QWidget* host)
{
    // Reparenting with Qt::Widget drops the dialog flags so the frame is drawn inside host;
    // skipped when already embedded there.
    if (parentWidget() != host || isWindow())
        setParent(host, Qt::Widget);
    move(position_);
    // Raised so it stands over the host's own controls it overlaps.
    raise();
    show();
}

void SecondaryWindow::ButtonCloseClick()
{
    hide();
}
