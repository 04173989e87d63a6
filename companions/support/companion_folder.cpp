#include "support/companion_folder.h"

#include "common/logging.h"
#include "common/paths.h"

#include <QDir>
#include <QFileInfo>
#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace companion {

namespace {

// The file of the loaded module that holds this code; the empty text when the loader cannot tell.
QString ownModuleFile()
{
    // The address of this very function lies inside the library that linked it.
#ifdef Q_OS_WIN
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&ownModuleFile), &module))
        return {};
    wchar_t name[32768];
    const DWORD size = GetModuleFileNameW(module, name, DWORD(std::size(name)));
    if (size == 0 || size >= std::size(name))
        return {};
    return QString::fromWCharArray(name, int(size));
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&ownModuleFile), &info) == 0 || !info.dli_fname)
        return {};
    return QString::fromLocal8Bit(info.dli_fname);
#endif
}

} // namespace

QString ownFolder()
{
    const QString file = ownModuleFile();
    if (file.isEmpty()) {
        qCWarning(lcCompanion) << "cannot find the companion's own folder; using the working folder";
        return {};
    }
    return QFileInfo(file).absolutePath();
}

QString adoptOwnFolder()
{
    QString folder = ownFolder();
    if (folder.isEmpty())
        folder = QDir::currentPath();
    // This library links its own copy of common, so the host's program folder is not touched.
    paths::setProgramFolder(folder);
    const QString userFolder = qEnvironmentVariable(paths::kDataFolderVariable);
    paths::setDataFolder(userFolder);
    return paths::dataFolder();
}

} // namespace companion
