#pragma once
// RadarUnitData and RadarHeroData: the unit and hero entries of the radar's attack and commander
// records (a unit id with its amount, a hero id with its level). Plain values.

#include <cstdint>

namespace vyk::quillon::map {

struct RadarUnitData {
  int32_t ID = 0;
  int32_t Amount = 0;

  constexpr RadarUnitData() = default;
  constexpr RadarUnitData(int32_t pId, int32_t pAmount) : ID(pId), Amount(pAmount) {}
  friend constexpr bool operator==(const RadarUnitData&, const RadarUnitData&) = default;
};

struct RadarHeroData {
  int32_t ID = 0;
  int32_t Level = 0;

  constexpr RadarHeroData() = default;
  constexpr RadarHeroData(int32_t pId, int32_t pLevel) : ID(pId), Level(pLevel) {}
  friend constexpr bool operator==(const RadarHeroData&, const RadarHeroData&) = default;
};

}  // namespace vyk::quillon::map
