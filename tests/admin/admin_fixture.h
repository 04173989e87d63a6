#pragma once
// The administration window and the calculator as the user reaches them: the program's windows
// on a config.ini of the test, opened with F1 and F10 in the main window.

#include "observation_fixture.h"
#include "qstring_printer.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QStringList>

class AdminFixture : public ObservationFixture {
protected:
    QByteArray configBytes() const;
    // The value of section/key in config.ini as the program reads it; "<missing>" when absent.
    QString configValue(const QString& section, const QString& key) const;

    // Makes the main window the active window.
    void activate();
    // F1 in the main window.
    TForm4& openAdministration();
    // A click on row n of the main window, then F10.
    TForm5& openCalculator(int row);

    // The names of the enabled buttons among the seven of TForm4, sorted.
    QStringList enabledAdministrationButtons() const;
};

// Replaces the text of an edit as the user does: select all, then type (or delete).
void type(QLineEdit* edit, const QString& text);
void leftClick(QWidget* widget);

// Ten slots whose every value differs from the others: a field copied into the wrong place shows.
// Section "0" holds Such, PosStart, PosLength and, unless store is empty, Store. Every key is
// present, so a store of unchanged fields leaves the file as it was. Lines end in eol.
QByteArray tenStocksConfig(const QByteArray& store = "3", const QByteArray& eol = "\n");
