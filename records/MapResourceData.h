#pragma once
// MapResourceData: one level of a map resource field, as the data import tool writes it: the
// resource and amount the field holds, how much a march gathers per second, and its loot.

#include <cstdint>
#include <string>
#include <utility>

#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct MapResourceData {
  MapResourceData() = default;
  MapResourceData(int32_t pLevel, ResourceAmount pResource, float pGatherRatePerSecond, std::string pLootRef)
      : Level(pLevel), Resource(pResource), GatherRatePerSecond(pGatherRatePerSecond), LootRef(std::move(pLootRef)) {}

  int32_t Level = 0;
  ResourceAmount Resource;
  float GatherRatePerSecond = 0.0F;  // amount gathered per second
  Text LootRef;
};

}  // namespace vyk::quillon::data
