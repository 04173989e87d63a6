// The administration window inside the main window: F1, the row selection, Set and Clear, Update
// into a real config.ini, Close, and Conf./F1 handing config.ini to the text editor.

#include "admin_fixture.h"

#include "admin/stock_names.h"
#include "file_rights.h"
#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

using namespace Qt::StringLiterals;

// The exact text of the one message shown after a successful Update; tests compare the whole
// message list against a list holding only this, so any second dialog also fails them.
const QString kStored =
    u"Store data was successful. Please, press Close-Button and F2 for updating values."_s;
// The one message after a failed Update: the first line, then the cause.
const QString kNotStored = u"Store data not successful !\n"_s;
// The buttons enabled whenever no row is selected. They are kept in sorted order because the state
// cases compare their lists through sorted().
const QStringList kFiveMain{u"ButtonClose"_s, u"ButtonClose1"_s, u"ButtonConf"_s, u"ButtonUpd"_s,
                            u"ButtonUpd1"_s};

// Takes the list by value, sorts the copy and returns it, so cases can list buttons in any order.
// For example, kFiveMain + {ButtonSet, ButtonClear} becomes ButtonClear, ButtonClose,
// ButtonClose1, ButtonConf, ButtonSet, ButtonUpd, ButtonUpd1.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

class Administration : public AdminFixture {
protected:
    // The config must be written before start(), because starting is what makes the main window
    // read it; the window returned is the one just opened.
    TForm4& startAndOpen(const QByteArray& config)
    {
        writeConfig(config);
        start();
        return openAdministration();
    }
    // Only ButtonUpd is pressed here; the tests that need the second Update button, ButtonUpd1,
    // click it directly.
    void update(TForm4& window) { leftClick(window.ButtonUpd); }
};

// ---- Update: what is typed, what reaches the file ----

struct Key {
    // Section name, key and the value expected in config.ini after the update, compared as text.
    const char* section;
    const char* key;
    const char* value;
};

// One row of the Update table: the starting config, the user's actions, and what the file, the
// fields and the radio group must show afterwards.
struct UpdateCase {
    const char* label;
    // The complete config.ini written before the window opens.
    QByteArray config;
    // What the user does in the open window before Update is pressed; an empty lambda tests Update
    // on the values as shown.
    std::function<void(TForm4&)> act;
    // nullptr: stored; otherwise the field label the message names, and the file byte for byte
    // as before.
    const char* notANumber;
    std::vector<Key> keys;                                   // in the file afterwards
    std::vector<std::pair<const char*, const char*>> fields; // TForm4 field -> text afterwards
    int rg1 = -2; // the radio group's item after showing; -2: not looked at
};

// gtest calls this to print a parameter in failure output; only the label is printed, so a failing
// case is named instead of dumped.
void PrintTo(const UpdateCase& c, std::ostream* os)
{
    *os << c.label;
}

class AdministrationUpdate : public Administration, public ::testing::WithParamInterface<UpdateCase> {};

// Converts a UTF-8 literal to QString for type(); an empty text clears the field.
void typeInto(QLineEdit* edit, const char* text)
{
    type(edit, QString::fromUtf8(text));
}

