/*
 * Prepares libcurl once per process and sets the certificate checks on single handles.
 */
#include "net/curl_setup.h"

#include <mutex>

namespace tarnwick {

void InitCurlOnce() {
  static std::once_flag once;
  // If the set-up throws, the flag stays unset and the next call tries again.
  std::call_once(once, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl cannot be initialised");
  });
}

void ApplyCertificateChecks(CURL* easy, const std::string& certificateAuthorityFile) {
  SetCurlOption(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  SetCurlOption(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!certificateAuthorityFile.empty()) {
    SetCurlOption(easy, CURLOPT_CAINFO, certificateAuthorityFile.c_str());
    // Clears the directory of authorities, leaving the named file.
    SetCurlOption(easy, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
  }
}

}  // namespace tarnwick
