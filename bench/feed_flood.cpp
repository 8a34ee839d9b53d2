// The real program (offscreen) under a flood from a live feed, as its user meets it: a cluster node
// on 127.0.0.1 sends 1,000 new spots a second for 20 seconds, every one wanted (a list of 10,000
// entries as operators keep them, one of which is "cq", and every spot calls CQ), so each is logged,
// lights the markers, rebuilds the views and is handed to the alerts. Meanwhile a telnet client asks
// "R" again the moment each reply is whole.
//
// Reported: the reply time of "R" from the command to the end of its reply, the server's documented
// 100 ms wait before it reads included (median, 99th percentile and worst, in ms). As one "R" is
// always waiting, any stop of the event loop holds a reply back by its whole length: the worst reply
// is an upper bound on the longest time the window (and its caption clock) stood still. spots_per_s
// is the rate the program took the spots at (the node's sends block while the program's buffer is
// full), and caught_up_ms how long after the node's last spot "D LOG 1" showed that spot (-1: not
// within 30 s, said in the label).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_process.h"
#include "bench/bench_workload.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tarnwick::bench;

constexpr int kSpotsPerSecond = 1000;
constexpr auto kFlood = std::chrono::seconds(20);
constexpr auto kTick = std::chrono::milliseconds(10);

// The call of spot n: a prefix and three letters, different for every n in the run.
std::string CallOf(int n) {
  std::string call = kPrefixes[static_cast<size_t>(n) % kPrefixes.size()];
  int rest = n / static_cast<int>(kPrefixes.size());
  for (int i = 0; i < 3; ++i, rest /= 26) call += static_cast<char>('A' + rest % 26);
  return call;
}

std::string SpotLine(int n) {
  static const double kKilohertz[] = {7025.0, 14025.0, 21030.0, 3530.0, 10120.0, 18100.0, 28500.0};
  // Spotted now, as a live feed's spots are.
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char line[128];
  std::snprintf(line, sizeof line, "DX de W3LPL:    %8.1f  %-12s CQ %-25d %02d%02dZ\r\n",
                kKilohertz[n % 7] + (n % 40) * 0.5, CallOf(n).c_str(), n, utc.tm_hour, utc.tm_min);
  return line;
}

