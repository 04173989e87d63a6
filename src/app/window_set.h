#pragma once
// The program's eight windows, created once each in the order TForm1 to TForm8, with the value
// arrays they share. The set opens one window for another (WindowOpener). main() and the window
// tests make the windows through it.

#include "common/ui/window_context.h"

#include <memory>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class SecondaryWindow;

class WindowSet final : public WindowOpener {
public:
    explicit WindowSet(const Services& services);
    ~WindowSet() override;
    WindowSet(const WindowSet&) = delete;
    WindowSet& operator=(const WindowSet&) = delete;

    // Creates TForm1 to TForm8 in order (the windows of an earlier start go first) and hands the
    // secondaries to TForm1. Nothing is shown yet.
    TForm1& create();
    // Destroys the windows in reverse order: those shown inside TForm1 before TForm1.
    void reset();

    void showWindow(WindowId id) override;
    SecondaryWindow* window(WindowId id) const override;
    void setStockName(WindowId id, const QString& name) override;
    void setOwnAvgPrice(double price) override;
    bool historyShown() const override;
    void setHistoryShown(bool shown) override;
    void fillAdministration(const AdministrationFields& fields) override;
    void prepareAveragePrice(const AveragePriceRequest& request) override;
    bool averagePriceStored() const override;

    const Services& services;
    SharedWindowData data;

    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    std::unique_ptr<TForm4> form4;
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<TForm6> form6;
    std::unique_ptr<TForm7> form7;
    std::unique_ptr<TForm8> form8;

private:
    WindowContext context_;
};
