/*
 * Turns the figures of one cycle into a long line for display, a short status text and a yes-or-no
 * failure verdict. All three test in the same order: a fetch without an answer first, then a
 * status outside 200 to 299, then a page without spot lines, and only then success. The helpers
 * build on each other, the spot count going into the sentence on spots and that into the outcome,
 * to which the long line adds the clock time. Nothing is kept between calls.
 */
#include "acquire/cycle_report.h"

#include <cstdio>
#include <utility>

#include "extract/page_split.h"
#include "text/shown_text.h"

namespace tarnwick {
namespace {

// "スポット 1 件" is a text of its own, so that a language with a singular has it.
std::string SpotCount(size_t spots) {
  if (spots == 1) return UiText("CycleReport", "スポット 1 件");
  return UiFill(UiText("CycleReport", "スポット %1 件"), {std::to_string(spots)});
}

std::string SpotsText(const CycleReport& report) {
  std::string text = SpotCount(report.spotLines);
  if (report.skippedSpotLines > 0) {
    // The finished count becomes %1 of the longer sentence, so its singular form survives. The
    // limit is shown in whole KB, as the division drops any remainder.
    text = UiFill(UiText("CycleReport", "%1、%2 行は長すぎるため除外 (%3 KB 超)"),
                  {text, std::to_string(report.skippedSpotLines), std::to_string(kSpotLineByteLimit / 1024)});
  }
  return text;
}

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new FetchFailure. Other leaves the switch for the general text at the end.
std::string FailureText(FetchFailure failure) {
  switch (failure) {
    case FetchFailure::None:
      return "OK";
    case FetchFailure::AddressRefused:
      return UiText("CycleReport", "URL が不正");
    case FetchFailure::HostNotFound:
      return UiText("CycleReport", "ホストが見つかりません");
    case FetchFailure::ConnectionRefused:
      return UiText("CycleReport", "接続拒否");
    case FetchFailure::ConnectionFailed:
      return UiText("CycleReport", "接続できません");
    case FetchFailure::TimedOut:
      return UiText("CycleReport", "タイムアウト");
    case FetchFailure::CertificateRefused:
      return UiText("CycleReport", "TLS 証明書を拒否");
    case FetchFailure::TlsFailed:
      return UiText("CycleReport", "TLS 失敗");
    case FetchFailure::PageTooLarge:
      return UiText("CycleReport", "ページが大きすぎます");
    case FetchFailure::TooManyRedirects:
      return UiText("CycleReport", "リダイレクトが多すぎます");
    case FetchFailure::Cancelled:
      return UiText("CycleReport", "中止");
    case FetchFailure::Other:
      break;
  }
  return UiText("CycleReport", "取得失敗");
}

// libcurl's words as they came, else our own figures in the user's words.
std::string DetailText(const FetchOutcome& fetch) {
  // The order matters: words from libcurl win over both figures, and a figure of 0 counts as
  // absent. With no detail and silentMs at 30000, the text names 30000 ms.
  if (!fetch.detail.empty()) return fetch.detail;
  if (fetch.bodyLimitBytes > 0) {
    return UiFill(UiText("CycleReport", "%1 バイト超"), {std::to_string(fetch.bodyLimitBytes)});
  }
  if (fetch.silentMs > 0) {
    return UiFill(UiText("CycleReport", "サーバーが %1 ms 無応答"), {std::to_string(fetch.silentMs)});
  }
  return {};
}

// Overlong lines count as found: 0 spot lines with 2 skipped ones is still reported as OK with 0
// spots, not as a missing start word.
bool NoSpotLines(const CycleReport& report) { return report.spotLines == 0 && report.skippedSpotLines == 0; }

std::string StartWordMissingText() { return UiText("CycleReport", "スポット 0 件: 区切り先頭ワードが見つかりません"); }

std::string OutcomeText(const CycleReport& report) {
  const FetchOutcome& fetch = report.fetch;
  if (!fetch.Answered()) {
    std::string text = FailureText(fetch.failure);
    if (const std::string detail = DetailText(fetch); !detail.empty()) text += ": " + detail;
    // The general text for Other says little by itself, so the numeric result code is added.
    if (fetch.failure == FetchFailure::Other) text += " (libcurl " + std::to_string(fetch.curlCode) + ")";
    return text;
  }
  if (fetch.httpStatus < 200 || fetch.httpStatus > 299) {
    // An error page is processed like any page; it rarely holds spots, but say so when it does.
    const std::string status = "HTTP " + std::to_string(fetch.httpStatus);
    if (NoSpotLines(report)) return status;
    return UiFill(UiText("CycleReport", "%1、%2"), {status, SpotsText(report)});
  }
  if (NoSpotLines(report)) return StartWordMissingText();
  return UiFill(UiText("CycleReport", "OK、%1"), {SpotsText(report)});
}

}  // namespace

// The HTTP status, the curl code and both figures stay 0; a caller that knows them sets them
// afterwards, as HttpClient::Get does for a silent server.
FetchOutcome FailedFetch(FetchFailure failure, std::string detail) {
  FetchOutcome outcome;
  outcome.failure = failure;
  outcome.detail = std::move(detail);
  return outcome;
}

std::string CycleReportShortText(const CycleReport& report) {
  const FetchOutcome& fetch = report.fetch;
  if (!fetch.Answered()) return FailureText(fetch.failure);
  // Unlike the long line, this gives the bare status even when the error page held spots.
  if (fetch.httpStatus < 200 || fetch.httpStatus > 299) return "HTTP " + std::to_string(fetch.httpStatus);
  if (NoSpotLines(report)) return StartWordMissingText();
  const std::string spots = std::to_string(report.spotLines);
  const std::string newLines = std::to_string(report.newLines);
  if (report.skippedSpotLines == 0) return UiFill(UiText("CycleReport", "OK %1 (新規 %2)"), {spots, newLines});
  return UiFill(UiText("CycleReport", "OK %1 (新規 %2)、除外 %3"),
                {spots, newLines, std::to_string(report.skippedSpotLines)});
}

// Must keep the same conditions as CycleReportShortText, so that it is true exactly when that text
// is not one of the OK forms. A page with spots but no new lines is no failure.
bool CycleReportFailed(const CycleReport& report) {
  const FetchOutcome& fetch = report.fetch;
  return !fetch.Answered() || fetch.httpStatus < 200 || fetch.httpStatus > 299 || NoSpotLines(report);
}

std::string CycleReportText(const CycleReport& report, const std::tm& localTime) {
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", localTime.tm_hour, localTime.tm_min, localTime.tm_sec);
  return std::string(clock) + " " + OutcomeText(report);
}

}  // namespace tarnwick
