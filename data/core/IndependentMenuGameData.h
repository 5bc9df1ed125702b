#pragma once
// IndependentMenuGameData ("IndependentMenuData.bytes", the IndependentMenuData table of
// IGameData): the button references of each free-standing menu at each of its locations, in
// display order.
//
// Guarantees: GetButtonReferences always clears the result first; a menu or location the table
// lacks leaves it empty. Create throws GameDataLoadError with the codec's reason when the file
// does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/IndependentMenuGameDataStorage.h"

namespace vyk::quillon {

class IndependentMenuGameData {
 public:
  explicit IndependentMenuGameData(data::IndependentMenuGameDataStorage pStorage)
      : ButtonReferencesByMenuThenByLocation(
            std::move(pStorage.ButtonReferencesByMenuThenByLocation).value_or(data::ReferencesByNameThenName())) {}
  static std::shared_ptr<const IndependentMenuGameData> Create(const std::string& pBinaryData);

  void GetButtonReferences(std::string_view pMenuReference, std::string_view pLocationReference,
                           std::vector<std::string>& pResult) const;
  size_t RowCount() const { return ButtonReferencesByMenuThenByLocation.size(); }

  const data::ReferencesByNameThenName ButtonReferencesByMenuThenByLocation;
};

}  // namespace vyk::quillon
