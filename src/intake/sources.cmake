# The one road of every spot: its settings and journal (core), the intake (runtime), the spot
# window and its table (forms).
list(APPEND TARNWICK_CORE_FILES
  intake/intake_settings.h intake/intake_settings.cpp
  intake/spot_journal.h intake/spot_journal.cpp intake/spot_list_state.h)
list(APPEND TARNWICK_RUNTIME_FILES
  intake/spot_intake.h intake/spot_intake.cpp)
# The table draws with the view's colours and fonts, so it stands with the window.
list(APPEND TARNWICK_FORMS_FILES
  intake/spot_list_model.h intake/spot_list_model.cpp
  intake/spot_list_window.h intake/spot_list_window.cpp)
