# The window thread on the 2,500,000-row database of store_bench: the longest time it is blocked
# (no timer, no repaint) during F12, F5 with Check "all", F6 and F7. Runs offscreen.
add_executable(window_bench
  ${CMAKE_CURRENT_LIST_DIR}/window_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/bench_database.h ${CMAKE_CURRENT_LIST_DIR}/bench_database.cpp)
target_link_libraries(window_bench PRIVATE app kestrel_core store benchmark::benchmark SQLite::SQLite3
  Qt6::Widgets observe_options)
target_include_directories(window_bench PRIVATE ${CMAKE_SOURCE_DIR}/companions)
target_compile_definitions(window_bench PRIVATE OBSERVE_SCHEMA_FILE="${CMAKE_SOURCE_DIR}/sql/schema.sql")
