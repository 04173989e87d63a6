// The companion wrappers with stand-in libraries in a temporary program folder; the start-up
// check that loads each library, the F8 hint and start; the exchange file.
#include "common/paths.h"
#include "desktop/qprocess_starter.h"
#include "exchange/companion_files.h"
#include "exchange/exchange_file.h"
#include "exchange/library_companions.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using store::Companion;

namespace {

class StoreCompanions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QTemporaryDir can fail to create its folder; every later path depends on it.
        ASSERT_TRUE(program.isValid());
        paths::setProgramFolder(program.path());
        markFile = QDir(work.path()).filePath(QStringLiteral("calls.txt"));
        qputenv("STORE_TEST_MARK", markFile.toLocal8Bit());
        // The current folder is process-wide, so it is saved here and restored in TearDown for
        // later tests.
        previousWorkingFolder = QDir::currentPath();
        QDir::setCurrent(work.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(previousWorkingFolder);
        paths::setProgramFolder(QString());
        qunsetenv("STORE_TEST_MARK");
    }

    // Puts a stand-in library into the program folder under the companion's file name.
    void install(Companion c, const char* standIn)
    {
        const QString target = QDir(program.path()).filePath(store::companionFileName(c));
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(target);
        ASSERT_TRUE(QFile::copy(QString::fromUtf8(standIn), target));
    }

    QString calls() const
    {
        QFile f(markFile);
        // The mark file only appears once an entry point has run, so "no call" reads as an empty
        // string.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // The library is no longer mapped into the process after the call.
    bool mapped(Companion c) const
    {
        // On Linux, /proc/self/maps lists the path of every mapped file. If the file cannot be
        // opened, this reports "not mapped", which is why the checks are limited to Linux.
        QFile maps(QStringLiteral("/proc/self/maps"));
        if (!maps.open(QIODevice::ReadOnly))
            return false;
        return maps.readAll().contains(QDir(program.path()).filePath(store::companionFileName(c)).toUtf8());
    }

    // program and work are removed again when the fixture is destroyed.
    QTemporaryDir program;
    QTemporaryDir work;
    QString markFile;
    QString previousWorkingFolder;
};

} // namespace

TEST_F(StoreCompanions, EachWrapperCallsItsEntryPointAndUnloads)
{
    // All three libraries export every entry point, so the order of names in calls() shows which
    // entry point each wrapper resolves.
    install(Companion::Kestrel, STANDIN_ENTRIES);
    install(Companion::Bramble, STANDIN_ENTRIES);
    install(Companion::Tundra, STANDIN_ENTRIES);
    store::LibraryCompanions companions;
    companions.CallShowApp(QStringLiteral("BASF"));
    companions.CallShowApp1(QStringLiteral("BASF"));
    companions.CallShowApp3(QStringLiteral("BASF"));
    EXPECT_EQ(calls(), QStringLiteral("ShowApp\nShowApp1\nShowApp3\n"));
#ifdef Q_OS_LINUX
    // Each wrapper unloads its library once the call has returned.
    EXPECT_FALSE(mapped(Companion::Kestrel));
    EXPECT_FALSE(mapped(Companion::Bramble));
    EXPECT_FALSE(mapped(Companion::Tundra));
#endif
}

TEST_F(StoreCompanions, MissingLibrarySkipsTheCall)
{
    store::LibraryCompanions companions;
    // Nothing is installed, so each call finds no file and returns without throwing.
    EXPECT_NO_THROW(companions.CallShowApp(QString()));
    EXPECT_NO_THROW(companions.CallShowApp1(QString()));
    EXPECT_NO_THROW(companions.CallShowApp3(QString()));
    // A file that is no library cannot be loaded: skipped as well.
    QFile junk(QDir(program.path()).filePath(store::companionFileName(Companion::Bramble)));
    // A file of text under Bramble's library name cannot be loaded, so the call is skipped as
    // well.
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("no library");
    junk.close();
    EXPECT_NO_THROW(companions.CallShowApp1(QString()));
    // No entry point ran in any of these cases.
    EXPECT_EQ(calls(), QString());
}

// The collector raises an error when its library has no entry point or the call throws;
// the other two only log.
TEST_F(StoreCompanions, CollectorFailuresRaiseTheOthersAreIgnored)
{
    for (const char* standIn : {STANDIN_NO_ENTRY, STANDIN_THROWS}) {
        install(Companion::Kestrel, standIn);
        install(Companion::Bramble, standIn);
        install(Companion::Tundra, standIn);
        store::LibraryCompanions companions;
        EXPECT_NO_THROW(companions.CallShowApp(QString())) << standIn;
        EXPECT_THROW(companions.CallShowApp1(QString()), store::CompanionError) << standIn;
        EXPECT_NO_THROW(companions.CallShowApp3(QString())) << standIn;
#ifdef Q_OS_LINUX
        // Bramble is unloaded even when its call threw.
        EXPECT_FALSE(mapped(Companion::Bramble)) << standIn;
#endif
    }
    EXPECT_EQ(calls(), QString());
}

