list(APPEND TARNWICK_CORE_SOURCES
  remote/telnet_line.cpp
  remote/telnet_commands.cpp
  remote/telnet_session.cpp)
list(APPEND TARNWICK_APP_SOURCES remote/telnet_server.cpp)
