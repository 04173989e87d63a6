/*
 * Maps slot numbers and keys to config.ini's section and key names and sends every read and write
 * through IniFile. readSlot and readGeneral fill the settings structs from a loaded IniFile,
 * falling back to unset markers or struct defaults. slotChange, generalChange and appendSlot build
 * Change lists, which write applies to a newly loaded IniFile before saving once.
 */
#include "common/config_layout.h"

#include "common/ini_file.h"

#include <QDir>

namespace config {

QString slotSection(int n)
{
    return QString::number(n);
}

QLatin1String keyStem(SlotKey key)
{
    switch (key) {
    case SlotKey::Url:
        return QLatin1String("Url");
    case SlotKey::Name:
        return QLatin1String("Name");
    case SlotKey::KP:
        return QLatin1String("KP");
    case SlotKey::GewVKP:
        return QLatin1String("GewVKP");
    case SlotKey::UKP:
        return QLatin1String("UKP");
    case SlotKey::Num:
        return QLatin1String("Num");
    case SlotKey::Spec:
        return QLatin1String("Spec");
    }
    Q_UNREACHABLE();
    return QLatin1String();
}

QString slotKeyName(SlotKey key, int n)
{
    return keyStem(key) + QString::number(n);
}

QLatin1String unsetMarker(SlotKey key)
{
    switch (key) {
    case SlotKey::Url:
    case SlotKey::Name:
        return kUnsetName;
    case SlotKey::Spec:
        return kNoSpec;
    case SlotKey::KP:
    case SlotKey::GewVKP:
    case SlotKey::UKP:
    case SlotKey::Num:
        return kUnsetNumber;
    }
    Q_UNREACHABLE();
    return kUnsetNumber;
}

QString& SlotSettings::operator[](SlotKey key)
{
    switch (key) {
    case SlotKey::Url:
        return Url;
    case SlotKey::Name:
        return Name;
    case SlotKey::KP:
        return KP;
    case SlotKey::GewVKP:
        return GewVKP;
    case SlotKey::UKP:
        return UKP;
    case SlotKey::Num:
        return Num;
    case SlotKey::Spec:
        return Spec;
    }
    Q_UNREACHABLE();
    return Spec;
}

const QString& SlotSettings::operator[](SlotKey key) const
{
    // Reuses the mutable switch, so the key-to-field mapping lives in one place; the result goes
    // back out as const.
    return const_cast<SlotSettings&>(*this)[key];
}

QString defaultPath()
{
    return QDir::current().absoluteFilePath(kFileName);
}

SlotSettings readSlot(const IniFile& ini, int n)
{
    Q_ASSERT(n >= 1 && n <= kSlotCount);
    SlotSettings slot;
    const QString section = slotSection(n);
    for (const SlotKey key : kSlotKeys)
        slot[key] = ini.read(section, slotKeyName(key, n), unsetMarker(key));
    return slot;
}

GeneralSettings readGeneral(const IniFile& ini)
{
    // defaults is a default-constructed GeneralSettings, so a missing File or Notify reads as
    // empty and the other four read as "0".
    const GeneralSettings defaults;
    GeneralSettings general;
    const auto read = [&](QLatin1String key, const QString& def) {
        return ini.read(kGeneralSection, key, def);
    };
    general.Such = read(kSuch, defaults.Such);
    general.PosStart = read(kPosStart, defaults.PosStart);
    general.PosLength = read(kPosLength, defaults.PosLength);
    general.File = read(kFile, defaults.File);
    general.Store = read(kStore, defaults.Store);
    general.Notify = read(kNotify, defaults.Notify);
    return general;
}

bool notificationsOn(const GeneralSettings& general)
{
    // A missing Notify reads as empty, which differs from "0", so notifications stay on; trimmed()
    // also makes "0" with surrounding whitespace count as off.
    return general.Notify.trimmed() != kUnsetNumber;
}

Change slotChange(int n, SlotKey key, const QString& value)
{
    Q_ASSERT(n >= 1 && n <= kSlotCount);
    return {slotSection(n), slotKeyName(key, n), value};
}

Change generalChange(QLatin1String key, const QString& value)
{
    return {kGeneralSection, key, value};
}

void appendSlot(std::vector<Change>& changes, int n, const SlotSettings& slot)
{
    for (const SlotKey key : kSlotKeys)
        changes.push_back(slotChange(n, key, slot[key]));
}

SlotSettings withShownMarkers(SlotSettings slot)
{
    for (const SlotKey key : kSlotKeys) {
        if (key != SlotKey::Url && slot[key].isEmpty())
            slot[key] = unsetMarker(key);
    }
    return slot;
}

WriteResult write(const QString& path, const std::vector<Change>& changes)
{
    // The file is loaded again here, so keys not named in changes keep whatever the file holds at
    // this moment.
    IniFile ini(path);
    for (const Change& c : changes) {
        // The first refused change ends the loop before save(), so nothing of the list reaches the
        // file.
        if (!ini.write(c.section, c.key, c.value))
            return {ini.errorString()};
    }
    if (!ini.save())
        return {ini.errorString()};
    return {};
}

} // namespace config
