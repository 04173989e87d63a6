#pragma once
// How one window opens another without linking the other window's library: the window set
// implements it for the whole program; tests record the requests. The main window also hands
// over, through it, what the next showing of a window works on.

#include <QString>

#include <array>

class SecondaryWindow;

enum class WindowId {
    History = 2,        // TForm2
    Hits = 3,           // TForm3
    Administration = 4, // TForm4
    AveragePrice = 5,   // TForm5
    NvAvg = 6,          // TForm6
    SpecificValues = 7, // TForm7
    ThousandValues = 8, // TForm8
};

// The texts of one slot as the administration window shows them.
struct AdministrationSlot {
    QString name;        // Edit
    QString url;         // Edit1L
    QString priceToBuy;  // EditP2B
    QString priceToSell; // EditP2S
    QString ownPrice;    // EditOVP
    QString ownNumber;   // EditOSNUM
    QString special;     // EditSPEC
};

// Everything the administration window shows: slots 1..10 (element 0 unused) and the search.
struct AdministrationFields {
    std::array<AdministrationSlot, 11> slots{};
    QString such;
    QString posStart;
    QString posLength;
};

// What the average-price calculator works on: one slot and the texts the main window shows.
struct AveragePriceRequest {
    int slot = 0;
    QString stockName;
    QString avgPriceText;
    QString numText;
};

class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    // Shows the window without a modal loop and without giving it a new parent: a window that
    // stands inside the main window stays there, a window of its own opens as one. The data the
    // window needs is written into it (or into the shared data) before this call.
    virtual void showWindow(WindowId id) = 0;
    // The window itself, for showing it inside another one and for closing it; null when the
    // window does not exist.
    virtual SecondaryWindow* window(WindowId id) const = 0;

    // The stock of the next showing of the history window or the 1000-values window.
    virtual void setStockName(WindowId id, const QString& name) = 0;
    // The own average price of the selected stock, for the history window.
    virtual void setOwnAvgPrice(double price) = 0;
    // Whether the history window counts itself as shown, and its reset at the main window's start.
    virtual bool historyShown() const = 0;
    virtual void setHistoryShown(bool shown) = 0;
    // Writes the fields into the administration window's controls.
    virtual void fillAdministration(const AdministrationFields& fields) = 0;
    // Hands the slot and its texts to the calculator before it is shown.
    virtual void prepareAveragePrice(const AveragePriceRequest& request) = 0;
    // Whether the calculator stored an update since it was last shown.
    virtual bool averagePriceStored() const = 0;
};
