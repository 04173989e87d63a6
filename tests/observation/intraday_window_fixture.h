#pragma once
// The main window with its secondary windows on a real SQLite value database in a temporary
// folder (program and working folder), a fixed clock (09.03.2026 10:00:00), a statement log and
// a test prediction companion that answers through check.ini.

#include "exchange/companions.h"
#include "recording_notifier.h"
#include "recording_process_starter.h"
#include "recording_tone.h"
#include "scripted_dialogs.h"
#include "store/database.h"
#include "test_database.h"
#include "test_window_set.h"

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// The program's connections to the test database, with every statement noted.
class LoggingDatabase final : public store::ConnectionFactory {
public:
    explicit LoggingDatabase(const QString& dsnPath) : inner_(dsnPath) {}
    std::unique_ptr<store::Connection> open() override;
    QStringList statements;

private:
    store::DsnConnectionFactory inner_;
};

// The prediction companion as the pre-check sees it: it notes the request found in check.ini
// and answers Result1 for the stocks it knows. The collector runs onCollect.
class TestCompanions final : public store::Companions {
public:
    struct Request {
        QString name; // the argument
        QString name1, mon1, jah1, trb1, store1;
    };
    void CallShowApp(const QString& name) override;
    void CallShowApp1(const QString&) override
    {
        if (onCollect)
            onCollect();
    }
    void CallShowApp3(const QString&) override {}

    std::map<QString, QString> answers; // Name1 -> Result1
    std::vector<Request> requests;
    std::function<void()> onCollect;
};

// form1 to form8 are the windows of the WindowTestSet.
class IntradayWindowFixture : public ::testing::Test, protected WindowTestSet {
protected:
    void SetUp() override;
    void TearDown() override;

    void writeConfig(const QByteArray& text);
    TForm1& start();
    // Sets a slot's readings of today (Recorded = ReadCount = their number) and its LastPositive.
    void setDay(int slot, const std::vector<double>& readings, double lastPositive);
    void click(int row);
    void press(int key);
    QString cell(int row, int column) const;
    // Points of a series as (x, y).
    std::vector<std::pair<double, double>> points(QCPGraph* series) const;
    bool checkIniExists() const;

    QTemporaryDir dir;
    TestDatabase database;
    LoggingDatabase connections{database.dsnPath()};
    FixedClock clock{QDateTime(QDate(2026, 3, 9), QTime(10, 0))};
    ScriptedDialogs dialogs;
    RecordingTone tone;
    RecordingNotifier notifier;
    RecordingProcessStarter starter;
    TestCompanions companions;
};
