#pragma once
// A connection factory without a database: every open fails as with a missing HistLine.dsn.
#include "store/database.h"

class MissingDatabase final : public store::ConnectionFactory {
public:
    std::unique_ptr<store::Connection> open() override
    {
        ++opens;
        throw store::DatabaseError("no database in this test");
    }
    int opens = 0;
};