TEST_P(AdministrationUpdate, StoresWhatTheFieldsHold)
{
    const UpdateCase& c = GetParam();
    TForm4& window = startAndOpen(c.config);
    // The -2 sentinel skips the radio group check for cases that do not set rg1.
    if (c.rg1 != -2) {
        EXPECT_EQ(window.RG1ItemIndex(), c.rg1);
    }
    // Captured after the window is shown but before any action, so a failing Update can be checked
    // to leave the file unchanged byte for byte.
    const QByteArray before = configBytes();
    c.act(window);
    update(window);

    if (!c.notANumber) {
        EXPECT_EQ(dialogs.messages, QStringList{kStored});
    } else {
        ASSERT_EQ(dialogs.messages.size(), 1);
        // The message is the failure line followed by the cause, which names the field by its
        // label rather than its object name. For example, decimal_point_fails expects "...This
        // field holds no number: P2B 1 (a number with a decimal comma, like 12,50)." for
        // EditP2B[1].
        EXPECT_EQ(dialogs.messages[0], kNotStored + u"This field holds no number: "_s +
                                           QLatin1String(c.notANumber) +
                                           u" (a number with a decimal comma, like 12,50)."_s);
        EXPECT_EQ(configBytes(), before);
    }
    // The section and key are streamed after the check so that a failure names the entry that
    // differed.
    for (const Key& k : c.keys)
        EXPECT_EQ(configValue(QLatin1String(k.section), QLatin1String(k.key)), QString::fromUtf8(k.value))
            << k.section << "/" << k.key;
    // Fields are found by object name, such as "EditP2B1" for EditP2B[1].
    for (const auto& [name, text] : c.fields)
        EXPECT_EQ(window.findChild<QLineEdit*>(QLatin1String(name))->text(), QString::fromUtf8(text)) << name;
    // Whether Update stored or failed, the window stays open with only the five main buttons
    // enabled and FloatError unset.
    EXPECT_EQ(enabledAdministrationButtons(), kFiveMain);
    EXPECT_EQ(window.FloatError, false);
    EXPECT_TRUE(window.isVisible());
}

