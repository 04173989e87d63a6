/*
 * Each write builds an IniFile on the data-folder path, sets the keys of section "Name" in the
 * given order and saves once, so a batch reaches the file together or the failure is logged. Reads
 * build their own IniFile on the same path, while deletion goes by the bare file name instead.
 */
#include "exchange/exchange_file.h"

#include "common/ini_file.h"
#include "common/logging.h"
#include "common/paths.h"

#include <QFile>

namespace store::exchange {

namespace {
const QString kSection = QStringLiteral("Name");
const QString kBareName = QStringLiteral("check.ini");
} // namespace

QString path()
{
    return paths::inDataFolder(kBareName);
}

bool writeKeys(const std::vector<std::pair<QString, QString>>& keyValues)
{
    IniFile ini(path());
    for (const auto& [key, value] : keyValues)
        ini.write(kSection, key, value);
    if (!ini.save()) {
        qCWarning(lcStore) << "cannot write the exchange file" << ini.path();
        return false;
    }
    return true;
}

bool writeKey(const QString& key, const QString& value)
{
    return writeKeys({{key, value}});
}

QString readKey(const QString& key, const QString& def)
{
    const IniFile ini(path());
    return ini.read(kSection, key, def);
}

// A file that is not there counts as done: the call returns without logging.
void deleteFile()
{
    QFile file(kBareName); // the working folder, which is expected to be the program folder
    if (!file.exists())
        return;
    if (!file.remove())
        qCWarning(lcStore) << "cannot delete" << kBareName << "in the working folder:" << file.errorString();
}

} // namespace store::exchange
