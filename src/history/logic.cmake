add_library(history STATIC
  history_data.h
  step_trend.cpp step_trend.h
)
target_include_directories(history PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(history PUBLIC observe_options common)
