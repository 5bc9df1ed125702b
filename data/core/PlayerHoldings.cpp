/*
 * Builds and caches one key string per obtainable type and uses it to attach or detach inventory
 * listeners. Registering and unregistering both take the key from GetDataKey, so a given type
 * leads to the same container both times.
 */
#include "data/core/PlayerHoldings.h"

#include <string>
#include <unordered_map>

namespace vyk::quillon {

const std::string& InventoryUtil::GetDataKey(int32_t pType) {
  // Main thread only, like the records the keys name.
  static std::unordered_map<int32_t, std::string> keys;
  auto found = keys.find(pType);
  if (found == keys.end()) {
    found = keys.emplace(pType, std::string(InventorySharedData::KEY) + std::to_string(pType)).first;
  }
  // The reference stays valid after later calls, since entries are never erased and unordered_map
  // does not move its elements when it rehashes.
  return found->second;
}

void InventoryUtil::RegisterForDataChange(int32_t pType, library::IDataCenter& pDataCenter, const Callback& pCallback) {
  pDataCenter.RegisterOnDataChanged<InventorySharedData>(GetDataKey(pType), pCallback);
}

void InventoryUtil::UnregisterForDataChange(int32_t pType, library::IDataCenter& pDataCenter, const Callback& pCallback) {
  pDataCenter.UnregisterOnDataChanged<InventorySharedData>(GetDataKey(pType), pCallback);
}

}  // namespace vyk::quillon
