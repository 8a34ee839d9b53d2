list(APPEND TARNWICK_CORE_FILES
  rig/rig_settings.h
  rig/rig_command.h
  rig/rig_dialects.h rig/rig_dialects.cpp
  rig/cat_frames.h rig/cat_frames.cpp
  rig/rigctld_commands.h rig/rigctld_commands.cpp)
list(APPEND TARNWICK_RUNTIME_FILES
  rig/rig_driver.h
  rig/paced_rig_driver.h rig/paced_rig_driver.cpp
  rig/serial_rig_driver.h rig/serial_rig_driver.cpp
  rig/rigctld_rig_driver.h rig/rigctld_rig_driver.cpp
  rig/rig_control.h rig/rig_control.cpp)
