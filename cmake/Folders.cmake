# The subsystem folders of src/ from the lowest up. A folder includes headers of its own and of the
# folders before it only (checked at configure time by tarnwick_check_folder_order), so what a spot
# source, a rig dialect or an alert channel needs always stands below it. The settings model knows
# every part's settings view and hands each part its own; the application (app/) composes them.
# The platform folder stands below them all and has a CMakeLists.txt of its own.
set(TARNWICK_FOLDER_ORDER
  text net spot companion logbook extract notify rig remote patrol intake acquire settings app)
