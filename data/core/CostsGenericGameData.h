#pragma once
// CostsGenericGameData ("CostsGeneric.bytes"): what each named action costs ("MarchReturn",
// "AllianceNameChange", ...).
//
// Guarantees:
//   - Get answers the table's own list (callers never change it), null for a name the table
//     lacks, and an empty list for a name listed without costs.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/CostsGenericGameDataStorage.h"

namespace vyk::quillon {

class CostsGenericGameData {
 public:
  explicit CostsGenericGameData(data::CostsGenericGameDataStorage pStorage) : costsByName(std::move(pStorage.costsByName)) {}
  static std::shared_ptr<const CostsGenericGameData> Create(const std::string& pBinaryData);

  const std::vector<data::Obtainable>* Get(std::string_view pName) const;
  size_t RowCount() const { return costsByName.size(); }

  const data::Map<std::string, std::optional<std::vector<data::Obtainable>>> costsByName;
};

}  // namespace vyk::quillon
