// What Update checks and stores, on the texts of the fields.

#include "admin/administration.h"
#include "admin/stock_names.h"
#include "common/ini_file.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

using config::SlotKey;

// Every numeric field holds a valid German number, so a test that changes one field sees only that
// field's result.
admin::SlotRows validRows()
{
    admin::SlotRows rows;
    for (int n = 1; n <= config::kSlotCount; ++n) {
        rows[n].UKP = QStringLiteral("40");
        rows[n].GewVKP = QStringLiteral("60,5");
        rows[n].KP = QStringLiteral("-1,25");
        rows[n].Num = QStringLiteral("12,5"); // shares may have decimals
    }
    return rows;
}

TEST(AdministrationCheckEditFloat, GermanNumbersPassAndEveryOtherTextFailsInAnyField)
{
    struct Case {
        const char* text;
        bool passes;
    };
    // Passing texts use a decimal comma and an optional sign; a point, a thousands separator, an
    // exponent, an empty or blank text, a second comma and a lone comma all fail.
    const Case cases[] = {
        {"12,5", true},  {"0", true},        {"-3", true}, {"+7,25", true}, {"1234,5", true},
        {"12.5", false}, {"1.234,5", false}, {"", false},  {" ", false},    {"12,5,0", false},
        {"abc", false},  {"1e5", false},     {",", false},
    };
    // Each text in the first and in the last numeric field of the window.
    const std::pair<int, SlotKey> fields[] = {{1, SlotKey::UKP}, {10, SlotKey::Num}};
    // Each of the 13 texts is tried in slot 1's UKP and in slot 10's Num: 26 checks.
    for (const Case& c : cases) {
        for (const auto& [slot, key] : fields) {
            SCOPED_TRACE(std::string(c.text) + " in " + config::slotKeyName(key, slot).toStdString());
            admin::SlotRows rows = validRows();
            rows[slot][key] = QString::fromUtf8(c.text);
            const QStringList failed = admin::CheckEditFloat(rows);
            // The returned list names the fields that failed; empty means every field passed.
            EXPECT_EQ(failed.isEmpty(), c.passes) << failed.join(u' ').toStdString();
        }
    }
}

TEST(AdministrationCheckEditFloat, TriesEveryFieldAfterAFailureAndLeavesTheTextFieldsAlone)
{
    admin::SlotRows rows = validRows();
    // Three failures in three slots and keys; the expected list names each as key and slot,
    // GewVKP2, in slot order.
    rows[2].GewVKP = QStringLiteral("12.5");
    rows[7].KP.clear();
    rows[10].Num = QStringLiteral("many");
    // Url, Name and Spec are text fields and are not checked, not even when they hold "12.5".
    rows[3].Url.clear();      // not numeric
    rows[4].Name.clear();     // not numeric
    rows[5].Spec = u"12.5"_s; // not numeric
    EXPECT_EQ(admin::CheckEditFloat(rows), (QStringList{u"GewVKP2"_s, u"KP7"_s, u"Num10"_s}));
}

TEST(AdministrationStore, TheNumberReadAndTheNumberWritten)
{
    // Text to store index: a non-number, a decimal comma, an empty text and a number too large all
    // give 0, blanks around a number are accepted, and -1 stays -1.
    const std::pair<const char*, int> read[] = {{"0", 0}, {"7", 7},   {"15", 15}, {"-1", -1},        {"", 0},
                                                {"x", 0}, {"3,0", 0}, {" 4 ", 4}, {"99999999999", 0}};
    for (const auto& [text, index] : read)
        EXPECT_EQ(admin::storeIndexFromText(QString::fromUtf8(text)), index) << text;

    // A chosen store number is written as chosen, 0 included; only -1, meaning no choice, writes
    // back the number read from the file.
    EXPECT_EQ(admin::storeToWrite(0, 15), 0); // item "0" chosen: no slot
    EXPECT_EQ(admin::storeToWrite(10, 3), 10);
    EXPECT_EQ(admin::storeToWrite(-1, 15), 15); // none chosen: the number of the file goes back
}

