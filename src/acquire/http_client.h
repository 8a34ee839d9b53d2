#pragma once
// One HTTP or HTTPS GET at a time with libcurl, bounded in every direction so that no server can
// hold the caller for long, and cancellable at once from another thread.
//
// Thread use: Get() runs on one thread (the fetch worker's); Cancel() may be called from any
// thread, also while Get() runs. The object must outlive both.
#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "acquire/cycle_report.h"

namespace tarnwick {

// Limits of one fetch. libcurl by itself waits forever on a silent server; the defaults are those
// of the usual desktop HTTP clients.
struct FetchOptions {
  // From the start of each connection (name lookup, TCP, TLS handshake) until it stands.
  std::chrono::milliseconds connectTimeout{std::chrono::seconds(60)};
  // Longest silence of a connected server: before its first byte and between any two.
  std::chrono::milliseconds responseTimeout{std::chrono::seconds(60)};
  // The whole fetch, redirects included, so a trickling server cannot hold a cycle either.
  std::chrono::milliseconds totalTimeout{std::chrono::minutes(5)};
  // A body beyond this many bytes fails the fetch; spot pages are a few hundred kilobytes.
  std::size_t maxBodyBytes = 16 * 1024 * 1024;
  // Redirects followed (to http and https only) before the fetch fails as a loop.
  long maxRedirects = 10;
  // PEM file of the certificate authorities to trust instead of the system's; empty for the
  // system's store, which is what the program uses.
  std::string certificateAuthorityFile;
};

// What one GET gave: the body when the server answered, and how the fetch ended either way.
struct HttpResult {
  // The body, whatever the HTTP status; nothing when the fetch failed.
  std::optional<std::string> body;
  FetchOutcome outcome;
};

class HttpClient {
 public:
  explicit HttpClient(FetchOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // A GET of `url` (http or https only). The body comes whatever the HTTP status: an error page
  // is a page. No body on any failure, and the outcome says which: no connection, TLS refused
  // (TLS 1.2 or newer with the system's certificate and host name checks), a limit reached, a
  // malformed URL, cancelled. Throws std::runtime_error only when libcurl itself cannot be set up.
  HttpResult Get(const std::string& url);

  // Ends a running Get() at once and makes every later one fail. Any thread.
  void Cancel();

 private:
  FetchOptions options_;
  CURLM* multi_;  // kept for the client's life, so that Cancel() can wake it from outside
  std::atomic<bool> cancelled_{false};
};

}  // namespace tarnwick
