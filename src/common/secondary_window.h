#pragma once
// Base of the secondary windows TForm2 to TForm8: a fixed-size dialog without border icons
// with its ButtonClose. Closing only hides the window; the window lives for the whole run.
// The main window shows it inside its own client area (showInside).

#include <QFrame>
#include <QPoint>
#include <QSize>

class QPushButton;

class SecondaryWindow : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SecondaryWindow)

public:
    // caption: the window's design caption; size: its client size; position: where it stands
    // inside the main window when the main window opens it.
    SecondaryWindow(const QString& objectName, const QString& caption, QSize size, QPoint position,
                    QWidget* parent = nullptr);
    ~SecondaryWindow() override;

    QPushButton* ButtonClose = nullptr;

    QPoint designedPosition() const { return position_; }

    // Makes host the parent, places the window at its designed position inside host and shows it
    // without a modal loop.
    void showInside(QWidget* host);

protected:
    // Run by ButtonClose (and by the main window's CloseWindowsAll through a click on it).
    virtual void ButtonCloseClick();

private:
    QPoint position_;
};
