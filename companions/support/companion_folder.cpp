#include "support/companion_folder.h"

#include "common/logging.h"
#include "common/paths.h"

#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>

namespace companion {

QString ownFolder()
{
    Dl_info info{};
    // The address of this very function lies inside the library that linked it.
    if (dladdr(reinterpret_cast<const void*>(&ownFolder), &info) == 0 || !info.dli_fname) {
        qCWarning(lcCompanion) << "cannot find the companion's own folder; using the working folder";
        return {};
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

QString adoptOwnFolder()
{
    QString folder = ownFolder();
    if (folder.isEmpty())
        folder = QDir::currentPath();
    // This library links its own copy of common, so the host's program folder is not touched.
    paths::setProgramFolder(folder);
    return folder;
}

} // namespace companion
