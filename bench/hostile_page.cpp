// What one hostile page costs: a 16 MB page whose one new spot carries a comment of nearly all of
// it, as a fuzzer or a broken spot server sends it. Aims: under a second and under 200 MB.
//
// BM_HostilePageCycle is one real patrol cycle: the page is served on 127.0.0.1, fetched by the
// fetch worker thread (libcurl, decoding) and taken through the patrol runner (entities, page split,
// spot pass, the log and the views a window rebuilds). BM_HostilePageOnPlainData is the same work
// without the network and the threads, and BM_CommentUnderTheLineLimit a spot line just inside the
// limit, whose long comment is kept but cut.
//
// Counters: peak_heap_MB is the peak of heap bytes in use during one iteration above what was in
// use before it, counted in operator new for every thread but the page server's; ui_thread_ms is the
// time the cycle held the user-interface thread after the fetch.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "acquire/fetch_worker.h"
#include "acquire/page_decoding.h"
#include "acquire/patrol_cycle.h"
#include "extract/page_split.h"
#include "extract/spot_log.h"
#include "extract/spot_log_model.h"
#include "intake/spot_intake.h"
#include "extract/spot_pass.h"

namespace {

std::atomic<size_t> liveBytes{0};
std::atomic<size_t> peakBytes{0};
// The page server's own buffers are the peer's, not the program's.
thread_local bool uncountedThread = false;

// Room in front of each block for its size and whether it was counted, kept at the strictest
// fundamental alignment.
constexpr size_t kHeader = alignof(std::max_align_t);
constexpr size_t kCountedBit = size_t{1} << (sizeof(size_t) * 8 - 1);

}  // namespace

void* operator new(size_t size) {
  auto* block = static_cast<char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<size_t*>(block) = uncountedThread ? size : size | kCountedBit;
  if (!uncountedThread) {
    const size_t live = liveBytes.fetch_add(size, std::memory_order_relaxed) + size;
    size_t peak = peakBytes.load(std::memory_order_relaxed);
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
  }
  return block + kHeader;
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  char* block = static_cast<char*>(pointer) - kHeader;
  const size_t header = *reinterpret_cast<size_t*>(block);
  if ((header & kCountedBit) != 0) liveBytes.fetch_sub(header & ~kCountedBit, std::memory_order_relaxed);
  std::free(block);
}

void operator delete(void* pointer, size_t) noexcept {
  operator delete(pointer);
}

namespace tarnwick {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kPageBytes = 16'000'000;

std::string Spot(int number, const std::string& call, const std::string& comment) {
  return "<tr><td><LineStart><!--" + std::to_string(number) +
         "--></LineStart><Date>2025/05/18</Date><Time>09:40</Time>\n<CallSignTo><a href='x' > " + call +
         "</a></CallSignTo><Freq>7,010.0</Freq><Mode>CW</Mode><Qth>100104</Qth><QthName>東京都新宿区</QthName>"
         "<Distance>5</Distance><Comments>" +
         comment +
         "</Comments><CallSignFrom><a href='y' > JA9MAT</a></CallSignFrom><font title='富山市'>"
         "<QthFrom>2801</QthFrom></font></LineEnd></td></tr>\r\n";
}

// Text as a hostile comment brings it: words, Japanese, entities, line breaks and terminal
// controls, repeated to `bytes`.
std::string Comment(size_t bytes) {
  static const std::string kPiece = "CQ CQ de JA1ZZZ 東京都 QRV &amp; 73\x1B[2J \r\n";
  std::string text;
  text.reserve(bytes + kPiece.size());
  while (text.size() < bytes) text += kPiece;
  text.resize(bytes);
  // Not inside a character: the piece ends in ASCII.
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0x80) != 0) text.pop_back();
  return text;
}

// Twenty ordinary spots around one whose comment fills the page up to `pageBytes`.
std::string PageWithLongComment(size_t pageBytes) {
  std::string head = "<html><body><table>\r\n";
  for (int number = 1; number <= 10; ++number) head += Spot(number, "JA1A" + std::string(1, 'A' + number), "599");
  std::string tail;
  for (int number = 12; number <= 21; ++number) tail += Spot(number, "JA2B" + std::string(1, 'A' + number), "FB");
  tail += "</table></body></html>\r\n";
  const size_t frame = head.size() + tail.size() + Spot(11, "JA3XYZ", "").size();
  return head + Spot(11, "JA3XYZ", Comment(pageBytes - std::min(pageBytes, frame))) + tail;
}

