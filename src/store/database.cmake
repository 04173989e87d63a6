# store: database layer (embedded SQLite, ODBC), SQL dialect and texts, probe and archive,
# companion wrappers and the exchange file.
add_library(store STATIC
  database.h database.cpp
  database_problem.cpp
  row_buffer.h row_buffer.cpp
  dsn_file.h dsn_file.cpp
  sqlite_connection.h sqlite_connection.cpp
  sqlite_row_source.h sqlite_row_source.cpp
  sqlite_functions.h sqlite_functions.cpp
  odbc_connection.h odbc_connection.cpp
  odbc_row_source.h odbc_row_source.cpp
  odbc_support.h odbc_support.cpp
  sql_dialect.h sql_dialect.cpp
  sql_texts.h sql_texts.cpp
  value_database.h value_database.cpp
  added_schema.h added_schema.cpp
  transaction.h
  result_table_model.h result_table_model.cpp
  hits_list.h hits_list.cpp
  hits_export.h hits_export.cpp
  thousand_values.h thousand_values.cpp
  exchange_file.h exchange_file.cpp
  companions.h
  companion_files.h companion_files.cpp
  library_companions.h library_companions.cpp
)
target_include_directories(store PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(store PUBLIC common observe_options Qt6::Core SQLite::SQLite3 ODBC::ODBC)

# CDbl, YEAR and MONTH as a loadable SQLite extension, for the SQLite ODBC driver (DSN key LoadExt).
# SQLite derives the entry point sqlite3_histlinesqlext_init from the file name.
add_library(histline_sqlext MODULE
  sqlite_functions.h sqlite_functions.cpp
  sqlite_extension.cpp
)
# Hidden symbols and local binding: the module keeps its own copy of the regional rules even when
# the process holds another one (the store, a companion).
set_target_properties(histline_sqlext PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${OBSERVE_BIN_DIR}
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  target_link_options(histline_sqlext PRIVATE -Wl,-Bsymbolic -Wl,--exclude-libs,ALL)
endif()
target_compile_definitions(histline_sqlext PRIVATE HISTLINE_SQLITE_EXTENSION)
target_include_directories(histline_sqlext PRIVATE ${CMAKE_SOURCE_DIR}/src ${SQLite3_INCLUDE_DIRS})
target_link_libraries(histline_sqlext PRIVATE common observe_options Qt6::Core)
# The program needs the extension beside it whenever the store is built.
add_dependencies(store histline_sqlext)
