# admin_ui: the administration window TForm4, the average-price calculator TForm5,
# the NV/AVG window TForm6 and the specific-values window TForm7.
add_library(admin_ui STATIC
  administration_window.cpp administration_window.h
  average_price_window.cpp average_price_window.h
  nvavg_window.cpp nvavg_window.h
  specific_values_window.cpp specific_values_window.h
)
target_include_directories(admin_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(admin_ui PUBLIC admin common_ui observe_options Qt6::Widgets)
