#include "common/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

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
    writeAll(path, "; my stocks\n[1]\nName1=M\xc3\xbcnchener R\xc3\xbc\x63k\nKP1=\nUrl1 = ./. \n");
    IniFile ini(path);
    EXPECT_TRUE(ini.loaded());
    EXPECT_EQ(ini.read(QStringLiteral("1"), QStringLiteral("Name1"), QStringLiteral("./.")),
              QStringLiteral("Münchener Rück"));
    EXPECT_EQ(ini.read(QStringLiteral("1"), QStringLiteral("KP1"), QStringLiteral("0")), QString());
    EXPECT_EQ(ini.read(QStringLiteral("1"), QStringLiteral("Num1"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(ini.read(QStringLiteral("2"), QStringLiteral("Name2"), QStringLiteral("./.")), QStringLiteral("./."));
    EXPECT_EQ(ini.read(QStringLiteral("1"), QStringLiteral("Url1"), QString()), QStringLiteral("./."));

    IniFile missing(dir.filePath(QStringLiteral("nothing.ini")));
    EXPECT_FALSE(missing.loaded());
    EXPECT_EQ(missing.read(QStringLiteral("0"), QStringLiteral("Such"), QStringLiteral("0")), QStringLiteral("0"));
}

TEST(IniFile, WriteKeepsOtherKeysSectionsAndComments)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    writeAll(path, "; keep me\n[0]\nSuch=Aktueller Kurs:\nOther=x\n[3]\nName3=SAP\n");
    {
        IniFile ini(path);
        ini.write(QStringLiteral("3"), QStringLiteral("KP3"), QStringLiteral("12,50"));
        ini.write(QStringLiteral("Name"), QStringLiteral("Result1"), QStringLiteral("45,80"));
        ASSERT_TRUE(ini.save());
    }
    const QByteArray text = readAll(path);
    EXPECT_TRUE(text.contains("; keep me"));
    IniFile again(path);
    EXPECT_EQ(again.read(QStringLiteral("0"), QStringLiteral("Such"), {}), QStringLiteral("Aktueller Kurs:"));
    EXPECT_EQ(again.read(QStringLiteral("0"), QStringLiteral("Other"), {}), QStringLiteral("x"));
    EXPECT_EQ(again.read(QStringLiteral("3"), QStringLiteral("Name3"), {}), QStringLiteral("SAP"));
    EXPECT_EQ(again.read(QStringLiteral("3"), QStringLiteral("KP3"), {}), QStringLiteral("12,50"));
    EXPECT_EQ(again.read(QStringLiteral("Name"), QStringLiteral("Result1"), {}), QStringLiteral("45,80"));
}

TEST(IniFile, SaveIntoMissingFolderFailsWithoutTouchingAnything)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("no/such/folder/config.ini")));
    ini.write(QStringLiteral("0"), QStringLiteral("Such"), QStringLiteral("x"));
    EXPECT_FALSE(ini.save());
}

} // namespace
