/*
 * Builds the wait sign and the notice labels, and runs work behind a WaitSign. runWithWaitSign
 * centres a sign made by makeWaitSign and keeps it shown, with the busy cursor, for the call to
 * runOffThread. The WaitSign's end restores both. Notices are separate labels that showNotice
 * shows or hides by whether their text is empty.
 */
#include "common/ui/wait_sign.h"

#include "common/off_thread_call.h"
#include "common/ui/controls.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace ui {

const QString kWaitText = QStringLiteral("Please, wait...");

QLabel* makeWaitSign(QWidget* area, const QString& name)
{
    auto* sign = new QLabel(kWaitText, area);
    sign->setObjectName(name);
    sign->setAccessibleName(kWaitText);
    sign->setAlignment(Qt::AlignCenter);
    sign->setAutoFillBackground(true);
    sign->setFrameShape(QFrame::Box);
    sign->setMargin(6);
    QFont font = sign->font();
    font.setBold(true);
    sign->setFont(font);
    // Sizes the label to its bold text and margin, so runWithWaitSign can centre it by its width.
    sign->adjustSize();
    sign->hide();
    return sign;
}

WaitSign::WaitSign(QLabel* label) : label_(label)
{
    // Override cursors stack, so nested signs each push one and each destructor pops one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (label_) {
        labelWasHidden_ = label_->isHidden();
        label_->raise();
        label_->show();
        // repaint paints at once instead of scheduling a paint, so the sign is on screen before
        // the work starts.
        label_->repaint();
    }
}

WaitSign::~WaitSign()
{
    if (label_ && labelWasHidden_)
        label_->hide();
    QApplication::restoreOverrideCursor();
}

void runWithWaitSign(QLabel* sign, const std::function<void()>& work)
{
    // A sign of its own (no designed place) stands over the top centre of its window.
    if (sign && sign->frameShape() == QFrame::Box && sign->parentWidget())
        sign->move((sign->parentWidget()->width() - sign->width()) / 2, 40);
    // Lives to the end of the function, so the cursor and the sign are restored also when
    // runOffThread throws.
    const WaitSign shown(sign);
    runOffThread(work, InputWhileWaiting::Wait);
}

QLabel* makeNotice(QWidget* area, const QString& name, const QRect& geometry)
{
    auto* notice = new QLabel(area);
    notice->setObjectName(name);
    notice->setGeometry(geometry);
    notice->setAlignment(Qt::AlignCenter);
    notice->setWordWrap(true);
    notice->setAutoFillBackground(true);
    notice->hide();
    return notice;
}

void showNotice(QLabel* notice, const QString& text)
{
    showStatusText(notice, text, QString());
    notice->setVisible(!text.isEmpty());
    if (!text.isEmpty())
        notice->raise();
}

void showDatabaseProblem(QLabel* notice, const QString& problem)
{
    showNotice(notice, problem.isEmpty() ? QStringLiteral("Database not available") : problem);
}

} // namespace ui
