# The one road of every spot: its settings (core) and the intake (runtime).
list(APPEND TARNWICK_CORE_FILES
  intake/intake_settings.h intake/intake_settings.cpp
  intake/spot_journal.h intake/spot_journal.cpp)
list(APPEND TARNWICK_RUNTIME_FILES
  intake/spot_intake.h intake/spot_intake.cpp)
