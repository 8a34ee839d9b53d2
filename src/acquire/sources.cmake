list(APPEND TARNWICK_CORE_FILES
  acquire/cycle_report.h acquire/cycle_report.cpp
  acquire/cluster_line.h acquire/cluster_line.cpp
  acquire/page_decoding.h acquire/page_decoding.cpp
  acquire/patrol_scheduler.h acquire/patrol_scheduler.cpp
  acquire/feed_settings.h)
list(APPEND TARNWICK_RUNTIME_FILES
  acquire/http_client.h acquire/http_client.cpp
  acquire/fetch_worker.h acquire/fetch_worker.cpp
  acquire/patrol_cycle.h acquire/patrol_cycle.cpp
  acquire/cluster_feed.h acquire/cluster_feed.cpp
  acquire/feed_spot_runner.h acquire/feed_spot_runner.cpp)
