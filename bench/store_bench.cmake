# Database layer: newest value with the (Name1, ID) index, the hits statement with CDbl, and a
# history statement copied into memory. Makes its own databases (about 400 MB, in the temp folder).
add_executable(store_bench ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp)
target_link_libraries(store_bench PRIVATE store benchmark::benchmark SQLite::SQLite3 Qt6::Core observe_options)
target_compile_definitions(store_bench PRIVATE OBSERVE_SCHEMA_FILE="${CMAKE_SOURCE_DIR}/sql/schema.sql")
