// The whole check as a user's telnet client sees it: the real program (offscreen) with a wanted list
// of 100,000 entries checks a spot page served on 127.0.0.1 when told "T U1", and the time from the
// command to the first byte of its reply is taken. The documented 100 ms wait before a command is
// read is taken off, so the figure is the fetch plus the check, views included. Argument: spots on
// the page; 0 is an empty page, so the figure for 0 is the fetch and the cycle around it, and the
// figures for 100 and 2,000 spots less that one are the check's work beyond the fetch.
//
// The page is a busy one: a Japanese place name and a Japanese comment in every spot, and each
// request gets the next page of a site where ten new spots arrive between fetches, as on a real
// spot site. The list wants about 40 % of the spots (calls with a prefix and letter in CW, FT8 or
// RTTY, a few places in FM, some whole calls): wanted_pct counts the share of the first page's
// spots it matches, as the program's own extraction and list index see them (40.5 % of 2,000).
// So a check logs the few new wanted spots and passes over some 800 wanted ones it already knows.
// cpu_ms is the program's processor time per check. After the runs, resident_MB and peak_MB are
// the program's resident size now and at its highest (so the 2,000-spot run also tells the memory
// after large pages).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_process.h"
#include "bench/bench_workload.h"
#include "extract/default_templates.h"
#include "extract/notification_text.h"
#include "extract/page_split.h"
#include "extract/template_extraction.h"
#include "extract/unworked_lists.h"
#include "text/cp932.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tarnwick::bench;

constexpr int kEntries = 100000;
constexpr int kIterations = 40;
constexpr int kNewSpotsPerFetch = 10;
constexpr auto kReadWait = std::chrono::milliseconds(100);  // the server's wait before it reads

// An HTTP/1.1 site on 127.0.0.1 on a thread of its own: each request gets the next page.
class SpotSite {
 public:
  explicit SpotSite(int spots) {
    // Spot n is always the same spot; page k shows spots k * 10 + 1 .. k * 10 + spots, newest first.
    const int pages = kIterations + 5;
    std::vector<std::string> spotHtml;
    for (int number = 1; number <= spots + pages * kNewSpotsPerFetch; ++number) {
      std::mt19937 random(static_cast<unsigned>(number));
      spotHtml.push_back(tarnwick::bench::SpotHtml(random, number, tarnwick::bench::kJapaneseComments));
    }
    for (int page = 0; page < pages; ++page) {
      std::string body = "<html><body><table>\r\n";
      for (int number = page * kNewSpotsPerFetch + spots; number > page * kNewSpotsPerFetch; --number) {
        body += spotHtml[static_cast<size_t>(number - 1)];
      }
      body += "</table></body></html>\r\n";
      if (page == 0) firstPage_ = body;
      responses_.push_back("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
                           "Content-Length: " +
                           std::to_string(body.size()) + "\r\n\r\n" + body);
    }
    server_ = ListeningSocket(&port_);
    thread_ = std::thread([this] { Serve(); });
  }
  ~SpotSite() {
    stop_ = true;
    thread_.join();
    if (server_ >= 0) close(server_);
  }
  SpotSite(const SpotSite&) = delete;
  SpotSite& operator=(const SpotSite&) = delete;

  uint16_t Port() const { return port_; }
  const std::string& FirstPage() const { return firstPage_; }

 private:
  void Serve() {
    size_t next = 0;
    while (!stop_ && server_ >= 0) {
      pollfd wait{server_, POLLIN, 0};
      if (poll(&wait, 1, 100) <= 0) continue;
      const int client = accept(server_, nullptr, nullptr);
      if (client < 0) continue;
      std::string request;
      while (request.find("\r\n\r\n") == std::string::npos &&
             ReadSome(client, request, std::chrono::milliseconds(5000))) {
      }
      SendAll(client, responses_[std::min(next++, responses_.size() - 1)]);
      shutdown(client, SHUT_WR);
      std::string rest;
      while (ReadSome(client, rest, std::chrono::milliseconds(1000))) {
      }
      close(client);
    }
  }

  std::vector<std::string> responses_;
  std::string firstPage_;
  int server_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The processor time a process has used so far (user and system, all its threads), in milliseconds.
double ProcessorMilliseconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command name, which is in parentheses and may hold blanks.
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  double ticks = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14 || number == 15) ticks += std::stod(field);  // utime, stime
  }
  return ticks * 1000 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A list of `entries` entries as operators keep them (see ListOf), aimed at some 40 % of a page:
