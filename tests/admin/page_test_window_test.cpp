// The administration window's Test: the clicked row's page downloaded now through the collector's
// downloader, cut out with the search fields as they stand (stored or not), the answer in the
// window's line; nothing reaches the database or config.ini.

#include "admin_fixture.h"

#include "page_server.h"
#include "store/database.h"
#include "test_database.h"

#include <QFile>
#include <QLabel>

namespace {

using namespace Qt::StringLiterals;

class AdministrationTest : public AdminFixture {
protected:
    PageServer server;
    TestDatabase values;
    store::DsnConnectionFactory valueConnections{values.dsnPath()};

    // Slot n's link is the server's path; section "0" has the usual search settings.
    QByteArray configWithLinks(const std::vector<QString>& paths) const
    {
        QByteArray text = "[0]\nSuch=Aktueller Kurs:\nPosStart=15\nPosLength=12\nStore=0\n";
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const QByteArray n = QByteArray::number(qsizetype(i + 1));
            text += "[" + n + "]\nUrl" + n + "=" + server.url(paths[i]).toUtf8() + "\nName" + n + "=Stock" +
                    n + "\nKP" + n + "=1\nGewVKP" + n + "=2\nUKP" + n + "=1\nNum" + n + "=0\nSpec" + n +
                    "=no spec.\n";
        }
        return text;
    }

    QString testRow(TForm4& window, int row)
    {
        leftClick(window.Edit1L[row]);
        leftClick(window.ButtonTest);
        return window.LabelInfo->text();
    }
};

} // namespace

TEST_F(AdministrationTest, ShowsWhatTheCollectorWouldStoreAndStoresNothing)
{
    connections = &valueConnections;
    writeConfig(configWithLinks({u"/page/75,20"_s, u"/nosuch"_s, u"/missing"_s, u"/slow"_s}));
    start();
    TForm4& window = openAdministration();
    window.TestLimits.connectTimeoutMs = 1000;
    window.TestLimits.transferTimeoutMs = 1000;
    const QByteArray configBefore = configBytes();

    struct Case {
        int row;
        QString answer;
    };
    const Case cases[] = {
        {1, u"Test of row 1 (Stock1): 75,20"_s},
        {2, u"Test of row 2 (Stock2): 'Aktueller Kurs:' not found in the page (62 bytes)"_s},
        {3, u"Test of row 3 (Stock3): HTTP 404"_s},
        {4, u"Test of row 4 (Stock4): timed out after 1 s"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(testRow(window, c.row), c.answer);
        EXPECT_EQ(window.LabelInfo->accessibleName(), c.answer);
        EXPECT_TRUE(window.ButtonTest->isEnabled()) << c.row;
    }
    EXPECT_EQ(values.count(u"10Stocks"_s), 0);
    EXPECT_EQ(configBytes(), configBefore);
    EXPECT_FALSE(window.holdsUnsavedInput());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The fields as they stand count, before any Update: a changed link, search text or position.
TEST_F(AdministrationTest, TriesTheUnsavedFields)
{
    writeConfig(configWithLinks({u"/nosuch"_s}));
    start();
    TForm4& window = openAdministration();
    const QByteArray configBefore = configBytes();

    type(window.Edit1L[1], server.url(u"/page/12,5"_s));
    EXPECT_EQ(testRow(window, 1), u"Test of row 1 (Stock1): 12,50"_s);
    // A search text typed just now; a click in the search field keeps the row to test.
    leftClick(window.EditSuch);
    type(window.EditSuch, u"Schlusskurs:"_s);
    leftClick(window.ButtonTest);
    EXPECT_EQ(window.LabelInfo->text(),
              u"Test of row 1 (Stock1): 'Schlusskurs:' not found in the page (%1 bytes)"_s.arg(
                  PageServer::quotePage("12,5").size()));
    // The price cut short by the positions: the line shows where the price was looked for.
    type(window.EditSuch, u"Aktueller Kurs:"_s);
    type(window.EditPosStart, u"40"_s);
    leftClick(window.Edit1L[1]);
    leftClick(window.ButtonTest);
    EXPECT_TRUE(window.LabelInfo->text().startsWith(
        u"Test of row 1 (Stock1): 'Aktueller Kurs:' found, but no price in the 12 characters 40 after it"_s))
        << window.LabelInfo->text().toStdString();
    // Empty search fields try the defaults that Update would store.
    type(window.EditSuch, QString());
    type(window.EditPosStart, QString());
    type(window.EditPosLength, QString());
    leftClick(window.Edit1L[1]);
    leftClick(window.ButtonTest);
    EXPECT_EQ(window.LabelInfo->text(), u"Test of row 1 (Stock1): 12,50"_s);
    EXPECT_EQ(configBytes(), configBefore);
    EXPECT_TRUE(window.holdsUnsavedInput());
}

TEST_F(AdministrationTest, NamesWhatIsMissingBeforeDownloading)
{
    writeConfig(configWithLinks({u"/page/1,00"_s}));
    start();
    TForm4& window = openAdministration();
    leftClick(window.ButtonTest);
    EXPECT_EQ(window.LabelInfo->text(),
              u"Test: click a field of the row whose page you want to try first."_s);
    EXPECT_EQ(testRow(window, 2), u"Test of row 2 (./.): no page address in this row"_s);
    type(window.EditPosLength, u"x"_s);
    EXPECT_EQ(testRow(window, 1), u"Test of row 1 (Stock1): PosStart or PosLength is no usable number"_s);
}

TEST(PageTestLimits, TenSecondsForConnectionAndTransfer)
{
    const bramble::DownloadLimits limits = admin::pageTestLimits();
    EXPECT_EQ(limits.connectTimeoutMs, 10000);
    EXPECT_EQ(limits.transferTimeoutMs, 10000);
}
