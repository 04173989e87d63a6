#include "exchange/library_companions.h"

#include "common/logging.h"
#include "exchange/companion_files.h"

#include <QFileInfo>
#include <QLibrary>
#include <cstdint>
#include <optional>
#include <string>

namespace store {

namespace {

using EntryPoint = std::int32_t (*)();

// Loads the companion by absolute path, calls its entry point and unloads it.
// A library that cannot be loaded is logged and skipped. Returns the failure of a loaded
// library (no entry point, or the call threw), or nullopt.
std::optional<std::string> callCompanion(Companion companion)
{
    const QString file = companionPath(companion);
    const char* entry = companionEntryPoint(companion);
    if (!QFileInfo(file).isFile()) {
        qCWarning(lcCompanion) << "companion missing, call skipped:" << file;
        return std::nullopt;
    }
    QLibrary library(file);
    if (!library.load()) {
        qCWarning(lcCompanion) << "companion cannot be loaded, call skipped:" << library.errorString();
        return std::nullopt;
    }
    std::optional<std::string> failure;
    if (const auto call = reinterpret_cast<EntryPoint>(library.resolve(entry))) {
        // The exception object lives in the library: it is finished with before the unload.
        try {
            const std::int32_t answer = call();
            qCDebug(lcCompanion) << entry << "returned" << answer;
        } catch (const std::exception& e) {
            failure = std::string(entry) + " failed: " + e.what();
        } catch (...) {
            failure = std::string(entry) + " failed";
        }
    } else {
        failure = file.toStdString() + " has no entry point " + entry;
    }
    if (!library.unload())
        qCWarning(lcCompanion) << "companion not unloaded:" << library.errorString();
    if (failure)
        qCWarning(lcCompanion) << failure->c_str();
    return failure;
}

} // namespace

void LibraryCompanions::CallShowApp(const QString&)
{
    callCompanion(Companion::Kestrel);
}

void LibraryCompanions::CallShowApp1(const QString&)
{
    if (const auto failure = callCompanion(Companion::Bramble))
        throw CompanionError(*failure);
}

void LibraryCompanions::CallShowApp3(const QString&)
{
    callCompanion(Companion::Tundra);
}

} // namespace store
