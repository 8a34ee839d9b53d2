/*
 * Checks the one-line texts made from a CycleReport: the timed long form, the short status form
 * and the failed flag. Four small builders fill in reports by hand, so no fetch runs, and the
 * tables compare each result as a whole string. One test installs a translator to check the
 * English wording, and takes it out again because the other tests expect the Japanese source
 * texts.
 */
#include "acquire/cycle_report.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "text/shown_text.h"

namespace tarnwick {
namespace {

// Sets no failure, so the HTTP status and the two line counts alone decide the text; newLines
// keeps its default and a test that needs it sets it afterwards.
CycleReport Answered(int httpStatus, size_t spotLines, size_t skipped = 0) {
  CycleReport report;
  report.fetch.httpStatus = httpStatus;
  report.spotLines = spotLines;
  report.skippedSpotLines = skipped;
  return report;
}

// FailedFetch replaces the whole fetch part, so curlCode has to be set after it or it would be
// overwritten.
CycleReport Failed(FetchFailure failure, std::string detail = {}, int curlCode = 0) {
  CycleReport report;
  report.fetch = FailedFetch(failure, std::move(detail));
  report.fetch.curlCode = curlCode;
  return report;
}

// The silence length shows in the long text only; the short text for the same report is just
// "タイムアウト".
CycleReport SilentServer(long long milliseconds) {
  CycleReport report = Failed(FetchFailure::TimedOut);
  report.fetch.silentMs = milliseconds;
  return report;
}

CycleReport PageOver(size_t limit) {
  CycleReport report = Failed(FetchFailure::PageTooLarge);
  report.fetch.bodyLimitBytes = limit;
  return report;
}

TEST(CycleReportText, SaysWhenAndWhatThePageGave) {
  // Single-digit values prove the zero padding: 9, 5 and 7 must come out as 09:05:07.
  std::tm time{};
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 7;
  struct Case {
    CycleReport report;
    std::string text;
  };
  // Zero spot lines alone do not mean a missing start word: with one skipped line the page still
  // reads as OK. An error status gets a spot count only when there are spots, so 404 with 0 stays
  // "HTTP 404" while 500 with 2 names them.
  const Case cases[] = {
      {Answered(200, 25), "09:05:07 OK、スポット 25 件"},
      {Answered(200, 1), "09:05:07 OK、スポット 1 件"},
      {Answered(203, 2), "09:05:07 OK、スポット 2 件"},
      // A changed page layout shows as a page that answers without its start word.
      {Answered(200, 0), "09:05:07 スポット 0 件: 区切り先頭ワードが見つかりません"},
      {Answered(200, 0, 1), "09:05:07 OK、スポット 0 件、1 行は長すぎるため除外 (64 KB 超)"},
      {Answered(404, 0), "09:05:07 HTTP 404"},
      {Answered(500, 2), "09:05:07 HTTP 500、スポット 2 件"},
      {Failed(FetchFailure::ConnectionRefused), "09:05:07 接続拒否"},
      {SilentServer(300), "09:05:07 タイムアウト: サーバーが 300 ms 無応答"},
      // libcurl's words stay as they come.
      {Failed(FetchFailure::CertificateRefused, "SSL certificate problem: self-signed certificate"),
       "09:05:07 TLS 証明書を拒否: SSL certificate problem: self-signed certificate"},
      {PageOver(4096), "09:05:07 ページが大きすぎます: 4096 バイト超"},
      {Failed(FetchFailure::AddressRefused, "URL using bad/illegal format or missing URL"),
       "09:05:07 URL が不正: URL using bad/illegal format or missing URL"},
      {Failed(FetchFailure::HostNotFound), "09:05:07 ホストが見つかりません"},
      {Failed(FetchFailure::Other, "Failure when receiving data from the peer", 56),
       "09:05:07 取得失敗: Failure when receiving data from the peer (libcurl 56)"},
  };
  for (const Case& c : cases) EXPECT_EQ(CycleReportText(c.report, time), c.text);
}

// A few of the English texts, as the translation gives them.
std::string English(const char* context, const char* source) {
  static const std::map<std::pair<std::string, std::string>, std::string> kEnglish = {
      {{"CycleReport", "スポット 1 件"}, "1 spot"},
      {{"CycleReport", "スポット %1 件"}, "%1 spots"},
      {{"CycleReport", "%1、%2 行は長すぎるため除外 (%3 KB 超)"}, "%1, %2 skipped (longer than %3 KB)"},
      {{"CycleReport", "OK、%1"}, "OK, %1"},
      {{"CycleReport", "%1、%2"}, "%1, %2"},
      {{"CycleReport", "タイムアウト"}, "time-out"},
      {{"CycleReport", "サーバーが %1 ms 無応答"}, "server silent for %1 ms"},
  };
  // Context and source text must both match exactly; a pair that is not in the table gives an
  // empty string.
  const auto found = kEnglish.find({context, source});
  return found != kEnglish.end() ? found->second : std::string();
}

// Every piece of a line is put in the user's language, a single spot too; the figures land where
// the translation puts them.
TEST(CycleReportText, IsMadeInTheUsersLanguage) {
  std::tm time{};
  time.tm_hour = 9;
  // The translator stays in force until it is replaced, so every text is made between this call
  // and the one with nullptr, and compared only afterwards.
  InstallUiTranslator(&English);
  const std::string one = CycleReportText(Answered(200, 1), time);
  // Draws on three table entries: the count gives "3 spots", the skipped part adds "2 skipped",
  // and "OK, %1" supplies the front.
  const std::string skipped = CycleReportText(Answered(200, 3, 2), time);
  const std::string errorPage = CycleReportText(Answered(500, 2), time);
  const std::string silent = CycleReportText(SilentServer(300), time);
  std::string source;
  {
    // What the telnet "R" reply gets, with the translation in place.
    const SourceTextsOnly sourceTexts;
    // Same report as for `one`, yet the Japanese text is expected while sourceTexts is in scope.
    source = CycleReportText(Answered(200, 1), time);
  }
  InstallUiTranslator(nullptr);
  EXPECT_EQ(one, "09:00:00 OK, 1 spot");
  EXPECT_EQ(skipped, "09:00:00 OK, 3 spots, 2 skipped (longer than 64 KB)");
  EXPECT_EQ(errorPage, "09:00:00 HTTP 500, 2 spots");
  EXPECT_EQ(silent, "09:00:00 time-out: server silent for 300 ms");
  EXPECT_EQ(source, "09:00:00 OK、スポット 1 件");
}

// The status line's few words; every outcome but a page with spot lines stands out as a failure.
TEST(CycleReportShortText, SaysTheOutcomeInAFewWordsAndWhetherItFailed) {
  CycleReport withNew = Answered(200, 12);
  withNew.newLines = 3;
  struct Case {
    CycleReport report;
    std::string text;
    bool failed;
  };
  // The 500 report carries two spot lines but still counts as failed, and its short text leaves
  // them out.
  const Case cases[] = {
      {withNew, "OK 12 (新規 3)", false},
      {Answered(200, 0, 1), "OK 0 (新規 0)、除外 1", false},
      {Answered(200, 0), "スポット 0 件: 区切り先頭ワードが見つかりません", true},
      {Answered(404, 0), "HTTP 404", true},
      {Answered(500, 2), "HTTP 500", true},
      {SilentServer(300), "タイムアウト", true},
      {Failed(FetchFailure::Other, "Failure when receiving data from the peer", 56), "取得失敗", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CycleReportShortText(c.report), c.text);
    EXPECT_EQ(CycleReportFailed(c.report), c.failed) << c.text;
  }
}

}  // namespace
}  // namespace tarnwick
