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
  // A short English explanation where the kind alone does not say enough (libcurl's message for
  // a certificate refused, the limit of a page too large); may be empty.
  std::string detail;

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

// One line: the local time ("hh:mm:ss"), then what happened.
//   "09:40:12 OK, 25 spots"             a page with spot lines
//   "09:40:12 0 spots: start word not found"  a page without the start word (a changed layout)
//   "09:40:12 OK, 3 spots, 1 skipped (longer than 64 KB)"
//   "09:40:12 HTTP 404"                 an error page (", 2 spots" when it held some anyway)
//   "09:40:12 time-out: <detail>"       and likewise for every FetchFailure
std::string CycleReportText(const CycleReport& report, const std::tm& localTime);

// The outcome in a few words, for the status line, without the time and the details:
//   "OK 25 (3 new)", "0 spots: start word not found", "HTTP 404", "time-out", ...
std::string CycleReportShortText(const CycleReport& report);
// The cycle found nothing to work on for a reason the user should look at: the fetch failed, the
// server answered with an error, or the page lacked the start word.
bool CycleReportFailed(const CycleReport& report);

}  // namespace tarnwick
