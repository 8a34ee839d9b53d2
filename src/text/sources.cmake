list(APPEND TARNWICK_CORE_SOURCES
  text/cp932.cpp
  text/text_utils.cpp
  text/base64.cpp)
