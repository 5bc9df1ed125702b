#pragma once
// The energy table ("Energy.bytes"): every energy by id. An energy is an
// obtainable of the inventory (its type and sub-type) that refills by
// `RestoredPerTick` at every tick of its calendar, up to `Limit`; both
// amounts are boostable and held as `BoostableLong` family members.
//
// Fresh state: the storage holds an empty map; an energy an empty
// `premiumRefillCost` list, absent `Limit` and `RestoredPerTick`, absent
// texts and zeros. A decoded energy therefore never has an absent list,
// while an amount whose field never came stays absent.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct EnergyData {
  Text Reference;
  Text Calendar;                          // the calendar whose ticks refill the energy
  std::shared_ptr<BoostableLong> Limit;   // the most that refills reach
  int32_t ObtainableType = 0;
  int32_t ObtainableSubType = 0;
  std::vector<Obtainable> premiumRefillCost;
  std::shared_ptr<BoostableLong> RestoredPerTick;  // what one calendar tick restores
};

struct EnergyGameDataStorage {
  Map<int32_t, std::optional<EnergyData>> energyById;

  // A new storage with the same energies, in the same order (the data import tool's copy of a
  // table; records are values here, so it holds copies of them).
  EnergyGameDataStorage ShallowCopy() const { return EnergyGameDataStorage{energyById}; }
};

}  // namespace vyk::quillon::data
