#pragma once
// The main window with its secondary windows on a real SQLite value database (empty at first),
// with the home folder in the test's folder, so that the hits file goes to <folder>/temp.

#include "observation_fixture.h"
#include "test_database.h"

#include <QTableView>

class ViewsFixture : public ObservationFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clicks row n of the main window and presses key, so that the key acts on that slot.
    void pressFor(int row, int key);
    // The texts of one column of a grid, from the first row to the last (every row fetched).
    static QStringList columnTexts(QTableView* grid, int column);
    QByteArray hitsFile() const;

    TestDatabase testDatabase;
    store::DsnConnectionFactory database{testDatabase.dsnPath()};

private:
    QByteArray previousHome_;
};

// Reads a secondary window's control by its name; fails the test when there is none.
template <typename Control> Control* control(QWidget* window, const char* name)
{
    auto* found = window->findChild<Control*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}
