# history_ui: the history window TForm2.
add_library(history_ui STATIC
  history_window.cpp history_window.h
  history_window_commands.cpp
)
target_include_directories(history_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(history_ui PUBLIC history common_ui observe_options Qt6::Widgets)