// Each label becomes the test name, so labels must be unique identifiers. The Store cases fix the
// rule for the radio group. Store "" and "x" show item 0 and write 0. Store "15" shows no item
// (-1) yet writes 15 back unchanged. Store "3" shows item 3, and clicking RG1Item7 writes 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdministrationUpdate,
    ::testing::Values(
        UpdateCase{"empty_search_fields_store_their_defaults",
                   tenStocksConfig(),
                   [](TForm4& w) {
                       // All three search fields are emptied. Update writes the defaults Aktueller
                       // Kurs:, 15 and 12, which differ from the config's Kurs:, 11 and 9, and
                       // shows them in the fields.
                       typeInto(w.EditSuch, "");
                       typeInto(w.EditPosStart, "");
                       typeInto(w.EditPosLength, "");
                   },
                   nullptr,
                   {{"0", "Such", "Aktueller Kurs:"}, {"0", "PosStart", "15"}, {"0", "PosLength", "12"}},
                   {{"EditSuch", "Aktueller Kurs:"}, {"EditPosStart", "15"}, {"EditPosLength", "12"}}},
        UpdateCase{"decimal_comma_passes",
                   tenStocksConfig(),
                   [](TForm4& w) { typeInto(w.EditP2S[1], "12,5"); },
                   nullptr,
                   {{"1", "GewVKP1", "12,5"}, {"1", "UKP1", "13"}, {"0", "Such", "Kurs:"}},
                   {}},
        UpdateCase{"decimal_point_fails",
                   tenStocksConfig(),
                   [](TForm4& w) { typeInto(w.EditP2B[1], "12.5"); },
                   "P2B 1",
                   {},
                   {{"EditP2B1", "12.5"}}},
        UpdateCase{"thousands_separator_fails",
                   tenStocksConfig(),
                   [](TForm4& w) { typeInto(w.EditOVP[2], "1.234,5"); },
                   "OAP 2",
                   {},
                   {{"EditOVP2", "1.234,5"}}},
        UpdateCase{"empty_number_in_the_last_field_fails_and_defaults_stay_shown",
                   tenStocksConfig(),
                   [](TForm4& w) {
                       // Num. 10 is the number that fails, so nothing is stored. Even so, the
                       // emptied search field shows its default, while the emptied link field
                       // Edit1L5 stays empty.
                       typeInto(w.EditOSNUM[10], "");
                       typeInto(w.EditSuch, "");
                       typeInto(w.Edit1L[5], "");
                   },
                   "Num. 10",
                   {},
                   {{"EditSuch", "Aktueller Kurs:"}, {"Edit1L5", ""}}},
        UpdateCase{"clear_on_row_3_stores_the_reset_row",
                   tenStocksConfig(),
                   [](TForm4& w) {
                       // The click on row 3's OVP field selects row 3, and Clear resets that whole
                       // row: link and name become "./.", numbers become 0, and the special text
                       // becomes "no spec.". The checks on Name2 and KP4 show that rows 2 and 4
                       // keep their values.
                       leftClick(w.EditOVP[3]);
                       leftClick(w.ButtonClear);
                   },
                   nullptr,
                   {{"3", "Url3", "./."},
                    {"3", "Name3", "./."},
                    {"3", "KP3", "0"},
                    {"3", "GewVKP3", "0"},
                    {"3", "UKP3", "0"},
                    {"3", "Num3", "0"},
                    {"3", "Spec3", "no spec."},
                    {"2", "Name2", "SAP"},
                    {"4", "KP4", "41,50"}},
                   {{"Edit3", "./."}, {"EditSPEC3", "no spec."}}},
        UpdateCase{"empty_link_and_special_text_of_row_4",
                   tenStocksConfig(),
                   [](TForm4& w) {
                       // An emptied link and an emptied special text are stored, and shown, as
                       // "./." and "no spec."; the row's name is left as it was.
                       typeInto(w.Edit1L[4], "");
                       typeInto(w.EditSPEC[4], "");
                   },
                   nullptr,
                   {{"4", "Url4", "./."}, {"4", "Spec4", "no spec."}, {"4", "Name4", "Bayer"}},
                   {{"Edit1L4", "./."}, {"EditSPEC4", "no spec."}}},
        UpdateCase{"store_missing_writes_0",
                   tenStocksConfig(""),
                   [](TForm4&) {},
                   nullptr,
                   {{"0", "Store", "0"}},
                   {},
                   0},
        UpdateCase{"store_15_is_written_back",
                   tenStocksConfig("15"),
                   [](TForm4&) {},
                   nullptr,
                   {{"0", "Store", "15"}},
                   {},
                   -1},
        UpdateCase{"store_no_integer_reads_as_0",
                   tenStocksConfig("x"),
                   [](TForm4&) {},
                   nullptr,
                   {{"0", "Store", "0"}},
                   {},
                   0},
        UpdateCase{"a_chosen_item_of_c_is_stored",
                   tenStocksConfig("3"),
                   [](TForm4& w) { leftClick(w.findChild<QRadioButton*>(u"RG1Item7"_s)); },
                   nullptr,
                   {{"0", "Store", "7"}},
                   {},
                   3},
        UpdateCase{"texts_are_stored_as_typed",
                   tenStocksConfig(),
                   [](TForm4& w) {
                       // Characters such as ?, = and ; are written as typed, and Num accepts a
                       // decimal comma here.
                       typeInto(w.Edit1L[2], "http://example.org/sap?x=1");
                       typeInto(w.EditSPEC[2], "buy below 100; sell at 200");
                       typeInto(w.EditOSNUM[2], "12,5");
                   },
                   nullptr,
                   {{"2", "Url2", "http://example.org/sap?x=1"},
                    {"2", "Spec2", "buy below 100; sell at 200"},
                    {"2", "Num2", "12,5"}},
                   {}}),
    [](const ::testing::TestParamInfo<UpdateCase>& info) { return std::string(info.param.label); });

TEST_F(Administration, UpdateKeepsForeignSectionsCommentsAndLineEndings)
{
    // Foreign sections, comment lines and \r\n line ends sit both before and after the ten slots.
    // An Update must write every one of them back untouched.
    QByteArray config = "; my stocks, kept by hand\r\n[Extra]\r\nfoo=bar\r\n\r\n" +
                        tenStocksConfig("3", "\r\n") + "# the end\r\n[Other]\r\nName1=not a slot\r\n";
    // Puts a comment line inside slot 5 itself, not only between sections.
    config.replace("Spec5=spec 5\r\n", "Spec5=spec 5\r\n; a comment inside a slot\r\n");
    TForm4& window = startAndOpen(config);
    type(window.EditP2S[1], u"61"_s);
    leftClick(window.ButtonUpd1);

    EXPECT_EQ(dialogs.messages, QStringList{kStored});
    // The expected file is the input with exactly one value changed. Both are compared as
    // std::string so that gtest prints a readable difference.
    QByteArray expected = config;
    expected.replace("GewVKP1=12\r\n", "GewVKP1=61\r\n");
    EXPECT_EQ(configBytes().toStdString(), expected.toStdString());
}

