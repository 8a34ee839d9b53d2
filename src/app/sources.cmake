list(APPEND TARNWICK_CORE_FILES
  app/caption_clock.h app/caption_clock.cpp
  app/command_line.h app/command_line.cpp
  app/ini_file.h app/ini_file.cpp
  app/ini_escapes.h app/ini_escapes.cpp
  app/smtp_password.h app/smtp_password.cpp
  app/instance_lock_name.h app/instance_lock_name.cpp
  app/settings_path.h
  app/settings.h app/settings.cpp
  app/settings_rows.h app/settings_rows.cpp
  app/settings_views.h app/settings_views.cpp
  app/spot_pass_settings.h app/spot_pass_settings.cpp)
list(APPEND TARNWICK_RUNTIME_FILES
  app/single_instance.h app/single_instance.cpp
  app/settings_store.h app/settings_store.cpp)
list(APPEND TARNWICK_FORMS_FILES
  app/application.h app/application.cpp
  app/main_window.h app/main_window.cpp app/main_window.ui
  app/main_window_text.h
  app/list_memo.h app/list_memo.cpp
  app/main_window_settings.cpp
  app/main_window_logs.cpp
  app/main_window_layout.cpp
  app/main_window_lists.cpp
  app/main_window_patrol_host.h app/main_window_patrol_host.cpp
  app/main_window_remote.h app/main_window_remote.cpp
  app/settings_dialog.h app/settings_dialog.cpp app/settings_dialog.ui)
