# The datagrams to the companion program Kelvane, below the transfer and the rig that both send.
list(APPEND TARNWICK_CORE_FILES
  companion/companion_address.h)
list(APPEND TARNWICK_RUNTIME_FILES
  companion/companion_sender.h companion/companion_sender.cpp)
