/*
 * Decodes the bundle table and searches its lists row by row; the pointers it returns lead into
 * the table and are good only while it lives.
 */
#include "data/core/BundleGameData.h"

#include "data/core/TableIndex.h"

namespace vyk::quillon {

std::shared_ptr<const BundleGameData> BundleGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const BundleGameData>(DecodeTableFile<data::BundleGameDataStorage>(pBinaryData));
}

const data::BundleDefinitionData* BundleGameData::GetBundleDefinitionData(std::string_view pBundleId) const {
  for (const auto& bundle : storage.bundleDefinition) {
    // The presence test comes first because an absent id must not be dereferenced; a row without
    // an id therefore matches nothing, not even an empty search.
    if (bundle.BundleId && *bundle.BundleId == pBundleId) return &bundle;
  }
  return nullptr;
}

const data::BundleTierPriceData* BundleGameData::GetBundleTierPriceData(std::string_view pTierId) const {
  for (const auto& tier : storage.bundleTierPrice) {
    if (tier.TierId && *tier.TierId == pTierId) return &tier;
  }
  return nullptr;
}

bool BundleGameData::IsCalendarPartOfBundles(const data::Text& pReference) const {
  for (const auto& bundle : storage.bundleDefinition) {
    if (bundle.Calendar == pReference || bundle.SaleCalendar == pReference) return true;
  }
  return false;
}

}  // namespace vyk::quillon
