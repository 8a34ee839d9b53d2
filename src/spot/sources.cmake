# What every part knows of a spot: its current fields, its frequency read once, the band plan.
list(APPEND TARNWICK_CORE_FILES
  spot/band_plan.h spot/band_plan.cpp
  spot/current_spot.h
  spot/frequency.h spot/frequency.cpp)
