#pragma once
// The relic city table ("RelicCity.bytes"): every relic city row by id (the
// string hash of its reference), the gift settings of the cities' rewards by
// gifts reference, and the boosts of the cities' rewards for players and for
// alliances by boosts reference.
//
// Fresh state: the storage holds four empty maps; a city row zeros and
// absent texts; a gift setting three absent maps (each created by its first
// entry, so a setting without entries reads back with absent maps, not
// empty ones). A reference may map to an absent row or list, exactly as the
// file says.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

struct RelicCityData {
  int32_t Id = 0;  // the string hash of `Reference`
  Text Reference;
  Text Calendar;  // the calendar row that schedules the city
  int64_t SafePeriodMilliseconds = 0;  // the length of the city's protection period
  Text GenerationTree;
  Text AttackCondition;
};

// The gift settings of one gifts reference, each map keyed by a gift tree.
struct RelicCityGiftData {
  std::optional<Map<std::string, int32_t>> cooldownByGiftTree;
  // The cost of claiming at once during the cooldown.
  std::optional<Map<std::string, std::optional<std::vector<Obtainable>>>> instantClaimCooldownCostsByGiftTree;
  std::optional<Map<std::string, Text>> giftConditionByGiftTree;  // condition references
};

struct RelicCityGameDataStorage {
  using BoostsByName = Map<std::string, std::optional<std::vector<Boost>>>;

  Map<int32_t, std::optional<RelicCityData>> relicCityById;
  Map<std::string, std::optional<RelicCityGiftData>> giftsByName;
  BoostsByName playerBoostsByName;
  BoostsByName allianceBoostsByName;
};

}  // namespace vyk::quillon::data
