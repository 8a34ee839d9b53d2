list(APPEND TARNWICK_CORE_FILES
  acquire/cycle_report.h acquire/cycle_report.cpp
  acquire/page_decoding.h acquire/page_decoding.cpp
  acquire/patrol_scheduler.h acquire/patrol_scheduler.cpp)
list(APPEND TARNWICK_RUNTIME_FILES
  acquire/http_client.h acquire/http_client.cpp
  acquire/fetch_worker.h acquire/fetch_worker.cpp
  acquire/patrol_cycle.h acquire/patrol_cycle.cpp)