TEST_F(Administration, AFailedWriteLeavesTheOldFileWholeAndNamesTheFileAndWhy)
{
    TForm4& window = startAndOpen(tenStocksConfig());
    type(window.EditP2S[1], u"61"_s);
    typeInto(window.EditSPEC[4], "");
    const QByteArray before = configBytes();
    const QString folder = dir.path();
    // Read and execute bits for every class, with no write bit, so nothing can be created, removed
    // or renamed in the folder.
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
                          QFileDevice::ExeUser | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(folder, readOnly));
    // The Update runs through testing_rights, and its outcome decides below whether the test is
    // skipped.
    const auto outcome = testing_rights::asOrdinaryUser([&] { update(window); });
    // Restores owner and user read, write and execute (0x7700 in Qt's permission flags) before any
    // check can end the test, so the folder is writable again afterwards.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions::fromInt(0x7700)));
    if (outcome == testing_rights::Outcome::NotPossible)
        GTEST_SKIP() << testing_rights::kNotPossible;

    ASSERT_EQ(dialogs.messages.size(), 1);
    const QString message = dialogs.messages[0];
    // The failure line comes first, then "config.ini was not changed: " and a cause that includes
    // the file's full path.
    EXPECT_TRUE(message.startsWith(kNotStored + u"config.ini was not changed: "_s)) << message.toStdString();
    EXPECT_TRUE(message.contains(QDir(folder).filePath(u"config.ini"_s))) << message.toStdString();
    EXPECT_EQ(configBytes(), before);
    // Apart from config.ini, no file, hidden or not, remains in the folder after the failed write.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{u"config.ini"_s});
    // What the user typed is still there to store again.
    EXPECT_EQ(window.EditP2S[1]->text(), u"61"_s);
    EXPECT_EQ(enabledAdministrationButtons(), kFiveMain);
}

TEST_F(Administration, CloseAfterEditsAsksAndOnlyAYesDiscardsThem)
{
    TForm4& window = startAndOpen(tenStocksConfig());
    const QByteArray before = configBytes();
    type(window.EditP2S[1], u"99"_s);
    leftClick(window.EditOVP[2]);
    leftClick(window.ButtonClear);
    // Typing in a field and clearing a row both count as unsaved input.
    EXPECT_TRUE(window.holdsUnsavedInput());

    // No (the default): the window stays with what was typed.
    leftClick(window.ButtonClose1);
    // No answer is queued, so the dialog gets the default No and the window stays.
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].second, u"Discard the changes that are not stored?"_s);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.EditP2S[1]->text(), u"99"_s);

    // Queues a Yes for the next question, so the second Close discards the edits.
    dialogs.answers.push_back(true);
    leftClick(window.ButtonClose1);
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_FALSE(window.isVisible());
    // Once the window is hidden, no administration button is enabled.
    EXPECT_TRUE(enabledAdministrationButtons().isEmpty());
    EXPECT_EQ(configBytes(), before);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    // Reopening shows the stored values again, so both the typed 99 and row 2's Clear are gone.
    openAdministration();
    EXPECT_EQ(window.EditP2S[1]->text(), u"12"_s);
    EXPECT_EQ(window.Edit[2]->text(), u"SAP"_s);
    EXPECT_EQ(window.EditOVP[2]->text(), u"21,50"_s);
    EXPECT_EQ(enabledAdministrationButtons(), kFiveMain);
}

TEST_F(Administration, F1WhileShownCopiesTheTextsAgainWithoutANewShowing)
{
    TForm4& window = startAndOpen(tenStocksConfig("3"));
    leftClick(window.findChild<QRadioButton*>(u"RG1Item5"_s));
    type(window.EditSPEC[1], u"changed"_s);
    // Store 8 would show in a new showing, so F1 must not reread the file.
    writeConfig(tenStocksConfig("8")); // a new showing would read it

    press(Qt::Key_F1);
    // F1 copies the texts in again, replacing the typed text with "spec 1", but keeps the radio
    // item the user picked and the StoreIndex of the current showing.
    EXPECT_EQ(window.EditSPEC[1]->text(), u"spec 1"_s);
    EXPECT_EQ(window.RG1ItemIndex(), 5);
    EXPECT_EQ(window.StoreIndex, 3);
}

