// The remote configuration as the start-up reads a downloaded one: parsed, its section for the
// client's build chosen, and the section's endpoint and platform flag taken. The first input
// byte times 10 is the build number (so section keys such as "250" are chosen or passed
// over), the rest is the body.
//
// Properties: reading never throws; a chosen section is a JSON object; an unreadable body has
// no section; reading is deterministic; an endpoint taken from a section has a host without
// ':' and is the section's "url" split at its ':'.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "net/startup/ServerConnectionStartupManager.h"

using vyk::quillon::initialization::ServerConnectionStartupManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  if (pSize == 0) return 0;
  const int32_t build = static_cast<int32_t>(pData[0]) * 10;
  const std::string_view body(reinterpret_cast<const char*>(pData) + 1, pSize - 1);
  ServerConnectionStartupManager::RemoteConfigRead read;
  try {
    read = ServerConnectionStartupManager::ReadGameAppConfig(body, build);
  } catch (const std::exception& e) {
    VYK_FUZZ_FAIL("reading the remote configuration threw: ", e.what());
  }
  if (!read.readable) {
    VYK_FUZZ_CHECK(!read.section, "an unreadable body gave a section");
    return 0;
  }
  VYK_FUZZ_CHECK(ServerConnectionStartupManager::ReadGameAppConfig(body, build).section == read.section,
                 "reading the same body twice chose different sections");
  if (!read.section) return 0;
  VYK_FUZZ_CHECK(read.section->is_object(), "the chosen section is no object");
  (void)ServerConnectionStartupManager::SectionDropsTolvConfig(*read.section);
  if (const auto endpoint = ServerConnectionStartupManager::SectionEndpoint(*read.section)) {
    VYK_FUZZ_CHECK(endpoint->address.find(':') == std::string::npos, "an endpoint host holds ':'");
    const std::string& url = read.section->at("url").get_ref<const std::string&>();
    VYK_FUZZ_CHECK(url.compare(0, url.find(':'), endpoint->address) == 0, "the endpoint host is not the url's");
  }
  return 0;
}
