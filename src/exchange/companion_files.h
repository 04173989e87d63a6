#pragma once
// File names of the companions and the start-up checks on them.

#include "common/process_starter.h"

#include <QString>
#include <QStringList>

namespace store {

enum class Companion { Kestrel, Bramble, Tundra };

// "libkestrel.so" / "kestrel.dll", ... for this platform.
QString companionFileName(Companion companion);
// "ShowApp", "ShowApp1", "ShowApp3"
const char* companionEntryPoint(Companion companion);

// The companion's absolute path in the folder (the program folder by default). Companions are
// loaded by this path only, never through the library search path.
QString companionPath(Companion companion);
QString companionPath(Companion companion, const QString& folder);

// The start-up check: loads each companion library of the folder (the program folder by default)
// by its absolute path, resolves its entry point and unloads it again. Returns the message that
// ends the program: every library, in the order kestrel, bramble, tundra, that is missing,
// cannot be loaded or lacks its entry point, each named with its entry point and the reason.
// The empty text when all three are usable.
QString companionStartupProblem();
QString companionStartupProblem(const QString& folder);

// The F8 program: "lantern" ("lantern.exe" on Windows) and its library "libpebble.so" ("pebble.dll").
QString lanternFileName();
QString pebbleFileName();

// True when both the F8 program and its library exist in the working folder (or the folder given).
bool lanternHintAvailable();
bool lanternHintAvailable(const QString& folder);

// Starts the F8 program from the working folder, detached and without a shell.
// Returns false (and logs) when it could not be started.
bool startLantern(ProcessStarter& starter);

} // namespace store
