#pragma once
// A small HTTP server on 127.0.0.1 (a free port) in a thread of its own, for the collector:
//   /page/<price>            a quote page "Aktueller Kurs: <b><price>&nbsp;EUR</b>"
//   /nosuch                  a page without the search text
//   /missing                 404
//   /slow                    never answers
//   /redirect?to=<url>       302 to the URL given
//   /loop                    302 to itself
//   /big                     6 MB with Content-Length
//   /big-stream              6 MB without Content-Length, ended by closing the connection
// Any path takes ?delay=<ms> (or &delay=<ms>): the answer comes that late.
#include <QString>
#include <QThread>

class QObject;

class PageServer {
public:
    PageServer();
    ~PageServer();
    PageServer(const PageServer&) = delete;
    PageServer& operator=(const PageServer&) = delete;

    quint16 port() const { return port_; }
    QString url(const QString& pathAndQuery) const;

    // The body of /page/<price>.
    static QByteArray quotePage(const QByteArray& price);

private:
    QThread thread_;
    QObject* context_ = nullptr; // lives in thread_
    quint16 port_ = 0;
};
