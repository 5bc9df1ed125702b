#pragma once
// EnergyGameData: the energies ("Energy.bytes", the Energy table of IGameData): amounts that
// refill on the ticks of a calendar up to a boosted limit, held in the inventory as an
// obtainable, or refilled at once for a premium cost.
//
// Guarantees: GetFromId answers null for an id the table lacks (or holds without a record);
// GetPremiumCosts is the stored list; an energy whose Limit or RestoredPerTick is absent reads
// them as 0 (BoostableUtil reads a null number as 0). Create throws GameDataLoadError when the
// file does not decode.
//
// Built on a loader pool thread; read only on the main thread; nothing changes after Create.

#include <cstdint>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "records/EnergyGameDataStorage.h"

namespace vyk::quillon {

class EnergyGameData final {
 public:
  explicit EnergyGameData(data::EnergyGameDataStorage pStorage) : storage(std::move(pStorage)) {}

  static std::shared_ptr<const EnergyGameData> Create(const std::string& pBinaryData);

  const data::EnergyData* GetFromId(int32_t pEnergyId) const;
  static const std::vector<data::Obtainable>& GetPremiumCosts(const data::EnergyData& pEnergy) {
    return pEnergy.premiumRefillCost;
  }

  const data::Map<int32_t, std::optional<data::EnergyData>>& EnergyById() const { return storage.energyById; }
  size_t RowCount() const { return storage.energyById.size(); }

 private:
  data::EnergyGameDataStorage storage;
};

}  // namespace vyk::quillon
