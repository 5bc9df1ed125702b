#include "platform/sdk/CrashSdk.h"

namespace vyk::sdk {

void CrashSdk::SetCustomKey(const std::string& pKey, const std::string& pValue) {
  for (auto& [key, value] : customKeys) {
    if (key == pKey) {
      value = pValue;
      return;
    }
  }
  customKeys.emplace_back(pKey, pValue);
}

std::string CrashSdk::CustomKey(const std::string& pKey) const {
  for (const auto& [key, value] : customKeys) {
    if (key == pKey) return value;
  }
  return {};
}

void CrashSdk::RecordCustomException(const std::string& pName, const std::string& pReason,
                                     const std::string& pStackTrace) {
  exceptions.push_back({pName, pReason, pStackTrace});
  nlohmann::ordered_json report;
  report["kind"] = "exception";
  report["name"] = pName;
  report["reason"] = pReason;
  report["stackTrace"] = pStackTrace;
  Report(std::move(report));
}

void CrashSdk::LogCustomEvent(const std::string& pName, nlohmann::ordered_json pAttributes) {
  events.push_back({pName, pAttributes});
  nlohmann::ordered_json report;
  report["kind"] = "event";
  report["name"] = pName;
  report["attributes"] = std::move(pAttributes);
  Report(std::move(report));
}

void CrashSdk::ForceCrash(bool pIsFatal) {
  nlohmann::ordered_json report;
  report["kind"] = pIsFatal ? "crash" : "nonfatal";
  Report(std::move(report));
}

void CrashSdk::Report(nlohmann::ordered_json pReport) {
  nlohmann::ordered_json keys = nlohmann::ordered_json::object();
  for (const auto& [key, value] : customKeys) keys[key] = value;
  pReport["keys"] = std::move(keys);
  pReport["user"] = {{"name", userName}, {"identifier", userIdentifier}, {"email", userEmail}};
  pReport["log"] = breadcrumbs;
  Counts& counts = countsByKind[pReport["kind"].get<std::string>()];
  if (reportAddress.empty() || !poster) {
    ++counts.kept;
    return;
  }
  const bool taken =
      poster(reportAddress, pReport.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  ++(taken ? counts.posted : counts.refused);
}

int32_t CrashSdk::ReportsSent() const {
  int32_t sent = 0;
  for (const auto& [kind, counts] : countsByKind) sent += counts.posted;
  return sent;
}

}  // namespace vyk::sdk
