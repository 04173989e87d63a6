/*
 * Wraps QMessageBox's static dialogs, parented to the active window; confirm starts on No and
 * returns true only when the user picks Yes.
 */
#include "desktop/message_dialogs.h"

#include <QApplication>
#include <QMessageBox>

void MessageDialogs::message(const QString& text)
{
    QMessageBox::information(QApplication::activeWindow(), QGuiApplication::applicationDisplayName(), text);
}

bool MessageDialogs::confirm(const QString& title, const QString& text)
{
    return QMessageBox::question(QApplication::activeWindow(), title, text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}
