#pragma once
// Where this start keeps the user's files, and the set-up of a new folder.
//
// Run from a build tree (the companions beside the program), the user folder is the program
// folder, as it always was, unless --folder names another. An installed program (the companions
// in its library folder) cannot write beside itself: its user folder is --folder DIR, or
// observe in the XDG data folder (~/.local/share/observe).

#include <QString>

namespace app {

struct Folders {
    QString user;           // config.ini, HistLine.dsn, the embedded database, check.ini
    QString companions;     // the companion libraries
    bool ownFolder = false; // the user folder is not the build tree's program folder: it is set up when new
};

// programFolder: the executable's folder; libraryFolder: where an installed program keeps its
// companions; requested: the folder of --folder, empty when not given.
Folders chooseFolders(const QString& programFolder, const QString& libraryFolder, const QString& requested);

// observe in the XDG data folder: $XDG_DATA_HOME/observe, else ~/.local/share/observe.
QString defaultUserFolder();

// Makes the folders the program's own: paths (user folder, companion folder), the working
// folder (config.ini is read there) and the variable through which the companions find it.
// False when the user folder cannot be made or entered.
bool adoptFolders(const Folders& folders);

struct FolderSetup {
    bool madeDatabase = false;
    bool madeConfig = false;
    QString error; // in words; empty when all went well
};

// A user folder's first start: makes the folder, and what is missing of the embedded database
// with its HistLine.dsn (only when there is no HistLine.dsn: a DSN of another database is kept)
// and of config.ini (ten unset slots and the default search settings). What exists is used as it is.
FolderSetup prepareUserFolder(const QString& folder);

// True when config.ini at path names at least one stock.
bool anyStockConfigured(const QString& configPath);

// The line the administration window shows while no stock is set up.
QString firstStartHint();

} // namespace app
