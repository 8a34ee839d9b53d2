# The patrol lists: core model and operations.
list(APPEND TARNWICK_FORMS_FILES
  patrol/patrol_window.h patrol/patrol_window.cpp patrol/patrol_window.ui
  patrol/patrol_windows.h patrol/patrol_windows.cpp)
