#pragma once
// What the benchmarks that start the real program read about it.
#include <sys/types.h>

#include <fstream>
#include <string>
#include <utility>

namespace tarnwick::bench {

// VmRSS and VmHWM of a process, in megabytes.
inline std::pair<double, double> ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  double rss = 0, peak = 0;
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) rss = std::stod(line.substr(6)) / 1024;
    if (line.starts_with("VmHWM:")) peak = std::stod(line.substr(6)) / 1024;
  }
  return {rss, peak};
}

}  // namespace tarnwick::bench
