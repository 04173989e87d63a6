/*
 * Tests IniFile against files written into temporary folders. It checks reading with defaults,
 * names that ignore letter case, and UTF-8 text. It checks that writes and removals change only
 * the lines of the key they touch, keeping line endings, the UTF-8 signature, comments and
 * spacing. It checks that values or names a single line cannot hold are refused, and that a failed
 * save leaves the disk as it was. Each test writes raw bytes with writeAll, edits and saves
 * through an IniFile inside its own scope, compares the bytes with readAll, and reads them back
 * through a fresh IniFile.
 */
#include "common/ini_file.h"
#include "file_rights.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Returns the file's whole content; the open result is not checked, and a file that cannot be
// opened reads as an empty array.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Replaces the file's content with the given bytes; QFile closes on destruction, so the bytes are
// on disk once this returns.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
}

TEST(IniFile, ReadsDefaultsEmptyValuesAndUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    // The file starts with a comment line before the first section; KP1 has an empty value and
    // Url1 has blanks around its value.
    writeAll(path, "; my stocks\n[1]\nName1=M\xc3\xbcnchener R\xc3\xbc\x63k\nKP1=\nUrl1 = ./. \n");
    IniFile ini(path);
    EXPECT_TRUE(ini.loaded());
    EXPECT_EQ(ini.read(QStringLiteral("1"), QStringLiteral("Name1"), QStringLiteral("./.")),
              QStringLiteral("Münchener Rück"));
    // KP1 is present with an empty value, so the empty text comes back rather than the default
    // "0".
    EXPECT_EQ(ini.read(QStringLiteral("1"), QStringLiteral("KP1"), QStringLiteral("0")), QString());
    // Num1 is absent from section 1, so the default is returned.
    EXPECT_EQ(ini.read(QStringLiteral("1"), QStringLiteral("Num1"), QStringLiteral("0")),
              QStringLiteral("0"));
    // The whole section 2 is absent, which also gives the default.
    EXPECT_EQ(ini.read(QStringLiteral("2"), QStringLiteral("Name2"), QStringLiteral("./.")),
              QStringLiteral("./."));
    // The blanks around "./." in the file are trimmed on reading.
    EXPECT_EQ(ini.read(QStringLiteral("1"), QStringLiteral("Url1"), QString()), QStringLiteral("./."));

    // A file that does not exist gives loaded() false, and every read falls back to its default.
    IniFile missing(dir.filePath(QStringLiteral("nothing.ini")));
    EXPECT_FALSE(missing.loaded());
    EXPECT_EQ(missing.read(QStringLiteral("0"), QStringLiteral("Such"), QStringLiteral("0")),
              QStringLiteral("0"));
}

// One write or removal and the exact text it must leave: the key's line changes, nothing else.
struct EditCase {
    const char* label;
    // The exact bytes written to the file before the edit.
    QByteArray before;
    const char* section;
    const char* key;
    std::optional<const char*> value; // none: remove the key
    // The exact bytes the file must hold after save().
    QByteArray after;
};

