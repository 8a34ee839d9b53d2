/*
 * A given path fills both fields; without one, index 0 gives "/dev/ttyS0" and "COM1".
 */
#include "platform/serial_device.h"

namespace tarnwick::platform {

SerialDevice RigSerialDevice(int comIndex, const std::string& devicePath) {
  if (!devicePath.empty()) return {devicePath, devicePath};
  const int number = comIndex + 1;
  return {"/dev/ttyS" + std::to_string(comIndex), "COM" + std::to_string(number)};
}

}  // namespace tarnwick::platform
