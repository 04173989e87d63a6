#pragma once
// The program's windows on a real SQLite value database in a temporary program and working
// folder, with a fixed clock, scripted dialogs and companions that answer through check.ini as
// the real ones do. Helpers open the history window the user's way: a row click and F5.

#include "exchange/companions.h"
#include "qstring_printer.h"
#include "recording_notifier.h"
#include "recording_process_starter.h"
#include "recording_tone.h"
#include "scripted_dialogs.h"
#include "store/database.h"
#include "test_database.h"
#include "test_window_set.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

// The prediction and week/month companions: each call notes the request it finds in check.ini
// and answers Result1 or Result2 when an answer is set. They run on the caller's worker thread.
class HistoryCompanions final : public store::Companions {
public:
    struct Request {
        QString name1, mon1, jah1, trb1, store1;
    };
    void CallShowApp(const QString& name) override;
    void CallShowApp1(const QString&) override {}
    void CallShowApp3(const QString& name) override;

    std::optional<QString> result1; // Result1 written by the prediction
    std::optional<QString> result2; // Result2 written by the week/month view
    int callMs = 0;                 // how long each call takes
    std::vector<Request> predictions;
    std::vector<Request> weekMonth;
    std::vector<QString> names; // the argument of every call

private:
    Request request() const;
};

// The program's connections to the test database; onOpen runs before each connection is made.
class ObservedConnections final : public store::ConnectionFactory {
public:
    explicit ObservedConnections(const QString& dsnPath) : inner_(dsnPath) {}
    std::unique_ptr<store::Connection> open() override
    {
        if (onOpen)
            onOpen();
        return inner_.open();
    }
    std::function<void()> onOpen;

private:
    store::DsnConnectionFactory inner_;
};

class HistoryWindowFixture : public ::testing::Test, protected WindowTestSet {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the windows with config.ini's three stocks and shows the main window.
    TForm1& start();
    // Clicks row `row` of the main window and presses F5.
    void openHistory(int row);
    // n readings of a stock dated today (02.12.2026), NV = first, first + 1, ... from the oldest.
    void insertToday(const QString& name, int n, double first = 100);
    // Selects RG2's item and clicks Check.
    void check(int rangeIndex);
    void clickButton(QPushButton* button);
    bool checkIniExists() const;
    // The lines of check.ini without the section line, as key=value.
    QStringList checkIniKeys() const;
    // (x, y) of a series' points.
    static std::vector<std::pair<double, double>> points(const QCPGraph* series);

    template <typename T> T* control(const QString& name) const
    {
        T* found = form2->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    QTemporaryDir dir;
    TestDatabase database;
    ObservedConnections connections{database.dsnPath()};
    // The database the windows reach; a test may point it elsewhere before start().
    store::ConnectionFactory* factory = &connections;
    FixedClock clock{QDateTime(QDate(2026, 12, 2), QTime(10, 0))};
    ScriptedDialogs dialogs;
    RecordingTone tone;
    RecordingNotifier notifier;
    RecordingProcessStarter starter;
    HistoryCompanions companions;
};
