# app: the slots and config.ini, the daily stop, the key help, the evaluation rules,
# hit notifications, the priority request and Pause. QtCore only.
add_library(app STATIC
  stock_slot.h stock_slot.cpp
  observation_state.h
  slot_settings.h slot_settings.cpp
  daily_stop.h daily_stop.cpp
  reading_record.h reading_record.cpp
  reading_cycle.h reading_cycle.cpp
  key_help.h key_help.cpp
  evaluation.h evaluation.cpp
  hit_notices.h hit_notices.cpp
  priority.h priority.cpp
)
target_include_directories(app PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(app PUBLIC store common observe_options Qt6::Core)
