/*
 * Checks the two texts made from a CycleReport and the failed flag that goes with the short one.
 * Two builders make the reports, one for a fetch the server answered and one for a fetch that
 * failed, and each test runs a table of them against literal strings. The long text carries the
 * clock time and the failure detail; the short text leaves both out.
 */
#include "acquire/cycle_report.h"

#include <gtest/gtest.h>

#include <string>

namespace tarnwick {
namespace {

// Sets only the status and the two line counts. The rest keeps its defaults, which is why a report
// made here reads "(0 new)" in the short text.
CycleReport Answered(int httpStatus, size_t spotLines, size_t skipped = 0) {
  CycleReport report;
  report.fetch.httpStatus = httpStatus;
  report.spotLines = spotLines;
  report.skippedSpotLines = skipped;
  return report;
}

CycleReport Failed(FetchFailure failure, std::string detail = {}, int curlCode = 0) {
  CycleReport report;
  // This replaces the whole fetch, so the curl code has to be set after it.
  report.fetch = FailedFetch(failure, std::move(detail));
  report.fetch.curlCode = curlCode;
  return report;
}

TEST(CycleReportText, SaysWhenAndWhatThePageGave) {
  std::tm time{};
  // Single digits on purpose: 9, 5 and 7 must come out padded as 09:05:07.
  time.tm_hour = 9;
  time.tm_min = 5;
  time.tm_sec = 7;
  struct Case {
    CycleReport report;
    std::string text;
  };
  // No spots reads as a missing start word only when nothing was skipped either; one skipped line
  // is enough for "OK, 0 spots".
  const Case cases[] = {
      {Answered(200, 25), "09:05:07 OK, 25 spots"},
      {Answered(200, 1), "09:05:07 OK, 1 spot"},
      {Answered(203, 2), "09:05:07 OK, 2 spots"},
      // A changed page layout shows as a page that answers without its start word.
      {Answered(200, 0), "09:05:07 0 spots: start word not found"},
      {Answered(200, 0, 1), "09:05:07 OK, 0 spots, 1 skipped (longer than 64 KB)"},
      {Answered(404, 0), "09:05:07 HTTP 404"},
      {Answered(500, 2), "09:05:07 HTTP 500, 2 spots"},
      {Failed(FetchFailure::ConnectionRefused), "09:05:07 connection refused"},
      {Failed(FetchFailure::TimedOut, "server silent for 300 ms"), "09:05:07 time-out: server silent for 300 ms"},
      {Failed(FetchFailure::CertificateRefused, "SSL certificate problem: self-signed certificate"),
       "09:05:07 TLS certificate refused: SSL certificate problem: self-signed certificate"},
      {Failed(FetchFailure::PageTooLarge, "over 4096 bytes"), "09:05:07 page too large: over 4096 bytes"},
      {Failed(FetchFailure::AddressRefused, "URL using bad/illegal format or missing URL"),
       "09:05:07 address refused: URL using bad/illegal format or missing URL"},
      {Failed(FetchFailure::HostNotFound), "09:05:07 host not found"},
      {Failed(FetchFailure::Other, "Failure when receiving data from the peer", 56),
       "09:05:07 fetch failed: Failure when receiving data from the peer (libcurl 56)"},
  };
  for (const Case& c : cases) EXPECT_EQ(CycleReportText(c.report, time), c.text);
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
  // The HTTP 500 page with 2 spots keeps its count in the long text but loses it here, and it
  // counts as failed in spite of the spots.
  const Case cases[] = {
      {withNew, "OK 12 (3 new)", false},
      {Answered(200, 0, 1), "OK 0 (0 new), 1 skipped", false},
      {Answered(200, 0), "0 spots: start word not found", true},
      {Answered(404, 0), "HTTP 404", true},
      {Answered(500, 2), "HTTP 500", true},
      {Failed(FetchFailure::TimedOut, "server silent for 300 ms"), "time-out", true},
      {Failed(FetchFailure::Other, "Failure when receiving data from the peer", 56), "fetch failed", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CycleReportShortText(c.report), c.text);
    EXPECT_EQ(CycleReportFailed(c.report), c.failed) << c.text;
  }
}

}  // namespace
}  // namespace tarnwick
