# Logic of the history room; header-only until the history window's logic arrives.
add_library(history INTERFACE)
target_include_directories(history INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(history INTERFACE store common)
