/*
 * Forwards each request to Qt unchanged; openDocument turns the local path into a file URL for the
 * desktop's default handler.
 */
#include "desktop/qprocess_starter.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace store {

bool QProcessStarter::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool QProcessStarter::openDocument(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace store
