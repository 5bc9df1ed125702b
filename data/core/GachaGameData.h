#pragma once
// GachaGameData ("Gacha.bytes"): the random draws the player can buy, by reference: the
// probability tree a draw uses and what one draw costs.
//
// Guarantees:
//   - GetGacha answers null for a reference the table lacks; GetAllGacha a new list.
//   - GetCosts answers a new list of the draw's costs, in order; the table never changes.
//   - Create throws GameDataLoadError with the codec's reason when the file does not decode.
//
// Built on a loader pool thread; read-only afterwards.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/GachaDataStorage.h"

namespace vyk::quillon {

class GachaGameData {
 public:
  explicit GachaGameData(data::GachaDataStorage pStorage) : storage(std::move(pStorage)) {}
  static std::shared_ptr<const GachaGameData> Create(const std::string& pBinaryData);

  const data::Gacha* GetGacha(std::string_view pName) const;
  std::vector<const data::Gacha*> GetAllGacha() const;
  static std::vector<data::Obtainable> GetCosts(const data::Gacha& pGacha);
  size_t RowCount() const { return storage.gachaByName.size(); }

  const data::GachaDataStorage storage;
};

}  // namespace vyk::quillon
