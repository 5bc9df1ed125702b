/*
 * Keeps posted telemetry and crash records in two bounded lists and answers a target query with
 * this server's own address. An empty optional tells the caller that the path is not handled here.
 */
#include "tools/localserver/DiagnosticsScript.h"

#include <cstdio>

namespace vyk::localserver {

std::optional<HttpAnswer> DiagnosticsScript::OnPost(const std::string& pPath, const std::string& pBody) {
  if (pPath != TELEMETRY_PATH && pPath != CRASH_PATH) return std::nullopt;
  if (pBody.size() > MAX_BODY_BYTES) return HttpAnswer{413, "text/plain", "too large"};
  // With exceptions turned off, bad JSON comes back as a discarded value.
  nlohmann::json record = nlohmann::json::parse(pBody, nullptr, false);
  if (record.is_discarded() || !record.is_object()) return HttpAnswer{400, "text/plain", "not a JSON object"};
  std::string what;
  // If both members are strings, "kind" wins because it is read last.
  for (const char* member : {"metricName", "kind"}) {
    if (record.contains(member) && record[member].is_string()) what = record[member].get<std::string>();
  }
  {
    std::lock_guard guard(lock);
    auto& kept = pPath == TELEMETRY_PATH ? telemetry : crashes;
    // At 1000 records the oldest goes before the new one is added, separately for each path.
    if (kept.size() >= MAX_KEPT) kept.erase(kept.begin());
    kept.push_back(std::move(record));
  }
  // Dumping the label as JSON escapes line breaks, so one record stays one log line. Logging
  // happens after the lock is released, so a slow log doesn't block Records.
  const std::string line = "diagnostics: kept " + pPath + " " + std::to_string(pBody.size()) + " bytes (" +
                           nlohmann::json(what).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + ")";
  if (log) {
    log(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  return HttpAnswer{200, "text/plain", ""};
}

std::optional<HttpAnswer> DiagnosticsScript::OnGet(const std::string& pPath, uint16_t pTcpPort) const {
  if (pPath != TARGETS_PATH) return std::nullopt;
  const nlohmann::ordered_json answer = {
      {"status", "success"},
      {"data",
       {{"activeTargets",
         nlohmann::ordered_json::array({{{"labels", {{"group", "local"}, {"instance", "127.0.0.1:" + std::to_string(pTcpPort)}}},
                                         {"health", "up"}}})}}}};
  return HttpAnswer{200, "application/json", answer.dump()};
}

std::vector<nlohmann::json> DiagnosticsScript::Records(std::string_view pPath) const {
  std::lock_guard guard(lock);
  return pPath == TELEMETRY_PATH ? telemetry : pPath == CRASH_PATH ? crashes : std::vector<nlohmann::json>{};
}

}  // namespace vyk::localserver
