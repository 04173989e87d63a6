// The values-with-hits window, opened with F6 on a real value database.
#include "qstring_printer.h"
#include "views_fixture.h"

#include "common/paths.h"
#include "fake_companions.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QTest>
#include <QThread>

namespace {

class HitsWindow : public ViewsFixture {
protected:
    QPushButton* button(const char* name) const { return control<QPushButton>(form3, name); }
    QTableView* grid() const { return control<QTableView>(form3, "DBGrid3a"); }
    void clickButton(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    void showHits()
    {
        press(Qt::Key_F6);
        ASSERT_TRUE(form3->isVisible());
    }
    // A reading that reaches nothing, and one above its price to sell.
    static Reading calm(const char* name)
    {
        return {QString::fromUtf8(name), QStringLiteral("100,00"), kDay};
    }
    static Reading hit(const char* name, const char* nv)
    {
        return {QString::fromUtf8(name),    QString::fromUtf8(nv),   kDay,
                QStringLiteral("09:03:12"), QStringLiteral("50,00"), QStringLiteral("40,00")};
    }
    static inline const QString kDay = QStringLiteral("07.03.2026");
};

TEST_F(HitsWindow, ListsTheHitsNewestFirstInsideTheMainWindow)
{
    testDatabase.insert({hit("BASF", "50,12"),
                         calm("SAP"),
                         {QStringLiteral("P2S 0"), QStringLiteral("3,00"), kDay, QStringLiteral("10:00:00"),
                          QStringLiteral("0"), QStringLiteral("1,00")},
                         {QStringLiteral("no number"), QStringLiteral("n/a"), kDay,
                          QStringLiteral("10:00:00"), QStringLiteral("0")},
                         hit("O'Neil", "39,00")});
    start();
    showHits();
    EXPECT_EQ(form3->parentWidget(), form1);
    EXPECT_EQ(form3->captionStrip()->text(), QStringLiteral("Show Values with Hits"));
    EXPECT_EQ(form3->accessibleName(), QStringLiteral("Show Values with Hits"));
    EXPECT_EQ(columnTexts(grid(), 0),
              (QStringList{QStringLiteral("O'Neil"), QStringLiteral("P2S 0"), QStringLiteral("BASF")}));
    EXPECT_EQ(grid()->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Time1"));
    EXPECT_TRUE(grid()->editTriggers() == QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// The program's connections to the test database; onOpen runs where a connection is made.
class HookedConnections final : public store::ConnectionFactory {
public:
    explicit HookedConnections(const QString& dsn) : inner_(dsn) {}
    std::unique_ptr<store::Connection> open() override
    {
        if (onOpen)
            onOpen();
        return inner_.open();
    }
    QString problem() override { return inner_.problem(); }
    std::function<void()> onOpen;

private:
    store::DsnConnectionFactory inner_;
};

// The hits are read off the window thread: meanwhile the window is shown with its wait sign and
// the window thread answers; the list comes when the statement has been answered.
TEST_F(HitsWindow, ShowsAtOnceWithTheWaitSignUntilTheHitsAreRead)
{
    testDatabase.insert({hit("BASF", "50,12"), calm("SAP"), hit("RWE", "60,00")});
    HookedConnections hooked(testDatabase.dsnPath());
    connections = &hooked;
    start();
    bool offWindowThread = false;
    bool shownWithSign = false;
    hooked.onOpen = [&] {
        offWindowThread = QThread::currentThread() != QCoreApplication::instance()->thread();
        // Blocks until the window thread has run it: the window thread is not blocked.
        onWindowThread([&] {
            const auto* sign = control<QLabel>(form3, "LabelWait");
            shownWithSign = form3->isVisible() && sign->isVisible() &&
                            sign->text() == QStringLiteral("Please, wait...") && form3->commandRunning();
        });
    };
    showHits();
    hooked.onOpen = nullptr;
    EXPECT_TRUE(offWindowThread);
    EXPECT_TRUE(shownWithSign);
    EXPECT_FALSE(control<QLabel>(form3, "LabelWait")->isVisible());
    EXPECT_FALSE(form3->commandRunning());
    EXPECT_EQ(columnTexts(grid(), 0), (QStringList{QStringLiteral("RWE"), QStringLiteral("BASF")}));
    EXPECT_TRUE(button("ButtonDown")->isEnabled());
}

TEST_F(HitsWindow, DownOnlyWhileMoreThanOneRowIsListed)
{
    struct Case {
        int hits;
        bool down;
    };
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.hits);
        if (c.hits > 0)
            testDatabase.insert({hit("BASF", "51,00")});
        start();
        showHits();
        EXPECT_EQ(button("ButtonDown")->isEnabled(), c.down);
        EXPECT_TRUE(button("ButtonClose")->isEnabled());
        EXPECT_TRUE(button("ButtonClose1")->isEnabled());
        EXPECT_TRUE(button("ButtonSH")->isEnabled());

        // Spec. Hist gives the buttons back their states; without a listed hit there is no stock
        // to show, and it says so.
        clickButton("ButtonSH");
        EXPECT_EQ(form8->isVisible(), c.hits > 0);
        EXPECT_EQ(dialogs.messages.size(), c.hits > 0 ? 0 : 1);
        dialogs.messages.clear();
        EXPECT_EQ(button("ButtonDown")->isEnabled(), c.down);
        EXPECT_TRUE(button("ButtonSH")->isEnabled());
    }
}

TEST_F(HitsWindow, DownWritesTheListInTheStatementsColumnOrderAndReplacesTheFile)
{
    testDatabase.insert({hit("BASF", "50,12"), calm("SAP"), hit("RWE", "38,50")});
    start();
    showHits();
    // The user moves Name1 to the end and P2B to the front; the file keeps the statement's order.
    grid()->horizontalHeader()->moveSection(0, 7);
    grid()->horizontalHeader()->moveSection(3, 0);
    clickButton("ButtonDown");
    EXPECT_EQ(hitsFile(), QByteArray("RWE;45,20;50,00;38,50;40,00;10;07.03.2026;09:03:12;\r\n"
                                     "BASF;45,20;50,00;50,12;40,00;10;07.03.2026;09:03:12;\r\n"));
    EXPECT_TRUE(button("ButtonDown")->isEnabled());
    EXPECT_TRUE(button("ButtonClose")->isEnabled());

    // Shown again with one hit more: the next export replaces the whole file.
    testDatabase.insert({hit("EON", "60,00")});
    form3->closeWindow();
    showHits();
    clickButton("ButtonDown");
    EXPECT_EQ(hitsFile(), QByteArray("EON;45,20;50,00;60,00;40,00;10;07.03.2026;09:03:12;\r\n"
                                     "RWE;45,20;50,00;38,50;40,00;10;07.03.2026;09:03:12;\r\n"
                                     "BASF;45,20;50,00;50,12;40,00;10;07.03.2026;09:03:12;\r\n"));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    // "Down" says what it did, also to screen readers.
    const auto* said = control<QLabel>(form3, "LabelDown");
    EXPECT_EQ(said->text(), QStringLiteral("3 rows written to ") + paths::defaultHitsFile());
    EXPECT_EQ(said->accessibleName(), said->text());
}

TEST_F(HitsWindow, DownSaysWhyNothingWasWritten)
{
    testDatabase.insert({hit("BASF", "50,12"), hit("RWE", "38,50")});
    start();
    showHits();
    // The file's place is taken by a folder: it cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(paths::defaultHitsFile()));
    clickButton("ButtonDown");
    const QString said = control<QLabel>(form3, "LabelDown")->text();
    EXPECT_TRUE(said.startsWith(QStringLiteral("hits.txt not written: "))) << said.toStdString();
    EXPECT_TRUE(said.contains(paths::defaultHitsFile())) << said.toStdString();
    // A new showing starts without the old message.
    form3->closeWindow();
    showHits();
    EXPECT_TRUE(control<QLabel>(form3, "LabelDown")->text().isEmpty());
}

TEST_F(HitsWindow, SpecHistShowsTheStockOfTheCurrentRowWhateverF7GaveLast)
{
    testDatabase.insert({hit("BASF", "50,12"), hit("SAP", "201,00"), calm("BASF")});
    start();
    pressFor(1, Qt::Key_F7);
    EXPECT_EQ(form8->windowTitle(), QStringLiteral("1000 Values of BASF"));

    pressFor(2, Qt::Key_F6);
    // The newest hit (SAP) is the current row after the listing.
    clickButton("ButtonSH");
    EXPECT_TRUE(form8->isVisible());
    EXPECT_EQ(form8->windowTitle(), QStringLiteral("1000 Values of SAP"));
    EXPECT_EQ(columnTexts(control<QTableView>(form8, "DBGrid8"), 3), QStringList{QStringLiteral("201,00")});

    grid()->setCurrentIndex(grid()->model()->index(1, 0));
    clickButton("ButtonSH");
    EXPECT_EQ(form8->windowTitle(), QStringLiteral("1000 Values of BASF"));
    EXPECT_EQ(columnTexts(control<QTableView>(form8, "DBGrid8"), 3),
              (QStringList{QStringLiteral("100,00"), QStringLiteral("50,12")}));
}

TEST_F(HitsWindow, CloseDisablesTheButtonsAndHides)
{
    testDatabase.insert({hit("BASF", "50,12"), hit("SAP", "201,00")});
    start();
    showHits();
    clickButton("ButtonClose");
    EXPECT_FALSE(form3->isVisible());
    for (const char* name : {"ButtonClose", "ButtonClose1", "ButtonDown", "ButtonSH"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    showHits(); // each showing lists anew and gives the buttons back
    EXPECT_TRUE(button("ButtonDown")->isEnabled());
    EXPECT_EQ(columnTexts(grid(), 0).size(), 2);
}

} // namespace
