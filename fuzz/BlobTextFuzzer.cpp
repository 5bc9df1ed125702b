// The blob texts and version indexes as the blob store reads them from the server's key-value
// store and the local preferences: a blob record's version, the server index and the local
// index, and a typed record of the store's own list type.
//
// Properties: reading never fails other than with a std::exception (the store logs it and
// reads the text as absent); an index that was read writes and reads back equal.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "core/JsonHelpers.h"
#include "fuzz/FuzzSupport.h"
#include "player/ServerBlobManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t pSize) {
  using vyk::quillon::ServerBlobManager;
  const std::string text(reinterpret_cast<const char*>(pData), pSize);
  const auto& json = vyk::library::JsonHelpers::DefaultSerializationHelper();
  try {
    ServerBlobManager::ReadVersion(text);
  } catch (const std::exception&) {
  }
  try {
    const auto local = ServerBlobManager::ReadLocalData(text);
    const auto again = ServerBlobManager::ReadLocalData(json.SerializeJson(local));
    VYK_FUZZ_CHECK(again.userId == local.userId && again.versionByKey == local.versionByKey, "local index round trip");
  } catch (const std::exception&) {
  }
  try {
    const auto master = ServerBlobManager::ReadMasterData(text);
    const auto again = ServerBlobManager::ReadMasterData(json.SerializeJson(master));
    VYK_FUZZ_CHECK(again.versionByKey == master.versionByKey, "server index round trip");
  } catch (const std::exception&) {
  }
  try {
    json.DeserializeJson<std::shared_ptr<vyk::quillon::StorageData<std::vector<int64_t>>>>(text);
  } catch (const std::exception&) {
  }
  return 0;
}
