#pragma once
#include <QString>

namespace paths {
// The program folder: the executable's folder, unless a test set another one.
// Holds HistLine.dsn, check.ini and the companion libraries.
QString programFolder();
void setProgramFolder(const QString& folder); // empty restores the executable's folder
// programFolder() + "/" + name
QString inProgramFolder(const QString& name);

// The user's folder: config.ini, HistLine.dsn, the embedded database and check.ini. The program
// folder unless another one was set (an installed program, or --folder DIR).
QString dataFolder();
void setDataFolder(const QString& folder); // empty: the program folder again
// dataFolder() + "/" + name
QString inDataFolder(const QString& name);

// The folder of the companion libraries: the program folder unless another one was set (an
// installed program keeps them in its library folder).
QString companionFolder();
void setCompanionFolder(const QString& folder); // empty: the program folder again

// The variable through which the program hands its user folder to the companions it loads.
inline constexpr char kDataFolderVariable[] = "OBSERVE_FOLDER";
// The folder for observe.csv and hits.txt: "temp" in the user's home folder, made when missing.
QString userTempFolder();
QString defaultObserveFile();
QString defaultHitsFile();
} // namespace paths
