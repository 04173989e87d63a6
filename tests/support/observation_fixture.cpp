/*
 * Sets up the window-test fixture. SetUp makes the temporary folder the program and working folder
 * and installs the fixed clock. start() builds the windows from the fixture's own fakes. TearDown
 * lets a pending program end run before undoing the folders. Helpers write files into the
 * temporary folder and look up children of form1 by object name.
 */
#include "observation_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>

const QByteArray kThreeStocks =
    "[0]\nSuch=Aktueller Kurs:\nPosStart=15\nPosLength=12\n"
    "[1]\nUrl1=file:///quotes/basf.html\nName1=BASF\nKP1=20\nGewVKP1=60\nUKP1=40\n"
    "Num1=50\nSpec1=chem\n"
    "[2]\nUrl2=file:///quotes/sap.html\nName2=SAP\nKP2=150,50\nGewVKP2=200\nUKP2=100\n"
    "Num2=10\nSpec2=soft\n"
    "[3]\nUrl3=file:///quotes/rwe.html\nName3=RWE\nKP3=12,50\nGewVKP3=40\nUKP3=30\n"
    "Num3=100\n";

void ObservationFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    enter(dir.path(), clock);
}

void ObservationFixture::TearDown()
{
    // A test that ended the program has its end pending; let it run out here.
    if (form1 && form1->TerminationRequested && !programEnded_)
        programEnds();
    leave();
}

void ObservationFixture::writeConfig(const QByteArray& text)
{
    writeFile(QStringLiteral("config.ini"), text);
}

void ObservationFixture::writeFile(const QString& name, const QByteArray& text)
{
    QFile file(dir.filePath(name));
    // An assertion here only returns from this helper, so the calling test goes on after a failed
    // open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

bool ObservationFixture::fileExists(const QString& name) const
{
    return QFile::exists(dir.filePath(name));
}

void ObservationFixture::setTime(int hour, int minute)
{
    // Only the time of day changes; the day stays the one the clock started with.
    clock.set(QDateTime(QDate(2026, 3, 9), QTime(hour, minute)));
}

TForm1& ObservationFixture::start()
{
    // The Services are built from the fixture's members, so a different factory in connections has
    // to be set before this call.
    return WindowTestSet::start({clock, dialogs, tone, starter, *connections, companions, notifier, 1});
}

bool ObservationFixture::programEnds()
{
    // The guard quits the event loop with code 1 after 20 s, so a program that never ends fails
    // the test instead of hanging it. programEnded_ keeps TearDown from running the loop a second
    // time.
    bool guardFired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&guardFired] {
        guardFired = true;
        QCoreApplication::exit(1);
    });
    guard.start(20000);
    QCoreApplication::exec();
    programEnded_ = true;
    return !guardFired;
}

QLineEdit* ObservationFixture::edit(const QString& name) const
{
    auto* found = form1->findChild<QLineEdit*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

QLabel* ObservationFixture::label(const QString& name) const
{
    auto* found = form1->findChild<QLabel*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

void ObservationFixture::click(const QString& editName)
{
    QTest::mouseClick(edit(editName), Qt::LeftButton);
}

void ObservationFixture::press(int key, QWidget* receiver)
{
    QTest::keyClick(receiver ? receiver : form1, Qt::Key(key));
}
