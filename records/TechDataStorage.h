#pragma once
// The technology table ("TechsData.bytes"): each technology with its id,
// name, tree type, its place in the tree's layout, the buildings and
// technologies that unlock it, its levels and its presentation; each level
// with its duration, resource requirements, premium cost, power, condition
// sets and boosts.
//
// `TechType` is the one member written whatever its value, so a technology
// of defaults is not the empty message. `oldEnumMapping` is kept for the
// table code and never travels in the file.
//
// Fresh state: a technology holds empty unlock lists and no level list; a
// level holds empty condition and boost lists and no resource list; the
// storage holds no array (which passes over absent elements when written).

#include "core/TypeName.h"
#include "core/PublicMembers.h"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/BoostableNumber.h"
#include "records/DisplayPackageData.h"
#include "records/RecordTypes.h"
#include "records/Requirement.h"

namespace vyk::quillon::data {

struct TechLevelData {
  int32_t LevelId = 0;
  int32_t DurationCost = 0;  // seconds
  std::optional<std::vector<requirement::Resource>> ResourceRequirements;
  int32_t InstantPremiumCost = 0;
  int32_t Power = 0;
  std::vector<std::string> conditions;  // condition set references
  std::vector<Boost> boosts;

  const std::vector<std::string>& GetConditionNames() const { return conditions; }
  const std::vector<Boost>& GetBoosts() const { return boosts; }
};

struct TechData {
  int32_t TechId = 0;
  Text TechName;
  int32_t TechType = 0;
  float X = 0.0F;  // position in the tree's layout
  float Y = 0.0F;
  std::vector<requirement::Building> UnlockBuildingConditions;
  std::vector<requirement::Technology> UnlockTechConditions;
  std::optional<std::vector<TechLevelData>> Levels;
  std::optional<DisplayPackageData> DisplayPackage;
  Map<std::string, int32_t> oldEnumMapping;  // not part of the file

  // The type number of a tech type name: 1 to 4 for the four research types of the first
  // trees, the reference id of any other name (the empty name throws ZeroHashError).
  static int32_t GetTechIDFromName(std::string_view pTechTypeName);
};
VYK_TYPE_NAME(TechData, "VYK.Quillon.Data.TechData")

struct TechDataStorage {
  std::optional<std::vector<std::optional<TechData>>> techs;
};

}  // namespace vyk::quillon::data

template <>
struct vyk::library::PublicMembers<vyk::quillon::data::TechLevelData> {
  using T = vyk::quillon::data::TechLevelData;
  static constexpr auto members =
      std::make_tuple(Member("LevelId", &T::LevelId), Member("DurationCost", &T::DurationCost),
                      Member("InstantPremiumCost", &T::InstantPremiumCost), Member("Power", &T::Power),
                      Member("conditions", &T::conditions));
};
