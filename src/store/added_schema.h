#pragma once
// What the program adds to a SQLite value database beside the described tables: the indexes on
// each stock's IDs and months, the kept NVPROCAVG sums and the kept month counts with their
// triggers (see sql::addedSchema).
// A database made before these existed gets them when the program first opens it.

#include <QString>

namespace store {

class Connection;

// Makes whatever of the added schema is missing, in one transaction, and counts the kept sums of
// every stock (fillKeptSums). Does nothing when all of it exists or when the database has no
// table 10Stocks. When triggers were missing, kept sums are counted anew and kept month counts
// dropped (they are counted again when asked), since rows may have changed unseen. Failures (a read-only
// file, a database locked for longer than the busy timeout) are logged once per file and otherwise ignored:
// every statement that uses the additions also works without them. Returns true when the added schema is
// complete afterwards.
bool completeAddedSchema(Connection& connection, const QString& file);

} // namespace store
