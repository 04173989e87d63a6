/*
 * Provides the test doubles and helpers of the intraday window tests. A connection wrapper logs
 * every query and statement before passing it on. A prediction companion reads its request from
 * the exchange file and writes back a scripted answer. Fixture methods write config.ini, start the
 * window set and put a slot's readings in place. SetUp enters the temporary folder with the fixed
 * clock and TearDown leaves it, so the helpers only work between the two.
 */
#include "intraday_window_fixture.h"

#include "exchange/exchange_file.h"

#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace {

// Query and execute log the SQL text before forwarding it; the transaction calls are forwarded
// without a log entry.
class LoggingConnection final : public store::Connection {
public:
    LoggingConnection(std::unique_ptr<store::Connection> inner, QStringList& log)
        : inner_(std::move(inner)), log_(log)
    {
    }
    std::unique_ptr<store::Result> query(const QString& sql) override
    {
        log_ << sql;
        return inner_->query(sql);
    }
    void execute(const QString& sql) override
    {
        log_ << sql;
        inner_->execute(sql);
    }
    void begin() override { inner_->begin(); }
    void commit() override { inner_->commit(); }
    void rollback() override { inner_->rollback(); }

private:
    std::unique_ptr<store::Connection> inner_;
    // Refers to the factory's statements list, so that list must outlive every connection opened
    // from it.
    QStringList& log_;
};

} // namespace

std::unique_ptr<store::Connection> LoggingDatabase::open()
{
    // Each open wraps a new inner connection, and all of them write to the same log.
    return std::make_unique<LoggingConnection>(inner_.open(), statements);
}

void TestCompanions::CallShowApp(const QString& name)
{
    const auto key = [](const char* k) {
        // A key that is absent reads as "-", and that text is what the request then records.
        return store::exchange::readKey(QLatin1String(k), QStringLiteral("-"));
    };
    requests.push_back({name, key("Name1"), key("Mon1"), key("Jah1"), key("TRB1"), key("Store1")});
    // Result1 is written only for a Name1 listed in answers; other requests get no answer.
    const auto answer = answers.find(key("Name1"));
    if (answer != answers.end())
        store::exchange::writeKey(QStringLiteral("Result1"), answer->second);
}

void IntradayWindowFixture::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    enter(dir.path(), clock);
}

void IntradayWindowFixture::TearDown()
{
    leave();
}

void IntradayWindowFixture::writeConfig(const QByteArray& text)
{
    QFile file(dir.filePath(QStringLiteral("config.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TForm1& IntradayWindowFixture::start()
{
    return WindowTestSet::start({clock, dialogs, tone, starter, connections, companions, notifier, 1});
}

void IntradayWindowFixture::setDay(int slot, const std::vector<double>& readings, double lastPositive)
{
    // Readings are stored from index 1 on, with times 09:01:00, 09:02:00 and so on; index 0 is
    // left untouched.
    observation::StockSlot& s = form1->Slots[static_cast<std::size_t>(slot)];
    int i = 0;
    for (const double value : readings) {
        ++i;
        s.ValueHistory[static_cast<std::size_t>(i)] = value;
        s.TimeHistory[static_cast<std::size_t>(i)] =
            QStringLiteral("09:%1:00").arg(i, 2, 10, QLatin1Char('0'));
    }
    s.LastPositive = lastPositive;
    // Recorded and the window's ReadCount are given the same count, so both agree on how many
    // readings exist.
    s.Recorded = i;
    form1->ReadCount = i;
}

void IntradayWindowFixture::click(int row)
{
    QTest::mouseClick(form1->EditName[static_cast<std::size_t>(row)], Qt::LeftButton);
}

void IntradayWindowFixture::press(int key)
{
    QTest::keyClick(form1, Qt::Key(key));
}

QString IntradayWindowFixture::cell(int row, int column) const
{
    const QTableWidgetItem* item = form1->StringGrid1->item(row, column);
    // A cell that was never filled has no item and reads as an empty text.
    return item ? item->text() : QString();
}

std::vector<std::pair<double, double>> IntradayWindowFixture::points(QCPGraph* series) const
{
    std::vector<std::pair<double, double>> out;
    for (auto it = series->data()->constBegin(); it != series->data()->constEnd(); ++it)
        out.emplace_back(it->key, it->value);
    return out;
}

bool IntradayWindowFixture::checkIniExists() const
{
    // The companion's exchange file lies in the temporary folder; this reports whether it is still
    // there.
    return QFile::exists(dir.filePath(QStringLiteral("check.ini")));
}
