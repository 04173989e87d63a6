#pragma once
// Base of the secondary windows TForm2 to TForm8: a dialog without border icons with its
// ButtonClose. Closing only hides the window; the window lives for the whole run.
//
// Controls are placed in client() at the coordinates of the design. Shown inside the main
// window (showInside), the window has no title bar of its own: a caption strip above the client
// area shows the caption. The caption is also the window's accessible name.
//
// Keyboard: a window that is shown takes the focus on its first field (or grid), with the tab
// order following its layout row by row; Escape closes it as its Close button does; closing it
// gives the focus back to the widget that held it when the window was shown. Tab stays inside
// the window; a grid passes Tab on instead of moving from cell to cell.

#include "common/ui/window_context.h"

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QSize>

class QLabel;
class QPushButton;

class SecondaryWindow : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SecondaryWindow)

public:
    enum class Frame { Fixed, Sizeable };

    // caption: the window's design caption; clientSize: its client size; position: where it
    // stands inside the main window when the main window opens it.
    SecondaryWindow(const WindowContext& context, const QString& objectName, const QString& caption,
                    QSize clientSize, QPoint position, Frame frame = Frame::Fixed);
    ~SecondaryWindow() override;

    QPushButton* ButtonClose = nullptr;

    // The area of the designed controls.
    QWidget* client() const { return client_; }
    QLabel* captionStrip() const { return captionStrip_; }
    QPoint designedPosition() const { return position_; }

    // Makes host the parent, places the window at its designed position inside host and shows it
    // without a modal loop.
    void showInside(QWidget* host);
    // Shows the window as a window of its own (no parent), without a modal loop.
    void showOwn();
    // Shows the window where it stands (inside the main window once shown there), on top.
    void showInPlace();
    // Closes the window as its Close button does, whatever the state of the button.
    void closeWindow() { ButtonCloseClick(); }

    // Run by ButtonClose, by Escape and by closeWindow(). The base hides the window and, when the
    // focus was inside it, gives the focus back to where it was when the window was shown.
    virtual void ButtonCloseClick();

    // What the user typed and has not stored yet; a reading cycle leaves such a window open.
    virtual bool holdsUnsavedInput() const { return false; }
    // True while a command of the window runs (a statement or a companion call); a reading cycle
    // waits for it and leaves the window open.
    virtual bool commandRunning() const { return runningCommands_ > 0; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Tab and Backtab go round this window's controls only, also when it is shown inside the
    // main window, whose hidden fields would otherwise take the focus.
    bool focusNextPrevChild(bool next) override;
    // The control that takes the focus when the window is shown; by default the first field or
    // grid in the tab order, else its first control.
    virtual QWidget* firstField() const;

    const Services& services() const { return context_.services; }
    SharedWindowData& data() const { return context_.data; }
    WindowOpener& opener() const { return context_.opener; }

    // Counts a command of the window as running for as long as it lives (commandRunning()).
    class CommandScope {
    public:
        explicit CommandScope(SecondaryWindow& window) : count_(window.runningCommands_) { ++count_; }
        ~CommandScope() { --count_; }
        CommandScope(const CommandScope&) = delete;
        CommandScope& operator=(const CommandScope&) = delete;

    private:
        int& count_;
    };

private:
    void updateCaption();
    void updateFrame();
    // Before showing: remembers the focus to give back. After: tab order and the first field.
    void rememberOpener();
    void takeFocus();

    WindowContext context_;
    QPoint position_;
    QSize clientSize_;
    Frame frame_;
    bool sized_ = false; // a sizeable window gets its designed size once, then the user's
    QLabel* captionStrip_ = nullptr;
    QWidget* client_ = nullptr;
    QPointer<QWidget> returnFocus_; // held the focus when the window was shown
    int runningCommands_ = 0;
};
