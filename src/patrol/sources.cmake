# The patrol lists: core model and operations.
list(APPEND TARNWICK_CORE_FILES
  patrol/patrol_list.h patrol/patrol_list.cpp)
