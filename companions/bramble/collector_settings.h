#pragma once
// What the collector reads from config.ini: the cut-out keys of section "0" and the slots
// whose page address is set.
#include <QString>
#include <vector>

class IniFile;

namespace bramble {

struct StockPage {
    int slot = 0;   // 1..10
    QString url;    // as written; may be empty (then the page fails as "no page address")
    QString name;   // Name1 of the rows
    QString kp;     // -> OAP
    QString gewVkp; // -> P2S
    QString ukp;    // -> P2B
    QString num;    // -> OSNUM
};

struct CollectorSettings {
    QString such;
    int posStart = 0;
    int posLength = 0;
    std::vector<StockPage> stocks; // slot order
    QString error;                 // set when section "0" cannot be used; then stocks is empty
};

// The cut-out keys alone, as texts of section "0" or of the administration window's fields:
// Such must not be empty, PosStart a whole number from 0, PosLength one from 1 (both at most
// 1,000,000). error says what is wrong ("PosStart or PosLength is no usable number"); stocks stays empty.
CollectorSettings cutOutSettings(const QString& such, const QString& posStart, const QString& posLength);

// Read through config::readGeneral and config::readSlot. Slots 1..10 whose Url (key "Url"n of
// section "n") is not "./.". A slot with an address but without a name ("./." or empty) is left
// out and logged: its rows could never be found. Missing or empty number keys give "0", as the
// main window shows them.
CollectorSettings readCollectorSettings(const IniFile& ini);

} // namespace bramble
