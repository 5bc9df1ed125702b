#pragma once
// BundleGameData ("BundleData.bytes"): the real-money bundles: what each grants, when and for
// whom it is offered, and the account platform's products it is bought under (regular and
// sale). Display conditions, rules, gold streaks, items and price tiers are carried. No index:
// every look-up walks its list.
//
// Guarantees:
//   - The look-ups answer the first row in file order whose id equals the given one exactly;
//     null when none.
//   - IsCalendarPartOfBundles compares absent and empty references as they are: an absent
//     reference matches only bundles without that calendar, an empty one only empty calendars.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/BundleGameDataStorage.h"

namespace vyk::quillon {

class BundleGameData {
 public:
  explicit BundleGameData(data::BundleGameDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const BundleGameData> Create(const std::string& pBinaryData);

  const std::vector<data::BundleDefinitionData>& GetAllBundles() const { return storage.bundleDefinition; }
  const data::BundleDefinitionData* GetBundleDefinitionData(std::string_view pBundleId) const;
  const data::BundleTierPriceData* GetBundleTierPriceData(std::string_view pTierId) const;
  bool IsCalendarPartOfBundles(const data::Text& pReference) const;
  size_t RowCount() const { return storage.bundleDefinition.size(); }

  const data::BundleGameDataStorage storage;
};

}  // namespace vyk::quillon
