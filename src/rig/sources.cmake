list(APPEND TARNWICK_CORE_FILES
  rig/band_plan.h rig/band_plan.cpp)
