list(APPEND TARNWICK_CORE_FILES
  rig/band_plan.h rig/band_plan.cpp)
list(APPEND TARNWICK_CORE_FILES
  rig/cat_frames.h rig/cat_frames.cpp)