TEST(AdministrationDefaults, EmptyFieldsOnlyTakeTheirDefaults)
{
    // An empty search gives the three defaults: the search text, 15 and 12.
    EXPECT_EQ(admin::withSearchDefaults({}), (admin::SearchSettings{u"Aktueller Kurs:"_s, u"15"_s, u"12"_s}));
    // Non-empty texts are kept as given even when they are blank or no number.
    const admin::SearchSettings kept{u" "_s, u"0"_s, u"abc"_s}; // not validated further
    EXPECT_EQ(admin::withSearchDefaults(kept), kept);

    config::SlotSettings row;
    row.Url.clear();
    row.Spec.clear();
    // withSlotDefaults leaves Name and KP empty; only Url and Spec get their defaults.
    row.Name.clear(); // a name is never filled in
    row.KP.clear();
    const config::SlotSettings filled = admin::withSlotDefaults(row);
    EXPECT_EQ(filled.Url, u"./."_s);
    EXPECT_EQ(filled.Spec, u"no spec."_s);
    EXPECT_EQ(filled.Name, QString());
    EXPECT_EQ(filled.KP, QString());
}

TEST(AdministrationUpdate, ANewFileHoldsEveryKeyInTheWindowsOrderWithTheTextsAsGiven)
{
    admin::SlotRows rows;
    // Slot 1 in field order Url, Name, KP, GewVKP, UKP, Num, Spec; the blanks around the URL must
    // reach the file unchanged.
    rows[1] = {u" http://q/a "_s, u"Münchener Rück"_s, u"10,00"_s, u"12"_s, u"8"_s, u"5"_s, u"x"_s};
    // Search text Kurs:, PosStart 3, PosLength 9 and store 4, with slot 1 filled and slots 2 to 10
    // left empty.
    const std::vector<config::Change> changes = admin::updateChanges({u"Kurs:"_s, u"3"_s, u"9"_s}, 4, rows);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"config.ini"_s);
    ASSERT_TRUE(config::write(path, changes));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray expected = "[0]\nSuch=Kurs:\nPosStart=3\nPosLength=9\nStore=4\n"
                          "[1]\nUrl1= http://q/a \nName1=M\xc3\xbc"
                          "nchener R\xc3\xbc"
                          "ck\nKP1=10,00\nGewVKP1=12\n"
                          "UKP1=8\nNum1=5\nSpec1=x\n";
    // The empty slots are expected with "./." for Url and Name, 0 for each number and "no spec."
    // for Spec.
    for (int n = 2; n <= 10; ++n) {
        const QByteArray s = QByteArray::number(n);
        expected += "[" + s + "]\nUrl" + s + "=./.\nName" + s + "=./.\nKP" + s + "=0\nGewVKP" + s +
                    "=0\nUKP" + s + "=0\nNum" + s + "=0\nSpec" + s + "=no spec.\n";
    }
    const QByteArray written = file.readAll();
    // Section and line layout of a new file are the writer's; what matters is each key's place.
    QByteArray normalized = written;
    // CRLF becomes LF and runs of empty lines collapse to one line end, so only the order of
    // sections and keys and their values are compared.
    normalized.replace("\r\n", "\n");
    while (normalized.contains("\n\n"))
        normalized.replace("\n\n", "\n");
    EXPECT_EQ(normalized.toStdString(), expected.toStdString());
}

TEST(AdministrationStockNames, FortySixNamesInTheirOrder)
{
    const QStringList& names = admin::fixedStockNames();
    ASSERT_EQ(names.size(), 46);
    EXPECT_EQ(names.first(), u"Adidas"_s);
    EXPECT_EQ(names[12], u"Drägerwerk"_s);
    EXPECT_EQ(names[16], u"Deutsche Börse"_s);
    EXPECT_EQ(names[30], u"Münchener Rück"_s);
    EXPECT_EQ(names.last(), u"Zalando"_s);
    // A duplicate name would make the set smaller than 46.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 46);
    EXPECT_LT(names.size(), admin::kStockNameCapacity);
}

