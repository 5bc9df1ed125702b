/*
 * Runs one libcurl transfer on a worker thread and hands its outcome over through a single atomic
 * flag. Perform works on local variables and moves them into the members just before it sets done;
 * that release store pairs with the acquire load in IsDone. The results may therefore be read only
 * after IsDone has returned true.
 */
#include "net/startup/HttpRequest.h"

#include <curl/curl.h>

#include <mutex>

#include "platform/engine/CurlTransfer.h"
#include "platform/engine/WebAddress.h"

namespace vyk::library {
namespace {

void EnsureCurlInitialized() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpRequest::HttpRequest(std::string pUrl, Options pOptions) : url(std::move(pUrl)), options(pOptions) {
  if (!engine::WebAddress::IsHttp(url)) {
    error = "Unsupported address: only http and https are fetched";
    // Finished without a worker: the destructor finds nothing to join.
    done.store(true, std::memory_order_release);
    return;
  }
  EnsureCurlInitialized();
  worker = std::thread([this] { Perform(); });
}

HttpRequest::~HttpRequest() {
  // The flag must be set before the join, or the join would wait for the transfer to end by
  // itself.
  cancelled.store(true);
  if (worker.joinable()) worker.join();
}

void HttpRequest::Perform() {
  std::string failure;
  int32_t status = 0;
  std::string received;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    failure = "Could not create the HTTP request";
  } else {
    engine::CurlBodySink transfer{&received, options.maxBodyBytes, false, &cancelled};
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_slist* headers = nullptr;
    if (options.postBody) {
      curl_easy_setopt(curl, CURLOPT_POST, 1L);
      // curl does not copy this buffer. It stays valid because options is a member and the
      // destructor joins the worker first.
      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, options.postBody->data());
      curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(options.postBody->size()));
      headers = curl_slist_append(headers, ("Content-Type: " + options.postContentType).c_str());
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    } else {
      curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }
    engine::SetBoundedTransferOptions(curl, transfer, options.connectTimeout, options.totalTimeout, curlError);
    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    status = static_cast<int32_t>(code);
    // Tested before curl's own result, so that an oversized body is reported with its limit.
    if (transfer.tooLarge) {
      failure = "Response body is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    } else if (result != CURLE_OK) {
      failure = curlError[0] != '\0' ? std::string(curlError) : std::string(curl_easy_strerror(result));
    } else if (status >= 400) {
      failure = "HTTP " + std::to_string(status);
    }
    curl_easy_cleanup(curl);
    curl_slist_free_all(headers);
  }
  error = std::move(failure);
  statusCode = status;
  body = std::move(received);
  done.store(true, std::memory_order_release);
}

}  // namespace vyk::library
