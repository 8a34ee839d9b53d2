#pragma once
// The rig's serial port by the number the settings give it (Com: the port number minus 1), or by a
// device path the settings name instead (USB radios). `systemName` is what the port is opened by,
// `shownName` what messages call it.
//   Windows: port n is "COMn:" below 10 and "\\.\COMn:" from 10 on.
//   Linux: port n is /dev/ttyS{n-1}, the mapping Wine uses; messages keep calling it "COMn".
#include <string>

namespace tarnwick::platform {

struct SerialDevice {
  std::string systemName;
  std::string shownName;
};

SerialDevice RigSerialDevice(int comIndex, const std::string& devicePath);

}  // namespace tarnwick::platform
