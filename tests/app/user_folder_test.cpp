// Where a start keeps the user's files, and what the first start in a new folder makes.

#include "app/user_folder.h"
#include "common/config_layout.h"
#include "common/ini_file.h"
#include "exchange/companion_files.h"
#include "file_contents.h"
#include "qstring_printer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

// Writes text to file, creating any missing parent folders first. ASSERT_TRUE inside this void
// helper only returns from the helper, so a failed open leaves the file unwritten while the
// calling test goes on.
void touch(const QString& file, const QByteArray& text = "x")
{
    // Without the parent folder, opening a nested path such as build/bin/<companion file> for
    // writing would fail.
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

} // namespace

// The build folder holds the companion file next to the program. The installed program's bin
// folder holds none, and its companion lies in usr/lib/observe, which chooseFolders is given as
// bin + "/../lib/observe". The cases show that a build tree keeps its user files in the program
// folder unless --folder names another, and an installed program uses XDG_DATA_HOME/observe.
TEST(UserFolder, BuildTreeKeepsTheProgramFolderAnInstalledProgramTheXdgFolder)
{
    QTemporaryDir dir;
    const QString build = dir.filePath(u"build/bin"_s);
    const QString bin = dir.filePath(u"usr/bin"_s);
    const QString lib = dir.filePath(u"usr/lib/observe"_s);
    const QString bramble = store::companionFileName(store::Companion::Bramble);
    touch(build + u'/' + bramble);
    touch(lib + u'/' + bramble);
    QDir().mkpath(bin);
    // Pointing XDG_DATA_HOME into the temporary folder makes the installed case's expected user
    // folder, home/data/observe, known in advance. No ASSERT in the loop can return early, so the
    // unset at the end is always reached.
    qputenv("XDG_DATA_HOME", dir.filePath(u"home/data"_s).toUtf8());

    struct Case {
        const char* label;
        QString program;
        QString requested;
        QString user;
        QString companions;
        // Expected ownFolder: false only in the case where the build tree keeps its files in the
        // program folder itself.
        bool own;
    };
    const Case cases[] = {
        {"build tree", build, {}, build, build, false},
        {"build tree with --folder", build, dir.filePath(u"mine"_s), dir.filePath(u"mine"_s), build, true},
        {"installed", bin, {}, dir.filePath(u"home/data/observe"_s), lib, true},
        {"installed with --folder", bin, dir.filePath(u"mine"_s), dir.filePath(u"mine"_s), lib, true},
    };
    for (const Case& c : cases) {
        const app::Folders folders = app::chooseFolders(c.program, bin + u"/../lib/observe"_s, c.requested);
        EXPECT_EQ(folders.user, c.user) << c.label;
        // Compared as canonical paths because the installed case gets its companion folder as bin
        // + "/../lib/observe", which differs as text from lib but names the same folder.
        // canonicalPath needs both folders to exist, which the touch calls above ensure.
        EXPECT_EQ(QDir(folders.companions).canonicalPath(), QDir(c.companions).canonicalPath()) << c.label;
        EXPECT_EQ(folders.ownFolder, c.own) << c.label;
    }
    qunsetenv("XDG_DATA_HOME");
}

// An empty (even missing) folder gets the database, its DSN and a config.ini with ten unset
// slots and the default search settings; no stock is configured yet.
TEST(UserFolder, FirstStartMakesDatabaseDsnAndConfig)
{
    QTemporaryDir dir;
    // Neither a, b nor observe exists yet, so prepareUserFolder has to create the whole chain.
    const QString folder = dir.filePath(u"a/b/observe"_s);
    const app::FolderSetup setup = app::prepareUserFolder(folder);
    ASSERT_EQ(setup.error, QString());
    EXPECT_TRUE(setup.madeDatabase);
    EXPECT_TRUE(setup.madeConfig);
    EXPECT_TRUE(QFileInfo(folder + u"/histline.db"_s).isFile());
    EXPECT_EQ(fileContents(folder + u"/HistLine.dsn"_s), "[ODBC]\nDriver=SQLite3\nDatabase=histline.db\n");

    const IniFile ini(folder + u"/config.ini"_s);
    const config::GeneralSettings general = config::readGeneral(ini);
    EXPECT_EQ(general.Such, u"Aktueller Kurs:"_s);
    EXPECT_EQ(general.PosStart, u"15"_s);
    EXPECT_EQ(general.PosLength, u"12"_s);
    // Each of the kSlotCount sections must hold every key of kSlotKeys under its numbered name,
    // and read back as the unset markers.
    for (int n = 1; n <= config::kSlotCount; ++n) {
        for (const config::SlotKey key : config::kSlotKeys)
            EXPECT_TRUE(ini.contains(config::slotSection(n), config::slotKeyName(key, n))) << n;
        const config::SlotSettings slot = config::readSlot(ini, n);
        EXPECT_EQ(slot.Name, u"./."_s);
        EXPECT_EQ(slot.Url, u"./."_s);
        EXPECT_EQ(slot.Spec, u"no spec."_s);
    }
    // With every slot's Name and Url at "./.", no stock counts as configured.
    EXPECT_FALSE(app::anyStockConfigured(folder + u"/config.ini"_s));

    // The second start finds everything and makes nothing.
    const app::FolderSetup again = app::prepareUserFolder(folder);
    EXPECT_TRUE(again.error.isEmpty() && !again.madeDatabase && !again.madeConfig);
}

// An older or foreign config.ini and another database's DSN are used as they are.
TEST(UserFolder, WhatTheFolderHoldsIsUsedAsItIs)
{
    QTemporaryDir dir;
    // The config has no section 0, only slot 1 and a section of no slot, and the DSN names another
    // driver. Neither file may be rewritten.
    const QByteArray config = "; mine\n[1]\nName1=BASF\nUrl1=https://example.org/basf\n[Other]\nKey=1\n";
    const QByteArray dsn = "[ODBC]\nDriver=PostgreSQL Unicode\nServername=server\n";
    touch(dir.filePath(u"config.ini"_s), config);
    touch(dir.filePath(u"HistLine.dsn"_s), dsn);
    const app::FolderSetup setup = app::prepareUserFolder(dir.path());
    EXPECT_TRUE(setup.error.isEmpty() && !setup.madeDatabase && !setup.madeConfig)
        << setup.error.toStdString();
    EXPECT_EQ(fileContents(dir.filePath(u"config.ini"_s)), config);
    EXPECT_EQ(fileContents(dir.filePath(u"HistLine.dsn"_s)), dsn);
    // An existing DSN means no histline.db is made, whatever database it names.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(u"histline.db"_s)));
    // Slot 1's Name BASF is enough for a configured stock.
    EXPECT_TRUE(app::anyStockConfigured(dir.filePath(u"config.ini"_s)));
}
