/*
 * Fetches every URL at the same time through one libcurl multi handle and reduces each outcome to
 * a Download with a failure kind and a one-line reason. downloadAll gives each URL a Transfer and
 * hands its address to the easy handle as both the write target and CURLOPT_PRIVATE. collectBody
 * appends the body under the byte cap, and the loop drives the transfers until none is running.
 * classify then turns each finished transfer's curl code and HTTP status into its result. Results
 * are moved out by index, so out[i] belongs to urls[i] whatever order the transfers finish in.
 */
#include "bramble/page_downloader.h"

#include <curl/curl.h>

#include <memory>
#include <stdexcept>

namespace bramble {

namespace {

// Per-URL state shared by downloadAll, collectBody and classify. tooLarge records that the cap,
// not the network, ended the transfer.
struct Transfer {
    QByteArray url; // kept alive for libcurl
    Download result;
    long long maxBytes = 0;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

size_t collectBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Example with the default cap of 5,242,880 bytes: a body at 5,242,000 bytes that receives a
    // 1,000-byte chunk would reach 5,243,000. tooLarge is set and none of that chunk is kept.
    if (static_cast<long long>(t->result.body.size()) + static_cast<long long>(n) > t->maxBytes) {
        t->tooLarge = true;
        return 0; // aborts the transfer with CURLE_WRITE_ERROR
    }
    t->result.body.append(data, static_cast<qsizetype>(n));
    return n;
}

// These deleters release every handle even when downloadAll throws partway through.
struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
    void operator()(CURLM* h) const { curl_multi_cleanup(h); }
};
using Easy = std::unique_ptr<CURL, EasyDeleter>;
using Multi = std::unique_ptr<CURLM, MultiDeleter>;

// curl_global_init once per use of the library; the companion is loaded and unloaded
// around every call, so the pair lives with the call.
class CurlGlobal {
public:
    CurlGlobal()
    {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("curl_global_init failed");
    }
    ~CurlGlobal() { curl_global_cleanup(); }
    CurlGlobal(const CurlGlobal&) = delete;
    CurlGlobal& operator=(const CurlGlobal&) = delete;
};

// Prefers libcurl's message for this transfer. The buffer starts zeroed, so an empty first byte
// means libcurl wrote nothing there, and the generic text for the code is used instead.
QString curlText(CURLcode code, const Transfer& t)
{
    const QString detail = QString::fromUtf8(t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code));
    return detail.trimmed();
}

void classify(Transfer& t, CURLcode code, long httpStatus)
{
    Download& r = t.result;
    r.httpStatus = httpStatus;
    if (code == CURLE_OK) {
        // Status 0 means no HTTP response came, for example from a file URL, and that counts as
        // success. A 404 arrives with CURLE_OK and becomes HttpError "HTTP error 404".
        if (httpStatus != 0 && (httpStatus < 200 || httpStatus > 299)) {
            r.failure = DownloadFailure::HttpError;
            r.reason = QStringLiteral("HTTP error %1").arg(httpStatus);
        }
    } else if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.failure = DownloadFailure::TooLarge;
        r.reason = QStringLiteral("page larger than %1 bytes").arg(t.maxBytes);
    } else {
        switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            r.failure = DownloadFailure::Timeout;
            r.reason = QStringLiteral("timeout (%1)").arg(curlText(code, t));
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            r.failure = DownloadFailure::TooManyRedirects;
            r.reason = QStringLiteral("too many redirects");
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            r.failure = DownloadFailure::NotAllowed;
            r.reason = QStringLiteral("address not allowed (%1)").arg(curlText(code, t));
            break;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_FILE_COULDNT_READ_FILE:
        case CURLE_READ_ERROR:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_PARTIAL_FILE:
        case CURLE_WEIRD_SERVER_REPLY:
            r.failure = DownloadFailure::Unreachable;
            r.reason = QStringLiteral("unreachable (%1)").arg(curlText(code, t));
            break;
        default:
            r.failure = DownloadFailure::Other;
            r.reason = QStringLiteral("download failed (%1)").arg(curlText(code, t));
            break;
        }
    }
    // A failed transfer never hands on a partial body.
    if (r.failure != DownloadFailure::None)
        r.body.clear();
}

// Every handle points back at its Transfer for writes, error text and lookup after completion. t
// must therefore stay at the same address until the handle is removed from the multi handle.
void configure(CURL* h, Transfer& t, const DownloadLimits& limits)
{
    curl_easy_setopt(h, CURLOPT_URL, t.url.constData());
    curl_easy_setopt(h, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &collectBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limits.transferTimeoutMs);
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, limits.maxRedirects);
    // A page may be a local file, but a server must never redirect us to one.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The empty string accepts every encoding libcurl supports. The write callback sees decoded
    // bytes, so maxBytes limits the decoded page.
    curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, ""); // counted after decompression
    curl_easy_setopt(h, CURLOPT_USERAGENT, "observe-bramble/1.0");
}

} // namespace

std::vector<Download> downloadAll(const std::vector<QString>& urls, const DownloadLimits& limits)
{
    std::vector<Download> out(urls.size());
    // An empty list returns before libcurl's global state is touched.
    if (urls.empty())
        return out;

    // Declared first, so it is destroyed last, after the multi handle, the easy handles and the
    // transfers.
    CurlGlobal global;
    // Transfers and easy handles must outlive the multi handle's use of them; the vector is
    // sized once so the addresses handed to libcurl stay put.
    std::vector<Transfer> transfers(urls.size());
    std::vector<Easy> easies;
    easies.reserve(urls.size());
    Multi multi(curl_multi_init());
    if (!multi)
        throw std::runtime_error("curl_multi_init failed");

    for (size_t i = 0; i < urls.size(); ++i) {
        Transfer& t = transfers[i];
        t.url = urls[i].trimmed().toUtf8();
        t.maxBytes = limits.maxBytes;
        Easy easy(curl_easy_init());
        if (!easy)
            throw std::runtime_error("curl_easy_init failed");
        configure(easy.get(), t, limits);
        if (curl_multi_add_handle(multi.get(), easy.get()) != CURLM_OK)
            throw std::runtime_error("curl_multi_add_handle failed");
        easies.push_back(std::move(easy));
    }

    int running = 0;
    // perform advances all transfers, and poll waits at most 500 ms for activity so the loop does
    // not spin. The loop ends when running is 0, and the per-handle timeouts bound how long that
    // takes.
    do {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            throw std::runtime_error("curl_multi_perform failed");
        if (running > 0 && curl_multi_poll(multi.get(), nullptr, 0, 500, nullptr) != CURLM_OK)
            throw std::runtime_error("curl_multi_poll failed");
    } while (running > 0);

    int left = 0;
    // Completion messages arrive in finishing order, so CURLINFO_PRIVATE is used to find the
    // transfer each one belongs to.
    while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        long status = 0;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        if (t)
            classify(*t, msg->data.result, status);
    }
    // Handles are detached here, before the multi handle is cleaned up at the end of the scope.
    for (auto& easy : easies)
        curl_multi_remove_handle(multi.get(), easy.get());

    for (size_t i = 0; i < transfers.size(); ++i)
        out[i] = std::move(transfers[i].result);
    return out;
}

} // namespace bramble
