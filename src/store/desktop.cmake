# store_desktop: the desktop's ProcessStarter. Apart from the store, because opening a document
# needs QtGui, which the store and the companions built on it do without.
add_library(store_desktop STATIC
  qprocess_starter.h qprocess_starter.cpp
)
target_include_directories(store_desktop PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(store_desktop PUBLIC common observe_options Qt6::Core Qt6::Gui)
