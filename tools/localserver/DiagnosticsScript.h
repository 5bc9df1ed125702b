#pragma once
// DiagnosticsScript: the local server's answers to the client's diagnostics (test scaffolding).
//
// - POST TELEMETRY_PATH and CRASH_PATH: the body is kept (in arrival order, the last
//   MAX_KEPT of each path) and logged by its size and its "metricName" or "kind" member;
//   answered 200 with an empty body. A body over MAX_BODY_BYTES is answered 413 and not kept;
//   a body that is not a JSON object is answered 400 and not kept.
// - GET TARGETS_PATH: a monitoring server's list of active targets naming this server itself:
//   {"status":"success","data":{"activeTargets":[{"labels":{"group":"local",
//   "instance":"127.0.0.1:<tcp port>"},"health":"up"}]}}.
//
// Threads: the hooks run on HTTP worker threads; Records may be read from any thread.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/localserver/LocalServer.h"

namespace vyk::localserver {

class DiagnosticsScript {
 public:
  static constexpr const char* TELEMETRY_PATH = "/telemetry";
  static constexpr const char* CRASH_PATH = "/crash";
  static constexpr const char* TARGETS_PATH = "/api/v1/targets";
  static constexpr size_t MAX_BODY_BYTES = 1024 * 1024;
  static constexpr size_t MAX_KEPT = 1000;

  explicit DiagnosticsScript(std::function<void(std::string_view)> pLog = {}) : log(std::move(pLog)) {}

  std::optional<HttpAnswer> OnPost(const std::string& pPath, const std::string& pBody);
  std::optional<HttpAnswer> OnGet(const std::string& pPath, uint16_t pTcpPort) const;

  // The kept bodies of a path, parsed.
  std::vector<nlohmann::json> Records(std::string_view pPath) const;

 private:
  mutable std::mutex lock;
  std::vector<nlohmann::json> telemetry;
  std::vector<nlohmann::json> crashes;
  std::function<void(std::string_view)> log;
};

}  // namespace vyk::localserver
