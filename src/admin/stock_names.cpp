/*
 * Builds the fixed name list once, on the first call, and hands every caller a reference to that
 * same static list. The function-local static is initialised once even under concurrent first
 * calls. The lambda converts each literal in table order, which is the order the combo box shows.
 */
#include "admin/stock_names.h"

namespace admin {

const QStringList& fixedStockNames()
{
    static const QStringList names = [] {
        // UTF-8 source text.
        const char* const list[] = {
            "Adidas",
            "Airbus",
            "Allianz",
            "BASF",
            "Bayer",
            "Beiersdorf",
            "Biontech",
            "BMW",
            "Brenntag",
            "Continental",
            "Covestro",
            "Daimler",
            "Drägerwerk",
            "DWS",
            "Delivery Hero",
            "Deutsche Bank",
            "Deutsche Börse",
            "Deutsche Post",
            "Deutsche Telekom",
            "EON",
            "Fresenius",
            "Fresenius Medical Care",
            "HeidelbergCement",
            "HelloFresh",
            "Henkel",
            "Infineon",
            "Linde",
            "Merck",
            "Moderna",
            "MTU",
            "Münchener Rück",
            "NEL ASA",
            "Porsche",
            "PUMA",
            "Qiagen",
            "RWE",
            "SAP",
            "Sartorius",
            "Siemens",
            "SiemensEnergy",
            "SiemensHealthineers",
            "Symrise",
            "TUI",
            "Volkswagen",
            "Vonovia",
            "Zalando",
        };
        QStringList result;
        for (const char* name : list)
            result << QString::fromUtf8(name);
        return result;
    }();
    return names;
}

} // namespace admin
