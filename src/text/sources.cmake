list(APPEND TARNWICK_CORE_FILES
  text/base64.h text/base64.cpp
  text/cp932.h text/cp932.cpp
  text/text_utils.h text/text_utils.cpp
  text/shown_text.h text/shown_text.cpp)
