# History window: "Check" with "all" on a stock with 200,000 readings (statement, arrays, the
# NV/AVG and specific-values data, series points, grid model) against a bare sqlite3 step loop
# over the same statement; and the NV chart filled with 200,000 points and replotted once.
# Makes its own database (about 60 MB, in the temp folder); runs offscreen.
add_executable(history_bench ${CMAKE_CURRENT_LIST_DIR}/history_bench.cpp)
target_link_libraries(history_bench PRIVATE history common_ui benchmark::benchmark SQLite::SQLite3
  Qt6::Widgets observe_options)
target_compile_definitions(history_bench PRIVATE OBSERVE_SCHEMA_FILE="${CMAKE_SOURCE_DIR}/sql/schema.sql")
