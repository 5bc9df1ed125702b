/*
 * Maps technology type names to numeric ids and renders a technology and its levels as debug text.
 * The technology's ToString builds its text from left to right and calls the level overload once
 * per level; that overload is declared in TechDataText.h, so it can be used above its definition.
 */
#include "records/TechDataStorage.h"

#include <array>
#include <string>
#include <utility>

#include "records/CSVToJSONUtil.h"
#include "records/TechDataText.h"

namespace vyk::quillon::data {

int32_t TechData::GetTechIDFromName(std::string_view pTechTypeName) {
  static constexpr std::array<std::pair<std::string_view, int32_t>, 4> kOldTypes{{{"Research_Combat", 1},
                                                                                  {"Research_Defense", 2},
                                                                                  {"Research_Economy", 3},
                                                                                  {"Research_Commander", 4}}};
  // The match is exact and comes before any hashing: "Research_Economy" gives 3, while
  // "research_economy" differs in case and goes on to the hash.
  for (const auto& [name, id] : kOldTypes) {
    if (name == pTechTypeName) return id;
  }
  return CSVToJSONUtil::GetStringHash(pTechTypeName);
}

namespace {

// A resource requirement's own text: the full name of its type (it defines no other).
constexpr const char* RESOURCE_REQUIREMENT_TEXT = "VYK.Quillon.Data.Requirement.Resource";

}  // namespace

std::string ToString(const TechData& pTech) {
  std::string text = "[TechData] TechName: " + pTech.TechName.value_or("");
  text += " TechId: " + std::to_string(pTech.TechId);
  text += " TechType: " + std::to_string(pTech.TechType);
  text += " UnlockBuildingCondition: ";
  // Each entry ends its own line, so building 5 at level 2 adds "5 lvl : 2" and a line break. With
  // no entries the next label follows on the same line.
  for (const auto& building : pTech.UnlockBuildingConditions) {
    text += std::to_string(building.BuildingType) + " lvl : " + std::to_string(building.Level) + "\n";
  }
  text += " UnlockTechCondition: ";
  for (const auto& tech : pTech.UnlockTechConditions) {
    text += std::to_string(tech.TechId) + " lvl : " + std::to_string(tech.Level) + "\n";
  }
  text += " Levels: ";
  // An absent list and an empty one print alike.
  if (pTech.Levels) {
    for (const auto& level : *pTech.Levels) text += ToString(level) + "\n";
  }
  return text;
}

std::string ToString(const TechLevelData& pLevel) {
  std::string text = "[TechLevelData] LevelId: " + std::to_string(pLevel.LevelId);
  text += " DurationCost:" + std::to_string(pLevel.DurationCost);
  text += "Power" + std::to_string(pLevel.Power);
  text += " ResourceCosts: ";
  if (pLevel.ResourceRequirements) {
    // Only the number of requirements shows: two resources give the same line twice.
    for (size_t i = 0; i < pLevel.ResourceRequirements->size(); ++i) text += std::string(RESOURCE_REQUIREMENT_TEXT) + "\n";
  }
  return text;
}

}  // namespace vyk::quillon::data