// ---- Selection, Set, Clear and the name list ----

TEST_F(Administration, SetPutsTheComboBoxTextIntoTheClickedRow)
{
    TForm4& window = startAndOpen(tenStocksConfig());
    const QByteArray before = configBytes();
    // Any field of row 2 selects the row. LabelFC then shows "FC: 2" and the name field's text
    // takes the palette's highlight colour.
    leftClick(window.EditP2B[2]);
    EXPECT_EQ(window.SelectedRow, 2);
    EXPECT_EQ(window.LabelFC->text(), u"FC: 2"_s);
    const QColor highlight = window.palette().color(QPalette::Highlight);
    EXPECT_EQ(window.Edit[2]->palette().color(QPalette::Text), highlight);
    EXPECT_NE(window.Edit[1]->palette().color(QPalette::Text), highlight);

    type(window.ComboBoxStocks->lineEdit(), u"Porsche"_s);
    // Set writes the combo box text into the selected row's name and ends the selection, which
    // also removes the highlight and the label text.
    leftClick(window.ButtonSet);
    EXPECT_EQ(window.Edit[2]->text(), u"Porsche"_s);
    EXPECT_EQ(window.SelectedRow, 0);
    EXPECT_TRUE(window.LabelFC->text().isEmpty());
    EXPECT_NE(window.Edit[2]->palette().color(QPalette::Text), highlight);
    EXPECT_EQ(enabledAdministrationButtons(), kFiveMain);
    EXPECT_EQ(configBytes(), before); // Set stores nothing

    // A name not in the list is taken as typed; Update stores it.
    leftClick(window.Edit[7]);
    type(window.ComboBoxStocks->lineEdit(), u"Zeiss Jena"_s);
    leftClick(window.ButtonSet);
    EXPECT_EQ(window.Edit[7]->text(), u"Zeiss Jena"_s);
    // Update stores both names set earlier, including the one that is not in the list.
    leftClick(window.ButtonUpd);
    EXPECT_EQ(configValue(u"2"_s, u"Name2"_s), u"Porsche"_s);
    EXPECT_EQ(configValue(u"7"_s, u"Name7"_s), u"Zeiss Jena"_s);
}

TEST_F(Administration, NameFieldsTakeNoTypingAndOnlyALeftClickSelects)
{
    TForm4& window = startAndOpen(tenStocksConfig());
    // A right click selects nothing, so SelectedRow stays at 0.
    QTest::mouseClick(window.EditSPEC[4], Qt::RightButton);
    EXPECT_EQ(window.SelectedRow, 0);
    leftClick(window.Edit[4]);
    // The name field ignores typed keys, but the left click before them still selected row 4.
    QTest::keyClicks(window.Edit[4], u"xyz"_s);
    EXPECT_EQ(window.Edit[4]->text(), u"Bayer"_s);
    EXPECT_EQ(window.SelectedRow, 4);
}

struct StateCase {
    const char* label;
    std::function<void(TForm4&)> act;
    QStringList enabled;
    // 0 means no row is selected.
    int selectedRow;
    // The text LabelFC must show; it is empty when nothing is selected.
    const char* labelFC;
};

void PrintTo(const StateCase& c, std::ostream* os)
{
    *os << c.label;
}

class AdministrationButtonStates : public Administration, public ::testing::WithParamInterface<StateCase> {};

TEST_P(AdministrationButtonStates, FollowTheSelection)
{
    const StateCase& c = GetParam();
    TForm4& window = startAndOpen(tenStocksConfig());
    EXPECT_EQ(enabledAdministrationButtons(), kFiveMain); // as shown
    c.act(window);
    // After the action, the enabled buttons, the selected row and the label must all match the
    // case.
    EXPECT_EQ(enabledAdministrationButtons(), sorted(c.enabled));
    EXPECT_EQ(window.SelectedRow, c.selectedRow);
    EXPECT_EQ(window.LabelFC->text(), QString::fromUtf8(c.labelFC));
}

