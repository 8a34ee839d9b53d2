#include "platform/serial_device.h"

namespace tarnwick::platform {

SerialDevice RigSerialDevice(int comIndex, const std::string& devicePath) {
  if (!devicePath.empty()) return {devicePath, devicePath};
  const int number = comIndex + 1;
  // Ports from 10 on exist only under the device namespace's prefix.
  if (number < 10) return {"COM" + std::to_string(number), "COM" + std::to_string(number) + ":"};
  return {"\\\\.\\COM" + std::to_string(number), "\\\\.\\COM" + std::to_string(number) + ":"};
}

}  // namespace tarnwick::platform
