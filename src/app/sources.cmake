list(APPEND TARNWICK_CORE_SOURCES
  app/command_line.cpp
  app/ini_file.cpp
  app/ini_escapes.cpp
  app/smtp_password.cpp
  app/instance_lock_name.cpp)
list(APPEND TARNWICK_APP_SOURCES
  app/single_instance.cpp
  app/main_window.cpp
  app/main_window_settings.cpp
  app/main_window_logs.cpp
  app/main_window_layout.cpp
  app/main_window_lists.cpp
  app/main_window_patrol.cpp
  app/main_window_remote.cpp
  app/main_window.ui)
list(APPEND TARNWICK_CORE_SOURCES app/settings.cpp)
list(APPEND TARNWICK_CORE_SOURCES app/spot_pass_settings.cpp)
