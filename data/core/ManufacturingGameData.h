#pragma once
// ManufacturingGameData ("Manufacturing.bytes"): what production buildings make, by shop. Each
// building level names its shop; a shop lists its merchandise under fixed indexes, which the
// manufacturing requests name. The shop map is the file's, unchanged.
//
// Guarantees:
//   - GetShop answers null for an empty name (no look-up) and for a shop the table lacks.
//   - GetShopsThatCanMakeThing answers a new list, in file order.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//   The operations of one shop and one merchandise are on their records
//   (records/ManufacturingDataStorage.h).
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/ManufacturingDataStorage.h"

namespace vyk::quillon {

// The shops by name: what the run-time table holds, and all it holds.
class ManufacturingDataGeneric {
 public:
  using Shops = data::Map<std::string, std::optional<data::ManufacturingData>>;
  const Shops manufacturingByName;

 protected:
  explicit ManufacturingDataGeneric(Shops pShops) : manufacturingByName(std::move(pShops)) {}
  ~ManufacturingDataGeneric() = default;
};

class ManufacturingGameData : public ManufacturingDataGeneric {
 public:
  explicit ManufacturingGameData(data::ManufacturingDataStorage pStorage)
      : ManufacturingDataGeneric(std::move(pStorage.manufacturingByName).value_or(Shops{})) {}
  static std::shared_ptr<const ManufacturingGameData> Create(const std::string& pBinaryData);

  const data::ManufacturingData* GetShop(std::string_view pShopName) const;
  std::vector<const data::ManufacturingData*> GetShopsThatCanMakeThing(int32_t thingType, int32_t thingSubtype) const;
  size_t RowCount() const { return manufacturingByName.size(); }
};

}  // namespace vyk::quillon
