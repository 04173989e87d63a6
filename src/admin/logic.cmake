# admin: what the administration window and the average-price calculator compute: the offered
# stock names, the numeric check, the keys written to config.ini and the new average price.
# QtCore only.
add_library(admin STATIC
  stock_names.h stock_names.cpp
  administration.h administration.cpp
  average_price.h average_price.cpp
)
target_include_directories(admin PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(admin PUBLIC store common observe_options Qt6::Core)
