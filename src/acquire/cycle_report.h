#pragma once
// What one patrol cycle found, for the user: how the fetch ended and how many spot lines the page
// gave. A failed fetch is still an empty page for the spot pass; this report is what makes it
// visible, in the tooltip of the URL's check button and in the status field of the main window.
// Plain data; the fetch worker fills the fetch part, the patrol runner the rest.
#include <cstddef>
#include <ctime>
#include <string>

namespace tarnwick {

// Why a fetch brought no page.
enum class FetchFailure {
  None,                // the server answered, with any HTTP status
  AddressRefused,      // empty, malformed, or not http or https (also where a redirect led)
  HostNotFound,        // the name did not resolve
  ConnectionRefused,   // nobody listens on that port
  ConnectionFailed,    // no route, or another refusal of the connection
  TimedOut,            // no connection, a silent server, or the whole fetch took too long
  CertificateRefused,  // the server's TLS certificate is not trusted or not for this host
  TlsFailed,           // the TLS handshake failed for another reason
  PageTooLarge,        // the body is over the fetch's limit
  TooManyRedirects,
  Cancelled,  // the program is closing
  Other,
};

struct FetchOutcome {
  FetchFailure failure = FetchFailure::None;
  // The HTTP status of the last response, 0 when none came.
  int httpStatus = 0;
  // libcurl's result code (CURLcode), 0 when it reported none.
  int curlCode = 0;
  // libcurl's own explanation where the kind alone does not say enough (a certificate refused, a
  // malformed address), kept in its words; may be empty.
  std::string detail;
  // Our own explanations, as figures put into the user's words where the report is shown: the
  // limit a page too large went over, and how long a server stood silent before our time-out;
  // 0 when there is none.
  std::size_t bodyLimitBytes = 0;
  long long silentMs = 0;

  bool Answered() const { return failure == FetchFailure::None; }
};

// The outcome of a fetch that failed for `failure`.
FetchOutcome FailedFetch(FetchFailure failure, std::string detail = {});

struct CycleReport {
  FetchOutcome fetch;
  // Spot lines the spot pass worked on.
  size_t spotLines = 0;
  // Lines that began with the start word but were left out for their length.
  size_t skippedSpotLines = 0;
  // Lines the cycle logged as new.
  size_t newLines = 0;
};

// One line: the local time ("hh:mm:ss"), then what happened, in the user's language (the telnet
// "R" reply makes it under SourceTextsOnly):
//   "09:40:12 OK、スポット 25 件"                  a page with spot lines
//   "09:40:12 スポット 0 件: 区切り先頭ワードが見つかりません"   a page without the start word (a changed layout)
//   "09:40:12 OK、スポット 3 件、1 行は長すぎるため除外 (64 KB 超)"
//   "09:40:12 HTTP 404"                            an error page ("、スポット 2 件" when it held some)
//   "09:40:12 タイムアウト: <detail>"                and likewise for every FetchFailure
std::string CycleReportText(const CycleReport& report, const std::tm& localTime);

// The outcome in a few words, for the status line, without the time and the details:
//   "OK 25 (新規 3)", "スポット 0 件: 区切り先頭ワードが見つかりません", "HTTP 404", "タイムアウト", ...
std::string CycleReportShortText(const CycleReport& report);
// The cycle found nothing to work on for a reason the user should look at: the fetch failed, the
// server answered with an error, or the page lacked the start word.
bool CycleReportFailed(const CycleReport& report);

}  // namespace tarnwick