// A row click adds Set and Clear to the five main buttons, but Set only when the combo box holds
// text. Clicking the search field or changing a position field ends the selection. Update and Conf
// keep it.
INSTANTIATE_TEST_SUITE_P(
    After, AdministrationButtonStates,
    ::testing::Values(StateCase{"a_row_click", [](TForm4& w) { leftClick(w.EditSPEC[7]); },
                                kFiveMain + QStringList{u"ButtonSet"_s, u"ButtonClear"_s}, 7, "FC: 7"},
                      StateCase{"a_row_click_with_an_empty_combo_box",
                                [](TForm4& w) {
                                    // With an empty combo box there is nothing to set, so only
                                    // Clear joins the five main buttons.
                                    typeInto(w.ComboBoxStocks->lineEdit(), "");
                                    leftClick(w.Edit1L[10]);
                                },
                                kFiveMain + QStringList{u"ButtonClear"_s}, 10, "FC: 10"},
                      StateCase{"a_click_on_the_search_field",
                                [](TForm4& w) {
                                    leftClick(w.EditP2B[3]);
                                    leftClick(w.EditSuch);
                                },
                                kFiveMain, 0, ""},
                      StateCase{"a_change_of_a_position_field",
                                [](TForm4& w) {
                                    leftClick(w.EditP2B[3]);
                                    // A single key typed into a position field is enough to end
                                    // the selection.
                                    QTest::keyClick(w.EditPosLength, Qt::Key_0);
                                },
                                kFiveMain, 0, ""},
                      StateCase{"an_update_keeps_the_selection",
                                [](TForm4& w) {
                                    leftClick(w.EditP2B[3]);
                                    leftClick(w.ButtonUpd1);
                                },
                                kFiveMain, 3, "FC: 3"},
                      StateCase{"an_update_that_fills_a_position_field",
                                [](TForm4& w) {
                                    // Update refills the emptied PosStart with its default. That
                                    // counts as a change of a position field, so the selection
                                    // ends, unlike in the plain Update case.
                                    typeInto(w.EditPosStart, "");
                                    leftClick(w.EditP2B[3]);
                                    leftClick(w.ButtonUpd1);
                                },
                                kFiveMain, 0, ""},
                      StateCase{"conf",
                                [](TForm4& w) {
                                    leftClick(w.EditP2B[3]);
                                    leftClick(w.ButtonConf);
                                },
                                kFiveMain, 3, "FC: 3"}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.label); });

TEST_F(Administration, EveryShowingListsTheFortySixNamesOnceAndCompletesTypedText)
{
    writeConfig(tenStocksConfig());
    start();
    // Three showings in a row must each list the names exactly once and not add to the list
    // earlier showings left behind.
    for (int showing = 1; showing <= 3; ++showing) {
        TForm4& window = openAdministration();
        QStringList listed;
        for (int i = 0; i < window.ComboBoxStocks->count(); ++i)
            listed << window.ComboBoxStocks->itemText(i);
        EXPECT_EQ(listed, admin::fixedStockNames()) << "showing " << showing;
        EXPECT_EQ(window.ComboBoxStocks->currentText(), u"Adidas"_s);
        // StockNames holds the last name, Zalando, at index 46, and index 47 is empty.
        EXPECT_EQ(window.StockNames[46], u"Zalando"_s);
        EXPECT_TRUE(window.StockNames[47].isEmpty());
        EXPECT_EQ(window.focusWidget(), window.Edit[1]);
        // Typed text and a new name never enter the list.
        type(window.ComboBoxStocks->lineEdit(), u"Mine"_s);
        // Return in the editable combo box must not add "Mine" as an item, which the next
        // showing's list check proves.
        QTest::keyClick(window.ComboBoxStocks->lineEdit(), Qt::Key_Return);
        window.closeWindow();
    }

    TForm4& window = openAdministration();
    QLineEdit* line = window.ComboBoxStocks->lineEdit();
    line->setFocus();
    line->clear();
    QTest::keyClicks(line, u"Deu"_s);
    // Completion picks the first entry in list order that starts with the typed text.
    EXPECT_EQ(window.ComboBoxStocks->currentText(), u"Deutsche Bank"_s); // the first in the list
    line->clear();
    QTest::keyClicks(line, u"SiemensH"_s);
    EXPECT_EQ(window.ComboBoxStocks->currentText(), u"SiemensHealthineers"_s);
    // Typing and completing add no item; the count stays 46.
    EXPECT_EQ(window.ComboBoxStocks->count(), 46);
}

