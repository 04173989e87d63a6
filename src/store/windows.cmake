# store_ui: the values-with-hits window TForm3 and the 1000-values window TForm8.
add_library(store_ui STATIC
  values_with_hits_window.cpp values_with_hits_window.h
  thousand_values_window.cpp thousand_values_window.h
)
target_include_directories(store_ui PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(store_ui PUBLIC store common_ui observe_options Qt6::Widgets)
