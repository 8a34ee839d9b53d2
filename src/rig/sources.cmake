list(APPEND TARNWICK_CORE_FILES
  rig/cat_frames.h rig/cat_frames.cpp
  rig/rigctld_commands.h rig/rigctld_commands.cpp)
list(APPEND TARNWICK_RUNTIME_FILES
  rig/rig_control.h rig/rig_control.cpp)
