add_library(prediction STATIC
  intraday_chart.cpp intraday_chart.h
  prediction_export.cpp prediction_export.h
)
target_include_directories(prediction PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(prediction PUBLIC observe_options store common Qt6::Core)
