#pragma once
// StoreGenericGameData ("StoreGeneric.bytes"): the generic stores by id (the hash of their
// reference), with their fixed offers, their calendar-driven offer slots, and the named lists of
// offers that can fill a slot (the server names which). The maps are the file's as they stand.
//
// Guarantees:
//   - Look-ups answer null for an id or name the table lacks (a dynamic inventory name listed
//     without offers too; never an empty list in place of a missing one).
//   - GetStoreFromName hashes the name with the strict reference hash: a name hashing to 0 (the
//     empty name) throws ZeroHashError.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/StoreGenericStorage.h"

namespace vyk::quillon {

class StoreGenericGameData {
 public:
  explicit StoreGenericGameData(data::StoreGenericStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const StoreGenericGameData> Create(const std::string& pBinaryData);

  const data::StoreGenericData* GetStoreFromId(int32_t pId) const;
  const data::StoreGenericData* GetStoreFromName(std::string_view pName) const;
  std::vector<const data::StoreGenericData*> GetAllStores() const;
  const std::vector<data::StoreDynamicInventory>* GetDynamicInventoryFromName(std::string_view pName) const;
  size_t RowCount() const { return storage.storeGenericById.size() + storage.dynamicInventoryByName.size(); }

  const data::StoreGenericStorage storage;
};

}  // namespace vyk::quillon
