/*
 * Checks config.ini handling. readSlot and readGeneral turn section "0" and the numbered slot
 * sections into settings, giving the unset markers or defaults for anything missing. config::write
 * applies a list of key changes to an existing file, keeping comments, order, spacing, key letter
 * case and line endings, and appends what is missing. The writer tests run once with LF and once
 * with CRLF endings. A failing write must leave the old file byte for byte and no temporary file;
 * the test covers an unwritable folder, an unreadable file, a value with a line break and, on
 * Unix, a file size limit.
 */
#include "common/config_layout.h"
#include "common/ini_file.h"
#include "file_rights.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

using config::SlotKey;

// A file that cannot be opened gives an empty array, which then fails the comparison against the
// expected text.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Failures are not reported here; a test that relies on the content notices them when it reads
// back.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}

// text is a copy, so replacing line endings in place never changes the caller's array, such as
// kHandKept.
QByteArray withEnding(QByteArray text, const QByteArray& ending)
{
    return ending == "\n" ? text : text.replace("\n", ending);
}

// ---------------------------------------------------------------------------------------------
// Reader

TEST(ConfigRead, SlotKeysGiveTheirTextsTheirUnsetMarkersOrTheEmptyText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    // CRLF endings. Slot 1 has blanks around Name's value, slot 2 has every key empty, there is no
    // slot 3, and section 10 holds "name10" in lower case plus keys numbered 1.
    writeAll(path, "[1]\r\nUrl1=https://example.org/basf\r\nName1 = BASF \r\nKP1=45,20\r\nGewVKP1=60\r\n"
                   "UKP1=40\r\nNum1=50\r\nSpec1=chem\r\n"
                   "[2]\r\nUrl2=\r\nName2=\r\nKP2=\r\nGewVKP2=\r\nUKP2=\r\nNum2=\r\nSpec2=\r\n"
                   "[10]\r\nname10=Pete's\r\nNAME1=in the wrong section\r\nUrl1=in the wrong section\r\n");
    const IniFile ini(path);
    struct Row {
        int slot;
        SlotKey key;
        const char* expected;
    };
    const Row rows[] = {
        // as written, without the blanks around the value
        {1, SlotKey::Url, "https://example.org/basf"},
        {1, SlotKey::Name, "BASF"},
        {1, SlotKey::KP, "45,20"},
        {1, SlotKey::GewVKP, "60"},
        {1, SlotKey::UKP, "40"},
        {1, SlotKey::Num, "50"},
        {1, SlotKey::Spec, "chem"},
        // present but empty: empty, not the marker
        {2, SlotKey::Url, ""},
        {2, SlotKey::Name, ""},
        {2, SlotKey::KP, ""},
        {2, SlotKey::GewVKP, ""},
        {2, SlotKey::UKP, ""},
        {2, SlotKey::Num, ""},
        {2, SlotKey::Spec, ""},
        // missing section
        {3, SlotKey::Url, "./."},
        {3, SlotKey::Name, "./."},
        {3, SlotKey::KP, "0"},
        {3, SlotKey::GewVKP, "0"},
        {3, SlotKey::UKP, "0"},
        {3, SlotKey::Num, "0"},
        {3, SlotKey::Spec, "no spec."},
        // the key's number is the section's: Name1 and Url1 in section 10 are not slot 10's
        {10, SlotKey::Name, "Pete's"},
        {10, SlotKey::Url, "./."},
        {10, SlotKey::KP, "0"},
        {10, SlotKey::Spec, "no spec."},
    };
    // SlotSettings is indexed by SlotKey, so each row picks one field of the slot read back.
    for (const Row& r : rows) {
        const config::SlotSettings slot = config::readSlot(ini, r.slot);
        EXPECT_EQ(slot[r.key], QString::fromUtf8(r.expected))
            << "slot " << r.slot << " key " << config::keyStem(r.key).data();
    }
    EXPECT_EQ(config::readSlot(ini, 1).Name, QStringLiteral("BASF"));
}

