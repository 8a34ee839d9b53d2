#pragma once
// What the rig control is given of the settings: the rig reached over its own serial port
// (RigDirect), through Hamlib's rigctld, or through the companion program. A plain value, built
// from the running settings by the application; compared whole to tell whether anything changed.
#include <string>

namespace tarnwick {

struct RigSettings {
  bool use = false;
  int maker = 0;  // the stored Maker number of the dialect (rig_dialects.h)
  int com = 0;    // item of the serial port list
  int bps = 0;    // item of the speed list
  int rigId = 0;
  int pcId = 0;
  bool viaCompanion = false;
  std::string device;              // a device path in place of the numbered port, when set
  std::string host = "127.0.0.1";  // rigctld's address and port, for a dialect reached through it
  int port = 4532;

  bool operator==(const RigSettings&) const = default;
};

}  // namespace tarnwick
