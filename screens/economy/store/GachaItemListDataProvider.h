#pragma once
// GachaItemListDataProvider: the item list of the gacha offers behind the gacha carousel (data
// type "Gacha"). So far the openers' provider only: it lists no offers yet.
//
// Main thread only.

#include <string>

#include "app/services/ItemListDataProvider.h"

namespace vyk::quillon {

class GachaItemListDataProvider final : public ItemListDataProvider {
 public:
  static constexpr const char* DATA_TYPE = "Gacha";
  std::string DataType() const override { return DATA_TYPE; }
};

}  // namespace vyk::quillon
