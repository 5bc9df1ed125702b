// The monitoring server's target list as the developer start-up screen reads a downloaded one.
//
// Properties: reading never throws; it is deterministic; a body longer than the read limit
// reads as its first MAX_BODY_BYTES; every entry holds exactly "name" (a text or null), "url"
// (a text without ':'), "port" (the game server's port) and "health" (a bool).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "diag/devtools/ServerEndpointListHelper.h"
#include "fuzz/FuzzSupport.h"

using vyk::quillon::debug::ServerEndpointListHelper;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  const std::string_view body(reinterpret_cast<const char*>(pData), pSize);
  std::optional<ServerEndpointListHelper::Entries> entries;
  try {
    entries = ServerEndpointListHelper::ParseTargets(body);
  } catch (const std::exception& e) {
    VYK_FUZZ_FAIL("reading the target list threw: ", e.what());
  }
  VYK_FUZZ_CHECK(ServerEndpointListHelper::ParseTargets(body) == entries, "reading the same body twice differed");
  if (pSize > ServerEndpointListHelper::MAX_BODY_BYTES) {
    VYK_FUZZ_CHECK(ServerEndpointListHelper::ParseTargets(body.substr(0, ServerEndpointListHelper::MAX_BODY_BYTES)) ==
                       entries,
                   "a long body did not read as its first MAX_BODY_BYTES");
  }
  if (!entries) return 0;
  for (const auto& entry : *entries) {
    VYK_FUZZ_CHECK(entry.size() == 4, "an entry holds other members");
    const auto name = entry.find("name");
    const auto url = entry.find("url");
    const auto port = entry.find("port");
    const auto health = entry.find("health");
    VYK_FUZZ_CHECK(name != entry.end() && url != entry.end() && port != entry.end() && health != entry.end(),
                   "an entry misses a member");
    VYK_FUZZ_CHECK(name->second.IsNull() || name->second.Is<std::string>(), "a name is neither text nor null");
    const auto* address = url->second.GetIf<std::string>();
    VYK_FUZZ_CHECK(address != nullptr && address->find(':') == std::string::npos, "a url is no host");
    const auto* number = port->second.GetIf<int32_t>();
    VYK_FUZZ_CHECK(number != nullptr && *number == ServerEndpointListHelper::GAME_SERVER_PORT, "a port is not the game server's");
    VYK_FUZZ_CHECK(health->second.Is<bool>(), "a health is no bool");
  }
  return 0;
}
