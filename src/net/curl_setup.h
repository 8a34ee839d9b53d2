#pragma once
// What every libcurl transfer of the program shares: the process-wide set-up, option setting that
// reports a refused option, and the certificate checks (TLS 1.2 or newer is chosen per protocol).
// Used by the page fetch and the SMTP sender, each on its own thread.
#include <curl/curl.h>

#include <stdexcept>
#include <string>

namespace tarnwick {

// libcurl wants its global set-up before any thread uses it; it is kept for the process's life.
void InitCurlOnce();

template <typename Value>
void SetCurlOption(CURL* easy, CURLoption option, Value value) {
  const CURLcode code = curl_easy_setopt(easy, option, value);
  if (code != CURLE_OK) throw std::runtime_error(std::string("libcurl option refused: ") + curl_easy_strerror(code));
}

// Peer certificate and host name checked against the system store, or against
// `certificateAuthorityFile` alone when it is named (tests with their own certificate).
void ApplyCertificateChecks(CURL* easy, const std::string& certificateAuthorityFile);

}  // namespace tarnwick
