# app_ui: the main observation window TForm1, its tone, dialogs and desktop notifications. observe: the program.
add_library(app_ui STATIC
  window_set.h window_set.cpp
  observation_window.h observation_window.cpp
  observation_startup.cpp
  evaluation_view.cpp
  key_commands.cpp
  reading_cycle_view.cpp
  intraday_chart_view.cpp
  prediction_view.cpp
  message_dialogs.h message_dialogs.cpp
  sine_tone.h sine_tone.cpp
  dbus_notifier.h dbus_notifier.cpp
)
target_include_directories(app_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(app_ui PUBLIC
  app store store_desktop prediction history_ui store_ui admin_ui common_ui observe_options
  Qt6::Widgets Qt6::Multimedia Qt6::DBus QCustomPlotQt6::QCustomPlotQt6)

add_executable(observe main.cpp)
target_link_libraries(observe PRIVATE app_ui observe_options)
