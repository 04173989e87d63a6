/*
 * Builds the world the history-window tests run in and the helpers that drive it. SetUp enters a
 * temporary folder through WindowTestSet with the fixed clock, then writes a config.ini with three
 * stocks; start() later builds the windows from that folder and the fixture's fakes. The
 * companions note each call's argument and the request they read from the exchange file, then
 * write a Result key only when a test has set one. The other helpers act the user's way, by clicks
 * and keys, and read check.ini back as key=value lines.
 */
#include "history_window_fixture.h"

#include "common/regional.h"
#include "exchange/exchange_file.h"

#include <QFile>
#include <QTest>
#include <thread>

namespace {

// The three stock sections give main-window rows 1 to 3 the names BASF, SAP and L'Oreal, which
// openHistory's row numbers and the captions the tests expect depend on.
const QByteArray kConfig =
    "[0]\nSuch=Kurs:\nPosStart=1\nPosLength=8\n"
    "[1]\nUrl1=file:///quotes/basf.html\nName1=BASF\nKP1=20\nGewVKP1=60\nUKP1=40\nNum1=50\n"
    "[2]\nUrl2=file:///quotes/sap.html\nName2=SAP\nKP2=150,50\nGewVKP2=200\nUKP2=100\nNum2=10\n"
    "[3]\nUrl3=file:///quotes/loreal.html\nName3=L'Oreal\nKP3=0\nGewVKP3=400\nUKP3=250\nNum3=5\n";

} // namespace

HistoryCompanions::Request HistoryCompanions::request() const
{
    const auto key = [](const char* k) {
        // A key missing from check.ini reads as "-", so a call made without a request still leaves
        // a Request whose fields are all "-".
        return store::exchange::readKey(QLatin1String(k), QStringLiteral("-"));
    };
    return {key("Name1"), key("Mon1"), key("Jah1"), key("TRB1"), key("Store1")};
}

void HistoryCompanions::CallShowApp(const QString& name)
{
    names.push_back(name);
    // The delay runs on the caller's thread, so a test can watch the window while the call is
    // still busy.
    if (callMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(callMs));
    // The request is read after the delay, so it shows check.ini as it stands when the call
    // finishes.
    predictions.push_back(request());
    // Without a set answer nothing is written, so the caller finds no Result1 key.
    if (result1)
        store::exchange::writeKey(QStringLiteral("Result1"), *result1);
}

void HistoryCompanions::CallShowApp3(const QString& name)
{
    names.push_back(name);
    if (callMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(callMs));
    weekMonth.push_back(request());
    // Like CallShowApp, but the answer goes to Result2.
    if (result2)
        store::exchange::writeKey(QStringLiteral("Result2"), *result2);
}

void HistoryWindowFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    // config.ini is written into the entered folder and before any test calls start(), which reads
    // it.
    enter(dir.path(), clock);
    QFile config(dir.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(kConfig);
}

void HistoryWindowFixture::TearDown()
{
    leave();
}

TForm1& HistoryWindowFixture::start()
{
    return WindowTestSet::start({clock, dialogs, tone, starter, *factory, companions, notifier, 1});
}

void HistoryWindowFixture::openHistory(int row)
{
    // The row number indexes EditName directly; the click selects that stock and F5 on the main
    // window then opens its history.
    QTest::mouseClick(form1->EditName[static_cast<std::size_t>(row)], Qt::LeftButton);
    QTest::keyClick(form1, Qt::Key_F5);
}

void HistoryWindowFixture::insertToday(const QString& name, int n, double first)
{
    std::vector<Reading> rows;
    // Each reading carries the fixed clock's day and its NV in the regional two-decimal form, so n
    // = 3 with first = 100 gives NV 100, 101 and 102, oldest first.
    for (int i = 0; i < n; ++i)
        rows.push_back({name, regional::twoDecimals(first + i), QStringLiteral("02.12.2026")});
    database.insert(rows);
}

void HistoryWindowFixture::check(int rangeIndex)
{
    auto* item = control<QRadioButton>(QStringLiteral("RG2Item%1").arg(rangeIndex));
    QTest::mouseClick(item, Qt::LeftButton);
    clickButton(form2->ButtonCheck);
}

void HistoryWindowFixture::clickButton(QPushButton* button)
{
    // A disabled button fails the test with its object name and is not clicked; the failed
    // assertion returns from this helper only.
    ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

bool HistoryWindowFixture::checkIniExists() const
{
    return QFile::exists(dir.filePath(QStringLiteral("check.ini")));
}

QStringList HistoryWindowFixture::checkIniKeys() const
{
    QFile file(dir.filePath(QStringLiteral("check.ini")));
    // A missing check.ini gives an empty list, which then differs from any expected set of keys.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList keys;
    for (const QString& line :
         QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // Section lines are skipped; key and value are trimmed around the first '=', so "TRB1 =
        // 600" becomes "TRB1=600".
        if (!line.startsWith(QLatin1Char('[')))
            keys << line.section(QLatin1Char('='), 0, 0).trimmed() + QLatin1Char('=') +
                        line.section(QLatin1Char('='), 1).trimmed();
    }
    return keys;
}

std::vector<std::pair<double, double>> HistoryWindowFixture::points(const QCPGraph* series)
{
    std::vector<std::pair<double, double>> out;
    // Points come in the data container's order, which is its key order.
    for (auto it = series->data()->constBegin(); it != series->data()->constEnd(); ++it)
        out.emplace_back(it->key, it->value);
    return out;
}
