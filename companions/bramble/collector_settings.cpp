#include "bramble/collector_settings.h"

#include "common/ini_file.h"
#include "common/logging.h"
#include "common/regional.h"

namespace bramble {

namespace {

const QString kUnset = QStringLiteral("./.");

QString numberText(const IniFile& config, const QString& section, const QString& key)
{
    const QString v = config.read(section, key, QStringLiteral("0")).trimmed();
    return v.isEmpty() ? QStringLiteral("0") : v;
}

} // namespace

CollectorSettings readCollectorSettings(const IniFile& config)
{
    CollectorSettings s;
    const QString zero = QStringLiteral("0");
    s.such = config.read(zero, QStringLiteral("Such"), zero);
    const auto start = regional::toInt(config.read(zero, QStringLiteral("PosStart"), zero));
    const auto length = regional::toInt(config.read(zero, QStringLiteral("PosLength"), zero));
    if (s.such.isEmpty()) {
        s.error = QStringLiteral("config.ini: Such is empty");
        return s;
    }
    if (!start || !length || *start < 0 || *length <= 0 || *start > 1'000'000 || *length > 1'000'000) {
        s.error = QStringLiteral("config.ini: PosStart or PosLength is no usable number");
        return s;
    }
    s.posStart = int(*start);
    s.posLength = int(*length);

    for (int n = 1; n <= 10; ++n) {
        const QString section = QString::number(n);
        const QString suffix = section;
        const QString url = config.read(section, QStringLiteral("Url") + suffix, kUnset).trimmed();
        if (url == kUnset)
            continue;
        const QString name = config.read(section, QStringLiteral("Name") + suffix, kUnset).trimmed();
        if (name.isEmpty() || name == kUnset) {
            qCWarning(lcCompanion).noquote()
                << QStringLiteral("bramble: slot %1 has a page address but no name; skipped").arg(n);
            continue;
        }
        StockPage p;
        p.slot = n;
        p.url = url;
        p.name = name;
        p.kp = numberText(config, section, QStringLiteral("KP") + suffix);
        p.gewVkp = numberText(config, section, QStringLiteral("GewVKP") + suffix);
        p.ukp = numberText(config, section, QStringLiteral("UKP") + suffix);
        p.num = numberText(config, section, QStringLiteral("Num") + suffix);
        s.stocks.push_back(std::move(p));
    }
    return s;
}

} // namespace bramble
