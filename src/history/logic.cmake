add_library(history INTERFACE)
target_include_directories(history INTERFACE ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(history INTERFACE common)