// Update over a file that changed since the window was filled: what the user typed wins, what
// the user left as shown follows the file.
TEST(AdministrationUpdate, UntouchedFieldsFollowTheFileAndTypedOnesStay)
{
    admin::SlotRows shown = validRows();
    // fields is what the window holds now, shown what it was filled with, and current what the
    // file holds now.
    admin::SlotRows fields = shown;
    fields[1].GewVKP = u"75"_s;  // typed
    fields[2].Spec = u"typed"_s; // typed
    fields[3].KP = u"77"_s;      // typed, and changed in the file too: the user's text is stored
    admin::SlotRows current = shown;
    current[2].Num = u"90"_s; // stored by the calculator meanwhile
    current[2].KP = u"9,78"_s;
    current[3].KP = u"1"_s;

    // A field that differs from shown was typed and is kept; any other field takes the file's
    // value. Slot 3's KP: typed 77 against shown -1,25, so 77 wins over the file's 1.
    const admin::SlotRows merged = admin::withUntouchedFromFile(fields, shown, current);
    EXPECT_EQ(merged[1].GewVKP, u"75"_s);
    EXPECT_EQ(merged[2].Spec, u"typed"_s);
    EXPECT_EQ(merged[2].Num, u"90"_s);
    EXPECT_EQ(merged[2].KP, u"9,78"_s);
    EXPECT_EQ(merged[3].KP, u"77"_s);
    EXPECT_EQ(merged[4].Num, shown[4].Num);

    // PosStart was typed (20 against shown 11) and stays; the untouched search text and PosLength
    // take the file's Price: and 8.
    const admin::SearchSettings search =
        admin::withUntouchedFromFile(admin::SearchSettings{u"Kurs:"_s, u"20"_s, u"9"_s},
                                     admin::SearchSettings{u"Kurs:"_s, u"11"_s, u"9"_s},
                                     admin::SearchSettings{u"Price:"_s, u"11"_s, u"8"_s});
    EXPECT_EQ(search, (admin::SearchSettings{u"Price:"_s, u"20"_s, u"8"_s}));
}

TEST(AdministrationUpdate, TheMessageNamesTheFieldsOrTheFile)
{
    admin::SlotRows rows = validRows();
    rows[3].GewVKP = u"12.5"_s;
    rows[10].Num = QString();
    // GewVKP is labelled P2S and Num is labelled "Num." with the slot number; an empty Num fails
    // as well.
    EXPECT_EQ(admin::notANumberLabels(rows), (QStringList{u"P2S 3"_s, u"Num. 10"_s}));
    rows[3].GewVKP = u"12,5"_s;
    rows[3].UKP = u"x"_s;
    rows[3].KP = u"y"_s;
    EXPECT_EQ(admin::notANumberLabels(rows), (QStringList{u"P2B 3"_s, u"OAP 3"_s, u"Num. 10"_s}));

    // With labels and no error text, the message names the fields and shows how a number is
    // written.
    EXPECT_EQ(
        admin::notStoredMessage({u"P2S 3"_s}, {}),
        u"Store data not successful !\nThis field holds no number: P2S 3 (a number with a decimal comma, "
        u"like 12,50)."_s);
    // With no labels, the message says that config.ini was not changed and appends the writer's
    // error text.
    EXPECT_EQ(
        admin::notStoredMessage({}, u"cannot write /home/u/config.ini: No space left on device"_s),
        u"Store data not successful !\nconfig.ini was not changed: cannot write /home/u/config.ini: No space "
        u"left on device"_s);
}

} // namespace
