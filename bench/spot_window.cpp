// The spot window while a feed floods: the journal full (3,000 spots of each of the five sources),
// the window shown, newest on top, and 100 new spots of one feed arriving between two looks of the
// table (the window looks at most ten times a second, so this is a second of a 1,000-spot/s flood).
// Timed: the table learning what came and went, the sorted view following it and the window
// painted, as the user waits for it. Its floor: the same window painted again with nothing new.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <string>
#include <vector>

#include "intake/spot_journal.h"
#include "intake/spot_list_model.h"
#include "intake/spot_list_window.h"

namespace {

using namespace tarnwick;

std::vector<SpotVerdict> Spots(size_t count, uint64_t& serial) {
  std::vector<SpotVerdict> spots(count);
  for (SpotVerdict& v : spots) {
    const uint64_t n = serial++;
    v.spot.time = "12:" + std::to_string(10 + n % 50);
    v.spot.call = "JA" + std::to_string(n % 10) + "A" + std::string(1, static_cast<char>('A' + n % 26)) +
                  std::string(1, static_cast<char>('A' + n / 26 % 26));
    v.spot.frequency = std::to_string(7000 + n % 300) + ".0";
    v.spot.band = "7M";
    v.spot.mode = n % 3 == 0 ? "SSB" : "CW";
    v.spot.spotter = "W3LPL";
    v.spot.comment = "CW 24 dB 22 WPM CQ";
    v.spot.logLine = "1___" + std::to_string(n) + " 26/12/15\\r\\n12:10 " + v.spot.call + "\\r\\n7,025.0 CW\\r\\n";
    v.outcome = n % 7 == 0 ? SpotOutcome::Logged : SpotOutcome::NotWanted;
    if (v.outcome == SpotOutcome::Logged) v.lists[0] = {true, ListClaim::Words, "JA", false, ""};
  }
  return spots;
}

void Fill(SpotJournal& journal, uint64_t& serial) {
  for (size_t s = 0; s < kSpotSourceCount; ++s) {
    journal.Add(static_cast<SpotSource>(s), 0, Spots(SpotJournal::kKeptPerSource, serial));
  }
}

// The window shown over a full journal.
struct ShownWindow {
  ShownWindow() {
    Fill(journal, serial);
    model.Sync();
    window.show();
    QApplication::processEvents();
  }
  void Paint() { window.Table()->viewport()->repaint(); }

  SpotJournal journal;
  uint64_t serial = 0;
  SpotListModel model{journal};
  TSpotListForm window{model};
};

void BM_SpotWindowFollowsAFlood(benchmark::State& state) {
  ShownWindow shown;
  for (auto _ : state) {
    state.PauseTiming();
    shown.journal.Add(SpotSource::Feed1, 0, Spots(100, shown.serial));
    state.ResumeTiming();
    shown.model.Sync();
    shown.Paint();
  }
  state.counters["rows"] = static_cast<double>(shown.window.Table()->model()->rowCount());
}
BENCHMARK(BM_SpotWindowFollowsAFlood)->Unit(benchmark::kMillisecond);

void BM_SpotWindowFloor(benchmark::State& state) {
  ShownWindow shown;
  for (auto _ : state) shown.Paint();
}
BENCHMARK(BM_SpotWindowFloor)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
