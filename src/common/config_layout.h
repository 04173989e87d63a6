#pragma once
// The layout of config.ini, in one place: the ten slot sections "1".."10" with their seven
// numbered keys, section "0" with the settings for all slots, the markers of what is not set,
// one reader and one writer. The main window, the collector, the administration window and the
// calculator all read and write the file through here.

#include <QLatin1String>
#include <QString>
#include <array>
#include <vector>

class IniFile;

namespace config {

inline constexpr QLatin1String kFileName{"config.ini"};

// Slots 1..10; slot n is section "n", and its keys end in n ("KP3" in section "3").
inline constexpr int kSlotCount = 10;

// What a slot key reads as when it is missing.
inline constexpr QLatin1String kUnsetName{"./."};   // a name or page address that is not set
inline constexpr QLatin1String kUnsetNumber{"0"};   // a number that is not set
inline constexpr QLatin1String kNoSpec{"no spec."}; // an empty special text

// Section "0" and its keys.
inline constexpr QLatin1String kGeneralSection{"0"};
inline constexpr QLatin1String kSuch{"Such"};           // text before the value in a stock's page
inline constexpr QLatin1String kPosStart{"PosStart"};   // start offset of the value text
inline constexpr QLatin1String kPosLength{"PosLength"}; // length of the value text
inline constexpr QLatin1String kFile{"File"};           // path of the observation file
inline constexpr QLatin1String kStore{"Store"};         // slot of the prediction's special check, 0 = none
inline constexpr QLatin1String kNotify{"Notify"};       // "0": no desktop notification of hits

// The seven keys of a slot section.
enum class SlotKey { Url, Name, KP, GewVKP, UKP, Num, Spec };
// The order in which a slot's keys are read and written.
inline constexpr std::array<SlotKey, 7> kSlotKeys{SlotKey::Url, SlotKey::Name, SlotKey::KP,  SlotKey::GewVKP,
                                                  SlotKey::UKP, SlotKey::Num,  SlotKey::Spec};

// "n", the section of slot n.
QString slotSection(int n);
// "Url", "Name", "KP", "GewVKP", "UKP", "Num", "Spec".
QLatin1String keyStem(SlotKey key);
// The key's name in section n: stem followed by n ("GewVKP10").
QString slotKeyName(SlotKey key, int n);
// What the key reads as when it is missing: "./." for Url and Name, "no spec." for Spec, "0" else.
QLatin1String unsetMarker(SlotKey key);

// A slot's settings: the texts exactly as the file holds them; numbers (decimal comma) are
// parsed where they are used.
struct SlotSettings {
    QString Url = kUnsetName;
    QString Name = kUnsetName;
    QString KP = kUnsetNumber;     // own average price
    QString GewVKP = kUnsetNumber; // price to sell, P2S
    QString UKP = kUnsetNumber;    // price to buy, P2B
    QString Num = kUnsetNumber;    // number of own shares
    QString Spec = kNoSpec;

    QString& operator[](SlotKey key);
    const QString& operator[](SlotKey key) const;
};

// Section "0" as read; a missing key gives the value here.
struct GeneralSettings {
    QString Such = kUnsetNumber;
    QString PosStart = kUnsetNumber;
    QString PosLength = kUnsetNumber;
    QString File;                 // empty: the program's own observation file stays
    QString Store = kUnsetNumber; // as written; the administration window parses it
    QString Notify;               // as written; empty when missing
};

// Whether hits are also sent as desktop notifications: on unless Notify is "0".
bool notificationsOn(const GeneralSettings& general);

// "config.ini" in the working folder, where every part of the program expects it.
QString defaultPath();

// Slot n (1..10) of a loaded file: a missing section or key gives the key's unset marker, a key
// present with an empty value gives the empty text; values come without the blanks around them.
SlotSettings readSlot(const IniFile& ini, int n);
// A slot as the windows show it: an empty Name, KP, GewVKP, UKP, Num or Spec shows its unset
// marker; the address, which the main window does not show, stays as it is.
SlotSettings withShownMarkers(SlotSettings slot);

// Section "0" of a loaded file.
GeneralSettings readGeneral(const IniFile& ini);

// One key to write.
struct Change {
    QString section;
    QString key;
    QString value;
};

// Key of slot n := value.
Change slotChange(int n, SlotKey key, const QString& value);
// Key of section "0" := value.
Change generalChange(QLatin1String key, const QString& value);
// The seven keys of slot n in the order of kSlotKeys, appended to changes.
void appendSlot(std::vector<Change>& changes, int n, const SlotSettings& slot);

struct WriteResult {
    QString error; // empty on success; otherwise why, for the log (the windows show their own message)
    bool ok() const { return error.isEmpty(); }
    explicit operator bool() const { return ok(); }
};

// Sets the given keys, in the given order, in the file at path (made when missing) and replaces
// the file in one step. Only the lines of those keys change (a new key is added after its section's
// keys, a new section at the end); every other byte stays, comments and line endings included. On
// failure (a folder that cannot be written, a full disk, a file that exists but cannot be read, a
// value with a line break) the file stays byte for byte as it was, and nothing of the changes is
// written. Values are written exactly as given.
[[nodiscard]] WriteResult write(const QString& path, const std::vector<Change>& changes);

} // namespace config
