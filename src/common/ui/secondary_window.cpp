#include "common/ui/secondary_window.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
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

    setWindowTitle(caption);
    updateCaption();
    updateFrame();
}

SecondaryWindow::~SecondaryWindow() = default;

void SecondaryWindow::showInside(QWidget* host)
{
    if (parentWidget() != host || isWindow())
        setParent(host, Qt::Widget);
    move(position_);
    updateFrame();
    raise();
    show();
}

void SecondaryWindow::showOwn()
{
    if (parentWidget() || !isWindow())
        setParent(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    updateFrame();
    show();
    raise();
    activateWindow();
}

void SecondaryWindow::ButtonCloseClick()
{
    hide();
}

void SecondaryWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange)
        updateCaption();
    QFrame::changeEvent(event);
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
