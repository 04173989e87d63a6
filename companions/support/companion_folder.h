#pragma once
// The folder of the companion library that contains this code. A companion's program folder
// (HistLine.dsn, check.ini) is by definition its own folder; paths::programFolder() inside a
// companion would name the folder of the hosting executable instead.
#include <QString>

namespace companion {

// Absolute folder of the shared library this function was linked into; the empty text when
// the loader cannot tell (then callers fall back to the working folder).
QString ownFolder();

// Makes ownFolder() the program folder of this library's copy of paths; the working folder when
// ownFolder() is empty. The user folder (HistLine.dsn, check.ini) is the one the program names in
// OBSERVE_FOLDER (paths::kDataFolderVariable) when it set it, else the same folder. Returns the
// user folder taken.
QString adoptOwnFolder();

} // namespace companion
