#include "notify/push_sender.h"

#include <curl/curl.h>

#include <cerrno>
#include <memory>
#include <stdexcept>

#include "net/curl_setup.h"
#include "text/shown_text.h"
#include "text/text_utils.h"

namespace tarnwick {
namespace {

// A server's answer to a push is a word or two; more is read only to end the transfer cleanly.
constexpr size_t kMaxResponseBytes = 64 * 1024;

struct Transfer {
  size_t responseBytes = 0;
  // The answer went over kMaxResponseBytes and we stopped reading it (libcurl then reports a
  // failed write, though the server has answered).
  bool responseCut = false;
  const std::atomic<bool>* cancelled = nullptr;
};

size_t OnResponse(char*, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (transfer->responseBytes + bytes > kMaxResponseBytes) {
    transfer->responseCut = true;
    return 0;
  }
  transfer->responseBytes += bytes;
  return bytes;
}

// libcurl calls this at least once a second, also while it waits for the server.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancelled->load(std::memory_order_acquire) ? 1 : 0;
}

// Header lines are ours, but a PushMessage is plain data anyone may fill: no control byte may
// reach the request, where a line break would start a header of its own.
std::string WithoutControls(std::string_view text) {
  std::string kept;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte != 0x7F) kept += c;
  }
  return kept;
}

std::string InvalidAddress() { return UiText("PushSender", "URL が不正"); }

// The address as libcurl takes it, when it is an absolute http or https URL; libcurl would
// otherwise guess "http://" for "example.jp/topic".
std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> ParsedAddress(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
  if (!parsed) throw std::runtime_error("libcurl cannot parse an address");
  char* scheme = nullptr;
  const bool ok = curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                  curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
  const bool web = ok && (EqualsIgnoreAsciiCase(scheme, "http") || EqualsIgnoreAsciiCase(scheme, "https"));
  curl_free(scheme);
  if (!web) parsed.reset();
  return parsed;
}

// Why libcurl ended a push, in the words the page fetch uses for the same things.
std::string ReasonOf(CURLcode code, CURL* handle, const char* message) {
  switch (code) {
    case CURLE_UNSUPPORTED_PROTOCOL:  // also where a redirect led
    case CURLE_URL_MALFORMAT:
      return InvalidAddress();
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return UiText("PushSender", "ホストが見つかりません");
    case CURLE_COULDNT_CONNECT: {
      // The system's own code: ECONNREFUSED, or WSAECONNREFUSED (10061) from Winsock.
      constexpr long kWinsockConnectionRefused = 10061;
      long osError = 0;
      curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &osError);
      if (osError == ECONNREFUSED || osError == kWinsockConnectionRefused) return UiText("PushSender", "接続拒否");
      return UiText("PushSender", "接続できません");
    }
    case CURLE_OPERATION_TIMEDOUT:
      return UiText("PushSender", "タイムアウト");
    case CURLE_PEER_FAILED_VERIFICATION:
      return UiText("PushSender", "TLS 証明書を拒否");
    case CURLE_SSL_CONNECT_ERROR:
      return UiText("PushSender", "TLS 失敗");
    case CURLE_TOO_MANY_REDIRECTS:
      return UiText("PushSender", "リダイレクトが多すぎます");
    case CURLE_ABORTED_BY_CALLBACK:
      return UiText("PushSender", "中止");
    default:
      return message[0] != '\0' ? std::string(message) : std::string(curl_easy_strerror(code));
  }
}

}  // namespace