// ---- config.ini in the text editor ----

TEST_F(Administration, ConfAndTheWindowsOwnF1OpenConfigIniWithoutWaiting)
{
    TForm4& window = startAndOpen(tenStocksConfig());
    const QString config = QDir(dir.path()).absoluteFilePath(u"config.ini"_s);

    leftClick(window.ButtonConf);
    // Conf hands the absolute path of config.ini to the starter and returns focus to the first
    // name field.
    EXPECT_EQ(starter.documents, QStringList{config});
    EXPECT_EQ(window.focusWidget(), window.Edit[1]);
    EXPECT_EQ(enabledAdministrationButtons(), kFiveMain);

    // F1 in a field is the main window's F1: the texts are copied in again, no editor opens.
    type(window.EditSPEC[2], u"unsaved"_s);
    // F1 pressed in a field is handled as the main window's F1. The typed "unsaved" is replaced by
    // "spec 2", and no second document is started.
    press(Qt::Key_F1, window.EditSPEC[2]);
    EXPECT_EQ(starter.documents.size(), 1);
    EXPECT_EQ(window.EditSPEC[2]->text(), u"spec 2"_s);

    // A click beside the controls gives the window itself the focus; then F1 opens the file too.
    leftClick(window.client());
    ASSERT_TRUE(window.hasFocus());
    // A failing editor start produces no message, which the empty message list checks.
    starter.succeed = false; // a failing editor start is no message
    press(Qt::Key_F1, &window);
    EXPECT_EQ(starter.documents, (QStringList{config, config}));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    EXPECT_EQ(enabledAdministrationButtons(), kFiveMain);

    // Other keys of the window do nothing.
    leftClick(window.client());
    // F4 on the focused window starts no document.
    press(Qt::Key_F4, &window);
    EXPECT_EQ(starter.documents.size(), 2);
}

// ---- What the main window hands over ----

TEST_F(Administration, F1HandsOverWhatTheMainWindowShowsAndTheAddressOfEverySlot)
{
    TForm4& window = startAndOpen(tenStocksConfig());
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(window.Edit[n]->text(), form1->EditName[n]->text());
        EXPECT_EQ(window.Edit1L[n]->text(), u"file:///quotes/%1.html"_s.arg(n));
        EXPECT_EQ(window.EditP2B[n]->text(), form1->EditUKG[n]->text());
        EXPECT_EQ(window.EditP2S[n]->text(), form1->EditGewVKP[n]->text());
        EXPECT_EQ(window.EditOVP[n]->text(), form1->EditKP[n]->text());
        EXPECT_EQ(window.EditOSNUM[n]->text(), form1->EditNum[n]->text());
        EXPECT_EQ(window.EditSPEC[n]->text(), form1->EditSpec[n]->text());
        // In the ten-stock config, P2B of slot n reads as n followed by 3, for example 13, or 103
        // for n = 10.
        EXPECT_EQ(window.EditP2B[n]->text(), QString::number(n) + u"3"_s);
    }
    EXPECT_EQ(window.EditSuch->text(), u"Kurs:"_s);
    EXPECT_EQ(window.EditPosStart->text(), u"11"_s);
    EXPECT_EQ(window.EditPosLength->text(), u"9"_s);
    // Item 3 comes from the config's Store value.
    EXPECT_EQ(window.RG1ItemIndex(), 3);
    EXPECT_EQ(window.captionStrip()->text(), u"Administration"_s);
    EXPECT_TRUE(form1->LabelF2->isVisible());
}

