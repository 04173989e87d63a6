# history: the logic of the history window (QtCore only): ranges and their load, the step rules,
# the series and trend of a load, the Fibonacci levels and the commands' rules and check.ini keys.
add_library(history STATIC
  step_rules.h step_rules.cpp
  history_range.h history_range.cpp
  capped_rows_model.h capped_rows_model.cpp
  history_series.h history_series.cpp
  fibonacci.h fibonacci.cpp
  history_commands.h history_commands.cpp
)
target_include_directories(history PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(history PUBLIC prediction store common observe_options Qt6::Core Threads::Threads)
