// The average-price calculator inside the main window: F10 on a row, the inputs, the check with
// its codes, the confirmation, the new values in the labels and in config.ini, and F2 after it.

#include "admin_fixture.h"

#include "file_rights.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <optional>

namespace {

using namespace Qt::StringLiterals;

const QString kStored =
    u"Store data was successful. Please, press Close-Button and F2 for updating values."_s;
const QString kQuestion = u"Are you sure, that all values (pos./neg.) are correct?"_s;
// These are macros rather than QString constants so that each text can serve both as a case's
// const char* error and, spliced between u"" and ""_s, as a QString literal in
// TheErrorLabelShowsTheCurrentFailureOnly.
#define ZERO "NO VALID INPUTS !  -5: the number of shares or the amount is 0"
#define OVERSOLD "NO VALID INPUTS !  -6: more shares sold than held"
#define MIXED "NO VALID INPUTS !  -7: mixed signs: buy = both positive, sell = both negative"

// Slot 1: 100 shares at 10,00; slot 2: a number of shares with decimals.
const QByteArray kHoldings = "[0]\nSuch=Kurs:\nPosStart=15\nPosLength=12\n"
                             "[1]\nUrl1=file:///q/1.html\nName1=BASF\nKP1=10,00\nGewVKP1=12\nUKP1=8\n"
                             "Num1=100\nSpec1=chem\n"
                             "[2]\nUrl2=file:///q/2.html\nName2=SAP\nKP2=12,00\nGewVKP2=20\nUKP2=10\n"
                             "Num2=12,5\nSpec2=soft\n";

// Fixture for the calculator window (TForm5) opened with F10 on a row of the two-slot holdings in
// kHoldings.
class Calculator : public AdminFixture {
protected:
    // The config has to be written before start() so that the holdings are in place when the
    // program starts and the calculator opens on them.
    TForm5& startAndOpen(int row)
    {
        writeConfig(kHoldings);
        start();
        return openCalculator(row);
    }
    void enter(TForm5& window, const QString& price, const QString& number)
    {
        type(window.EditNewPrice, price);
        type(window.EditNewNum, number);
    }
    // Joins the texts of both checked boxes, so the result is "buy", "sell", "" when neither is
    // checked, or "buysell" when both are; a test can therefore catch a state where the boxes are
    // not opposite.
    static QString side(const TForm5& window)
    {
        return (window.CG1Buy->isChecked() ? u"buy"_s : QString()) +
               (window.CG1Sell->isChecked() ? u"sell"_s : QString());
    }
};

// One row of the parameterised update test: the inputs, the confirmation answer, the side the
// boxes show after the click, and either the stored result or the expected error.
struct CalcCase {
    const char* label;
    int row;
    const char* price;
    const char* number;
    bool yes; // the answer to the confirmation
    const char* side;
    // A stored update: the labels and KP/Num afterwards. Otherwise nothing changes.
    std::optional<std::pair<const char*, const char*>> stored;
    // Emptiness is tested through *c.error, so "" means no error and any other text must match the
    // label exactly.
    const char* error; // the error label's text, "" when hidden
};

// googletest uses this overload to name a failing case by its label instead of dumping the
// struct's bytes.
void PrintTo(const CalcCase& c, std::ostream* os)
{
    *os << c.label;
}

class CalculatorUpdate : public Calculator, public ::testing::WithParamInterface<CalcCase> {};

TEST_P(CalculatorUpdate, ChecksAsksComputesAndStores)
{
    const CalcCase& c = GetParam();
    TForm5& window = startAndOpen(c.row);
    // Byte snapshot of config.ini before the click; both branches compare the whole file against
    // it.
    const QByteArray before = configBytes();
    const QString labelsBefore[] = {window.LabelAVGP->text(), window.LabelPrevNum->text(),
                                    window.LabelNew->text()};
    // Queues the answer that the fake dialogs give to the one confirmation question; a failed
    // check asks no question and so leaves it unused.
    dialogs.answers = {c.yes};
    enter(window, QString::fromUtf8(c.price), QString::fromUtf8(c.number));
    leftClick(window.ButtonUpd);

    // Checked in both branches: the side the boxes show after the click must match the case.
    EXPECT_EQ(side(window), QString::fromUtf8(c.side));
    const QString slot = QString::number(c.row);
    if (c.stored) {
        const QString avg = QString::fromUtf8(c.stored->first);
        const QString num = QString::fromUtf8(c.stored->second);
        ASSERT_EQ(dialogs.questions.size(), 1u);
        EXPECT_EQ(dialogs.questions[0].second, kQuestion);
        EXPECT_EQ(dialogs.messages, QStringList{kStored});
        EXPECT_EQ(window.LabelAVGP->text(), u"new avg. price: "_s + avg);
        EXPECT_EQ(window.LabelPrevNum->text(), u"new num.: "_s + num);
        EXPECT_EQ(window.LabelNew->text(), avg);
        EXPECT_TRUE(window.EditNewPrice->text().isEmpty());
        EXPECT_EQ(configValue(slot, u"KP"_s + slot), avg);
        EXPECT_EQ(configValue(slot, u"Num"_s + slot), num);
        // The expected file is the snapshot with only the two old lines replaced; any other
        // difference in config.ini fails the comparison.
        QByteArray others = configBytes();
        QByteArray expected = before;
        // Old values come from kHoldings (row 1: 10,00 and 100; row 2: 12,00 and 12,5). In
        // "purchase", "KP1=10,00\n" becomes "KP1=10,33\n", since (100 × 10 + 550) / 150 = 10,333,
        // and "Num1=100\n" becomes "Num1=150\n".
        const QByteArray oldKp = "KP" + slot.toLatin1() + "=" + (c.row == 1 ? "10,00" : "12,00") + "\n";
        const QByteArray oldNum = "Num" + slot.toLatin1() + "=" + (c.row == 1 ? "100" : "12,5") + "\n";
        expected.replace(oldKp, "KP" + slot.toLatin1() + "=" + avg.toLatin1() + "\n");
        expected.replace(oldNum, "Num" + slot.toLatin1() + "=" + num.toLatin1() + "\n");
        EXPECT_EQ(others.toStdString(), expected.toStdString()); // no other key touched
        // A completed store sets Stored, hides the window and resets Slot to 0.
        EXPECT_TRUE(window.Stored);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(window.Slot, 0);
    } else {
        // Without a store, config.ini must stay byte for byte the same.
        EXPECT_EQ(configBytes(), before);
        EXPECT_TRUE(dialogs.messages.isEmpty());
        EXPECT_EQ(window.LabelAVGP->text(), labelsBefore[0]);
        EXPECT_EQ(window.LabelPrevNum->text(), labelsBefore[1]);
        // In the "No" case, -1200 for -100 shares leaves 0 shares, so the preview shows 0,00, the
        // same value that sale_of_all_shares stores.
        if (*c.error)
            EXPECT_EQ(window.LabelNew->text(), labelsBefore[2]);
        else // answered No: the preview of the input that stays in the fields
            EXPECT_EQ(window.LabelNew->text(), u"0,00"_s);
        EXPECT_EQ(window.EditNewPrice->text(), QString::fromUtf8(c.price)); // kept for correction
        EXPECT_EQ(window.EditNewNum->text(), QString::fromUtf8(c.number));
        EXPECT_FALSE(window.Stored);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(dialogs.questions.size(), *c.error ? 0u : 1u); // a failed check asks nothing
    }
    // The error label is visible exactly when the case names an error.
    EXPECT_EQ(window.LabelError->isVisible(), *c.error != 0);
    if (*c.error) {
        EXPECT_EQ(window.LabelError->text(), QString::fromUtf8(c.error));
    }
}

// The name generator uses each label as the test name, so labels have to be unique and contain
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculatorUpdate,
    ::testing::Values(
        CalcCase{"purchase", 1, "550", "50", true, "buy", {{"10,33", "150"}}, ""},
        CalcCase{"sale_of_all_shares", 1, "-1200", "-100", true, "sell", {{"0,00", "0"}}, ""},
        CalcCase{"amount_with_decimals", 1, "1234,5", "10", true, "buy", {{"20,31", "110"}}, ""},
        // Mixed signs are refused: proceeds for added shares, a payment for removed ones.
        CalcCase{"proceeds_with_added_shares", 1, "-500", "20", true, "buy", std::nullopt, MIXED},
        CalcCase{"payment_for_removed_shares", 1, "500", "-5", true, "buy", std::nullopt, MIXED},
        CalcCase{"number_zero", 1, "550", "0", true, "buy", std::nullopt, ZERO},
        CalcCase{"amount_zero", 1, "0", "-10", true, "sell", std::nullopt, ZERO},
        CalcCase{"selling_more_than_held", 1, "-1500", "-150", true, "sell", std::nullopt, OVERSOLD},
        // Code 3 is followed by code 5: a number that is no integer counts as 0.
        CalcCase{"number_with_decimals", 1, "550", "5,5", true, "buy", std::nullopt, ZERO},
        CalcCase{"held_shares_with_decimals_buy", 2, "50", "5", true, "buy", std::nullopt,
                 "NO VALID INPUTS !  -1: the number of shares held is no whole number"},
        CalcCase{"held_shares_with_decimals_sale", 2, "-50", "-5", true, "sell", std::nullopt, OVERSOLD},
        CalcCase{"no_to_the_question_changes_nothing", 1, "-1200", "-100", false, "sell", std::nullopt, ""}),
    [](const ::testing::TestParamInfo<CalcCase>& info) { return std::string(info.param.label); });

