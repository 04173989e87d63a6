/*
 * Checks that downloadAll returns one result per address, in the order given, each with a failure
 * kind, a reason and a body. A success has a body and no reason; a failure has a reason containing
 * a fixed phrase and no body. Pages come from a local PageServer, from local files and from
 * addresses that cannot work. The cases cover redirects, size and redirect limits, refused schemes
 * and a transfer timeout set through DownloadLimits.
 */
#include "bramble/page_downloader.h"
#include "page_server.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using bramble::DownloadFailure;

// ASSERT_TRUE in a void helper ends only the helper, so a failed open is recorded but the test
// goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A port on which nothing listens.
quint16 closedPort()
{
    // Port 0 lets the system pick a free port; once the listener is closed, a connection to that
    // port is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

TEST(PageDownloader, DownloadsPagesAndNamesEveryFailure)
{
    PageServer server;
    ASSERT_NE(server.port(), 0);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("page.html")), PageServer::quotePage("45,20"));
    // Six MiB of x, read as a local file, must be refused as too large, like the server's /big and
    // /big-stream.
    writeFile(dir.filePath(QStringLiteral("big.html")), QByteArray(6 * 1024 * 1024, 'x'));
    const QString pageFile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("page.html"))).toString();
    // The target is percent-encoded so its own colon, slashes and query survive as the value of
    // to=.
    const auto redirectTo = [&](const QString& target) {
        return server.url(QStringLiteral("/redirect?to=") +
                          QString::fromUtf8(QUrl::toPercentEncoding(target)));
    };

    struct Case {
        QString url;
        DownloadFailure failure;
        const char* inBodyOrReason;
    };
    // A local file is allowed when asked for directly but not when a redirect leads to it. ftp and
    // an empty address are refused outright, and a missing file counts as unreachable, like a
    // closed port.
    const std::vector<Case> cases = {
        {server.url(QStringLiteral("/page/45,20")), DownloadFailure::None, "Aktueller Kurs: <b>45,20"},
        {pageFile, DownloadFailure::None, "Aktueller Kurs: <b>45,20"},
        {redirectTo(server.url(QStringLiteral("/page/1,00"))), DownloadFailure::None, "<b>1,00"},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("none.html"))).toString(),
         DownloadFailure::Unreachable, "unreachable"},
        {QStringLiteral("http://127.0.0.1:%1/").arg(closedPort()), DownloadFailure::Unreachable,
         "unreachable"},
        {server.url(QStringLiteral("/missing")), DownloadFailure::HttpError, "HTTP error 404"},
        {QUrl::fromLocalFile(dir.filePath(QStringLiteral("big.html"))).toString(), DownloadFailure::TooLarge,
         "larger"},
        {server.url(QStringLiteral("/big")), DownloadFailure::TooLarge, "larger"},
        {server.url(QStringLiteral("/big-stream")), DownloadFailure::TooLarge, "larger"},
        {server.url(QStringLiteral("/loop")), DownloadFailure::TooManyRedirects, "redirects"},
        // A server must not lead the collector to a local file.
        {redirectTo(pageFile), DownloadFailure::NotAllowed, "not allowed"},
        {QStringLiteral("ftp://127.0.0.1/quote.html"), DownloadFailure::NotAllowed, "not allowed"},
        {QString(), DownloadFailure::NotAllowed, "not allowed"},
    };
    std::vector<QString> urls;
    for (const Case& c : cases)
        urls.push_back(c.url);

    const auto downloads = bramble::downloadAll(urls);
    ASSERT_EQ(downloads.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto& d = downloads[i];
        const auto& c = cases[i];
        EXPECT_EQ(d.failure, c.failure) << c.url.toStdString() << ": " << d.reason.toStdString();
        if (c.failure == DownloadFailure::None) {
            EXPECT_TRUE(d.reason.isEmpty());
            EXPECT_TRUE(d.body.contains(c.inBodyOrReason)) << c.url.toStdString();
        } else {
            EXPECT_TRUE(d.body.isEmpty()) << c.url.toStdString();
            EXPECT_TRUE(d.reason.contains(QString::fromUtf8(c.inBodyOrReason))) << d.reason.toStdString();
        }
    }
}

TEST(PageDownloader, ASlowPageTimesOutWhileTheOthersArrive)
{
    PageServer server;
    bramble::DownloadLimits limits;
    limits.transferTimeoutMs = 300; // a short limit instead of a long wait
    // The slow page, with a 300 ms transfer limit, fails with a reason starting with timeout,
    // while the page after it still arrives.
    const auto downloads = bramble::downloadAll(
        {server.url(QStringLiteral("/slow")), server.url(QStringLiteral("/page/2,50"))}, limits);
    ASSERT_EQ(downloads.size(), 2u);
    EXPECT_EQ(downloads[0].failure, DownloadFailure::Timeout) << downloads[0].reason.toStdString();
    EXPECT_TRUE(downloads[0].reason.startsWith(QLatin1String("timeout")));
    EXPECT_EQ(downloads[1].failure, DownloadFailure::None) << downloads[1].reason.toStdString();
}

} // namespace
