list(APPEND TARNWICK_CORE_FILES
  extract/default_templates.h
  extract/page_split.h extract/page_split.cpp
  extract/template_extraction.h extract/template_extraction.cpp
  extract/notification_text.h extract/notification_text.cpp
  extract/unworked_lists.h extract/unworked_lists.cpp
  extract/spot_flood.h extract/spot_flood.cpp
  extract/spot_pass.h extract/spot_pass.cpp
  extract/spot_verdict.h extract/spot_verdict.cpp
  extract/spot_log.h extract/spot_log.cpp
  extract/log_views.h extract/log_views.cpp)
list(APPEND TARNWICK_RUNTIME_FILES
  extract/spot_log_model.h extract/spot_log_model.cpp)
