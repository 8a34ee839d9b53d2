list(APPEND TARNWICK_CORE_FILES
  notify/alerted_spot.h notify/alerted_spot.cpp
  notify/notify_settings.h
  notify/mail_encoding.h notify/mail_encoding.cpp
  notify/mail_message.h notify/mail_message.cpp
  notify/alert_settings.h
  notify/smtp_trace.h notify/smtp_trace.cpp
  notify/sound_alert.h notify/sound_alert.cpp
  notify/push_message.h notify/push_message.cpp)
# The sound output: the system's WAV player where it has one (Windows), else Qt Multimedia.
if(WIN32)
  list(APPEND TARNWICK_RUNTIME_FILES notify/platform_sound_output.cpp)
else()
  list(APPEND TARNWICK_RUNTIME_FILES notify/qt_sound_output.h notify/qt_sound_output.cpp)
endif()
list(APPEND TARNWICK_RUNTIME_FILES
  notify/sound_player.h notify/sound_player.cpp
  notify/smtp_sender.h notify/smtp_sender.cpp
  notify/push_sender.h notify/push_sender.cpp
  notify/alert_channels.h notify/alert_channels.cpp
  notify/alert_dispatcher.h notify/alert_dispatcher.cpp)
list(APPEND TARNWICK_FORMS_FILES
  notify/sound_file_dialog.h notify/sound_file_dialog.cpp
  notify/mail_status_window.h notify/mail_status_window.cpp notify/mail_status_window.ui)
# The desktop notification: the system tray on Windows, else the desktop's notification service
# on the session bus; MakeSystemDesktopNotifier is defined by the file of this system.
list(APPEND TARNWICK_RUNTIME_FILES notify/desktop_notifier.h)
list(APPEND TARNWICK_FORMS_FILES notify/desktop_notifier_factory.h notify/desktop_notifier_factory.cpp)
if(WIN32)
  list(APPEND TARNWICK_FORMS_FILES notify/tray_desktop_notifier.h notify/tray_desktop_notifier.cpp)
else()
  list(APPEND TARNWICK_RUNTIME_FILES notify/dbus_desktop_notifier.h notify/dbus_desktop_notifier.cpp)
  list(APPEND TARNWICK_FORMS_FILES notify/desktop_notifier_factory_dbus.cpp)
endif()

# The shipped alert sound goes beside the executable (which is built into the top of the build
# folder), where the default sound name "chimes.wav" is looked for first. configure_file copies it
# again whenever it changes.
configure_file(${TARNWICK_SOURCE_ROOT}/../assets/sounds/chimes.wav ${CMAKE_BINARY_DIR}/chimes.wav COPYONLY)
