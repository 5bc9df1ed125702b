/*
 * Starts an HTTP POST for each report with an accepted address and owns the request object until a
 * later Pump, or the next Post, finds it done.
 */
#include "diag/reporting/ReportPoster.h"

#include <fmt/format.h>

#include "log/Debug.h"
#include "net/startup/HttpRequest.h"
#include "platform/engine/WebAddress.h"

namespace vyk::diagnostics {

namespace {
constexpr std::string_view FILTER = "Telemetry";
}  // namespace

ReportPoster::ReportPoster(std::string pContentType) : contentType(std::move(pContentType)) {}

// Defined here because destroying the list needs the complete HttpRequest type, which the header
// only forward-declares.
ReportPoster::~ReportPoster() = default;

bool ReportPoster::Post(const std::string& pAddress, std::string pBody) {
  Pump();
  if (!engine::WebAddress::IsLoopback(pAddress)) {
    // The insertion succeeds only the first time an address is seen, which limits the error to one
    // per address.
    if (refused.insert(pAddress).second) {
      Debug::LogErrorWrapper(fmt::format("Reports go to the loopback interface only; not sending to {}", pAddress),
                             nullptr, FILTER);
    }
    return false;
  }
  library::HttpRequest::Options options;
  options.postBody = std::move(pBody);
  options.postContentType = contentType;
  options.connectTimeout = std::chrono::milliseconds(5'000);
  options.totalTimeout = std::chrono::milliseconds(10'000);
  options.maxBodyBytes = 64 * 1024;
  running.push_back(std::make_unique<library::HttpRequest>(pAddress, std::move(options)));
  ++sent;
  return true;
}

void ReportPoster::Pump() {
  std::erase_if(running, [](const auto& pRequest) { return pRequest->IsDone(); });
}

}  // namespace vyk::diagnostics
