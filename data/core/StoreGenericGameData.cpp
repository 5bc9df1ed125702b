/*
 * Answers look-ups straight from the two maps of the decoded file, with no index of its own.
 */
#include "data/core/StoreGenericGameData.h"

#include "records/CSVToJSONUtil.h"
#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const StoreGenericGameData> StoreGenericGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const StoreGenericGameData>(DecodeTableFile<data::StoreGenericStorage>(pBinaryData));
}

const data::StoreGenericData* StoreGenericGameData::GetStoreFromId(int32_t pId) const {
  return FindRow(storage.storeGenericById, pId);
}

const data::StoreGenericData* StoreGenericGameData::GetStoreFromName(std::string_view pName) const {
  // The hash is the store's id, so a hit is decided by the id alone; the name itself is never
  // compared with the row found.
  return GetStoreFromId(CSVToJSONUtil::GetStringHash(pName));
}

std::vector<const data::StoreGenericData*> StoreGenericGameData::GetAllStores() const {
  return PresentRows(storage.storeGenericById);
}

const std::vector<data::StoreDynamicInventory>* StoreGenericGameData::GetDynamicInventoryFromName(
    std::string_view pName) const {
  return FindRow(storage.dynamicInventoryByName, pName);
}

}  // namespace vyk::quillon
