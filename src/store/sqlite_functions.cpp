#include "store/sqlite_functions.h"

#include "common/regional.h"

#ifdef HISTLINE_SQLITE_EXTENSION
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT3
#else
#include <sqlite3.h>
#endif

#include <QString>

namespace store::sqlitefn {

namespace {

// The argument as text, or nullopt for NULL.
bool argumentText(sqlite3_value* value, QString& text)
{
    if (sqlite3_value_type(value) == SQLITE_NULL)
        return false;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    const int size = sqlite3_value_bytes(value);
    text = QString::fromUtf8(bytes, size);
    return true;
}

void cdbl(sqlite3_context* context, int, sqlite3_value** args)
{
    switch (sqlite3_value_type(args[0])) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        sqlite3_result_double(context, sqlite3_value_double(args[0]));
        return;
    default:
        break;
    }
    QString text;
    if (!argumentText(args[0], text)) {
        sqlite3_result_null(context);
        return;
    }
    if (const auto number = regional::toDouble(text))
        sqlite3_result_double(context, *number);
    else
        sqlite3_result_null(context);
}

template <bool Year> void datePart(sqlite3_context* context, int, sqlite3_value** args)
{
    QString text;
    if (sqlite3_value_type(args[0]) != SQLITE_TEXT || !argumentText(args[0], text)) {
        sqlite3_result_null(context);
        return;
    }
    if (const auto date = regional::parseDate(text))
        sqlite3_result_int(context, Year ? date->year() : date->month());
    else
        sqlite3_result_null(context);
}

} // namespace

int registerFunctions(sqlite3* db)
{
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
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace store::sqlitefn
