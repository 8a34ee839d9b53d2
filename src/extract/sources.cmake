list(APPEND TARNWICK_CORE_SOURCES
  extract/page_split.cpp
  extract/template_extraction.cpp
  extract/notification_text.cpp
  extract/unworked_lists.cpp
  extract/spot_pass.cpp)
list(APPEND TARNWICK_CORE_SOURCES extract/log_views.cpp)