TEST(IniFile, WritesChangeOnlyTheLinesOfTheirKey)
{
    // In the "new lines take the first line ending" case, the first line ends in CRLF, so the new
    // blank line and the [2] section get CRLF even though A=1 ends in LF alone.
    const EditCase cases[] = {
        {"blanks around = and at the end stay", "[1]\nUrl1 = ./. \t\nName1=A\n", "1", "Url1", "x",
         "[1]\nUrl1 = x \t\nName1=A\n"},
        {"names ignore letter case; the file's spelling stays", "[Abc]\nkp3=1\n", "ABC", "KP3", "2",
         "[Abc]\nkp3=2\n"},
        {"a new key follows the section's last key, before blank and comment lines",
         "[1]\nA=1\n\n; about two\n[2]\nB=2\n", "1", "C", "3", "[1]\nA=1\nC=3\n\n; about two\n[2]\nB=2\n"},
        {"a new key in a section without keys follows its header", "[5]\n[6]\n", "5", "K", "v",
         "[5]\nK=v\n[6]\n"},
        {"a new key after a last line without line ending", "[1]\nA=1", "1", "B", "2", "[1]\nA=1\nB=2"},
        {"a new section ends the last line and follows a blank line", "[1]\nA=1", "2", "B", "2",
         "[1]\nA=1\n\n[2]\nB=2\n"},
        {"a new section after a blank last line", "[1]\nA=1\n\n", "2", "B", "2", "[1]\nA=1\n\n[2]\nB=2\n"},
        {"every line of a key written twice gets the value", "[1]\nA=1\nA=2\n", "1", "A", "3",
         "[1]\nA=3\nA=3\n"},
        {"a section written twice gets the new key in its last block", "[1]\nA=1\n[2]\nB=1\n[1]\nC=1\n[3]\n",
         "1", "D", "4", "[1]\nA=1\n[2]\nB=1\n[1]\nC=1\nD=4\n[3]\n"},
        {"the UTF-8 signature stays", "\xEF\xBB\xBF[1]\nA=1\n", "1", "A", "2", "\xEF\xBB\xBF[1]\nA=2\n"},
        {"CRLF endings stay and new lines get them", "[1]\r\nA=1\r\n", "1", "B", "2",
         "[1]\r\nA=1\r\nB=2\r\n"},
        {"CR endings stay and new lines get them", "[1]\rA=1\r", "1", "B", "2", "[1]\rA=1\rB=2\r"},
        {"new lines take the first line ending", "[1]\r\nA=1\n", "2", "B", "2",
         "[1]\r\nA=1\n\r\n[2]\r\nB=2\r\n"},
        {"comment lines that look like the key stay", "[1]\n;A=1\n  # A=2\nA=3\n", "1", "A", "4",
         "[1]\n;A=1\n  # A=2\nA=4\n"},
        {"keys before the first section and in other sections stay", "A=0\n[2]\nA=2\n[1]\nA=1\n", "1", "A",
         "5", "A=0\n[2]\nA=2\n[1]\nA=5\n"},
        {"a value with blanks around it is written as given", "[1]\nA=1\n", "1", "A", " x ", "[1]\nA= x \n"},
        {"an empty value", "[1]\nA = 1\n", "1", "A", "", "[1]\nA = \n"},
        {"removing drops every line of the key", "[1]\nA=1\nB=2\nA=3", "1", "A", std::nullopt, "[1]\nB=2\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh folder for each case, so no case sees a file left by another.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.ini"));
        writeAll(path, c.before);
        const QString section = QString::fromUtf8(c.section);
        const QString key = QString::fromUtf8(c.key);
        {
            // The IniFile lives only in this block, so it is gone before the saved bytes are
            // compared.
            IniFile ini(path);
            // An empty optional means remove the key instead of writing it.
            if (c.value)
                ASSERT_TRUE(ini.write(section, key, QString::fromUtf8(*c.value)));
            else
                ini.remove(section, key);
            // On failure the object's error text is added to the message.
            ASSERT_TRUE(ini.save()) << ini.errorString().toStdString();
        }
        EXPECT_EQ(readAll(path), c.after);
        const IniFile again(path);
        if (c.value)
            EXPECT_EQ(again.read(section, key, QStringLiteral("missing")),
                      QString::fromUtf8(*c.value).trimmed());
        else
            EXPECT_FALSE(again.contains(section, key));
    }
}

// The document seen before the write stays readable after it, keys of the same write included.
TEST(IniFile, SeveralWritesReadBackBeforeAndAfterSaving)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("check.ini"));
    writeAll(path, "; keep me\n[0]\nSuch=Aktueller Kurs:\nOther=x\n[3]\nName3=SAP\n");
    {
        IniFile ini(path);
        // Section 3 exists, so KP3 goes after its last key, Name3.
        ini.write(QStringLiteral("3"), QStringLiteral("KP3"), QStringLiteral("12,50"));
        ini.write(QStringLiteral("Name"), QStringLiteral("Result1"), QStringLiteral("45,80"));
        // The second write to the same key replaces the first one's value; the blanks are kept in
        // the file.
        ini.write(QStringLiteral("Name"), QStringLiteral("Result1"), QStringLiteral(" 46,00 "));
        // Lower-case names still find the section and key, and the read trims " 46,00 " to
        // "46,00", all before any save.
        EXPECT_EQ(ini.read(QStringLiteral("name"), QStringLiteral("result1"), {}), QStringLiteral("46,00"));
        ASSERT_TRUE(ini.save());
    }
    // The new section Name follows a blank line at the end of the file, and the comment line and
    // section 0 are unchanged.
    EXPECT_EQ(readAll(path), "; keep me\n[0]\nSuch=Aktueller "
                             "Kurs:\nOther=x\n[3]\nName3=SAP\nKP3=12,50\n\n[Name]\nResult1= 46,00 \n");
    const IniFile again(path);
    // keys() lists the section's keys in file order, the new KP3 after Name3.
    EXPECT_EQ(again.keys(QStringLiteral("3")), (QStringList{QStringLiteral("Name3"), QStringLiteral("KP3")}));
    EXPECT_EQ(again.read(QStringLiteral("0"), QStringLiteral("Other"), {}), QStringLiteral("x"));
}

