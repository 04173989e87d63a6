# Logic of the administration room; header-only until its windows arrive.
add_library(admin INTERFACE)
target_include_directories(admin INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(admin INTERFACE store common)
