#include "data/core/StoreGenericGameData.h"

#include "data/CSVToJSONUtil.h"
#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const StoreGenericGameData> StoreGenericGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const StoreGenericGameData>(DecodeTableFile<data::StoreGenericStorage>(pBinaryData));
}

const data::StoreGenericData* StoreGenericGameData::GetStoreFromId(int32_t pId) const {
  auto found = storage.storeGenericById.find(pId);
  return found != storage.storeGenericById.end() && found->second ? &*found->second : nullptr;
}

const data::StoreGenericData* StoreGenericGameData::GetStoreFromName(std::string_view pName) const {
  return GetStoreFromId(CSVToJSONUtil::GetStringHash(pName));
}

std::vector<const data::StoreGenericData*> StoreGenericGameData::GetAllStores() const {
  std::vector<const data::StoreGenericData*> stores;
  for (const auto& [id, store] : storage.storeGenericById) {
    if (store) stores.push_back(&*store);
  }
  return stores;
}

const std::vector<data::StoreDynamicInventory>* StoreGenericGameData::GetDynamicInventoryFromName(
    std::string_view pName) const {
  auto found = storage.dynamicInventoryByName.find(pName);
  return found != storage.dynamicInventoryByName.end() && found->second ? &*found->second : nullptr;
}

}  // namespace vyk::quillon
