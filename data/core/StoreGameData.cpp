/*
 * Turns the decoded store file into three indexes: goods by category, good by item id and category
 * by item id. The constructor fills them in one pass, skipping absent categories and goods, and
 * the look-ups only read them afterwards.
 */
#include "data/core/StoreGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const StoreGameData> StoreGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const StoreGameData>(DecodeTableFile<data::StoreGameDataStorage>(pBinaryData));
}

StoreGameData::StoreGameData(const data::StoreGameDataStorage& pStorage) {
  if (!pStorage.Categories) return;
  for (const auto& category : *pStorage.Categories) {
    if (!category) continue;
    auto goods = std::make_shared<std::vector<data::StoreGood>>();
    if (category->Items) {
      for (const auto& good : *category->Items) {
        if (good) goods->push_back(*good);
      }
    }
    // The shared pointer goes in as an lvalue, so the map takes a copy and the loop below can
    // still read the list.
    AddUnique(storeCatagories, category->CategoryType, goods, TABLE_NAME);
    for (const auto& good : *goods) {
      // Item ids must be unique across the whole file, not just inside a category: item 7 listed
      // under two categories throws at the second.
      AddUnique(goodsDictionary, good.ItemId, good, TABLE_NAME);
      AddUnique(itemCategoryDictionary, good.ItemId, category->CategoryType, TABLE_NAME);
    }
  }
}

StoreGameData::Goods StoreGameData::GetStoreGoods(data::StoreCategory pCategoryType, bool InStoreOnly) const {
  const Goods& goods = RequireEntry(storeCatagories, pCategoryType, TABLE_NAME);
  if (!InStoreOnly) return goods;
  auto listed = std::make_shared<std::vector<data::StoreGood>>();
  for (const auto& good : *goods) {
    if (good.InMainStore) listed->push_back(good);
  }
  return listed;
}

const data::StoreGood* StoreGameData::GetStoreGood(int32_t pId) const {
  auto found = goodsDictionary.find(pId);
  return found == goodsDictionary.end() ? nullptr : &found->second;
}

data::StoreCategory StoreGameData::GetStoreCategory(int32_t pId) const {
  auto found = itemCategoryDictionary.find(pId);
  return found == itemCategoryDictionary.end() ? data::StoreCategory::Invalid : found->second;
}

}  // namespace vyk::quillon
