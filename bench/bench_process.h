#pragma once
// What the benchmarks that start the real program need: a started Tarnwick (offscreen, in a folder
// of its own with a settings file), its resident size, and plain sockets on 127.0.0.1 for the
// servers it talks to and for a telnet client that talks to it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>

#include "text/cp932.h"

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

// A socket listening on 127.0.0.1 at a free port, or -1.
inline int ListeningSocket(uint16_t* port) {
  const int server = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (bind(server, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(server, 8) != 0 ||
      getsockname(server, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    close(server);
    return -1;
  }
  *port = ntohs(address.sin_port);
  return server;
}

inline uint16_t FreePort() {
  uint16_t port = 0;
  close(ListeningSocket(&port));
  return port;
}

// Waits up to `timeout` for bytes and appends what came; false when nothing came.
inline bool ReadSome(int socket, std::string& into, std::chrono::milliseconds timeout) {
  pollfd wait{socket, POLLIN, 0};
  if (poll(&wait, 1, static_cast<int>(timeout.count())) <= 0) return false;
  char buffer[65536];
  const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
  if (got <= 0) return false;
  into.append(buffer, static_cast<size_t>(got));
  return true;
}

inline bool SendAll(int socket, const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t wrote = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (wrote <= 0) return false;
    sent += static_cast<size_t>(wrote);
  }
  return true;
}

// The real program started from a folder of its own holding `settingsUtf8` as its settings file,
// with the telnet server on `telnetPort` (password "bench"); killed and its folder removed at the end.
class StartedProgram {
 public:
  StartedProgram(const std::string& name, const std::string& settingsUtf8, uint16_t telnetPort)
      : folder_(std::filesystem::temp_directory_path() / ("tarnwick-" + name + "-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(folder_);
    // TARNWICK_BENCH_EXE names another build to measure (an older one, to compare).
    const char* program = std::getenv("TARNWICK_BENCH_EXE");
    const std::filesystem::path executable = program != nullptr ? program : TARNWICK_EXE;
    std::filesystem::copy_file(executable, folder_ / "tarnwick", std::filesystem::copy_options::overwrite_existing);
    // The logbook helper stands beside the program, as it is installed.
    const std::filesystem::path helper = executable.parent_path() / "tarnwick-logbook";
    if (std::filesystem::exists(helper)) {
      std::filesystem::copy_file(helper, folder_ / "tarnwick-logbook", std::filesystem::copy_options::overwrite_existing);
    }
    std::ofstream(folder_ / "tarnwick.ini", std::ios::binary) << Utf8ToCp932(settingsUtf8);
    pid_ = fork();
    if (pid_ == 0) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      setenv("TARNWICK_TELNET_PASS", "bench", 1);
      if (!freopen("/dev/null", "w", stderr)) _exit(127);
      const std::string program = (folder_ / "tarnwick").string();
      const std::string telnet = "/telnet=" + std::to_string(telnetPort);
      execl(program.c_str(), program.c_str(), telnet.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~StartedProgram() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(folder_);
  }
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  pid_t Pid() const { return pid_; }

 private:
  std::filesystem::path folder_;
  pid_t pid_ = -1;
};

// Connects to the program's telnet server once it listens (within 30 s) and logs in with "bench";
// the socket, or -1 when that failed.
inline int TelnetLogin(uint16_t telnetPort) {
  using Clock = std::chrono::steady_clock;
  int client = -1;
  for (const auto deadline = Clock::now() + std::chrono::seconds(30); client < 0 && Clock::now() < deadline;) {
    client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(telnetPort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(client);
      client = -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  if (client < 0) return -1;
  const int one = 1;
  setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  std::string received;
  while (received.find("QRZ?") == std::string::npos && ReadSome(client, received, std::chrono::seconds(10))) {
  }
  SendAll(client, "bench\r\n");
  while (ReadSome(client, received, std::chrono::milliseconds(500))) {
  }
  if (received.find("QRZ?") == std::string::npos) {
    close(client);
    return -1;
  }
  return client;
}

}  // namespace tarnwick::bench
