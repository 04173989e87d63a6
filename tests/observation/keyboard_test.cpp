// The windows worked with the keyboard alone: the window a key opens takes the focus, Escape
// closes it and gives the focus back; every field is named by its label for screen readers, and
// the status line's accessible name is its text.

#include "observation_fixture.h"
#include "qstring_printer.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>

namespace {

class Keyboard : public ObservationFixture {
protected:
    void SetUp() override
    {
        ObservationFixture::SetUp();
        writeConfig(kThreeStocks);
        start();
        form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form1));
    }
    // A key as the user types it: to the control that has the focus.
    void type(int key)
    {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : form1, Qt::Key(key));
    }
    static bool inside(const QWidget* window, const QWidget* widget)
    {
        return widget && (widget == window || window->isAncestorOf(widget));
    }
};

struct KeyCase {
    const char* label;
    int key;
    // The window the key opens, and the control that takes the focus, by name.
    SecondaryWindow* (*window)(const WindowTestSet&);
    const char* firstField;
};

void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.label;
}

class KeyOpensAWindow : public Keyboard, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyOpensAWindow, ItTakesTheFocusAndEscapeGivesItBack)
{
    const KeyCase& c = GetParam();
    click(QStringLiteral("EditName2"));
    form1->EditName[2]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form1->EditName[2]);

    type(c.key);
    SecondaryWindow* window = c.window(*this);
    ASSERT_TRUE(window->isVisible());
    QWidget* focused = QApplication::focusWidget();
    ASSERT_TRUE(inside(window, focused)) << (focused ? focused->objectName().toStdString() : "none");
    EXPECT_EQ(focused->objectName(), QLatin1String(c.firstField));

    type(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form1->EditName[2]);
    EXPECT_TRUE(dialogs.questions.empty()); // nothing asked: Space or Escape never reached Close
}

TEST_P(KeyOpensAWindow, TabAndBacktabGoRoundTheWindowOnlyAndReachItsClose)
{
    // The window stands inside the main window: the main window's fields behind it must not take
    // the focus, and a grid must pass Tab on rather than keep it from cell to cell.
    const KeyCase& c = GetParam();
    click(QStringLiteral("EditName2"));
    type(c.key);
    SecondaryWindow* window = c.window(*this);
    ASSERT_TRUE(window->isVisible());
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_Backtab)}) {
        bool closeReached = false;
        for (int i = 0; i < 200; ++i) {
            type(key);
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(inside(window, focused))
                << "after " << i + 1
                << " presses: " << (focused ? focused->objectName().toStdString() : "none");
            closeReached = closeReached || focused == window->ButtonClose;
        }
        EXPECT_TRUE(closeReached) << (key == Qt::Key_Tab ? "Tab" : "Backtab");
    }
    type(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyOpensAWindow,
    ::testing::Values(KeyCase{"F1", Qt::Key_F1,
                              [](const WindowTestSet& s) -> SecondaryWindow* { return s.form4; }, "Edit1"},
                      KeyCase{"F5", Qt::Key_F5,
                              [](const WindowTestSet& s) -> SecondaryWindow* { return s.form2; }, "DBGrid2"},
                      KeyCase{"F6", Qt::Key_F6,
                              [](const WindowTestSet& s) -> SecondaryWindow* { return s.form3; }, "DBGrid3a"},
                      KeyCase{"F7", Qt::Key_F7,
                              [](const WindowTestSet& s) -> SecondaryWindow* { return s.form8; }, "DBGrid8"},
                      KeyCase{"F10", Qt::Key_F10,
                              [](const WindowTestSet& s) -> SecondaryWindow* { return s.form5; },
                              "EditNewPrice"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.label); });

TEST_F(Keyboard, SpaceAfterF10TypesIntoTheCalculator)
{
    click(QStringLiteral("EditName1"));
    type(Qt::Key_F10);
    ASSERT_TRUE(form5->isVisible());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5 5"));
    EXPECT_EQ(form5->EditNewPrice->text(), QStringLiteral("5 5"));
    EXPECT_TRUE(dialogs.questions.empty()); // no "Do you want to quit the Application?"
    type(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form5->EditNewNum); // the next row of the layout
}

