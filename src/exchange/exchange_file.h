#pragma once
// The exchange file "check.ini" shared with the companions: section "Name" of the file in the
// user folder (paths::dataFolder). Deleted by its bare name, that is in the working folder.

#include <QString>
#include <utility>
#include <vector>

namespace store::exchange {

// paths::inDataFolder("check.ini")
QString path();

// Writes the keys of section "Name" in the given order in one load/save of the file.
// Returns false (and logs) when the file cannot be saved.
bool writeKeys(const std::vector<std::pair<QString, QString>>& keyValues);
bool writeKey(const QString& key, const QString& value);

// The value of a key of section "Name"; def when the file or the key is missing.
QString readKey(const QString& key, const QString& def);

// Deletes "check.ini" in the working folder; a failure is logged and ignored.
void deleteFile();

} // namespace store::exchange
