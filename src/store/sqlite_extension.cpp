// Entry point of the loadable SQLite extension histline_sqlext: CDbl, YEAR and MONTH for
// connections opened by others (the SQLite ODBC driver with DSN key LoadExt, the sqlite3 shell).
#include "store/sqlite_functions.h"

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#if defined(_WIN32)
#define HISTLINE_EXPORT __declspec(dllexport)
#else
#define HISTLINE_EXPORT __attribute__((visibility("default")))
#endif

namespace {

int initialize(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    const int rc = store::sqlitefn::registerFunctions(db);
    if (rc != SQLITE_OK && errorMessage)
        *errorMessage = sqlite3_mprintf("histline_sqlext: cannot register CDbl, YEAR, MONTH (%d)", rc);
    return rc;
}

} // namespace

extern "C" {

// The name SQLite derives from the file name histline_sqlext.
HISTLINE_EXPORT int sqlite3_histlinesqlext_init(sqlite3* db, char** errorMessage,
                                                const sqlite3_api_routines* api)
{
    return initialize(db, errorMessage, api);
}

// The generic name, for loaders that are given no entry point.
HISTLINE_EXPORT int sqlite3_extension_init(sqlite3* db, char** errorMessage, const sqlite3_api_routines* api)
{
    return initialize(db, errorMessage, api);
}

} // extern "C"