// Checks what F10 passes to the calculator: the slot, its name, the prediction text, and the held
// price and number.
TEST_F(Calculator, F10HandsOverTheSlotAndTheTextsTheMainWindowShows)
{
    writeConfig(kHoldings);
    start();
    // Set before F10 so that the caption picks it up: "SAP" plus " 12,80" gives "Check Avg. Price
    // - SAP 12,80".
    form1->Slots[2].PredictionText = u" 12,80"_s;
    TForm5& window = openCalculator(2);
    EXPECT_EQ(window.captionStrip()->text(), u"Check Avg. Price - SAP 12,80"_s);
    EXPECT_EQ(window.LabelFS->text(), u"FC: 2"_s);
    EXPECT_EQ(window.LabelAVGP->text(), u"avg. price: 12,00"_s);
    EXPECT_EQ(window.LabelPrevNum->text(), u"prev. num.: 12,5"_s);
    // Before any input, the new-price label shows the held price.
    EXPECT_EQ(window.LabelNew->text(), u"12,00"_s);
    EXPECT_EQ(side(window), u"buy"_s);
    EXPECT_TRUE(window.EditNewPrice->text().isEmpty());
    EXPECT_FALSE(window.ButtonUpd->isEnabled());
    EXPECT_TRUE(window.ButtonClose->isEnabled());
    EXPECT_TRUE(window.ButtonClose1->isEnabled());
    EXPECT_FALSE(window.LabelError->isVisible());
    EXPECT_EQ(window.LabelHinweis->text(), u"buy = add positive values   |   sell = add negative values"_s);
    EXPECT_EQ(window.focusWidget(), window.EditNewPrice);
    // The F2 hint stays hidden until a calculator store has happened.
    EXPECT_FALSE(form1->LabelF2->isVisible());
}

