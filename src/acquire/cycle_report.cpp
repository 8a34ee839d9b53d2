/*
 * Puts the result of one cycle into words: a full line, a short one, and a yes or no for failure.
 * All three ask the same questions in the same order: did the server answer, is the status within
 * 200 to 299, and did the page give spot lines, worked on or skipped. A change to one of these
 * tests belongs in all three, or the texts and the failure flag will disagree.
 */
#include "acquire/cycle_report.h"

#include <cstdio>
#include <utility>

#include "extract/page_split.h"

namespace tarnwick {
namespace {

std::string Count(size_t number, const char* one, const char* many) {
  return std::to_string(number) + " " + (number == 1 ? one : many);
}

std::string SpotsText(const CycleReport& report) {
  std::string text = Count(report.spotLines, "spot", "spots");
  if (report.skippedSpotLines > 0) {
    text += ", " + std::to_string(report.skippedSpotLines) + " skipped (longer than " +
            std::to_string(kSpotLineByteLimit / 1024) + " KB)";
  }
  return text;
}

const char* FailureText(FetchFailure failure) {
  // There is no default case, so a compiler can warn about a FetchFailure value left out; one that
  // matches nothing still gets the text at the end.
  switch (failure) {
    case FetchFailure::None:
      return "OK";
    case FetchFailure::AddressRefused:
      return "address refused";
    case FetchFailure::HostNotFound:
      return "host not found";
    case FetchFailure::ConnectionRefused:
      return "connection refused";
    case FetchFailure::ConnectionFailed:
      return "no connection";
    case FetchFailure::TimedOut:
      return "time-out";
    case FetchFailure::CertificateRefused:
      return "TLS certificate refused";
    case FetchFailure::TlsFailed:
      return "TLS failed";
    case FetchFailure::PageTooLarge:
      return "page too large";
    case FetchFailure::TooManyRedirects:
      return "too many redirects";
    case FetchFailure::Cancelled:
      return "cancelled";
    case FetchFailure::Other:
      break;
  }
  return "fetch failed";
}

std::string OutcomeText(const CycleReport& report) {
  const FetchOutcome& fetch = report.fetch;
  if (!fetch.Answered()) {
    std::string text = FailureText(fetch.failure);
    if (!fetch.detail.empty()) text += ": " + fetch.detail;
    // Only Other adds the code, since its text names no cause: code 56 without a detail gives
    // "fetch failed (libcurl 56)".
    if (fetch.failure == FetchFailure::Other) text += " (libcurl " + std::to_string(fetch.curlCode) + ")";
    return text;
  }
  if (fetch.httpStatus < 200 || fetch.httpStatus > 299) {
    // An error page is processed like any page; it rarely holds spots, but say so when it does.
    std::string text = "HTTP " + std::to_string(fetch.httpStatus);
    if (report.spotLines > 0 || report.skippedSpotLines > 0) text += ", " + SpotsText(report);
    return text;
  }
  // A skipped line also proves that the start word was there, so 0 spots with 1 skipped is
  // reported as OK.
  if (report.spotLines == 0 && report.skippedSpotLines == 0) return "0 spots: start word not found";
  return "OK, " + SpotsText(report);
}

}  // namespace

// httpStatus and curlCode stay 0 here; passing None would make the outcome count as answered.
FetchOutcome FailedFetch(FetchFailure failure, std::string detail) {
  FetchOutcome outcome;
  outcome.failure = failure;
  outcome.detail = std::move(detail);
  return outcome;
}

std::string CycleReportShortText(const CycleReport& report) {
  const FetchOutcome& fetch = report.fetch;
  if (!fetch.Answered()) return FailureText(fetch.failure);
  if (fetch.httpStatus < 200 || fetch.httpStatus > 299) return "HTTP " + std::to_string(fetch.httpStatus);
  if (report.spotLines == 0 && report.skippedSpotLines == 0) return "0 spots: start word not found";
  std::string text = "OK " + std::to_string(report.spotLines) + " (" + std::to_string(report.newLines) + " new)";
  if (report.skippedSpotLines > 0) text += ", " + std::to_string(report.skippedSpotLines) + " skipped";
  return text;
}

// True exactly when CycleReportShortText does not begin with "OK"; a cycle with no new lines is no
// failure.
bool CycleReportFailed(const CycleReport& report) {
  const FetchOutcome& fetch = report.fetch;
  return !fetch.Answered() || fetch.httpStatus < 200 || fetch.httpStatus > 299 ||
         (report.spotLines == 0 && report.skippedSpotLines == 0);
}

std::string CycleReportText(const CycleReport& report, const std::tm& localTime) {
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
  return std::string(clock) + " " + OutcomeText(report);
}

}  // namespace tarnwick
