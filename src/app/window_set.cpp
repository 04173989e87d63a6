#include "app/window_set.h"

#include "admin/administration_window.h"
#include "admin/average_price_window.h"
#include "common/logging.h"
#include "history/history_window.h"
#include "history/nvavg_window.h"
#include "history/specific_values_window.h"
#include "lists/thousand_values_window.h"
#include "lists/values_with_hits_window.h"
#include "observation/observation_window.h"

#include <QLineEdit>

WindowSet::WindowSet(const Services& services) : services(services), context_{services, data, *this} {}

WindowSet::~WindowSet()
{
    reset();
}

TForm1& WindowSet::create()
{
    reset();
    form1 = std::make_unique<TForm1>(context_);
    form2 = std::make_unique<TForm2>(context_);
    form3 = std::make_unique<TForm3>(context_);
    form4 = std::make_unique<TForm4>(context_);
    form5 = std::make_unique<TForm5>(context_);
    form6 = std::make_unique<TForm6>(context_);
    form7 = std::make_unique<TForm7>(context_);
    form8 = std::make_unique<TForm8>(context_);
    return *form1;
}

void WindowSet::reset()
{
    // A window shown inside TForm1 is its child: each goes before TForm1 deletes it.
    form8.reset();
    form7.reset();
    form6.reset();
    form5.reset();
    form4.reset();
    form3.reset();
    form2.reset();
    form1.reset();
}

SecondaryWindow* WindowSet::window(WindowId id) const
{
    switch (id) {
    case WindowId::History:
        return form2.get();
    case WindowId::Hits:
        return form3.get();
    case WindowId::Administration:
        return form4.get();
    case WindowId::AveragePrice:
        return form5.get();
    case WindowId::NvAvg:
        return form6.get();
    case WindowId::SpecificValues:
        return form7.get();
    case WindowId::ThousandValues:
        return form8.get();
    }
    return nullptr;
}

void WindowSet::showWindow(WindowId id)
{
    SecondaryWindow* shown = window(id);
    if (!shown) {
        qCWarning(lcApp) << "open: window" << static_cast<int>(id) << "does not exist";
        return;
    }
    // The NV/AVG and specific-values windows are windows of their own; the others keep the
    // parent they have (inside the main window once it has shown them).
    if (id == WindowId::NvAvg || id == WindowId::SpecificValues) {
        shown->showOwn();
        return;
    }
    shown->showInPlace();
}

void WindowSet::setStockName(WindowId id, const QString& name)
{
    if (id == WindowId::History && form2)
        form2->StockName = name;
    else if (id == WindowId::ThousandValues && form8) {
        // A shown window lists its stock until it is shown anew: for another stock it is closed,
        // so that the showing that follows lists that one.
        if (form8->isVisible() && form8->StockName != name)
            form8->closeWindow();
        form8->StockName = name;
    }
}

void WindowSet::setOwnAvgPrice(double price)
{
    if (form2)
        form2->OwnAvgPrice = price;
}

bool WindowSet::historyShown() const
{
    return form2 && form2->IsShown;
}

void WindowSet::setHistoryShown(bool shown)
{
    if (form2)
        form2->IsShown = shown;
}

void WindowSet::fillAdministration(const AdministrationFields& fields)
{
    if (form4)
        form4->fillFields(fields);
}

void WindowSet::prepareAveragePrice(const AveragePriceRequest& request)
{
    if (!form5)
        return;
    form5->Slot = request.slot;
    form5->StockName = request.stockName;
    form5->AvgPriceText = request.avgPriceText;
    form5->NumText = request.numText;
}

bool WindowSet::averagePriceStored() const
{
    return form5 && form5->Stored;
}
