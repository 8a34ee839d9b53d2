// Cost of one spot pass over a page of 100 spots with three lists of 1,000 entries and a log of
// 200 lines, beside our floor: a plain substring search of every list word in every search text
// of the same page. The pass should stay within three floor scans.
#include "extract/spot_pass.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "extract/default_templates.h"
#include "extract/notification_text.h"
#include "extract/page_split.h"
#include "extract/template_extraction.h"

namespace {

using tarnwick::SpotPassInput;

const std::vector<std::string> kPrefixes = {"JA1", "JA2", "JA3", "JA4", "JA5", "JA6", "JA7", "JA8", "JA9", "JA0",
                                            "JH1", "JH3", "JR6", "JE1", "JF2", "JG1", "JI3", "JJ1", "JK1", "JL3",
                                            "JM1", "JN1", "JO3", "JP1", "JQ1", "JS3", "7K1", "7L4", "7M3", "8J1"};
const std::vector<std::string> kModes = {"CW", "SSB", "FM", "FT8", "RTTY", "AM", "FT4", "PSK"};
const std::vector<std::string> kFrequencies = {"1810.0",  "3530.0",  "7025.0",  "7041.0",  "10120.0", "14025.0",
                                               "14074.0", "18100.0", "21030.0", "28500.0", "50150.0", "144200.0"};
const std::vector<std::string> kPlaces = {
    "札幌市",       "函館市",       "青森市", "仙台市青葉区",     "秋田市",       "山形市",         "福島市",
    "水戸市",       "宇都宮市",     "前橋市", "さいたま市浦和区", "千葉市中央区", "東京都千代田区", "横浜市中区",
    "新潟市中央区", "富山市",       "金沢市", "福井市",           "甲府市",       "長野市",         "岐阜市",
    "静岡市葵区",   "名古屋市中区", "津市",   "大津市",           "京都市中京区", "大阪市北区",     "神戸市中央区",
    "奈良市",       "和歌山市",     "鳥取市", "松江市",           "岡山市北区",   "広島市中区",     "山口市",
    "徳島市",       "高松市",       "松山市", "高知市",           "福岡市中央区", "佐賀市",         "長崎市",
    "熊本市中央区", "大分市",       "宮崎市", "鹿児島市",         "那覇市",       "岡山県-01"};
const std::vector<std::string> kComments = {"599",     "CQ DX",    "QRP 5W", "/P 移動運用",   "QSL via buro",
                                            "tnx QSO", "pse QRZ?", "59 JCC", "ローカルQSO中", "FB sig"};

struct Workload {
  std::string page;
  SpotPassInput input;
};

std::string Pick(std::mt19937& random, const std::vector<std::string>& from) {
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

std::string Letters(std::mt19937& random, int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text.push_back(static_cast<char>('A' + std::uniform_int_distribution<int>(0, 25)(random)));
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return text;
}

std::string Code(std::mt19937& random) {
  return std::to_string(std::uniform_int_distribution<int>(100, 48999)(random));
}

std::string SpotHtml(std::mt19937& random, int number) {
  return "<tr><td><LineStart><!--" + std::to_string(number) +
         "--></LineStart><Date>2024/05/01</Date><Time>12:" + std::to_string(10 + number % 50) +
         "</Time>\n<CallSignTo>" + Pick(random, kPrefixes) + Letters(random, 2 + number % 2) + "</CallSignTo><Freq>" +
         Pick(random, kFrequencies) + "</Freq><Mode>" + Pick(random, kModes) + "</Mode>\n<Qth>" + Code(random) +
         "</Qth><QthName>" + Pick(random, kPlaces) + "</QthName><Distance>" + std::to_string(number * 7 % 1500) +
         "km</Distance><Comments>" + Pick(random, kComments) + " &amp; 73</Comments><CallSignFrom>" +
         Pick(random, kPrefixes) + Letters(random, 3) + "</CallSignFrom><font title='" + Pick(random, kPlaces) +
         "'><QthFrom>" + Code(random) + "</QthFrom></font></LineEnd></td></tr>\r\n";
}

// A list as operators keep them: call-sign prefixes with a mode, location names, location
// codes, whole call signs, entries switched off with "*", stray blanks and empty lines.
std::vector<std::string> ListOf(std::mt19937& random, int entries) {
  std::vector<std::string> list;
  for (int i = 0; i < entries; ++i) {
    int kind = std::uniform_int_distribution<int>(0, 19)(random);
    std::string prefix = Lower(Pick(random, kPrefixes));
    std::string mode = Lower(Pick(random, kModes));
    if (kind < 7) {
      list.push_back(prefix + Lower(Letters(random, 1)) + " " + mode);
    } else if (kind < 10) {
      list.push_back(Pick(random, kPlaces) + (i % 2 ? " " + mode : ""));
    } else if (kind < 13) {
      list.push_back(Code(random) + " cw");
    } else if (kind < 16) {
      list.push_back(prefix + Lower(Letters(random, 3)));
    } else if (kind < 18) {
      list.push_back("*" + prefix + " " + mode);
    } else if (kind < 19) {
      list.push_back("  " + prefix + "   ft8 " + Pick(random, kPlaces) + " ");
    } else {
      list.push_back(i % 3 ? " \t " : "");
    }
  }
  return list;
}

const Workload& SharedWorkload() {
  static const Workload workload = [] {
    Workload w;
    std::mt19937 random(20240501);
    w.page = "<html><body><table>\r\n";
    for (int number = 1; number <= 100; ++number) w.page += SpotHtml(random, number);
    w.page += "</table></body></html>\r\n";
    w.input.SpotLines = tarnwick::SplitPage(tarnwick::DecodeEntities(w.page), "<LineStart>", "</LineEnd>").SpotLines;
    for (auto& list : w.input.lists) list = ListOf(random, 1000);

    // A log of 200 lines that already holds some of the page's spots, as after earlier cycles.
    SpotPassInput everything = w.input;
    everything.lists = {std::vector<std::string>{"$#01"}, {}, {}};
    std::vector<std::string> pageLines = tarnwick::ProcessSpotLines(everything).newLogLines;
    for (size_t i = 0; i < pageLines.size() && w.input.log.size() < 30; i += 3) w.input.log.push_back(pageLines[i]);
    std::mt19937 older(7);
    while (w.input.log.size() < 200) {
      w.input.log.push_back("1___" + std::to_string(w.input.log.size()) + " 24/04/30\\r\\n12:00 " +
                            Pick(older, kPrefixes) + Letters(older, 3) +
                            "\\r\\n7025.0 CW\\r\\n1001 札幌市 10km 599\\r\\n");
    }
    return w;
  }();
  return workload;
}

void BM_SpotPass(benchmark::State& state) {
  const SpotPassInput& input = SharedWorkload().input;
  size_t logged = 0;
  for (auto _ : state) {
    tarnwick::SpotPassResult result = tarnwick::ProcessSpotLines(input);
    logged = result.newLogLines.size();
    benchmark::DoNotOptimize(result);
  }
  state.counters["spots"] = static_cast<double>(input.SpotLines.size());
  state.counters["new_lines"] = static_cast<double>(logged);
}
BENCHMARK(BM_SpotPass)->Unit(benchmark::kMicrosecond);

void BM_FloorScan(benchmark::State& state) {
  const SpotPassInput& input = SharedWorkload().input;
  const tarnwick::BodyTemplate body(input.bodyTemplate);
  const auto rules = tarnwick::ParseExtractionTemplate(input.extractionTemplate);
  std::vector<std::string> searchTexts;
  for (const std::string& spotLine : input.SpotLines) {
    searchTexts.push_back(tarnwick::BuildNotificationText(body, tarnwick::ExtractSlots(spotLine, rules)).SearchText);
  }
  std::vector<std::string> words;
  for (const auto& list : input.lists) {
    for (const std::string& line : list) {
      for (size_t start = 0; start < line.size();) {
        size_t end = std::min(line.find(' ', start), line.size());
        if (end > start) words.push_back(line.substr(start, end - start));
        start = end + 1;
      }
    }
  }
  for (auto _ : state) {
    size_t found = 0;
    for (const std::string& text : searchTexts) {
      for (const std::string& word : words) found += text.find(word) != std::string::npos;
    }
    benchmark::DoNotOptimize(found);
  }
  state.counters["words"] = static_cast<double>(words.size());
}
BENCHMARK(BM_FloorScan)->Unit(benchmark::kMicrosecond);

}  // namespace