const std::string& HostilePage() {
  static const std::string page = PageWithLongComment(kPageBytes);
  return page;
}

SpotPassInput PassInput() {
  SpotPassInput input;
  input.lists = {std::vector<std::string>{"cw"}, {"ja3"}, {"qrv 73"}};
  for (int row = 0; row < 200; ++row) {
    input.log.push_back("1___" + std::to_string(row) +
                        " 25/05/17\\r\\n12:00 JA1OLD\\r\\n7025.0 CW\\r\\n1001 札幌市 10km 599");
  }
  return input;
}

struct Figures {
  size_t peak = 0;
  size_t spotLines = 0;
  size_t newLines = 0;
  size_t longestLogLine = 0;

  void Report(benchmark::State& state, size_t pageBytes) const {
    state.counters["page_MB"] = static_cast<double>(pageBytes) / 1e6;
    state.counters["peak_heap_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["spot_lines"] = static_cast<double>(spotLines);
    state.counters["new_lines"] = static_cast<double>(newLines);
    state.counters["longest_log_line"] = static_cast<double>(longestLogLine);
  }
};

size_t Longest(const std::vector<std::string>& lines) {
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  return longest;
}

// The cycle's work in the order the fetch worker and the patrol runner do it.
void RunOnPlainData(benchmark::State& state, const std::string& body) {
  const SpotPassInput prototype = PassInput();
  Figures figures;
  for (auto _ : state) {
    const size_t before = liveBytes.load();
    peakBytes.store(before);

    SpotPassInput input = prototype;
    {
      const std::string page = DecodeEntities(DecodePageBody(body));
      input.SpotLines = SplitPage(page, "<LineStart>", "</LineEnd>").SpotLines;
    }
    const SpotPassResult result = ProcessSpotLines(input);
    SpotLog log(input.log);
    log.Apply(result);
    log.Trim();
    const std::string memoText = log.Text("\n");
    const LogViewTexts views = log.BuildViews(5);
    benchmark::DoNotOptimize(memoText.data());
    benchmark::DoNotOptimize(views.all.data());

    figures.peak = std::max(figures.peak, peakBytes.load() - before);
    figures.spotLines = input.SpotLines.size();
    figures.newLines = result.newLogLines.size();
    figures.longestLogLine = Longest(log.Lines());
  }
  figures.Report(state, body.size());
}

void BM_HostilePageOnPlainData(benchmark::State& state) {
  RunOnPlainData(state, HostilePage());
}
BENCHMARK(BM_HostilePageOnPlainData)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_CommentUnderTheLineLimit(benchmark::State& state) {
  static const std::string body = PageWithLongComment(60'000 + 20 * 700);
  RunOnPlainData(state, body);
}
BENCHMARK(BM_CommentUnderTheLineLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

// An HTTP/1.1 server on 127.0.0.1 on a thread of its own, answering every request with one
// response. Blocking Qt sockets, so it needs no event loop.
class PageServer {
 public:
  explicit PageServer(const std::string& body)
      : response_(
            "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
            "Content-Length: " +
            std::to_string(body.size()) + "\r\n\r\n" + body) {
    std::promise<quint16> listening;
    std::future<quint16> port = listening.get_future();
    thread_ = std::thread([this, &listening] {
      uncountedThread = true;
      QTcpServer server;
      server.listen(QHostAddress::LocalHost, 0);
      listening.set_value(server.serverPort());
      while (!stop_) {
        if (!server.waitForNewConnection(100)) continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        QByteArray request;
        while (!request.contains("\r\n\r\n") && socket->waitForReadyRead(5000)) request += socket->readAll();
        socket->write(response_.data(), static_cast<qint64>(response_.size()));
        while (socket->bytesToWrite() > 0 && socket->waitForBytesWritten(5000)) {
        }
        socket->disconnectFromHost();
        if (socket->state() != QAbstractSocket::UnconnectedState) socket->waitForDisconnected(1000);
      }
    });
    port_ = port.get();
  }
  ~PageServer() {
    stop_ = true;
    thread_.join();
  }
  PageServer(const PageServer&) = delete;
  PageServer& operator=(const PageServer&) = delete;

  // Empty when the server could not listen, so that the fetch fails and says so.
  std::string Url() const {
    return port_ == 0 ? std::string() : "http://127.0.0.1:" + std::to_string(port_) + "/spots";
  }

 private:
  const std::string response_;
  std::atomic<bool> stop_{false};
  quint16 port_ = 0;
  std::thread thread_;
};

// The window as the runner and the intake see it: the log's memo and the views it rebuilds.
class BenchWindow : public PatrolCycleHost, public SpotIntakeHost {
 public:
  explicit BenchWindow(SpotLogModel& log) : log_(log) {
    QObject::connect(&log_, &SpotLogModel::changed, [this] { memoText = log_.Log().Text("\n"); });
  }
  std::string url;
  std::string memoText;
  LogViewTexts views;

  std::string UrlText(int) const override { return url; }
  bool UrlPatrolEnabled(int) const override { return true; }
  std::string StartWord() const override { return "<LineStart>"; }
  std::string EndWord() const override { return "</LineEnd>"; }
  void SetCheckButtonEnabled(int, bool) override {}
  void ResetPatrolProgress() override {}
  void NormalizeLists() override {}
  bool IntervalChosen() const override { return false; }
  void SyncSettings() override {}
  void LightMarkers(const LitMarkers&) override {}
  void RefreshLogViews() override { views = log_.Log().BuildViews(5); }

 private:
  SpotLogModel& log_;
};

// The intake's settings of the bench: the lists of PassInput.
IntakeSettings BenchIntakeSettings() {
  IntakeSettings settings;
  settings.lists = {"cw", "ja3", "qrv 73"};
  return settings;
}

void BM_HostilePageCycle(benchmark::State& state) {
  PageServer server(HostilePage());
  SpotLogModel log;
  BenchWindow window(log);
  window.url = server.Url();
  NoFirstQsoCheck noLogbook;
  SpotIntake intake(window, log, noLogbook);
  intake.Configure(BenchIntakeSettings());
  TMyThread1 worker;
  Clock::time_point fetched;
  // Connected before the runner's own handler, so it marks the moment the page is handed over.
  QObject::connect(&worker, &TMyThread1::FetchFinished, [&] { fetched = Clock::now(); });
  PatrolRunner runner(window, worker, intake);
  CycleReport report;
  QObject::connect(&runner, &PatrolRunner::cycleReported, [&](int, const CycleReport& r) { report = r; });

  Figures figures;
  double uiMilliseconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    log.SetLines(PassInput().log);
    log.Flood().Clear();  // every round finds the page new, as the first patrol of it does
    const size_t before = liveBytes.load();
    peakBytes.store(before);
    state.ResumeTiming();

    bool done = false;
    runner.RequestCycle(1, [&] { done = true; });
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
      if (done) loop.quit();
    });
    QTimer::singleShot(std::chrono::minutes(2), &loop, &QEventLoop::quit);
    poll.start(1);
    loop.exec();
    const Clock::time_point ended = Clock::now();
    if (!done) {
      state.SkipWithError("the cycle did not end");
      break;
    }

    figures.peak = std::max(figures.peak, peakBytes.load() - before);
    uiMilliseconds = std::max(uiMilliseconds, std::chrono::duration<double, std::milli>(ended - fetched).count());
    figures.spotLines = report.spotLines;
    figures.newLines = static_cast<size_t>(runner.NewLineCount());
    figures.longestLogLine = Longest(log.Lines());
  }
  figures.Report(state, HostilePage().size());
  state.counters["ui_thread_ms"] = uiMilliseconds;
  state.counters["skipped_spot_lines"] = static_cast<double>(report.skippedSpotLines);
}
BENCHMARK(BM_HostilePageCycle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace tarnwick

// The fetch worker hands its page over through the event loop of a Qt application.
int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
