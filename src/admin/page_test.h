#pragma once
// The administration window's Test: one quote page downloaded now through the collector's own
// downloader and cut out by its rules, with the search settings the window shows (stored or
// not). Nothing is stored: the answer is what the collector would store, or why it would store
// nothing, in one line.

#include "admin/administration.h"
#include "bramble/page_downloader.h"

#include <QString>

namespace admin {

// The limits of a Test: ten seconds for the connection and the whole transfer.
bramble::DownloadLimits pageTestLimits();

// "75,20"; "'Aktueller Kurs:' not found in the page (34 KB)"; "HTTP 404"; "timed out after 10 s";
// "no page address in this row"; the downloader's reason for other failures. Empty search fields
// take the defaults that Update would store. Runs for up to the limits' time: call it off the
// window thread.
QString pageTestResult(const QString& url, const SearchSettings& search,
                       const bramble::DownloadLimits& limits = pageTestLimits());

} // namespace admin
