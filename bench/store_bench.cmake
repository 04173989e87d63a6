# Database layer: start-up and reading cycle at 2.5M against 62,000 rows, the hits statement,
# the history statement into memory and the memory it holds. The generated databases (about
# 700 MB) are kept in the cache folder (bench_database.h).
add_executable(store_bench
  ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bench_database.h ${CMAKE_CURRENT_LIST_DIR}/bench_database.cpp)
target_link_libraries(store_bench PRIVATE store observation kestrel_core benchmark::benchmark SQLite::SQLite3
  Qt6::Core observe_options)
target_include_directories(store_bench PRIVATE ${CMAKE_SOURCE_DIR}/companions)
target_compile_definitions(store_bench PRIVATE OBSERVE_SCHEMA_FILE="${CMAKE_SOURCE_DIR}/sql/schema.sql")
