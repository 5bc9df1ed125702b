#pragma once
// ServerEndpointListHelper: the game servers a monitoring server watches, as endpoint entries for
// the developer start-up screen.
//
// RetrieveEndpoints starts an HTTP GET of "<base>/api/v1/targets" and returns at once; the
// request's Poll (main thread, once per frame) calls the callback exactly once when it ends,
// with the entries or with none. An entry is a dictionary of exactly "name" (the target's
// "group" label, null when missing), "url" (its "instance" label up to the first ":"), "port"
// (always 4200, the game server's port) and "health" (true exactly for "up").
//
// ParseTargets reads at most the first MAX_BODY_BYTES of the body (a longer body is cut and
// then does not parse); a body that is not a JSON object, or one without "data" or
// "activeTargets", gives none; a target without "labels", "instance" or "health", or one that
// is not an object, ends the list there (the entries before it are kept). JSON is read with
// the bounded reader.
//
// Main thread only.

#if defined(VYK_DEBUG)

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"

namespace vyk::library {
class HttpRequest;
}

namespace vyk::quillon::debug {

class ServerEndpointListHelper {
 public:
  static constexpr size_t MAX_BODY_BYTES = 4096;
  static constexpr int32_t GAME_SERVER_PORT = 4200;
  static constexpr const char* TARGETS_PATH = "/api/v1/targets";
  using Entries = std::vector<library::ValueDictionary>;
  using Callback = std::function<void(std::optional<Entries>)>;

  class Request {
   public:
    Request(std::unique_ptr<library::HttpRequest> pRequest, Callback pCallback);
    ~Request();
    // True once the callback ran.
    bool Poll();

   private:
    std::unique_ptr<library::HttpRequest> request;
    Callback callback;
    bool called = false;
  };

  static std::unique_ptr<Request> RetrieveEndpoints(const std::string& pMonitorBaseAddress, Callback pCallback);
  static std::optional<Entries> ParseTargets(std::string_view pBody);
  static library::ValueDictionary MakeEntry(std::optional<std::string> pName, std::string pUrl, int32_t pPort,
                                            bool pHealth);
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