TEST(ConfigRead, SectionZeroGivesItsTextsOrItsDefaults)
{
    struct Case {
        const char* label;
        QByteArray text;                     // empty: no file
        std::array<const char*, 5> expected; // Such, PosStart, PosLength, File, Store
    };
    // "not checked here": values come back as text without validation, so "abc" and a Store of 15
    // are returned unchanged.
    const Case cases[] = {
        {"no file", {}, {"0", "0", "0", "", "0"}},
        {"no section 0", "[1]\nName1=BASF\nSuch=x\n", {"0", "0", "0", "", "0"}},
        {"every key",
         "[0]\nSuch=Aktueller Kurs:\nPosStart=15\nPosLength = 12\nFile=/data/o.csv\nStore=4\n",
         {"Aktueller Kurs:", "15", "12", "/data/o.csv", "4"}},
        {"empty values", "[0]\nSuch=\nPosStart=\nPosLength=\nFile=\nStore=\n", {"", "", "", "", ""}},
        {"not checked here", "[0]\nPosStart=abc\nStore=15\n", {"0", "abc", "0", "", "15"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        if (!c.text.isEmpty())
            writeAll(path, c.text);
        const config::GeneralSettings g = config::readGeneral(IniFile(path));
        QStringList expected;
        for (const char* text : c.expected)
            expected << QString::fromUtf8(text);
        // Comparing as one list reports all five fields of a failing case at once.
        EXPECT_EQ((QStringList{g.Such, g.PosStart, g.PosLength, g.File, g.Store}), expected) << c.label;
    }
}

TEST(ConfigRead, NotifyTurnsNotificationsOffOnlyWithZero)
{
    struct Case {
        const char* label;
        QByteArray text; // empty: no file
        bool on;
    };
    // Only a value in section 0 that is "0" after trimming turns notifications off. A missing file
    // or key, an empty value, other text or the key in another section leaves them on.
    const Case cases[] = {
        {"no file", {}, true},
        {"no key", "[0]\nSuch=x\n", true},
        {"zero", "[0]\nNotify=0\n", false},
        {"zero with blanks", "[0]\nNotify = 0 \n", false},
        {"one", "[0]\nNotify=1\n", true},
        {"empty", "[0]\nNotify=\n", true},
        {"in another section", "[1]\nNotify=0\n", true},
        {"other text", "[0]\nNotify=no\n", true},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        if (!c.text.isEmpty())
            writeAll(path, c.text);
        EXPECT_EQ(config::notificationsOn(config::readGeneral(IniFile(path))), c.on) << c.label;
    }
}

// ---------------------------------------------------------------------------------------------
// Writer

// A config.ini kept by hand: comments, blank lines, sections of no slot, blanks around "=",
// keys in other letter case, a key of its own, no Store and no section 4.
const QByteArray kHandKept = "; observe settings\n"
                             "; kept by hand\n"
                             "\n"
                             "[0]\n"
                             "Such=Aktueller Kurs:\n"
                             "PosStart = 15\n"
                             "PosLength=12\n"
                             "File=/data/observe.csv\n"
                             "\n"
                             "[Name]\n"
                             "Result1=45,80\n"
                             "\n"
                             "; slot three\n"
                             "[3]\n"
                             "Url3=https://example.org/sap\n"
                             "Name3=SAP\n"
                             "KP3 = 12,50 \n"
                             "GewVKP3=20\n"
                             "ukp3=10\n"
                             "num3=5\n"
                             "Spec3=no spec.\n"
                             "Extra3=mine\n"
                             "\n"
                             "[ODBC]\n"
                             "Driver=SQLite3\n"
                             "; the end\n";

// What the administration window stores: section "0", then every slot's seven keys.
std::vector<config::Change> administrationChanges()
{
    // Four general keys, then appendSlot adds all seven keys of a slot. Slot 4 gets default
    // SlotSettings, which are written as the unset markers "./.", "0" and "no spec.".
    std::vector<config::Change> changes{
        config::generalChange(config::kSuch, QStringLiteral("Aktueller Kurs:")),
        config::generalChange(config::kPosStart, QStringLiteral("16")),
        config::generalChange(config::kPosLength, QStringLiteral("12")),
        config::generalChange(config::kStore, QStringLiteral("3")),
    };
    config::SlotSettings sap;
    sap.Url = QStringLiteral("https://example.org/sap2");
    sap.Name = QStringLiteral("SAP");
    sap.KP = QStringLiteral("13,75");
    sap.GewVKP = QStringLiteral("20");
    sap.UKP = QStringLiteral("9,5");
    sap.Num = QStringLiteral("7");
    sap.Spec = QStringLiteral("watch");
    config::appendSlot(changes, 3, sap);
    config::appendSlot(changes, 4, config::SlotSettings{});
    return changes;
}

// The parameter is the line ending. dir is declared before path because path's initializer uses
// it, and members are built in declaration order.
class ConfigWrite : public ::testing::TestWithParam<const char*> {
protected:
    QByteArray ending() const { return GetParam(); }
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("config.ini"));
};

TEST_P(ConfigWrite, AdministrationStoreChangesOnlyItsKeysAndKeepsEverythingElse)
{
    // In the expected text, a changed value replaces only the value text. "PosStart = " and the
    // trailing blank of "KP3 = 13,75 " stay, and lower-case keys such as ukp3 keep their case. The
    // missing Store key is added at the end of section 0. The missing section 4 goes after a blank
    // line at the file's end, with its keys in their usual case. Extra3, [Name], [ODBC] and the
    // comments stay as they were.
    writeAll(path, withEnding(kHandKept, ending()));
    const config::WriteResult result = config::write(path, administrationChanges());
    ASSERT_TRUE(result.ok()) << result.error.toStdString();

    const QByteArray expected = "; observe settings\n"
                                "; kept by hand\n"
                                "\n"
                                "[0]\n"
                                "Such=Aktueller Kurs:\n"
                                "PosStart = 16\n"
                                "PosLength=12\n"
                                "File=/data/observe.csv\n"
                                "Store=3\n"
                                "\n"
                                "[Name]\n"
                                "Result1=45,80\n"
                                "\n"
                                "; slot three\n"
                                "[3]\n"
                                "Url3=https://example.org/sap2\n"
                                "Name3=SAP\n"
                                "KP3 = 13,75 \n"
                                "GewVKP3=20\n"
                                "ukp3=9,5\n"
                                "num3=7\n"
                                "Spec3=watch\n"
                                "Extra3=mine\n"
                                "\n"
                                "[ODBC]\n"
                                "Driver=SQLite3\n"
                                "; the end\n"
                                "\n"
                                "[4]\n"
                                "Url4=./.\n"
                                "Name4=./.\n"
                                "KP4=0\n"
                                "GewVKP4=0\n"
                                "UKP4=0\n"
                                "Num4=0\n"
                                "Spec4=no spec.\n";
    EXPECT_EQ(readAll(path), withEnding(expected, ending()));
    // The folder holds config.ini alone afterwards, so no backup or temporary file is left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("config.ini")});
}

TEST_P(ConfigWrite, CalculatorStoreChangesTheTwoLinesOfItsSlotOnly)
{
    writeAll(path, withEnding(kHandKept, ending()));
    const config::WriteResult result =
        config::write(path, {config::slotChange(3, SlotKey::KP, QStringLiteral("10,33")),
                             config::slotChange(3, SlotKey::Num, QStringLiteral("150"))});
    ASSERT_TRUE(result.ok()) << result.error.toStdString();
    QByteArray expected = kHandKept;
    // Only the KP3 and num3 lines may differ from the hand-kept file.
    expected.replace("KP3 = 12,50 \n", "KP3 = 10,33 \n").replace("num3=5\n", "num3=150\n");
    EXPECT_EQ(readAll(path), withEnding(expected, ending()));
}

// Names the instances LF and CRLF by the ending's first character.
INSTANTIATE_TEST_SUITE_P(LineEndings, ConfigWrite, ::testing::Values("\n", "\r\n"),
                         [](const auto& info) { return std::string(info.param[0] == '\r' ? "CRLF" : "LF"); });

TEST(ConfigWriteNew, AMissingFileIsMadeAndReadsBackWhatWasWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    config::SlotSettings slot;
    // Values holding ?, &, =, ;, an umlaut or nothing must read back unchanged. Slot 9, never
    // written, still reads as unset.
    slot.Url = QStringLiteral("https://example.org/bmw?x=1&y=2");
    slot.Name = QStringLiteral("Münchener Rück");
    slot.KP = QStringLiteral("1.234,5"); // not checked: stored as given
    slot.Num = QString();
    slot.Spec = QStringLiteral("a=b; c");
    std::vector<config::Change> changes{config::generalChange(config::kStore, QStringLiteral("10"))};
    config::appendSlot(changes, 10, slot);
    ASSERT_TRUE(config::write(path, changes).ok());

    const IniFile ini(path);
    const config::SlotSettings back = config::readSlot(ini, 10);
    for (const SlotKey key : config::kSlotKeys)
        EXPECT_EQ(back[key], slot[key]) << config::keyStem(key).data();
    EXPECT_EQ(config::readGeneral(ini).Store, QStringLiteral("10"));
    EXPECT_EQ(config::readSlot(ini, 9).Name, QStringLiteral("./."));
}

#ifdef Q_OS_UNIX
// Files may grow to `bytes` only, as on a full disk: a longer write fails (EFBIG).
class FileSizeLimit {
public:
    // Lowers the soft RLIMIT_FSIZE to bytes and ignores SIGXFSZ, so a write past the limit fails
    // with EFBIG instead of ending the process. The destructor restores both.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &old_);
        handler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*handler_)(int) = nullptr;
};
#endif

