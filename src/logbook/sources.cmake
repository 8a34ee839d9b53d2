list(APPEND TARNWICK_CORE_FILES
  logbook/logbook_settings.h logbook/logbook_settings.cpp)
list(APPEND TARNWICK_CORE_FILES
  logbook/logbook_database.h logbook/logbook_database.cpp
  logbook/first_qso.h logbook/first_qso.cpp)
