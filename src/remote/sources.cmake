list(APPEND TARNWICK_CORE_FILES
  remote/telnet_line.h remote/telnet_line.cpp
  remote/telnet_commands.h remote/telnet_commands.cpp
  remote/telnet_session.h remote/telnet_session.cpp
  remote/telnet_login_delay.h remote/telnet_login_delay.cpp)
list(APPEND TARNWICK_RUNTIME_FILES
  remote/telnet_server.h remote/telnet_server.cpp)