// The start-up check loads each library and resolves its own entry point; every library that
// fails is named in the one message with its entry point and the reason, the others are not.
TEST_F(StoreCompanions, StartUpCheckNamesEachUnusableLibraryWithItsEntryPoint)
{
    const char* const junk = "junk";   // a text file under the library's name
    const char* const empty = "empty"; // a file of no bytes
    struct Case {
        const char* what;
        const char* kestrel; // stand-in under each name; nullptr: no file
        const char* bramble;
        const char* tundra;
        // The expected lines are matched as prefixes. Cases whose load fails end in "(" because
        // the loader's reason follows and is not compared.
        std::vector<const char*> problems; // the lines expected, each "file (entry point X): reason"
    };
    const Case cases[] = {
        {"all usable", STANDIN_ENTRIES, STANDIN_ENTRIES, STANDIN_ENTRIES, {}},
        {"each library with only its own entry point", STANDIN_KESTREL, STANDIN_ENTRIES, STANDIN_ENTRIES, {}},
        {"none there",
         nullptr,
         nullptr,
         nullptr,
         {"libkestrel.so (entry point ShowApp): the file is missing.",
          "libbramble.so (entry point ShowApp1): the file is missing.",
          "libtundra.so (entry point ShowApp3): the file is missing."}},
        {"tundra without any entry point",
         STANDIN_ENTRIES,
         STANDIN_ENTRIES,
         STANDIN_NO_ENTRY,
         {"libtundra.so (entry point ShowApp3): the library has no entry point ShowApp3."}},
        {"another library's entry point is not enough",
         STANDIN_KESTREL,
         STANDIN_KESTREL,
         STANDIN_KESTREL,
         {"libbramble.so (entry point ShowApp1): the library has no entry point ShowApp1.",
          "libtundra.so (entry point ShowApp3): the library has no entry point ShowApp3."}},
        {"files that are no library",
         empty,
         junk,
         STANDIN_ENTRIES,
         {"libkestrel.so (entry point ShowApp): the file cannot be loaded (",
          "libbramble.so (entry point ShowApp1): the file cannot be loaded ("}},
    };
    // Each case starts from an empty program folder at the same path, so files from the previous
    // case cannot leak in.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(program.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(program.path()));
        const std::pair<Companion, const char*> installs[] = {
            {Companion::Kestrel, c.kestrel}, {Companion::Bramble, c.bramble}, {Companion::Tundra, c.tundra}};
        for (const auto& [companion, standIn] : installs) {
            // Comparing pointers is enough: junk and empty are the only pointers with these
            // addresses.
            if (standIn == junk || standIn == empty) {
                QFile file(store::companionPath(companion));
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(standIn == junk ? "no library" : "");
            } else if (standIn) {
                install(companion, standIn);
            }
        }

        // An empty message means every library loaded and had its own entry point.
        const QString message = store::companionStartupProblem();
        if (c.problems.empty()) {
            EXPECT_EQ(message, QString());
        } else {
            EXPECT_TRUE(message.startsWith(QStringLiteral("The program cannot start")));
            EXPECT_TRUE(message.contains(QDir::toNativeSeparators(program.path()))) << message.toStdString();
            // The first two lines of the message are skipped; one problem line per unusable
            // library follows, in Kestrel, Bramble, Tundra order.
            const QStringList lines = message.split(QLatin1Char('\n')).mid(2);
            // Equal counts also prove that usable libraries are not named.
            ASSERT_EQ(lines.size(), qsizetype(c.problems.size())) << message.toStdString();
            for (size_t i = 0; i < c.problems.size(); ++i)
                EXPECT_TRUE(lines[qsizetype(i)].startsWith(QString::fromUtf8(c.problems[i])))
                    << lines[qsizetype(i)].toStdString();
        }
#ifdef Q_OS_LINUX
        // The check leaves no library loaded.
        for (const Companion companion : {Companion::Kestrel, Companion::Bramble, Companion::Tundra})
            EXPECT_FALSE(mapped(companion)) << store::companionFileName(companion).toStdString();
#endif
    }
    // The check only resolves entry points; it never calls one.
    EXPECT_EQ(calls(), QString()); // no entry point was called
}

