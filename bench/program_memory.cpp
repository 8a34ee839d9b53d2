// Memory of the whole program, measured from outside as a user's system sees it: the resident size
// of a started Tarnwick (offscreen) with no settings file, and with a wanted list of 100,000 entries
// in its settings file. Reported as counters in megabytes; one run each, since a start takes seconds.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "bench/bench_process.h"
#include "bench/bench_workload.h"
#include "text/cp932.h"

namespace {

namespace fs = std::filesystem;


void BM_ProgramMemory(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / ("tarnwick-memory-" + std::to_string(getpid()));
  fs::create_directories(folder);
  fs::copy_file(TARNWICK_EXE, folder / "tarnwick", fs::copy_options::overwrite_existing);
  if (state.range(0) > 0) {
    std::mt19937 random(100000);
    std::string list;
    for (const std::string& entry : tarnwick::bench::ListOf(random, static_cast<int>(state.range(0)))) {
      if (!list.empty()) list += "\\r\\n";
      list += entry;
    }
    std::ofstream(folder / "tarnwick.ini", std::ios::binary)
        << tarnwick::Utf8ToCp932("[List1]\r\nList=\"" + list + "\"\r\n");
  }
  for (auto _ : state) {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
      freopen("/dev/null", "w", stderr);
      const std::string program = (folder / "tarnwick").string();
      execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::seconds(5));  // started, settings loaded, window shown
    const auto [rss, peak] = tarnwick::bench::ResidentMegabytes(pid);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    state.counters["resident_MB"] = rss;
    state.counters["peak_MB"] = peak;
  }
  fs::remove_all(folder);
}
BENCHMARK(BM_ProgramMemory)->Arg(0)->Arg(100000)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