// SimpleIni stops reading at a NUL byte, so the lines after it are no part of the document; the
// text cannot be edited in place and is written whole, with every value that was read.
TEST(IniFile, TextThatReadsOtherwiseThanItsLinesIsWrittenWholeWithEveryValue)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    // The text holds a NUL byte in the middle; sizeof raw - 1 drops only the string's terminator,
    // so the NUL and every byte after it reach the file.
    const char raw[] = "[1]\r\nA=1\r\n\0junk\r\n[2]\r\nB=1\r\n";
    writeAll(path, QByteArray(raw, sizeof raw - 1));
    {
        IniFile ini(path);
        ini.write(QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("5"));
        ASSERT_TRUE(ini.save());
    }
    const QByteArray text = readAll(path);
    // The rewritten text no longer holds the NUL.
    EXPECT_FALSE(text.contains('\0'));
    // Line endings stay CRLF in the rewritten text.
    EXPECT_TRUE(text.contains("B=5\r\n")) << text.toStdString();
    const IniFile again(path);
    // Both section 1 and section 2 read back, with the new value for B.
    EXPECT_EQ(again.read(QStringLiteral("1"), QStringLiteral("A"), {}), QStringLiteral("1"));
    EXPECT_EQ(again.read(QStringLiteral("2"), QStringLiteral("B"), {}), QStringLiteral("5"));
}

TEST(IniFile, RefusesWhatALineCannotHoldAndThenSavesNothing)
{
    struct Case {
        const char* label;
        QString section;
        QString key;
        QString value;
    };
    const QString s = QStringLiteral("1");
    const QString k = QStringLiteral("A");
    const Case cases[] = {
        {"line feed in the value", s, k, QStringLiteral("a\nB=evil")},
        {"carriage return in the value", s, k, QStringLiteral("a\r")},
        {"NUL in the value", s, k, QStringLiteral("a") + QChar(0) + QStringLiteral("b")},
        {"= in the key", s, QStringLiteral("A=B"), QStringLiteral("v")},
        {"] in the section", QStringLiteral("1]"), k, QStringLiteral("v")},
        {"key like a comment", s, QStringLiteral(";A"), QStringLiteral("v")},
        {"key like a section", s, QStringLiteral("[A"), QStringLiteral("v")},
        {"blanks around the key", s, QStringLiteral(" A"), QStringLiteral("v")},
        {"empty section", QString(), k, QStringLiteral("v")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("x.ini"));
        const QByteArray before = "[1]\nA=1\n";
        writeAll(path, before);
        IniFile ini(path);
        // A valid write comes first, so the test shows that one refused write also keeps this
        // pending change from being saved.
        EXPECT_TRUE(ini.write(s, QStringLiteral("B"), QStringLiteral("2")));
        EXPECT_FALSE(ini.write(c.section, c.key, c.value));
        EXPECT_FALSE(ini.errorString().isEmpty());
        // The refused write leaves the key already in the file unchanged in memory.
        EXPECT_EQ(ini.read(s, k, {}), QStringLiteral("1"));
        // save() fails after any refused write, and the file keeps its old bytes.
        EXPECT_FALSE(ini.save());
        EXPECT_EQ(readAll(path), before);
    }
}

TEST(IniFile, SaveIntoMissingFolderFailsWithoutTouchingAnything)
{
    QTemporaryDir dir;
    // The path lies inside folders that do not exist.
    IniFile ini(dir.filePath(QStringLiteral("no/such/folder/config.ini")));
    ini.write(QStringLiteral("0"), QStringLiteral("Such"), QStringLiteral("x"));
    EXPECT_FALSE(ini.save());
    EXPECT_FALSE(ini.errorString().isEmpty());
    // The failed save created neither the file nor any folder.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// A file that is there but cannot be read would lose everything it holds if it were replaced.
TEST(IniFile, AFileThatCannotBeReadIsNotReplaced)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    const QByteArray before = "[1]\nName1=BASF\n";
    writeAll(path, before);
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions::fromInt(0x7777)));
    // The owner may write the file but not read it, so loading fails while the file is still
    // there.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
    bool saved = true;
    QString error;
    // The edit and the save run through asOrdinaryUser; when it reports NotPossible, the test is
    // skipped.
    const auto outcome = testing_rights::asOrdinaryUser([&] {
        IniFile ini(path);
        EXPECT_FALSE(ini.loaded());
        ini.write(QStringLiteral("1"), QStringLiteral("KP1"), QStringLiteral("1"));
        saved = ini.save();
        error = ini.errorString();
    });
    if (outcome == testing_rights::Outcome::NotPossible)
        GTEST_SKIP() << testing_rights::kNotPossible;
    // Read rights come back, so readAll can compare the bytes.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(saved);
    // The error names the unread file as the reason the save was refused.
    EXPECT_TRUE(error.contains(QStringLiteral("could not be read"))) << error.toStdString();
    EXPECT_EQ(readAll(path), before);
}

} // namespace
