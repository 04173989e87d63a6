#pragma once
#include <QString>

namespace paths {
// The program folder: the executable's folder, unless a test set another one.
// Holds HistLine.dsn, check.ini and the companion libraries.
QString programFolder();
void setProgramFolder(const QString& folder); // empty restores the executable's folder
// programFolder() + "/" + name
QString inProgramFolder(const QString& name);
// The folder for observe.csv and hits.txt: "temp" in the user's home folder, made when missing.
QString userTempFolder();
QString defaultObserveFile();
QString defaultHitsFile();
} // namespace paths
