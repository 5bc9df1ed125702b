/*
 * Prepares a curl handle so that body data and cancellation both pass through one CurlBodySink:
 * curl calls OnBody with received data and OnProgress while the transfer runs.
 */
#include "platform/engine/CurlTransfer.h"

namespace vyk::engine {
namespace {

size_t OnBody(char* pData, size_t pSize, size_t pCount, void* pUser) {
  auto* sink = static_cast<CurlBodySink*>(pUser);
  const size_t bytes = pSize * pCount;
  // A chunk is taken whole or not at all: with a limit of 10 and 8 bytes held, 2 more fit, while 3
  // set tooLarge and leave the body at 8.
  if (sink->body->size() + bytes > sink->limit) {
    sink->tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  sink->body->append(pData, bytes);
  return bytes;
}

int OnProgress(void* pUser, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero result makes curl abort the transfer.
  return static_cast<CurlBodySink*>(pUser)->cancelled->load() ? 1 : 0;
}

}  // namespace

void SetBoundedTransferOptions(CURL* pCurl, CurlBodySink& pSink, std::chrono::milliseconds pConnectTimeout,
                               std::chrono::milliseconds pTotalTimeout, char* pErrorBuffer) {
  curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(pCurl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(pCurl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(pCurl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(pConnectTimeout.count()));
  curl_easy_setopt(pCurl, CURLOPT_TIMEOUT_MS, static_cast<long>(pTotalTimeout.count()));
  curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, &pSink);
  // Curl's progress meter is off by default, and OnProgress would not be called without this.
  curl_easy_setopt(pCurl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(pCurl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(pCurl, CURLOPT_XFERINFODATA, &pSink);
  curl_easy_setopt(pCurl, CURLOPT_ERRORBUFFER, pErrorBuffer);
}

}  // namespace vyk::engine
