#pragma once
// Downloads every quote page at once (libcurl multi interface) with hard limits, so a dead
// page server costs one timeout, not one per page.
#include <QByteArray>
#include <QString>
#include <vector>

namespace bramble {

struct DownloadLimits {
    long connectTimeoutMs = 5000;
    long transferTimeoutMs = 15000; // the whole transfer, connect included
    long long maxBytes = 5LL * 1024 * 1024;
    long maxRedirects = 5;
};

enum class DownloadFailure {
    None,
    Unreachable, // no connection, unknown host, missing file, broken TLS, ...
    Timeout,     // connect or transfer took too long
    HttpError,   // a status outside 2xx
    TooLarge,    // more than maxBytes
    TooManyRedirects,
    NotAllowed, // a scheme other than http, https, file (redirects: http, https only)
    Other,
};

struct Download {
    DownloadFailure failure = DownloadFailure::None;
    QString reason;      // one line for the log, empty on success
    QByteArray body;     // the page, complete only on success
    long httpStatus = 0; // the server's status, 0 when none came (a file, no answer)
};

// One Download per URL, in the order given. Never throws for a failing page; throws
// std::runtime_error only when libcurl itself cannot be set up.
std::vector<Download> downloadAll(const std::vector<QString>& urls, const DownloadLimits& limits = {});

} // namespace bramble