TEST_F(StoreCompanions, LanternHintNeedsBothFilesInTheWorkingFolder)
{
    struct Case {
        bool lantern;
        bool pebble;
        bool hint;
    };
    // Of the four combinations, only the one with both files present gives the hint.
    for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                         Case{true, true, true}}) {
        QTemporaryDir folder;
        if (c.lantern)
            QFile(QDir(folder.path()).filePath(QStringLiteral("lantern"))).open(QIODevice::WriteOnly);
        if (c.pebble)
            QFile(QDir(folder.path()).filePath(QStringLiteral("libpebble.so"))).open(QIODevice::WriteOnly);
        EXPECT_EQ(store::lanternHintAvailable(folder.path()), c.hint) << c.lantern << c.pebble;
    }
    // The default looks into the working folder, not the program folder.
    QFile(QDir(program.path()).filePath(QStringLiteral("lantern"))).open(QIODevice::WriteOnly);
    QFile(QDir(program.path()).filePath(QStringLiteral("libpebble.so"))).open(QIODevice::WriteOnly);
    // Both files are in the program folder only, which the default does not consult.
    EXPECT_FALSE(store::lanternHintAvailable());
    QFile(QDir(work.path()).filePath(QStringLiteral("lantern"))).open(QIODevice::WriteOnly);
    QFile(QDir(work.path()).filePath(QStringLiteral("libpebble.so"))).open(QIODevice::WriteOnly);
    EXPECT_TRUE(store::lanternHintAvailable());
}

namespace {
// Remembers the last program and arguments it was asked to start and returns answer.
class RecordingStarter final : public ProcessStarter {
public:
    bool startDetached(const QString& p, const QStringList& a) override
    {
        program = p;
        arguments = a;
        return answer;
    }
    bool openDocument(const QString&) override { return false; }
    QString program;
    // Preset to a non-empty list, so an empty list afterwards proves startLantern passed no
    // arguments.
    QStringList arguments{QStringLiteral("unset")};
    bool answer = true;
};
} // namespace

TEST_F(StoreCompanions, LanternStartsFromTheWorkingFolderWithoutArguments)
{
    RecordingStarter starter;
    // startLantern returns whatever the starter reports, as the false answer below shows.
    EXPECT_TRUE(store::startLantern(starter));
    EXPECT_EQ(starter.program, QDir(work.path()).absoluteFilePath(QStringLiteral("lantern")));
    EXPECT_TRUE(starter.arguments.isEmpty());
    starter.answer = false;
    EXPECT_FALSE(store::startLantern(starter));
    // The real starter reports a program that is not there.
    store::QProcessStarter real;
    // No lantern file exists in the working folder, so starting it fails.
    EXPECT_FALSE(real.startDetached(QDir(work.path()).absoluteFilePath(QStringLiteral("lantern"))));
}

TEST_F(StoreCompanions, ExchangeFileInTheProgramFolderDeletedByBareName)
{
    // The keys are written to check.ini in the program folder, not in the working folder.
    ASSERT_TRUE(store::exchange::writeKeys({{QStringLiteral("Name1"), QStringLiteral("Pete's")},
                                            {QStringLiteral("Mon1"), QStringLiteral("3")},
                                            {QStringLiteral("Jah1"), QStringLiteral("2026")},
                                            {QStringLiteral("TRB1"), QStringLiteral("600")}}));
    ASSERT_TRUE(store::exchange::writeKey(QStringLiteral("Result1"), QStringLiteral("101,25")));
    EXPECT_EQ(store::exchange::path(), QDir(program.path()).filePath(QStringLiteral("check.ini")));
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("Name1"), QStringLiteral("0")),
              QStringLiteral("Pete's"));
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("Result1"), QStringLiteral("0")),
              QStringLiteral("101,25"));
    // A key that was never written returns the given default.
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("Result2"), QStringLiteral("0")), QStringLiteral("0"));
    QFile f(store::exchange::path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file opens with the [Name] section.
    EXPECT_TRUE(f.readAll().startsWith("[Name]"));
    f.close();

    // The bare name is the working folder's file; the program folder's stays.
    QFile(QDir(work.path()).filePath(QStringLiteral("check.ini"))).open(QIODevice::WriteOnly);
    // The bare name resolves against the working folder, so only that folder's copy is removed.
    store::exchange::deleteFile();
    EXPECT_FALSE(QFile::exists(QDir(work.path()).filePath(QStringLiteral("check.ini"))));
    EXPECT_TRUE(QFile::exists(store::exchange::path()));
    // Deleting a file that does not exist reports no failure.
    store::exchange::deleteFile(); // nothing there: no failure

    // With the working folder being the program folder, as the program expects.
    QDir::setCurrent(program.path());
    // With the current folder set to the program folder, the bare name now hits the program
    // folder's check.ini.
    store::exchange::deleteFile();
    EXPECT_FALSE(QFile::exists(store::exchange::path()));
    // Once the file is gone, reads fall back to the default.
    EXPECT_EQ(store::exchange::readKey(QStringLiteral("Result1"), QStringLiteral("0")), QStringLiteral("0"));
}
