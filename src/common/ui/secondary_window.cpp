#include "common/ui/secondary_window.h"

#include "common/ui/controls.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int kCaptionStripHeight = 20;

} // namespace

SecondaryWindow::SecondaryWindow(const WindowContext& context, const QString& objectName,
                                 const QString& caption, QSize clientSize, QPoint position, Frame frame)
    : QFrame(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), context_(context),
      position_(position), clientSize_(clientSize), frame_(frame)
{
    setObjectName(objectName);
    // Drawn over the main window's controls when shown inside it.
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    captionStrip_ = new QLabel(this);
    captionStrip_->setObjectName(QStringLiteral("CaptionStrip"));
    captionStrip_->setFixedHeight(kCaptionStripHeight);
    captionStrip_->setIndent(6);
    captionStrip_->setAutoFillBackground(true);
    QPalette strip = captionStrip_->palette();
    strip.setColor(QPalette::Window, strip.color(QPalette::Highlight));
    strip.setColor(QPalette::WindowText, strip.color(QPalette::HighlightedText));
    captionStrip_->setPalette(strip);
    QFont bold = captionStrip_->font();
    bold.setBold(true);
    captionStrip_->setFont(bold);
    layout->addWidget(captionStrip_);

    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("Client"));
    layout->addWidget(client_, 1);

    ButtonClose = new QPushButton(QStringLiteral("Close"), client_);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonClose->setGeometry(8, 8, 75, 25);
    connect(ButtonClose, &QPushButton::clicked, this, [this] { ButtonCloseClick(); });
    // Escape closes the window wherever the focus is inside it, as its Close button does, and only
    // while that button can be pressed: a window at work has disabled it.
    auto* escape =
        new QShortcut(QKeySequence(Qt::Key_Escape), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    escape->setObjectName(QStringLiteral("EscapeCloses"));
    connect(escape, &QShortcut::activated, this, [this] {
        if (ButtonClose->isEnabled() && !commandRunning())
            closeWindow();
    });

    setWindowTitle(caption);
    updateCaption();
    updateFrame();
}

SecondaryWindow::~SecondaryWindow() = default;

void SecondaryWindow::showInside(QWidget* host)
{
    rememberOpener();
    if (parentWidget() != host || isWindow())
        setParent(host, Qt::Widget);
    move(position_);
    updateFrame();
    raise();
    show();
    takeFocus();
}

void SecondaryWindow::showOwn()
{
    rememberOpener();
    if (parentWidget() || !isWindow())
        setParent(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    updateFrame();
    show();
    raise();
    activateWindow();
    takeFocus();
}

void SecondaryWindow::showInPlace()
{
    rememberOpener();
    raise();
    show();
    takeFocus();
}

void SecondaryWindow::rememberOpener()
{
    // A window shown again while it holds the focus keeps the opener of its first showing.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != this && !isAncestorOf(focused))
        returnFocus_ = focused;
}

void SecondaryWindow::takeFocus()
{
    if (!isVisible())
        return; // closed again by its own showing
    ui::orderTabsByLayout(client_);
    // A window that holds the focus already (shown again, or its showing placed it) keeps it.
    if (QWidget* focused = QApplication::focusWidget(); focused && (focused == this || isAncestorOf(focused)))
        return;
    QWidget* first = firstField();
    if (!first)
        return;
    if (isWindow())
        activateWindow();
    first->setFocus(Qt::OtherFocusReason);
}

QWidget* SecondaryWindow::firstField() const
{
    return ui::firstField(client_);
}

void SecondaryWindow::ButtonCloseClick()
{
    QWidget* focused = QApplication::focusWidget();
    const bool focusInside = focused && (focused == this || isAncestorOf(focused));
    hide();
    // The focus goes back to the opener only when it was here: a window closed by the reading
    // cycle or a row click leaves the focus where the user is.
    QWidget* back = returnFocus_;
    if (!focusInside || !back || !back->isVisible())
        return;
    if (!back->isEnabled()) {
        back = back->window();
    }
    if (back->window() != window())
        back->window()->activateWindow();
    back->setFocus(Qt::OtherFocusReason);
}

void SecondaryWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange)
        updateCaption();
    QFrame::changeEvent(event);
}

bool SecondaryWindow::focusNextPrevChild(bool next)
{
    QWidget* current = QApplication::focusWidget();
    if (!current || !isAncestorOf(current))
        return QFrame::focusNextPrevChild(next);
    // The focus chain runs through the whole top-level window: follow it, and take the next
    // control of this window that Tab may reach.
    QWidget* candidate = current;
    for (int steps = 0; steps < 10000; ++steps) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == current)
            break;
        if (isAncestorOf(candidate) && !candidate->focusProxy() && ui::takesTabFocus(candidate)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true; // the only control: the focus stays where it is
}

void SecondaryWindow::showEvent(QShowEvent* event)
{
    updateFrame();
    QFrame::showEvent(event);
}

void SecondaryWindow::updateCaption()
{
    captionStrip_->setText(windowTitle());
    setAccessibleName(windowTitle());
}

void SecondaryWindow::updateFrame()
{
    // A window of its own shows its caption in its title bar; inside the main window the strip does.
    const bool strip = !isWindow();
    captionStrip_->setVisible(strip);
    const QSize size = clientSize_ + QSize(0, strip ? kCaptionStripHeight : 0);
    if (frame_ == Frame::Fixed) {
        setFixedSize(size);
    } else {
        setMinimumSize(size / 2);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (!sized_)
            resize(size);
        sized_ = true;
    }
}
