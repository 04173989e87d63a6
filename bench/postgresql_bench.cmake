# The newest-values and hits statements on a PostgreSQL server (a throw-away one, started by the
# benchmark through scripts/pg-test-server) against the embedded engine, on the same 1,000,000 rows.
add_executable(postgresql_bench
  ${CMAKE_CURRENT_LIST_DIR}/postgresql_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bench_database.h ${CMAKE_CURRENT_LIST_DIR}/bench_database.cpp)
target_link_libraries(postgresql_bench PRIVATE store benchmark::benchmark SQLite::SQLite3 Qt6::Core observe_options)
target_compile_definitions(postgresql_bench PRIVATE
  OBSERVE_SCHEMA_FILE="${CMAKE_SOURCE_DIR}/sql/schema.sql"
  OBSERVE_PG_TEST_SERVER="${CMAKE_SOURCE_DIR}/scripts/pg-test-server"
  OBSERVE_CREATE_DB="${CMAKE_SOURCE_DIR}/scripts/create-db")
