#include "diag/reporting/ReportPoster.h"

#include <fmt/format.h>

#include <charconv>

#include "log/Debug.h"
#include "net/startup/HttpRequest.h"

namespace vyk::diagnostics {

namespace {
constexpr std::string_view FILTER = "Telemetry";

bool IsLoopbackIPv4(std::string_view pHost) {
  int parts = 0;
  int first = -1;
  size_t i = 0;
  while (i <= pHost.size()) {
    const size_t dot = pHost.find('.', i);
    const std::string_view part = pHost.substr(i, dot == std::string_view::npos ? std::string_view::npos : dot - i);
    int value = -1;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || part.size() > 3 || error != std::errc() || end != part.data() + part.size() || value > 255) {
      return false;
    }
    if (parts == 0) first = value;
    ++parts;
    if (dot == std::string_view::npos) break;
    i = dot + 1;
  }
  return parts == 4 && first == 127;
}
}  // namespace

ReportPoster::ReportPoster(std::string pContentType) : contentType(std::move(pContentType)) {}

ReportPoster::~ReportPoster() = default;

bool ReportPoster::IsLoopbackAddress(std::string_view pAddress) {
  std::string_view rest;
  if (pAddress.starts_with("http://")) {
    rest = pAddress.substr(7);
  } else if (pAddress.starts_with("https://")) {
    rest = pAddress.substr(8);
  } else {
    return false;
  }
  const size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  if (authority.find('@') != std::string_view::npos) return false;
  std::string_view host = authority;
  std::string_view port;
  if (host.starts_with("[")) {
    const size_t close = host.find(']');
    if (close == std::string_view::npos) return false;
    port = host.substr(close + 1);
    host = host.substr(1, close - 1);
    if (host != "::1") return false;
  } else {
    const size_t colon = host.find(':');
    if (colon != std::string_view::npos) {
      port = host.substr(colon);
      host = host.substr(0, colon);
    }
    if (host != "localhost" && !IsLoopbackIPv4(host)) return false;
  }
  if (!port.empty()) {
    if (port[0] != ':' || port.size() < 2 || port.size() > 6) return false;
    for (char c : port.substr(1)) {
      if (c < '0' || c > '9') return false;
    }
  }
  return true;
}

bool ReportPoster::Post(const std::string& pAddress, std::string pBody) {
  Pump();
  if (!IsLoopbackAddress(pAddress)) {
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
