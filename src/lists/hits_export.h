#pragma once
// The hits file: the rows of the values-with-hits list as text, one line per row in the listed
// order; each field's text (in the statement's column order) followed by ";", lines ending in
// CR LF, no header. Example: BASF;45,20;50,00;50,12;40,00;100;07.03.2026;09:03:12;

#include "store/database.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace store {

// One line of the file, in UTF-8.
QByteArray hitsFileLine(const QStringList& fields);

// Writes every row of the result, from its first, to path, replacing the file as a whole: the
// file is written beside its place and only then takes it, so that a failed export leaves the
// previous file as it was, never half a file. Rows not fetched yet are fetched and stay in the
// result (the grid lists them). The current row of the result does not move.
// breathe, when set, is called every few milliseconds so that the caller can let its window
// paint; the result must stay alive meanwhile.
// Every byte is checked: a short write (a full disk, a file-size limit) is a failure, and the
// previous file stays byte for byte.
// Returns false after a failure, which is logged and, when error is given, described there.
bool writeHitsFile(Result& result, const QString& path, const std::function<void()>& breathe = {},
                   QString* error = nullptr);

} // namespace store
