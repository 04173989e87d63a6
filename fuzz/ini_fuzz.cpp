// INI text: any file loads without harm; a written key reads back after the save, and every
// other key of its section and of section "0" keeps its value.
#include "common/ini_file.h"
#include "fuzz_check.h"

#include <QFile>
#include <QTemporaryDir>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> folder;

QString name(FuzzedDataProvider& input)
{
    static const char letters[] = "0123Na_KPUrl";
    QString text;
    const std::size_t length = input.ConsumeIntegralInRange<std::size_t>(1, 6);
    for (std::size_t i = 0; i < length; ++i)
        text += QLatin1Char(letters[input.ConsumeIntegralInRange<std::size_t>(0, sizeof letters - 2)]);
    return text;
}

// A value that an INI line holds as it is: one line, no blanks at either end, no NUL.
bool plain(const QString& value)
{
    for (const QChar c : value) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
            return false;
    }
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    return value.isEmpty() || (!blank(value.front()) && !blank(value.back()));
}

std::map<QString, QString> keysOf(const IniFile& ini, const QString& section, const QString& except)
{
    std::map<QString, QString> values;
    // (A key that is no UTF-8 in the file, or begins with a byte order mark, cannot be asked
    // for by the name keys() gives; it reads as missing before and after alike.)
    for (const QString& key : ini.keys(section)) {
        if (key.compare(except, Qt::CaseInsensitive) != 0)
            values[key.toLower()] = ini.read(section, key, QStringLiteral("\x01missing"));
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    folder = std::make_unique<QTemporaryDir>();
    return folder->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const std::string file = input.ConsumeRandomLengthString(4096);
    const QString section = name(input);
    const QString key = name(input);
    const QString value = QString::fromStdString(input.ConsumeRemainingBytesAsString());

    const QString path = folder->filePath(QStringLiteral("config.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(file.data(), qint64(file.size()));
    }

    IniFile ini(path);
    const QString general = QStringLiteral("0");
    const auto sectionBefore = keysOf(ini, section, key);
    const auto generalBefore =
        keysOf(ini, general, section.compare(general, Qt::CaseInsensitive) == 0 ? key : QString());
    if (!ini.write(section, key, value)) {
        // A value or name that an INI line cannot hold is refused, and the file stays as it was.
        FUZZ_CHECK(value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) ||
                       value.contains(QChar(0)),
                   section + QLatin1Char('/') + key);
        FUZZ_CHECK(!ini.save(), path);
        QFile f(path);
        FUZZ_CHECK(f.open(QIODevice::ReadOnly) &&
                       f.readAll() == QByteArray(file.data(), qsizetype(file.size())),
                   path);
        return 0;
    }
    FUZZ_CHECK(ini.save(), path);

    IniFile again(path);
    FUZZ_CHECK(again.loaded(), path);
    if (plain(value))
        FUZZ_CHECK(again.read(section, key, QStringLiteral("\x01missing")) == value,
                   section + QLatin1Char('/') + key);
    FUZZ_CHECK(keysOf(again, section, key) == sectionBefore, section);
    FUZZ_CHECK(keysOf(again, general, section.compare(general, Qt::CaseInsensitive) == 0 ? key : QString()) ==
                   generalBefore,
               general);
    return 0;
}
