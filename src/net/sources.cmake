# The libcurl set-up shared by the page fetch and the mail sender, below both.
list(APPEND TARNWICK_RUNTIME_FILES
  net/curl_setup.h net/curl_setup.cpp)
