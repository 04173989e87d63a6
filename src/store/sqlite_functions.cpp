/*
 * Implements CDbl, YEAR and MONTH as one-argument SQLite functions and registers them on a
 * connection. Numbers pass through as doubles, text is parsed by the regional helpers straight
 * from SQLite's UTF-8 bytes, and anything unparsable gives NULL. Built against sqlite3.h for the
 * store, or against sqlite3ext.h for the loadable extension, where SQLITE_EXTENSION_INIT3 routes
 * every call through its API table.
 */
#include "store/sqlite_functions.h"

#include "common/regional.h"

#ifdef HISTLINE_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include <string_view>

namespace store::sqlitefn {

namespace {

// The argument's bytes as SQLite hands them over (UTF-8); no copy, no QString.
std::string_view argumentBytes(sqlite3_value* value)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value); // after sqlite3_value_text, as SQLite asks
    return bytes ? std::string_view(bytes, size_t(size)) : std::string_view();
}

void cdbl(sqlite3_context* context, int, sqlite3_value** args)
{
    // Stored numbers become doubles unchanged, so CDbl(3) gives 3.0; NULL stays NULL; text and
    // blobs go on to the regional parser.
    switch (sqlite3_value_type(args[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(context, sqlite3_value_double(args[0]));
        return;
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    default:
        break;
    }
    if (const auto number = regional::toDoubleUtf8(argumentBytes(args[0])))
        sqlite3_result_double(context, *number);
    else
        sqlite3_result_null(context);
}

template <bool Year> void datePart(sqlite3_context* context, int, sqlite3_value** args)
{
    // Only text is parsed as a date; a number such as YEAR(2026) gives NULL.
    if (sqlite3_value_type(args[0]) != SQLITE_TEXT) {
        sqlite3_result_null(context);
        return;
    }
    if (const auto date = regional::parseDateUtf8(argumentBytes(args[0])))
        sqlite3_result_int(context, Year ? date->year : date->month);
    else
        sqlite3_result_null(context);
}

} // namespace

int registerFunctions(sqlite3* db)
{
    // Deterministic lets SQLite treat equal arguments as giving equal results; SQLITE_INNOCUOUS is
    // added only where the SQLite headers define it.
    int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
#ifdef SQLITE_INNOCUOUS
    flags |= SQLITE_INNOCUOUS;
#endif
    struct Function {
        const char* name;
        void (*call)(sqlite3_context*, int, sqlite3_value**);
    };
    const Function functions[] = {{"CDbl", &cdbl}, {"YEAR", &datePart<true>}, {"MONTH", &datePart<false>}};
    for (const Function& f : functions) {
        const int rc =
            sqlite3_create_function_v2(db, f.name, 1, flags, nullptr, f.call, nullptr, nullptr, nullptr);
        // Registration stops at the first failure; functions registered before it stay on the
        // connection.
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace store::sqlitefn