TEST_F(Calculator, UpdateIsEnabledOnlyWhileBothFieldsHoldText)
{
    TForm5& window = startAndOpen(1);
    type(window.EditNewPrice, u"550"_s);
    EXPECT_FALSE(window.ButtonUpd->isEnabled());
    // A single space counts as text and enables Update; emptying either field disables it again.
    type(window.EditNewNum, u" "_s);
    EXPECT_TRUE(window.ButtonUpd->isEnabled());
    type(window.EditNewPrice, QString());
    EXPECT_FALSE(window.ButtonUpd->isEnabled());
}

TEST_F(Calculator, TheErrorLabelShowsTheCurrentFailureOnly)
{
    TForm5& window = startAndOpen(1);
    enter(window, u"550"_s, u"0"_s);
    leftClick(window.ButtonUpd);
    // The macro is spliced between u"" and ""_s, which yields a QString literal of the same text.
    EXPECT_EQ(window.LabelError->text(), u"" ZERO ""_s);
    enter(window, u"-1500"_s, u"-150"_s);
    leftClick(window.ButtonUpd);
    EXPECT_EQ(window.LabelError->text(), u"" OVERSOLD ""_s);
    // The accessible name follows the shown text, and focus goes back to the price field for
    // correction.
    EXPECT_EQ(window.LabelError->accessibleName(), window.LabelError->text());
    EXPECT_EQ(window.focusWidget(), window.EditNewPrice);

    // Typing hides it; a new showing hides it; the next failure shows its own code.
    type(window.EditNewNum, u"5"_s);
    EXPECT_FALSE(window.LabelError->isVisible());
    // Closing with ButtonClose1 without storing also resets Slot to 0.
    leftClick(window.ButtonClose1);
    EXPECT_EQ(window.Slot, 0);
    // The same window object is reopened, so the reference obtained earlier stays valid.
    openCalculator(1);
    EXPECT_FALSE(window.LabelError->isVisible());
    enter(window, u"500"_s, u"-5"_s);
    leftClick(window.ButtonUpd);
    EXPECT_EQ(window.LabelError->text(), u"" MIXED ""_s);
    EXPECT_TRUE(window.LabelError->isVisible());
    // The hint's code table explains every code, the new one included.
    EXPECT_TRUE(window.LabelCodes->text().contains(u"-7: mixed signs"_s));
}

