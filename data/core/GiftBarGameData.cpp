/*
 * Decodes the gift bar table and finds a bar by a linear scan; a bar without a reference never
 * matches, and the pointer returned points into the table's own storage.
 */
#include "data/core/GiftBarGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const GiftBarGameData> GiftBarGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const GiftBarGameData>(DecodeTableFile<data::GiftBarGameDataStorage>(pBinaryData));
}

const data::GiftBarData* GiftBarGameData::GetGiftBar(std::string_view pReference) const {
  for (const auto& bar : storage.giftBars) {
    if (bar.Reference && *bar.Reference == pReference) return &bar;
  }
  return nullptr;
}

}  // namespace vyk::quillon