// prefixes with a letter in the three wanted modes, a few places in FM, codes in CW, whole calls,
// switched-off entries, stray blanks and empty lines.
std::vector<std::string> WantedList(std::mt19937& random, int entries) {
  using namespace tarnwick::bench;
  const std::vector<std::string> wantedModes = {"cw", "ft8", "rtty"};
  const std::vector<std::string> fewPlaces(kPlaces.begin(), kPlaces.begin() + 6);
  std::vector<std::string> list;
  for (int i = 0; i < entries; ++i) {
    const int kind = std::uniform_int_distribution<int>(0, 19)(random);
    const std::string prefix = Lower(Pick(random, kPrefixes));
    if (kind < 7) {
      list.push_back(prefix + Lower(Letters(random, 1)) + " " + Pick(random, wantedModes));
    } else if (kind < 9) {
      list.push_back(Pick(random, fewPlaces) + " fm");
    } else if (kind < 12) {
      list.push_back(Code(random) + " cw");
    } else if (kind < 16) {
      list.push_back(prefix + Lower(Letters(random, 3)));
    } else if (kind < 18) {
      list.push_back("*" + prefix + " " + Lower(Pick(random, kModes)));
    } else if (kind < 19) {
      list.push_back("  " + prefix + "   ft8 " + Pick(random, kPlaces) + " ");
    } else {
      list.push_back(i % 3 ? " \t " : "");
    }
  }
  return list;
}

// The share of the page's spots the list matches, in percent, found as the program finds it: the
// default templates' extraction and search text, and the list's index.
double WantedPercent(const std::string& page, const std::vector<std::string>& list) {
  const std::vector<std::string> spotLines =
      tarnwick::SplitPage(tarnwick::DecodeEntities(page), "<LineStart>", "</LineEnd>").SpotLines;
  if (spotLines.empty()) return 0;
  const auto rules = tarnwick::ParseExtractionTemplate(tarnwick::DefaultExtractionTemplateLines());
  const tarnwick::BodyTemplate body(tarnwick::kDefaultBodyTemplate);
  tarnwick::UnworkedListMatcher matcher;
  matcher.AddList(list);
  size_t wanted = 0;
  for (const std::string& line : spotLines) {
    tarnwick::SpotFields fields = tarnwick::ExtractSlots(line, rules);
    tarnwick::ApplyQuestionMarks(fields, tarnwick::FieldRoles{});
    if (matcher.Matches(tarnwick::BuildNotificationText(body, fields).SearchText)[0]) ++wanted;
  }
  return 100.0 * static_cast<double>(wanted) / static_cast<double>(spotLines.size());
}

void BM_WholeCheck(benchmark::State& state) {
  const int spots = static_cast<int>(state.range(0));
  SpotSite site(spots);
  const uint16_t telnetPort = FreePort();
  std::mt19937 random(100000);
  const std::vector<std::string> entries = WantedList(random, kEntries);
  const double wantedPercent = WantedPercent(site.FirstPage(), entries);
  std::string list;
  for (const std::string& entry : entries) {
    if (!list.empty()) list += "\\r\\n";
    list += entry;
  }
  StartedProgram program("check",
                         "[Inet]\r\nUrl1=http://127.0.0.1:" + std::to_string(site.Port()) +
                             "/spots\r\nUrl2=\r\nUrl3=\r\n[Mail]\r\nOn=0\r\n[List1]\r\nUrl1=1\r\nUrl2=0\r\nUrl3=0\r\nList=\"" +
                             list + "\"\r\n",
                         telnetPort);
  const pid_t pid = program.Pid();
  const int client = TelnetLogin(telnetPort);
  std::string received;
  bool ready = client >= 0;

  // One check, from the command to the first byte of its reply, or nothing when none came.
  const auto check = [&]() -> std::optional<Clock::duration> {
    received.clear();
    const Clock::time_point sent = Clock::now();
    SendAll(client, "T U1\r\n");
    // The echo of the command comes first; the reply follows when the check has ended.
    while (received.size() <= 6 && ReadSome(client, received, std::chrono::seconds(60))) {
    }
    const Clock::time_point replied = Clock::now();
    if (received.size() <= 6) return std::nullopt;
    while (ReadSome(client, received, std::chrono::milliseconds(200))) {
    }
    return replied - sent;
  };
  // The first check builds the lists' index; the runs measure the checks after it.
  if (ready) ready = check().has_value();

  std::vector<double> milliseconds;
  const double processorBefore = ProcessorMilliseconds(pid);
  for (auto _ : state) {
    const std::optional<Clock::duration> took = ready ? check() : std::nullopt;
    if (!took) {
      state.SkipWithError("no reply to T U1");
      break;
    }
    const std::chrono::duration<double> beyondWait = *took - kReadWait;
    state.SetIterationTime(beyondWait.count());
    milliseconds.push_back(beyondWait.count() * 1000);
  }
  // The median as well: on a shared machine a few slow turns move the mean. The program's own
  // processor time per check (waiting between checks included, which is next to nothing) moves
  // less when another process takes the processor.
  if (!milliseconds.empty()) {
    state.counters["cpu_ms"] =
        (ProcessorMilliseconds(pid) - processorBefore) / static_cast<double>(milliseconds.size());
    std::nth_element(milliseconds.begin(), milliseconds.begin() + milliseconds.size() / 2, milliseconds.end());
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  }
  const auto [rss, peak] = ResidentMegabytes(pid);
  state.counters["wanted_pct"] = wantedPercent;
  state.counters["resident_MB"] = rss;
  state.counters["peak_MB"] = peak;
  if (client >= 0) close(client);
}
BENCHMARK(BM_WholeCheck)
    ->Arg(0)
    ->Arg(100)
    ->Arg(2000)
    ->Iterations(kIterations)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
