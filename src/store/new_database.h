#pragma once
// A new embedded value database, as scripts/create-db makes it: histline.db from the schema of
// sql/schema.sql (both tables, the month index, the kept NVPROCAVG sums with their triggers) in
// WAL mode, and its file DSN HistLine.dsn.

#include <QString>

namespace store {

// The schema of sql/schema.sql, compiled in.
const char* embeddedSchema();

struct NewDatabase {
    bool madeDatabase = false; // histline.db was made now
    bool madeDsn = false;      // HistLine.dsn was written now
    QString error;             // why it failed, in words; empty on success
    bool ok() const { return error.isEmpty(); }
};

// Makes folder/histline.db when it does not exist (built under a temporary name, so that a
// failure leaves no half-made file) and folder/HistLine.dsn naming it when the DSN does not exist.
// An existing database or DSN is never changed. The folder must exist.
NewDatabase createEmbeddedDatabase(const QString& folder);

} // namespace store
