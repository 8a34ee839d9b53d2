list(APPEND TARNWICK_CORE_FILES
  logbook/logbook_settings.h logbook/logbook_settings.cpp
  logbook/first_qso_check.h
  logbook/logbook_database.h logbook/logbook_database.cpp
  logbook/first_qso.h logbook/first_qso.cpp
  logbook/adif_log.h logbook/adif_log.cpp
  logbook/logbook_folder.h logbook/logbook_folder.cpp
  logbook/roadside_table.h logbook/roadside_table.cpp
  logbook/transfer.h logbook/transfer.cpp
  logbook/hamlog_library.h logbook/hamlog_library.cpp
  logbook/logbook_helper_protocol.h logbook/logbook_helper_protocol.cpp)
list(APPEND TARNWICK_RUNTIME_FILES
  logbook/logbook_helper_process.h logbook/logbook_helper_process.cpp
  logbook/logbook_first_qso_check.h logbook/logbook_first_qso_check.cpp
  logbook/adif_first_qso_check.h logbook/adif_first_qso_check.cpp
  logbook/transfer_runner.h logbook/transfer_runner.cpp)
