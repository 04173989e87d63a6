#pragma once
// How one window opens another without linking the other window's library: the window set
// implements it for the whole program; tests record the requests.

enum class WindowId {
    History = 2,        // TForm2
    Hits = 3,           // TForm3
    Administration = 4, // TForm4
    AveragePrice = 5,   // TForm5
    NvAvg = 6,          // TForm6
    SpecificValues = 7, // TForm7
    ThousandValues = 8, // TForm8
};

class WindowOpener {
public:
    virtual ~WindowOpener() = default;
    // Shows the window without a modal loop and without giving it a new parent: a window that
    // stands inside the main window stays there, a window of its own opens as one. The data the
    // window needs is written into it (or into the shared data) before this call.
    virtual void showWindow(WindowId id) = 0;
};
