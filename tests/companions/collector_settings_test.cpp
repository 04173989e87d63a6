// What the collector takes from config.ini, read directly (the library test reads it through ShowApp1).
#include "bramble/collector_settings.h"
#include "common/ini_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes text into config.ini in a fresh temporary folder and returns what readCollectorSettings
// makes of it. The folder is removed only after the return expression has been evaluated, so the
// file still exists while it is read.
bramble::CollectorSettings settingsOf(const QByteArray& text)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    f.close();
    return bramble::readCollectorSettings(IniFile(path));
}

// A usable section 0 with CRLF line endings. The second test appends its slot sections to it.
const QByteArray kGood = "[0]\r\nSuch=Aktueller Kurs:\r\nPosStart=15\r\nPosLength=12\r\n";

TEST(CollectorSettings, SectionZeroThatCannotBeUsedReadsNoSlot)
{
    // Every case carries this one usable slot, so only section 0 varies. A usable section 0 gives
    // exactly one stock; an unusable one gives an error and no stocks.
    const QByteArray slot = "[1]\r\nUrl1=http://x\r\nName1=One\r\n";
    struct Case {
        const char* label;
        QByteArray text;
        const char* error; // part of the message; nullptr: usable
    };
    // A missing section 0 fails the same way as PosLength 0. PosStart may be 0 but not negative or
    // non-numeric, and an empty Such has its own message.
    const Case cases[] = {
        {"no section 0: PosLength 0", slot, "PosStart or PosLength"},
        {"Such empty", "[0]\nSuch=\nPosStart=15\nPosLength=12\n" + slot, "Such is empty"},
        {"PosStart no number", "[0]\nSuch=x\nPosStart=abc\nPosLength=12\n" + slot, "PosStart or PosLength"},
        {"PosStart negative", "[0]\nSuch=x\nPosStart=-1\nPosLength=12\n" + slot, "PosStart or PosLength"},
        {"PosLength 0", "[0]\nSuch=x\nPosStart=15\nPosLength=0\n" + slot, "PosStart or PosLength"},
        {"PosStart 0 is a start", "[0]\nSuch=x\nPosStart=0\nPosLength=1\n" + slot, nullptr},
    };
    for (const Case& c : cases) {
        const bramble::CollectorSettings s = settingsOf(c.text);
        if (c.error) {
            // Only part of the message is compared, so the wording around it may change.
            EXPECT_TRUE(s.error.contains(QString::fromUtf8(c.error)))
                << c.label << ": " << s.error.toStdString();
            EXPECT_TRUE(s.stocks.empty()) << c.label;
        } else {
            EXPECT_TRUE(s.error.isEmpty()) << c.label;
            EXPECT_EQ(s.stocks.size(), 1u) << c.label;
        }
    }
    const bramble::CollectorSettings good = settingsOf(kGood);
    EXPECT_EQ(good.such, QStringLiteral("Aktueller Kurs:"));
    EXPECT_EQ(good.posStart, 15);
    EXPECT_EQ(good.posLength, 12);
}

TEST(CollectorSettings, TakesTheSlotsWithAnAddressAndANameWithTheirTrimmedTexts)
{
    // Slots 2 to 5 are dropped because the address or name is ./., empty or missing. Slot 6 is
    // kept because Url6 is present, though empty. Lowercase url10 and name10 still count, while
    // Url9 inside section 10 makes no slot 9.
    const bramble::CollectorSettings s =
        settingsOf(kGood + "[1]\r\nUrl1= http://one \r\nName1= One \r\nKP1= 10,5 \r\nGewVKP1=\r\nUKP1= \r\n"
                           "[2]\r\nUrl2= ./. \r\nName2=Two\r\n"          // no address
                           "[3]\r\nUrl3=http://three\r\nName3= ./. \r\n" // no name
                           "[4]\r\nUrl4=http://four\r\nName4=\r\n"       // empty name
                           "[5]\r\nName5=Five\r\n"                       // missing address
                           "[6]\r\nUrl6=\r\nName6=Six\r\nNum6=3\r\n"     // empty address: read, fails later
                           "[10]\r\nurl10=http://ten\r\nname10=Ten\r\nUrl9=http://nine\r\n");
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    struct Expected {
        int slot;
        const char* url;
        const char* name;
        const char* kp;
        const char* gewVkp;
        const char* ukp;
        const char* num;
    };
    // Listed in slot order. Texts are trimmed, so " 10,5 " becomes 10,5. KP, GewVKP, UKP and Num
    // that are missing or blank read as 0.
    const Expected expected[] = {
        {1, "http://one", "One", "10,5", "0", "0", "0"},
        {6, "", "Six", "0", "0", "0", "3"},
        {10, "http://ten", "Ten", "0", "0", "0", "0"},
    };
    ASSERT_EQ(s.stocks.size(), std::size(expected));
    for (size_t i = 0; i < s.stocks.size(); ++i) {
        const bramble::StockPage& p = s.stocks[i];
        const Expected& e = expected[i];
        EXPECT_EQ(p.slot, e.slot);
        EXPECT_EQ(p.url, QString::fromUtf8(e.url)) << e.slot;
        EXPECT_EQ(p.name, QString::fromUtf8(e.name)) << e.slot;
        EXPECT_EQ(p.kp, QString::fromUtf8(e.kp)) << e.slot;
        EXPECT_EQ(p.gewVkp, QString::fromUtf8(e.gewVkp)) << e.slot;
        EXPECT_EQ(p.ukp, QString::fromUtf8(e.ukp)) << e.slot;
        EXPECT_EQ(p.num, QString::fromUtf8(e.num)) << e.slot;
    }
}

} // namespace
