// Cost of answering the first-QSO check from an ADIF log: indexing a generated log of 100,000
// contacts (read from a file, as the reading thread does it, and from bytes already in memory),
// and one question against that index.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "logbook/adif_log.h"

namespace {

constexpr int kContacts = 100000;

std::string Field(const char* name, const std::string& data) {
  return "<" + std::string(name) + ":" + std::to_string(data.size()) + ">" + data + " ";
}

// A log as a logging program exports it: a header, then contacts with a dozen fields each, about
// 30,000 different stations, some portable, on eight bands and six modes, with UTF-8 remarks.
std::string GeneratedLog() {
  static const char* const kBands[] = {"160m", "80m", "40m", "30m", "20m", "17m", "15m", "10m"};
  static const char* const kFrequencies[] = {"1.910",  "3.530",  "7.025",  "10.120",
                                             "14.074", "18.100", "21.074", "28.074"};
  static const char* const kModes[][2] = {{"CW", ""},      {"SSB", "USB"}, {"FT8", ""},
                                          {"MFSK", "FT4"}, {"RTTY", ""},   {"PSK", "PSK31"}};
  std::string log =
      "Generated for the benchmark\r\n" + Field("ADIF_VER", "3.1.4") + Field("PROGRAMID", "bench") + "<EOH>\r\n";
  for (int i = 0; i < kContacts; ++i) {
    const int station = (i * 7919) % 30000;
    std::string call = "JA" + std::to_string(station % 10) + static_cast<char>('A' + station % 26) +
                       static_cast<char>('A' + station / 26 % 26) + static_cast<char>('A' + station / 676 % 26);
    if (i % 17 == 0) call += "/" + std::to_string(i % 10);
    const int band = i % 8;
    const auto& mode = kModes[i % 6];
    log += Field("CALL", call) + Field("QSO_DATE", "20250518") + Field("TIME_ON", "0941") +
           Field("BAND", kBands[band]) + Field("FREQ", kFrequencies[band]) + Field("MODE", mode[0]);
    if (*mode[1] != '\0') log += Field("SUBMODE", mode[1]);
    log += Field("RST_SENT", "599") + Field("RST_RCVD", "579") + Field("CNTY", std::to_string(100100 + station % 900)) +
           Field("NAME", "Taro") + Field("QTH", "東京都新宿区") + Field("COMMENT", "TNX QSO 73") + "<EOR>\r\n";
  }
  return log;
}

void BM_AdifIndexFromFile(benchmark::State& state) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "tarnwick-bench-adif-index.adi";
  const std::string log = GeneratedLog();
  std::ofstream(file, std::ios::binary) << log;
  // The program's own road: the open, the regular-file check and the read in pieces.
  for (auto _ : state) benchmark::DoNotOptimize(tarnwick::ReadAdifLogFile(file, "CNTY"));
  std::filesystem::remove(file);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
  state.counters["contacts"] = kContacts;
}
BENCHMARK(BM_AdifIndexFromFile)->Unit(benchmark::kMillisecond);

void BM_AdifIndexFromMemory(benchmark::State& state) {
  const std::string log = GeneratedLog();
  for (auto _ : state) benchmark::DoNotOptimize(tarnwick::AdifLogIndex::Build(log, "CNTY"));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * log.size()));
}
BENCHMARK(BM_AdifIndexFromMemory)->Unit(benchmark::kMillisecond);

void BM_AdifFirstQsoQuestion(benchmark::State& state) {
  const tarnwick::AdifLogIndex index = tarnwick::AdifLogIndex::Build(GeneratedLog(), "CNTY");
  tarnwick::ListLogbookSettings settings;
  settings.use = settings.band = settings.mode = true;
  const tarnwick::CurrentSpotFields worked{"JA1BAB/P", "14,074.0", "FT8", ""};
  const tarnwick::CurrentSpotFields never{"JA9ZZZ", "7,025.0", "CW", ""};
  bool answer = false;
  for (auto _ : state) {
    answer ^= index.IsFirstQso({1, worked, settings});
    answer ^= index.IsFirstQso({1, never, settings});
  }
  benchmark::DoNotOptimize(answer);
}
BENCHMARK(BM_AdifFirstQsoQuestion);

}  // namespace
