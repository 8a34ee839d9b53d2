list(APPEND TARNWICK_CORE_FILES
  logbook/logbook_settings.h logbook/logbook_settings.cpp)
