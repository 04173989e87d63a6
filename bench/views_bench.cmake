# The database views on a list of 1,000,000 hits: opening the list, the grid's fetching as it
# scrolls, and the export to the hits file (time, longest time without a breath, memory kept).
add_executable(views_bench ${CMAKE_CURRENT_LIST_DIR}/views_bench.cpp)
target_link_libraries(views_bench PRIVATE lists store benchmark::benchmark SQLite::SQLite3 Qt6::Core observe_options)
target_compile_definitions(views_bench PRIVATE OBSERVE_SCHEMA_FILE="${CMAKE_SOURCE_DIR}/sql/schema.sql")
