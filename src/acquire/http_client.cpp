#include "acquire/http_client.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "net/curl_setup.h"

namespace tarnwick {
namespace {

using Clock = std::chrono::steady_clock;

// What the callbacks of one transfer see. All of it lives on the thread that runs Get().
struct Transfer {
  std::string body;
  std::size_t maxBodyBytes = 0;
  // True from the moment a connection stands and a request is about to go out until the next
  // connection is started (a redirect to another host); the silence limit applies only then,
  // while the connect limit covers the rest.
  bool connected = false;
  Clock::time_point lastActivity = Clock::now();
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // A short count makes libcurl end the transfer with CURLE_WRITE_ERROR.
  if (transfer->body.size() + bytes > transfer->maxBodyBytes) return 0;
  transfer->body.append(data, bytes);
  transfer->lastActivity = Clock::now();
  return bytes;
}

size_t OnHeader(char*, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->lastActivity = Clock::now();
  return size * count;
}

int OnSocketOpened(void* user, curl_socket_t, curlsocktype) {
  static_cast<Transfer*>(user)->connected = false;
  return CURL_SOCKOPT_OK;
}

int OnRequestReady(void* user, char*, char*, int, int) {
  auto* transfer = static_cast<Transfer*>(user);
  transfer->connected = true;
  transfer->lastActivity = Clock::now();
  return CURL_PREREQFUNC_OK;
}

}  // namespace

HttpClient::HttpClient(FetchOptions options) : options_(std::move(options)) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (multi_ == nullptr) throw std::runtime_error("libcurl cannot create a transfer set");
}

HttpClient::~HttpClient() {
  curl_multi_cleanup(multi_);
}

void HttpClient::Cancel() {
  cancelled_.store(true, std::memory_order_release);
  curl_multi_wakeup(multi_);
}

std::optional<std::string> HttpClient::Get(const std::string& url) {
  if (cancelled_.load(std::memory_order_acquire)) return std::nullopt;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
  if (!easy) throw std::runtime_error("libcurl cannot create a transfer");

  Transfer transfer;
  transfer.maxBodyBytes = options_.maxBodyBytes;
  CURL* handle = easy.get();
  SetCurlOption(handle, CURLOPT_URL, url.c_str());
  // Binds every redirect as well: a Location of file: or ftp: ends the fetch as failed.
  SetCurlOption(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  SetCurlOption(handle, CURLOPT_FOLLOWLOCATION, 1L);
  SetCurlOption(handle, CURLOPT_MAXREDIRS, options_.maxRedirects);
  SetCurlOption(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options_.connectTimeout.count()));
  SetCurlOption(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options_.totalTimeout.count()));
  // A declared length over the limit fails before any of the body is read.
  SetCurlOption(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxBodyBytes));
  SetCurlOption(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  ApplyCertificateChecks(handle, options_.certificateAuthorityFile);
  // Signals are process-wide; a worker thread must not have libcurl use them for its time-outs.
  SetCurlOption(handle, CURLOPT_NOSIGNAL, 1L);
  // libcurl sends no User-Agent of its own, and some sites refuse anonymous clients.
  SetCurlOption(handle, CURLOPT_USERAGENT, "Tarnwick");
  SetCurlOption(handle, CURLOPT_WRITEFUNCTION, &OnBody);
  SetCurlOption(handle, CURLOPT_WRITEDATA, &transfer);
  SetCurlOption(handle, CURLOPT_HEADERFUNCTION, &OnHeader);
  SetCurlOption(handle, CURLOPT_HEADERDATA, &transfer);
  SetCurlOption(handle, CURLOPT_SOCKOPTFUNCTION, &OnSocketOpened);
  SetCurlOption(handle, CURLOPT_SOCKOPTDATA, &transfer);
  SetCurlOption(handle, CURLOPT_PREREQFUNCTION, &OnRequestReady);
  SetCurlOption(handle, CURLOPT_PREREQDATA, &transfer);

  if (curl_multi_add_handle(multi_, handle) != CURLM_OK) throw std::runtime_error("libcurl cannot start a transfer");
  // Declared after `easy`, so the handle leaves the set before it is cleaned up, on every path.
  auto detach = [this](CURL* h) { curl_multi_remove_handle(multi_, h); };
  std::unique_ptr<CURL, decltype(detach)> attached(handle, detach);

  for (;;) {
    int running = 0;
    if (curl_multi_perform(multi_, &running) != CURLM_OK) return std::nullopt;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
      if (message->msg != CURLMSG_DONE) continue;
      if (message->data.result != CURLE_OK) return std::nullopt;
      return std::move(transfer.body);
    }
    if (cancelled_.load(std::memory_order_acquire)) return std::nullopt;
    // libcurl's own speed limit counts whole seconds and averages over several; the silence
    // limit is kept here instead, to the millisecond.
    int waitMs = 1000;
    if (transfer.connected) {
      const auto silent = Clock::now() - transfer.lastActivity;
      if (silent >= options_.responseTimeout) return std::nullopt;
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(options_.responseTimeout - silent).count();
      waitMs = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left, 1, waitMs));
    }
    // Returns early on socket activity, on libcurl's own timers and on Cancel().
    if (curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr) != CURLM_OK) return std::nullopt;
  }
}

}  // namespace tarnwick
