#pragma once
// The settings every HTTP transfer of the client shares (libcurl): GET unless the caller sets a
// body, no signals, no redirects, http and https only, a bounded connect and a bounded whole
// transfer, the body collected up to a limit (past it the transfer stops and tooLarge is set),
// and a cancel flag polled during the transfer.

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace vyk::engine {

struct CurlBodySink {
  std::string* body;
  uint64_t limit;
  bool tooLarge = false;
  const std::atomic<bool>* cancelled;
};

// pErrorBuffer holds CURL_ERROR_SIZE characters and must outlive the transfer, as pSink does.
void SetBoundedTransferOptions(CURL* pCurl, CurlBodySink& pSink, std::chrono::milliseconds pConnectTimeout,
                               std::chrono::milliseconds pTotalTimeout, char* pErrorBuffer);

}  // namespace vyk::engine