TEST_F(Administration, ANewTargetReachesTheMainWindowAfterCloseAndF2)
{
    writeConfig(tenStocksConfig());
    start();
    edit(u"EditKurs1"_s)->setText(u"10"_s);
    press(Qt::Key_F2);
    // The difference is P2S 12 minus the entered 10, which is 2,00.
    EXPECT_EQ(edit(u"EditDiff1"_s)->text(), u"2,00"_s); // P2S 12 - NV 10

    TForm4& window = openAdministration();
    type(window.EditP2S[1], u"15,5"_s);
    leftClick(window.ButtonUpd);
    leftClick(window.ButtonClose);
    press(Qt::Key_F2);

    EXPECT_EQ(edit(u"EditGewVKP1"_s)->text(), u"15,5"_s);
    // After Update, Close and F2, the main window uses the new P2S: 15,5 - 10 = 5,50. The label is
    // hidden again.
    EXPECT_EQ(edit(u"EditDiff1"_s)->text(), u"5,50"_s);
    EXPECT_FALSE(form1->LabelF2->isVisible());
}

// ---- Unsaved edits, and stores made meanwhile ----

// The calculator stores while the administration window holds an edit: Update stores the edit
// and keeps the calculator's figures, which the window had shown before the store.
TEST_F(Administration, UpdateKeepsWhatTheCalculatorStoredWhileTheWindowWasOpen)
{
    TForm4& window = startAndOpen(tenStocksConfig());
    type(window.EditP2S[2], u"25"_s);

    TForm5& calculator = openCalculator(1);
    EXPECT_TRUE(window.isVisible()); // the row click closes no window with unsaved edits
    // The one queued Yes answers the calculator's question before it stores.
    dialogs.answers = {true};
    type(calculator.EditNewPrice, u"1150"_s);
    type(calculator.EditNewNum, u"100"_s);
    leftClick(calculator.ButtonUpd);
    const QString kp = configValue(u"1"_s, u"KP1"_s);
    const QString num = configValue(u"1"_s, u"Num1"_s);
    // Stops the test here unless the calculator really stored, since the later checks compare
    // against these stored values.
    ASSERT_EQ(num, u"114"_s);

    // Update writes the window's edit but keeps KP1 and Num1 as the calculator left them, not as
    // the window had shown them before.
    leftClick(window.ButtonUpd);
    EXPECT_EQ(dialogs.messages.last(), kStored);
    EXPECT_EQ(configValue(u"2"_s, u"GewVKP2"_s), u"25"_s);
    EXPECT_EQ(configValue(u"1"_s, u"KP1"_s), kp);
    EXPECT_EQ(configValue(u"1"_s, u"Num1"_s), num);
    // The window shows what it stored, and nothing is unsaved any more.
    EXPECT_EQ(window.EditOSNUM[1]->text(), num);
    EXPECT_FALSE(window.holdsUnsavedInput());
}

// A reading cycle closes the secondary windows, but not those holding typed text.
TEST_F(Administration, AReadingCycleLeavesAnEditedWindowAndATypedCalculatorOpen)
{
    // A value database (without rows): the cycle reads every slot and closes the windows.
    TestDatabase values;
    store::DsnConnectionFactory valueConnections{values.dsnPath()};
    // The tests use a database with no rows as their value source, so F12 can run a reading cycle
    // over every slot.
    connections = &valueConnections;
    TForm4& window = startAndOpen(tenStocksConfig());
    EXPECT_FALSE(window.holdsUnsavedInput());
    press(Qt::Key_F12);
    // With nothing typed, the cycle closes the administration window.
    EXPECT_FALSE(window.isVisible()); // nothing typed: closed as always

    openAdministration();
    type(window.EditSPEC[3], u"watch the dividend"_s);
    TForm5& calculator = openCalculator(2);
    type(calculator.EditNewPrice, u"300"_s);
    // This cycle runs while both windows hold typed text; each must stay open with its text, and
    // the calculator keeps its slot.
    press(Qt::Key_F12);

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.EditSPEC[3]->text(), u"watch the dividend"_s);
    EXPECT_TRUE(calculator.isVisible());
    EXPECT_EQ(calculator.EditNewPrice->text(), u"300"_s);
    EXPECT_EQ(calculator.Slot, 2);
}

} // namespace
