#pragma once
// StoreGameData ("StoreData.bytes"): the inventory items sold for gold, by store category.
//
// Guarantees:
//   - GetStoreGoods with InStoreOnly false answers the category's own list (shared, never
//     changed); with InStoreOnly true a new list of the goods listed in the main store. A
//     category the file lacks throws GameDataKeyNotFoundError naming it; a category listed
//     without goods has an empty list.
//   - GetStoreGood answers null and GetStoreCategory Invalid (-1) for an item no good sells.
//   - Create fails (GameDataLoadError naming the key) for two categories of one type or two
//     goods selling one item, and for a file that does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "records/StoreGameDataStorage.h"

namespace vyk::quillon {

class StoreGameData {
 public:
  static constexpr const char* TABLE_NAME = "StoreGameData";
  using Goods = std::shared_ptr<const std::vector<data::StoreGood>>;

  static std::shared_ptr<const StoreGameData> Create(const std::string& pBinaryData);
  explicit StoreGameData(const data::StoreGameDataStorage& pStorage);

  Goods GetStoreGoods(data::StoreCategory pCategoryType, bool InStoreOnly) const;
  const data::StoreGood* GetStoreGood(int32_t pId) const;
  bool ItemExists(int32_t pId) const { return goodsDictionary.contains(pId); }
  data::StoreCategory GetStoreCategory(int32_t pId) const;
  size_t RowCount() const { return goodsDictionary.size(); }

 private:
  std::unordered_map<data::StoreCategory, Goods> storeCatagories;
  std::unordered_map<int32_t, data::StoreGood> goodsDictionary;
  std::unordered_map<int32_t, data::StoreCategory> itemCategoryDictionary;
};

}  // namespace vyk::quillon