// A cluster node on a thread of its own: the login, then kSpotsPerSecond spots a second until told
// to stop; a send waits while the program does not read.
class FloodingNode {
 public:
  FloodingNode() {
    server_ = ListeningSocket(&port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FloodingNode() {
    stop_ = true;
    thread_.join();
    if (server_ >= 0) close(server_);
  }
  FloodingNode(const FloodingNode&) = delete;
  FloodingNode& operator=(const FloodingNode&) = delete;

  uint16_t Port() const { return port_; }
  bool Flooding() const { return flooding_; }
  void StartFlood() { flood_ = true; }
  void StopFlood() { flood_ = false; }
  int SpotsSent() const { return sent_; }

 private:
  void Serve() {
    int client = -1;
    while (!stop_ && client < 0 && server_ >= 0) {
      pollfd wait{server_, POLLIN, 0};
      if (poll(&wait, 1, 100) > 0) client = accept(server_, nullptr, nullptr);
    }
    if (client < 0) return;
    SendAll(client, "login: ");
    std::string call;
    while (!stop_ && call.find('\n') == std::string::npos && ReadSome(client, call, std::chrono::milliseconds(100))) {
    }
    SendAll(client, "Hello, welcome to the bench node\r\n");
    flooding_ = true;
    while (!stop_ && !flood_) std::this_thread::sleep_for(kTick);
    Clock::time_point next = Clock::now();
    while (!stop_ && flood_) {
      std::string lines;
      for (int i = 0; i < kSpotsPerSecond * kTick.count() / 1000; ++i) lines += SpotLine(sent_ + i);
      if (!SendAll(client, lines)) break;
      sent_ += kSpotsPerSecond * static_cast<int>(kTick.count()) / 1000;
      next += kTick;
      std::this_thread::sleep_until(next);
    }
    std::string rest;
    while (!stop_ && ReadSome(client, rest, std::chrono::milliseconds(100))) rest.clear();
    close(client);
  }

  int server_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<bool> flood_{false};
  std::atomic<bool> flooding_{false};
  std::atomic<int> sent_{0};
  std::thread thread_;
};

// The reply to `command` read to its end (the reply and its framing end in a blank line after
// `lastWords`); false when it did not come within 60 s.
bool Ask(int client, const std::string& command, const std::string& lastWords, std::string& reply) {
  reply.clear();
  if (!SendAll(client, command + "\r\n")) return false;
  const auto deadline = Clock::now() + std::chrono::seconds(60);
  while (Clock::now() < deadline) {
    if (reply.find(lastWords) != std::string::npos && reply.ends_with("\r\n\r\n")) return true;
    ReadSome(client, reply, std::chrono::milliseconds(1000));
  }
  return false;
}

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return 0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  return values[at];
}

void BM_FeedFlood(benchmark::State& state) {
  FloodingNode node;
  const uint16_t telnetPort = FreePort();
  std::mt19937 random(10000);
  std::string list = "cq";
  for (const std::string& entry : ListOf(random, 10000)) list += "\\r\\n" + entry;
  StartedProgram program("flood",
                         "[Mail]\r\nOn=0\r\n[List1]\r\nList=\"" + list +
                             "\"\r\n[Cluster1]\r\nOn=1\r\nHost=\"127.0.0.1\"\r\nPort=" + std::to_string(node.Port()) +
                             "\r\nCall=\"JA1ZZZ\"\r\n",
                         telnetPort);
  const int client = TelnetLogin(telnetPort);
  std::string reply;
  for (const auto deadline = Clock::now() + std::chrono::seconds(30); !node.Flooding() && Clock::now() < deadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  if (client < 0 || !node.Flooding()) {
    state.SkipWithError(client < 0 ? "the program's telnet server did not take the login" : "the program did not log in to the node");
    if (client >= 0) close(client);
    return;
  }

  std::vector<double> replies;
  double caughtUpMs = -1;
  double spotsPerSecond = 0;
  for (auto _ : state) {
    node.StartFlood();
    const Clock::time_point start = Clock::now();
    while (Clock::now() - start < kFlood) {
      const Clock::time_point asked = Clock::now();
      if (!Ask(client, "R", "Z CFG", reply)) {
        state.SkipWithError("no reply to R within 60 s");
        break;
      }
      replies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - asked).count());
    }
    node.StopFlood();
    const Clock::time_point stopped = Clock::now();
    spotsPerSecond = node.SpotsSent() / std::chrono::duration<double>(stopped - start).count();
    // The node's last spot is logged, on top, within a few seconds.
    const std::string lastCall = CallOf(node.SpotsSent() - 1);
    for (const auto deadline = stopped + std::chrono::seconds(30); Clock::now() < deadline;) {
      if (Ask(client, "D LOG 1", tarnwick::Utf8ToCp932("データ"), reply) && reply.find(lastCall) != std::string::npos) {
        caughtUpMs = std::chrono::duration<double, std::milli>(Clock::now() - stopped).count();
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (caughtUpMs < 0) state.SetLabel("the last spot " + lastCall + " was not logged within 30 s");
    state.SetIterationTime(Percentile(replies, 0.5) / 1000);
  }
  state.counters["R_median_ms"] = Percentile(replies, 0.5);
  state.counters["R_p99_ms"] = Percentile(replies, 0.99);
  state.counters["R_worst_ms"] = replies.empty() ? 0 : *std::max_element(replies.begin(), replies.end());
  state.counters["R_asked"] = static_cast<double>(replies.size());
  state.counters["spots_per_s"] = spotsPerSecond;
  state.counters["caught_up_ms"] = caughtUpMs;
  state.counters["peak_MB"] = ResidentMegabytes(program.Pid()).second;
  close(client);
}
BENCHMARK(BM_FeedFlood)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