TEST_F(Keyboard, EscapeInTheAdministrationAsksAboutUnsavedEdits)
{
    type(Qt::Key_F1);
    ASSERT_TRUE(form4->isVisible());
    form4->EditP2S[2]->setFocus();
    form4->EditP2S[2]->selectAll();
    QTest::keyClicks(form4->EditP2S[2], QStringLiteral("25"));

    dialogs.answers = {false};
    type(Qt::Key_Escape);
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0].second, QStringLiteral("Discard the changes that are not stored?"));
    EXPECT_TRUE(form4->isVisible());
    EXPECT_EQ(form4->EditP2S[2]->text(), QStringLiteral("25"));

    dialogs.answers = {true};
    type(Qt::Key_Escape);
    EXPECT_EQ(dialogs.questions.size(), 2u);
    EXPECT_FALSE(form4->isVisible());
    EXPECT_TRUE(inside(form1, QApplication::focusWidget()));
}

TEST_F(Keyboard, EscapeLeavesAWindowAtWorkOpen)
{
    click(QStringLiteral("EditName1"));
    type(Qt::Key_F6);
    ASSERT_TRUE(form3->isVisible());
    form3->ButtonClose->setEnabled(false); // as while it writes the hits file
    type(Qt::Key_Escape);
    EXPECT_TRUE(form3->isVisible());
}

// Every field of every window is announced with its label, not as "edit".
TEST_F(Keyboard, EveryFieldIsNamedByItsLabel)
{
    for (QWidget* window :
         std::initializer_list<QWidget*>{form1, form2, form3, form4, form5, form6, form7, form8}) {
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            if (qobject_cast<QComboBox*>(field->parentWidget()))
                continue; // a combo box's own edit: the box carries the name
            const QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
            ASSERT_NE(accessible, nullptr);
            EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
                << window->objectName().toStdString() << "/" << field->objectName().toStdString();
        }
    }
    const auto name = [](QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(form1->EditGewVKP[3]), QStringLiteral("P2S 3"));
    EXPECT_EQ(name(form1->EditGewVKP[10]), QStringLiteral("P2S 10"));
    EXPECT_EQ(name(form1->EditUKG[3]), QStringLiteral("P2B 3"));
    EXPECT_EQ(form1->LabelSalesPrice[3]->buddy(), form1->EditGewVKP[3]);
    EXPECT_EQ(name(form5->EditNewPrice), QStringLiteral("You pay / get incl. fees"));
    EXPECT_EQ(name(form5->EditNewNum), QStringLiteral("Add new num. of stocks"));
    EXPECT_EQ(name(form4->EditP2S[3]), QStringLiteral("P2S 3"));
    EXPECT_EQ(name(form4->EditSuch), QStringLiteral("Search"));
}

TEST_F(Keyboard, TheStatusLineIsNamedByItsText)
{
    const QAccessibleInterface* status = QAccessible::queryAccessibleInterface(form1->LabelStatus);
    ASSERT_NE(status, nullptr);
    // The fixture has no database: the start-up says so, and that is what is read out.
    EXPECT_TRUE(form1->LabelStatus->text().startsWith(QStringLiteral("Database not available")));
    EXPECT_EQ(status->text(QAccessible::Name), form1->LabelStatus->text());
    form1->showStatus(QString());
    EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("Status"));
    form1->showStatus(QStringLiteral("10:00 - 3 of 3 stocks read"));
    EXPECT_EQ(status->text(QAccessible::Name), QStringLiteral("10:00 - 3 of 3 stocks read"));
    form1->showStatus(QStringLiteral("Database not available: the first statement failed (see the log)"));
    EXPECT_EQ(form1->LabelStatus->accessibleName(),
              QStringLiteral("Database not available: the first statement failed (see the log)"));
}

} // namespace
