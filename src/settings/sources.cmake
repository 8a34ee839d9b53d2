# The settings model: the Settings value, its one table of rows, the group view each part is
# handed, the settings file and its escapes (core), and the running store (runtime).
list(APPEND TARNWICK_CORE_FILES
  settings/ini_file.h settings/ini_file.cpp
  settings/ini_escapes.h settings/ini_escapes.cpp
  settings/smtp_password.h settings/smtp_password.cpp
  settings/settings_path.h
  settings/settings.h settings/settings.cpp
  settings/settings_rows.h settings/settings_rows.cpp
  settings/settings_views.h settings/settings_views.cpp
  settings/spot_pass_settings.h settings/spot_pass_settings.cpp)
list(APPEND TARNWICK_RUNTIME_FILES
  settings/settings_store.h settings/settings_store.cpp)
