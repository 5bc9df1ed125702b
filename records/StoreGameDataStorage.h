#pragma once
// The item store table ("StoreData.bytes"): the store tabs, each with its
// category and its articles (item, tab, whether the main store shows it,
// price, discount, sticker and the level that unlocks it).
//
// `StoreCategory` has no member 0: a fresh tab or article holds 0 ("no
// category"), which the writer skips like any default, while a 0 arriving in
// a file fails the decode. Fresh state: no arrays; the arrays pass over
// absent elements when written.

#include <cstdint>
#include <optional>
#include <vector>

#include "records/Enumerations.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct StoreGood {
  int32_t ItemId = 0;
  StoreCategory StoreTab = StoreCategory{};
  bool InMainStore = false;
  int32_t Price = 0;
  float Discount = 0.0F;
  Text StickerSpriteName;
  int32_t UnlockLevel = 0;
};

struct StoreData {
  StoreCategory CategoryType = StoreCategory{};
  std::optional<std::vector<std::optional<StoreGood>>> Items;
};

struct StoreGameDataStorage {
  std::optional<std::vector<std::optional<StoreData>>> Categories;
};

}  // namespace vyk::quillon::data
