#include "acquire/http_client.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <stdexcept>

#include "net/curl_setup.h"

namespace tarnwick {
namespace {

using Clock = std::chrono::steady_clock;

// What the callbacks of one transfer see. All of it lives on the thread that runs Get().
struct Transfer {
  CURL* handle = nullptr;
  std::string body;
  std::size_t maxBodyBytes = 0;
  // The body went over maxBodyBytes (libcurl reports only a failed write).
  bool tooLarge = false;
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
  if (transfer->body.size() + bytes > transfer->maxBodyBytes) {
    transfer->tooLarge = true;
    return 0;
  }
  // A declared length is taken at once, so a page of megabytes is not copied as it grows.
  curl_off_t declared = -1;
  if (transfer->body.empty() &&
      curl_easy_getinfo(transfer->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &declared) == CURLE_OK && declared > 0 &&
      static_cast<std::size_t>(declared) <= transfer->maxBodyBytes) {
    transfer->body.reserve(static_cast<std::size_t>(declared));
  }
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

// Why libcurl ended a transfer, in the program's terms. `message` is libcurl's own explanation.
FetchOutcome OutcomeOf(CURLcode code, CURL* handle, const Transfer& transfer, const char* message) {
  FetchOutcome outcome;
  outcome.curlCode = static_cast<int>(code);
  long status = 0;
  if (curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK) {
    outcome.httpStatus = static_cast<int>(status);
  }
  const std::string explanation = message[0] != '\0' ? message : curl_easy_strerror(code);
  switch (code) {
    case CURLE_OK:
      outcome.failure = FetchFailure::None;
      break;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      outcome.failure = FetchFailure::AddressRefused;
      outcome.detail = explanation;
      break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      outcome.failure = FetchFailure::HostNotFound;
      break;
    case CURLE_COULDNT_CONNECT: {
      // The system's own code: ECONNREFUSED, or WSAECONNREFUSED (10061) from Winsock.
      constexpr long kWinsockConnectionRefused = 10061;
      long osError = 0;
      curl_easy_getinfo(handle, CURLINFO_OS_ERRNO, &osError);
      const bool refused = osError == ECONNREFUSED || osError == kWinsockConnectionRefused;
      outcome.failure = refused ? FetchFailure::ConnectionRefused : FetchFailure::ConnectionFailed;
      if (outcome.failure == FetchFailure::ConnectionFailed) outcome.detail = explanation;
      break;
    }
    case CURLE_OPERATION_TIMEDOUT:
      outcome.failure = FetchFailure::TimedOut;
      outcome.detail = explanation;
      break;
    case CURLE_PEER_FAILED_VERIFICATION:
      outcome.failure = FetchFailure::CertificateRefused;
      outcome.detail = explanation;
      break;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      outcome.failure = FetchFailure::TlsFailed;
      outcome.detail = explanation;
      break;
    case CURLE_FILESIZE_EXCEEDED:
      outcome.failure = FetchFailure::PageTooLarge;
      outcome.bodyLimitBytes = transfer.maxBodyBytes;
      break;
    case CURLE_TOO_MANY_REDIRECTS:
      outcome.failure = FetchFailure::TooManyRedirects;
      break;
    default:
      if (code == CURLE_WRITE_ERROR && transfer.tooLarge) {
        outcome.failure = FetchFailure::PageTooLarge;
        outcome.bodyLimitBytes = transfer.maxBodyBytes;
      } else {
        outcome.failure = FetchFailure::Other;
        outcome.detail = explanation;
      }
      break;
  }
  return outcome;
}

HttpResult Failed(FetchFailure failure, std::string detail = {}) {
  HttpResult result;
  result.outcome = FailedFetch(failure, std::move(detail));
  return result;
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

HttpResult HttpClient::Get(const std::string& url) {
  if (cancelled_.load(std::memory_order_acquire)) return Failed(FetchFailure::Cancelled);
  // libcurl's explanation of a failure; declared first, as libcurl may write it until cleanup.
  char message[CURL_ERROR_SIZE] = {};
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy(curl_easy_init(), curl_easy_cleanup);
  if (!easy) throw std::runtime_error("libcurl cannot create a transfer");

  Transfer transfer;
  transfer.maxBodyBytes = options_.maxBodyBytes;
  CURL* handle = easy.get();
  transfer.handle = handle;
  SetCurlOption(handle, CURLOPT_ERRORBUFFER, message);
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
    if (const CURLMcode code = curl_multi_perform(multi_, &running); code != CURLM_OK) {
      return Failed(FetchFailure::Other, curl_multi_strerror(code));
    }
    int queued = 0;
    while (CURLMsg* done = curl_multi_info_read(multi_, &queued)) {
      if (done->msg != CURLMSG_DONE) continue;
      HttpResult result;
      result.outcome = OutcomeOf(done->data.result, handle, transfer, message);
      if (result.outcome.Answered()) result.body = std::move(transfer.body);
      return result;
    }
    if (cancelled_.load(std::memory_order_acquire)) return Failed(FetchFailure::Cancelled);
    // libcurl's own speed limit counts whole seconds and averages over several; the silence
    // limit is kept here instead, to the millisecond.
    int waitMs = 1000;
    if (transfer.connected) {
      const auto silent = Clock::now() - transfer.lastActivity;
      if (silent >= options_.responseTimeout) {
        HttpResult result = Failed(FetchFailure::TimedOut);
        result.outcome.silentMs = static_cast<long long>(options_.responseTimeout.count());
        result.outcome.curlCode = CURLE_OPERATION_TIMEDOUT;
        return result;
      }
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(options_.responseTimeout - silent).count();
      waitMs = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(left, 1, waitMs));
    }
    // Returns early on socket activity, on libcurl's own timers and on Cancel().
    if (const CURLMcode code = curl_multi_poll(multi_, nullptr, 0, waitMs, nullptr); code != CURLM_OK) {
      return Failed(FetchFailure::Other, curl_multi_strerror(code));
    }
  }
}

}  // namespace tarnwick
