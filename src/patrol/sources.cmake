# The patrol lists: the model and its operations in the core, the three windows in the forms layer.
list(APPEND TARNWICK_CORE_FILES
  patrol/patrol_list.h patrol/patrol_list.cpp)
list(APPEND TARNWICK_FORMS_FILES
  patrol/patrol_window.h patrol/patrol_window.cpp patrol/patrol_window.ui
  patrol/patrol_windows.h patrol/patrol_windows.cpp)
