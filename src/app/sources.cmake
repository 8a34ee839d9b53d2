list(APPEND TARNWICK_CORE_FILES
  app/caption_clock.h app/caption_clock.cpp
  app/command_line.h app/command_line.cpp
  app/instance_lock_name.h app/instance_lock_name.cpp
  app/status_items.h app/status_items.cpp)
list(APPEND TARNWICK_RUNTIME_FILES
  app/single_instance.h app/single_instance.cpp)
list(APPEND TARNWICK_FORMS_FILES
  app/application.h app/application.cpp
  app/main_window.h app/main_window.cpp app/main_window.ui
  app/main_window_text.h
  app/list_memo.h app/list_memo.cpp
  app/status_line.h app/status_line.cpp
  app/main_window_settings.cpp
  app/main_window_logs.cpp
  app/main_window_layout.cpp
  app/main_window_lists.cpp
  app/main_window_patrol_host.h app/main_window_patrol_host.cpp
  app/main_window_remote.h app/main_window_remote.cpp
  app/settings_dialog.h app/settings_dialog.cpp app/settings_dialog.ui
  app/language_choice.h app/language_choice.cpp)
