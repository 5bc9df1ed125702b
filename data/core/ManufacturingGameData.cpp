/*
 * Wraps the decoded shop map and answers by name or by product, handing out pointers into the map
 * that stay valid only while this table lives.
 */
#include "data/core/ManufacturingGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const ManufacturingGameData> ManufacturingGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const ManufacturingGameData>(DecodeTableFile<data::ManufacturingDataStorage>(pBinaryData));
}

const data::ManufacturingData* ManufacturingGameData::GetShop(std::string_view pShopName) const {
  if (pShopName.empty()) return nullptr;
  return FindRow(manufacturingByName, pShopName);
}

std::vector<const data::ManufacturingData*> ManufacturingGameData::GetShopsThatCanMakeThing(int32_t thingType,
                                                                                           int32_t thingSubtype) const {
  std::vector<const data::ManufacturingData*> shops;
  for (const auto& [name, shop] : manufacturingByName) {
    // A shop whose entry is absent is skipped, so the list holds no null pointers; it is empty
    // when no shop makes the thing.
    if (shop && shop->CheckIfManufactureObtainable(thingType, thingSubtype)) shops.push_back(&*shop);
  }
  return shops;
}

}  // namespace vyk::quillon
