#pragma once
// The main window with all its secondary windows in a temporary program and working folder,
// with a fixed clock (09.03.2026 10:00), scripted dialogs, a recording tone and process starter,
// no database and fake companions.

#include "fake_companions.h"
#include "missing_database.h"
#include "recording_notifier.h"
#include "recording_process_starter.h"
#include "recording_tone.h"
#include "scripted_dialogs.h"
#include "test_window_set.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

// form1 to form8 are the windows of the WindowTestSet.
class ObservationFixture : public ::testing::Test, protected WindowTestSet {
protected:
    void SetUp() override;
    void TearDown() override;

    // config.ini in the working folder.
    void writeConfig(const QByteArray& text);
    void writeFile(const QString& name, const QByteArray& text = QByteArray("x"));
    bool fileExists(const QString& name) const;
    void setTime(int hour, int minute);

    // Creates TForm1 to TForm8 in order and shows TForm1, which runs its start-up.
    TForm1& start();

    // Runs the event loop as main() does; true when the program ended by itself
    // (rather than by the guard that keeps a broken test from hanging).
    bool programEnds();

    QLineEdit* edit(const QString& name) const;
    QLabel* label(const QString& name) const;
    void click(const QString& editName);
    void press(int key, QWidget* receiver = nullptr);

    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2026, 3, 9), QTime(10, 0))};
    ScriptedDialogs dialogs;
    RecordingTone tone;
    RecordingNotifier notifier;
    RecordingProcessStarter starter;
    MissingDatabase database;
    // The database the windows reach; no database unless a test points it elsewhere before start().
    store::ConnectionFactory* connections = &database;
    FakeCompanions companions;

private:
    bool programEnded_ = false;
};

// A config.ini with slots 1..3 in use.
extern const QByteArray kThreeStocks;