TEST_F(Calculator, ShowsWhatItWillStoreBeforeItAsks)
{
    TForm5& window = startAndOpen(1);
    type(window.EditNewPrice, u"550"_s);
    // With only the price entered there is no preview: LabelNew keeps the held 10,00 and the
    // number label stays empty.
    EXPECT_EQ(window.LabelNew->text(), u"10,00"_s); // one field only: the price held
    EXPECT_TRUE(window.LabelNewNum->text().isEmpty());
    type(window.EditNewNum, u"50"_s);
    // (100 × 10,00 + 550) / (100 + 50) = 10,333, so the preview shows 10,33 and a number of 150.
    EXPECT_EQ(window.LabelNew->text(), u"10,33"_s);
    EXPECT_EQ(window.LabelNewNum->text(), u"new num.: 150"_s);
    EXPECT_TRUE(dialogs.questions.empty());
    // An input that fails a check shows no preview.
    type(window.EditNewNum, u"-50"_s);
    EXPECT_EQ(window.LabelNew->text(), u"10,00"_s);
    EXPECT_TRUE(window.LabelNewNum->text().isEmpty());
    EXPECT_EQ(configValue(u"1"_s, u"KP1"_s), u"10,00"_s);
}

TEST_F(Calculator, EnterRunsUpdateWhenItIsEnabled)
{
    TForm5& window = startAndOpen(1);
    type(window.EditNewPrice, u"550"_s);
    // Return on the main keyboard is tried here, and the keypad's Enter further down; only the
    // second runs Update, because Update is enabled by then.
    QTest::keyClick(window.EditNewPrice, Qt::Key_Return); // Update is disabled: nothing
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_TRUE(window.isVisible());

    dialogs.answers = {true};
    type(window.EditNewNum, u"50"_s);
    QTest::keyClick(window.EditNewNum, Qt::Key_Enter);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(configValue(u"1"_s, u"KP1"_s), u"10,33"_s);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(Calculator, AClickInTheGroupTurnsBothBoxes)
{
    TForm5& window = startAndOpen(1);
    leftClick(window.CG1Sell);
    EXPECT_EQ(side(window), u"sell"_s);
    leftClick(window.CG1Sell);
    EXPECT_EQ(side(window), u"buy"_s);
    // The click lands 3 pixels from the bottom-right corner of the group itself rather than on a
    // box, and it still toggles from buy to sell.
    QTest::mouseClick(window.CG1, Qt::LeftButton, {},
                      QPoint(window.CG1->width() - 3, window.CG1->height() - 3));
    EXPECT_EQ(side(window), u"sell"_s);
}

TEST_F(Calculator, APurchaseReachesTheMainWindowAfterF2)
{
    TForm5& window = startAndOpen(1);
    dialogs.answers = {true};
    enter(window, u"550"_s, u"50"_s);
    leftClick(window.ButtonUpd);
    ASSERT_FALSE(window.isVisible());

    // The next F10 opens the calculator again for the row that stays selected, and shows that F2
    // is due.
    press(Qt::Key_F10);
    // After a store, the next F10 shows the F2 hint in the main window.
    EXPECT_TRUE(form1->LabelF2->isVisible());
    EXPECT_TRUE(window.isVisible());
    // The calculator is closed before F2 so the key reaches the main window.
    window.closeWindow();
    press(Qt::Key_F2);
    EXPECT_EQ(edit(u"EditKP1"_s)->text(), u"10,33"_s);
    EXPECT_EQ(edit(u"EditNum1"_s)->text(), u"150"_s);
    // F2 rereads the file: KP1 and Num1 show the calculator's values, and GewVKP1 keeps the 12
    // from kHoldings.
    EXPECT_EQ(edit(u"EditGewVKP1"_s)->text(), u"12"_s);
}

TEST_F(Calculator, AFailedStoreSaysSoAndLeavesTheOldFileWhole)
{
    TForm5& window = startAndOpen(1);
    dialogs.answers = {true};
    enter(window, u"550"_s, u"50"_s);
    const QByteArray before = configBytes();
    const QString folder = dir.path();
    // Read and execute rights for everyone, with no write right, so nothing new can be created in
    // the folder that holds config.ini.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
                          QFileDevice::ExeUser | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    const auto outcome = testing_rights::asOrdinaryUser([&] { leftClick(window.ButtonUpd); });
    // The rights are restored before the outcome is checked, so a skip still leaves the temporary
    // folder removable.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions::fromInt(0x7700)));
    if (outcome == testing_rights::Outcome::NotPossible)
        GTEST_SKIP() << testing_rights::kNotPossible;

    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(
        dialogs.messages[0].startsWith(u"Store data not successful !\nconfig.ini was not changed: "_s))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(dialogs.messages[0].contains(QDir(folder).filePath(u"config.ini"_s)))
        << dialogs.messages[0].toStdString();
    EXPECT_EQ(configBytes(), before);
    // Even when the store fails, the preview stays 10,33, Stored is set and the window hides.
    EXPECT_EQ(window.LabelNew->text(), u"10,33"_s);
    EXPECT_TRUE(window.Stored);
    EXPECT_FALSE(window.isVisible());
}

// Two transactions without F2 in between: the second starts from what the first stored, not
// from the figures the main window still shows.
TEST_F(Calculator, ASaleThenAPurchaseWithoutF2KeepsBoth)
{
    TForm5& window = startAndOpen(1); // 100 shares at 10,00
    dialogs.answers = {true, true};
    enter(window, u"-120"_s, u"-10"_s); // sell 10 for 120
    leftClick(window.ButtonUpd);
    // 100 − 10 = 90 shares; the average after the sale is (1000 − 120) / 90 = 9,777, stored as
    // 9,78.
    ASSERT_EQ(configValue(u"1"_s, u"Num1"_s), u"90"_s);
    EXPECT_EQ(edit(u"EditNum1"_s)->text(), u"100"_s); // the main window has not read it yet

    openCalculator(1);
    // The reopened calculator reads the stored 90, not the 100 that the main window still shows.
    EXPECT_EQ(window.LabelPrevNum->text(), u"prev. num.: 90"_s);
    enter(window, u"55"_s, u"5"_s); // buy 5 for 55
    leftClick(window.ButtonUpd);
    EXPECT_EQ(configValue(u"1"_s, u"Num1"_s), u"95"_s);
    // (90 x 9,78 + 55) / 95: the average after the sale, not the one shown before it.
    EXPECT_EQ(configValue(u"1"_s, u"KP1"_s), u"9,84"_s);
    // One success message is expected for each of the two confirmed stores.
    EXPECT_EQ(dialogs.messages, (QStringList{kStored, kStored}));
}

// The administration window opened after a calculator store shows and stores the calculator's
// figures, whether F2 came in between or not.
TEST_F(Calculator, F1AndUpdateAfterAStoreKeepTheCalculatorsFigures)
{
    TForm5& window = startAndOpen(1);
    dialogs.answers = {true};
    enter(window, u"550"_s, u"50"_s);
    leftClick(window.ButtonUpd);
    ASSERT_EQ(configValue(u"1"_s, u"KP1"_s), u"10,33"_s);

    TForm4& admin = openAdministration();
    // The administration window opens with the calculator's 10,33 and 150 for slot 1, even though
    // F2 was never pressed.
    EXPECT_EQ(admin.EditOVP[1]->text(), u"10,33"_s);
    EXPECT_EQ(admin.EditOSNUM[1]->text(), u"150"_s);
    // A change to slot 2's GewVKP followed by Update must not write the old figures back over slot
    // 1's KP1 and Num1.
    type(admin.EditP2S[2], u"25"_s);
    leftClick(admin.ButtonUpd);
    EXPECT_EQ(configValue(u"1"_s, u"KP1"_s), u"10,33"_s);
    EXPECT_EQ(configValue(u"1"_s, u"Num1"_s), u"150"_s);
    EXPECT_EQ(configValue(u"2"_s, u"GewVKP2"_s), u"25"_s);
}

} // namespace
