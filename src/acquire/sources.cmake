list(APPEND TARNWICK_CORE_SOURCES
  acquire/page_decoding.cpp)
list(APPEND TARNWICK_APP_SOURCES
  acquire/curl_setup.cpp
  acquire/http_client.cpp
  acquire/fetch_worker.cpp)
list(APPEND TARNWICK_APP_SOURCES acquire/patrol_cycle.cpp)
list(APPEND TARNWICK_CORE_SOURCES acquire/patrol_scheduler.cpp)