PushResult PostPush(const std::string& url, const std::string& bearerToken, const PushMessage& message,
                    const PushOptions& options, const std::atomic<bool>& cancelled) {
  InitCurlOnce();
  const std::string address(Trim(url));
  if (address.empty()) return {false, UiText("PushSender", "URL が設定されていません")};
  const auto parsed = ParsedAddress(address);
  if (!parsed) return {false, InvalidAddress()};

  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(nullptr, curl_slist_free_all);
  const auto addHeader = [&headerList](const std::string& line) {
    // The list's head stays the same once there is one; on failure the list is left as it was.
    curl_slist* head = curl_slist_append(headerList.get(), line.c_str());
    if (head == nullptr) throw std::runtime_error("libcurl cannot hold a header");
    headerList.release();
    headerList.reset(head);
  };
  addHeader("Content-Type: " + WithoutControls(message.contentType));
  for (const auto& [name, value] : message.headers) {
    // "Name;" is libcurl's way of sending a header with no value ("Name:" would remove one).
    const std::string kept = WithoutControls(value);
    addHeader(WithoutControls(name) + (kept.empty() ? ";" : ": " + kept));
  }
  // libcurl would wait for "100 Continue" before a larger body, which many servers never send.
  addHeader("Expect:");
  const std::string token = WithoutControls(Trim(bearerToken));

  Transfer transfer;
  transfer.cancelled = &cancelled;
  char errorText[CURL_ERROR_SIZE] = {};
  // Declared last so that it goes first: everything its callbacks use outlives it.
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
  if (!easy) throw std::runtime_error("libcurl cannot create a transfer");

  CURL* handle = easy.get();
  SetCurlOption(handle, CURLOPT_ERRORBUFFER, errorText);
  SetCurlOption(handle, CURLOPT_CURLU, parsed.get());
  SetCurlOption(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  SetCurlOption(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  SetCurlOption(handle, CURLOPT_FOLLOWLOCATION, 1L);
  SetCurlOption(handle, CURLOPT_MAXREDIRS, static_cast<long>(options.maxRedirects));
  // A push answered by a redirect is still a POST of the same body at the new place (301, 302
  // and 303 would otherwise become a GET).
  SetCurlOption(handle, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
  SetCurlOption(handle, CURLOPT_POST, 1L);
  SetCurlOption(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(message.body.size()));
  SetCurlOption(handle, CURLOPT_POSTFIELDS, message.body.data());
  SetCurlOption(handle, CURLOPT_HTTPHEADER, headerList.get());
  if (!token.empty()) {
    // libcurl's own bearer authentication, unlike an Authorization line among the headers, is
    // kept from any host but the first when a redirect is followed.
    SetCurlOption(handle, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BEARER));
    SetCurlOption(handle, CURLOPT_XOAUTH2_BEARER, token.c_str());
  }
  SetCurlOption(handle, CURLOPT_USERAGENT, "Tarnwick");
  SetCurlOption(handle, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  ApplyCertificateChecks(handle, options.certificateAuthorityFile);
  SetCurlOption(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  SetCurlOption(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  // Signals are process-wide; a thread must not have libcurl use them for its time-outs.
  SetCurlOption(handle, CURLOPT_NOSIGNAL, 1L);
  SetCurlOption(handle, CURLOPT_WRITEFUNCTION, &OnResponse);
  SetCurlOption(handle, CURLOPT_WRITEDATA, &transfer);
  SetCurlOption(handle, CURLOPT_NOPROGRESS, 0L);
  SetCurlOption(handle, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  SetCurlOption(handle, CURLOPT_XFERINFODATA, &transfer);

  const CURLcode code = curl_easy_perform(handle);
  if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && transfer.responseCut)) {
    return {false, ReasonOf(code, handle, errorText)};
  }
  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 200 && status < 300) return {true, {}};
  return {false, "HTTP " + std::to_string(status)};
}

PushSender::PushSender(PushOptions options, QObject* parent) : QObject(parent), options_(std::move(options)) {
  InitCurlOnce();
}

PushSender::~PushSender() {
  waiting_.clear();
  cancelled_.store(true, std::memory_order_release);
  if (thread_.joinable()) thread_.join();
}

void PushSender::Push(const std::string& url, const std::string& bearerToken, PushMessage message) {
  if (pushing_ && waiting_.size() >= kMaxWaiting) {
    const std::string reason =
        UiFill(UiText("PushSender", "すでに %1 件のプッシュが送信待ちです"), {std::to_string(waiting_.size())});
    // Queued like every other result, so that no caller sees the signal inside its own call.
    QMetaObject::invokeMethod(
        this, [this, reason] { emit pushFinished(false, reason); }, Qt::QueuedConnection);
    return;
  }
  waiting_.push_back({url, bearerToken, std::move(message)});
  StartNext();
}

void PushSender::StartNext() {
  if (pushing_ || waiting_.empty()) return;
  Job job = std::move(waiting_.front());
  waiting_.pop_front();
  pushing_ = true;
  if (thread_.joinable()) thread_.join();
  thread_ = std::thread([this, job = std::move(job)] {
    PushResult result;
    try {
      result = PostPush(job.url, job.bearerToken, job.message, options_, cancelled_);
    } catch (const std::exception& error) {
      result = {false, error.what()};
    }
    QMetaObject::invokeMethod(
        this, [this, result] { Finished(result); }, Qt::QueuedConnection);
  });
}

void PushSender::Finished(const PushResult& result) {
  if (thread_.joinable()) thread_.join();
  pushing_ = false;
  emit pushFinished(result.delivered, result.reason);
  StartNext();
}

}  // namespace tarnwick
