/*
 * Serves canned HTTP answers from a QTcpServer that lives on a worker thread. The constructor
 * creates the server there and waits until it listens. Each accepted socket gets its own request
 * buffer. The answer is chosen by path, written after an optional delay, and followed by closing
 * the connection. Sockets delete themselves on disconnect, and the destructor deletes the server
 * and any remaining sockets on their own thread before stopping it. port_ stays 0 when listening
 * fails.
 */
#include "page_server.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

namespace {

// Every answer carries Connection: close. Without withLength, the client can only find the end of
// the body when the connection closes, which is what /big-stream relies on. Example: 404, Not
// Found and an empty body give the status line, two headers, Content-Length: 0 and a blank line.
QByteArray response(int status, const QByteArray& reason, const QByteArray& body,
                    const QByteArray& extraHeaders = {}, bool withLength = true)
{
    QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
    r += "Content-Type: text/html; charset=utf-8\r\nConnection: close\r\n" + extraHeaders;
    if (withLength)
        r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    return r + "\r\n" + body;
}

// The answer to one request line's target; empty for /slow (no answer at all).
QByteArray answerFor(const QUrl& target, quint16 port)
{
    const QString path = target.path();
    const QUrlQuery query(target);
    // mid(6) drops the six characters of /page/, so /page/12,50 yields a page with the price
    // 12,50; percent-encoding is undone in quotePage.
    if (path.startsWith(QLatin1String("/page/")))
        return response(200, "OK", PageServer::quotePage(path.mid(6).toUtf8()));
    if (path == QLatin1String("/nosuch"))
        return response(200, "OK", "<html><body><p>Kurs derzeit nicht verfuegbar</p></body></html>");
    if (path == QLatin1String("/missing"))
        return response(404, "Not Found", "<html><body>not here</body></html>");
    if (path == QLatin1String("/slow"))
        return {};
    if (path == QLatin1String("/redirect"))
        return response(
            302, "Found", {},
            "Location: " + query.queryItemValue(QStringLiteral("to"), QUrl::FullyDecoded).toUtf8() + "\r\n");
    if (path == QLatin1String("/loop"))
        return response(302, "Found", {},
                        "Location: http://127.0.0.1:" + QByteArray::number(port) + "/loop\r\n");
    if (path == QLatin1String("/big"))
        return response(200, "OK", QByteArray(6 * 1024 * 1024, 'x'));
    if (path == QLatin1String("/big-stream"))
        return response(200, "OK", QByteArray(6 * 1024 * 1024, 'x'), {}, false);
    return response(404, "Not Found", {});
}

void serve(QTcpSocket* socket, quint16 port)
{
    struct Request {
        QByteArray head;
        bool answered = false; // one request per connection; later bytes are ignored
    };
    auto request = std::make_shared<Request>();
    // Bytes may arrive in pieces, so the head is gathered until the blank line that ends the
    // headers appears, and only the first request is answered.
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, request, port] {
        const QByteArray bytes = socket->readAll();
        if (request->answered)
            return;
        request->head.append(bytes);
        if (!request->head.contains("\r\n\r\n"))
            return;
        request->answered = true;
        // The target is the second space-separated word of the request line, for example
        // /page/20?delay=500 from GET /page/20?delay=500 HTTP/1.1. A missing word gives an empty
        // URL, which falls through to the 404 answer.
        const QList<QByteArray> requestLine = request->head.left(request->head.indexOf("\r\n")).split(' ');
        const QUrl target(QString::fromUtf8(requestLine.value(1)));
        const QByteArray answer = answerFor(target, port);
        if (answer.isEmpty())
            return; // /slow: hold the connection open without a word
        // A missing or non-numeric delay gives 0, so the answer is written on the next turn of the
        // server thread's event loop.
        const int delay = QUrlQuery(target).queryItemValue(QStringLiteral("delay")).toInt();
        QTimer::singleShot(delay, socket, [socket, answer] {
            socket->write(answer);
            socket->disconnectFromHost();
        });
    });
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
}

} // namespace

QByteArray PageServer::quotePage(const QByteArray& price)
{
    return "<!DOCTYPE html><html><head><title>Kurs</title></head><body>\n"
           "<h1>Testaktie</h1><p class=\"kurs\">Aktueller Kurs: <b>" +
           QUrl::fromPercentEncoding(price).toUtf8() + "&nbsp;EUR</b></p>\n</body></html>\n";
}

PageServer::PageServer()
{
    // A thread's event loop needs the application object; the tests run without one.
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "companions_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    context_ = new QObject;
    context_->moveToThread(&thread_);
    thread_.start();
    // Blocks until the server listens, so port() and url() are usable as soon as the constructor
    // returns.
    QMetaObject::invokeMethod(
        context_,
        [this] {
            auto* server = new QTcpServer(context_);
            QObject::connect(server, &QTcpServer::newConnection, server, [server, this] {
                while (QTcpSocket* socket = server->nextPendingConnection())
                    serve(socket, port_);
            });
            if (server->listen(QHostAddress::LocalHost, 0))
                port_ = server->serverPort();
        },
        Qt::BlockingQueuedConnection);
}

PageServer::~PageServer()
{
    // Server and sockets are children of context_ and die in their own thread.
    QMetaObject::invokeMethod(
        context_, [this] { qDeleteAll(context_->children()); }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete context_;
}

QString PageServer::url(const QString& pathAndQuery) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(pathAndQuery);
}