TEST(ConfigWriteFailure, LeavesTheOldFileByteForByteAndSaysWhy)
{
    using testing_rights::Outcome;
    using Run = std::function<Outcome(const std::function<void()>&)>;
    // plain runs the write in this process as it is. asUser runs it with an ordinary user's rights
    // through testing_rights and passes on its outcome, which can be NotPossible.
    const Run plain = [](const std::function<void()>& f) {
        f();
        return Outcome::Done;
    };
    const Run asUser = [](const std::function<void()>& f) { return testing_rights::asOrdinaryUser(f); };
    struct Case {
        const char* label;
        QFileDevice::Permissions folder;
        QFileDevice::Permissions file;
        Run run;
        bool lineBreak; // one value of the changes holds a line break
    };
    // Qt's permission bits for read, write and execute are set for owner, user, group and other
    // alike.
    const auto rwx = QFileDevice::Permissions::fromInt(0x7777);
    const auto rw = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                    QFileDevice::ReadOther | QFileDevice::ReadUser | QFileDevice::WriteUser;
    // Read and execute for all, but no write: the folder can be listed, yet no file can be created
    // or renamed in it.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
                          QFileDevice::ExeUser | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::ExeOther;
    std::vector<Case> cases{
        {"a folder that cannot be written", readOnly, rw, asUser, false},
        {"a file that cannot be read", rwx, QFileDevice::WriteOwner, asUser, false},
        {"a value with a line break after good ones", rwx, rw, plain, true},
    };
#ifdef Q_OS_UNIX
    cases.push_back({"a full disk", rwx, rw,
                     [](const std::function<void()>& f) {
                         // 64 bytes is below the size of the file the write has to produce, so
                         // writing it fails partway.
                         const FileSizeLimit limit(64);
                         f();
                         return Outcome::Done;
                     },
                     false});
#endif
    bool notPossible = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("config.ini"));
        const QByteArray before = withEnding(kHandKept, "\r\n");
        // Keeps the 64-byte limit of the full-disk case below the old file's size.
        ASSERT_GT(before.size(), 64);
        writeAll(path, before);
        std::vector<config::Change> changes = administrationChanges();
        if (c.lineBreak)
            changes.push_back(config::slotChange(5, SlotKey::Spec, QStringLiteral("two\r\nlines")));
        ASSERT_TRUE(QFile::setPermissions(path, c.file));
        ASSERT_TRUE(QFile::setPermissions(dir.path(), c.folder));

        config::WriteResult result;
        const Outcome outcome = c.run([&] { result = config::write(path, changes); });
        // Rights are given back before any check or continue, so readAll can read the file and
        // QTemporaryDir can remove the folder.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), rwx));
        ASSERT_TRUE(QFile::setPermissions(path, rw));
        // A case that could not run with ordinary user rights is noted and skipped; the other
        // cases still run.
        if (outcome == Outcome::NotPossible) {
            notPossible = true;
            continue;
        }
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(readAll(path), before);
        // No half-written temporary file is left behind either.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("config.ini")});
    }
    // Skipping only after the loop keeps the results of the cases that did run.
    if (notPossible)
        GTEST_SKIP() << "cases with the rights of an ordinary user not run: " << testing_rights::kNotPossible;
}

} // namespace
