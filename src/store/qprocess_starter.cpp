/*
 * Starts a program detached through QProcess and reports whether it started.
 */
#include "store/qprocess_starter.h"

#include <QProcess>

namespace store {

bool QProcessStarter::startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace store
