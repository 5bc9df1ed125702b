#pragma once
// SimCombatCategory: points per combat category of the unlocked skills of one mercenary or of a
// squad (the sums over its mercenaries), and their ratios, for the radar graphs.
//
// Guarantees:
//   - A skill below level 1 counts nothing. A skill adds each category its effects (and the
//     effects their "ApplyEffect", "TriggerEffectActions" and "PlayEffectActions" actions lead to,
//     depth first) fall in once, with the category's scale at the skill's level; a category
//     without a scale stays at 0.
//   - Categories keep the order first met; highestPoints is the largest points, never below 0.
//   - A skill, effect or action the skill table lacks, and an effect that leads back to itself,
//     throw CombatCategoryError naming it; a scale of an unknown type throws the table's error.
//
// Main thread only.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/OrderedMap.h"
#include "records/SkillDataRoot.h"
#include "data/core/SimMercenary.h"

namespace vyk::quillon {

class IGameData;

class CombatCategoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SimCombatCategory {
 public:
  using Points = library::OrderedMap<std::string, double>;

  SimCombatCategory(const SimMercenary& pMercenary, const IGameData& pGameData);
  SimCombatCategory(const std::vector<SimMercenary>& pMercenaries, const IGameData& pGameData);

  void BuildCategories(const SimMercenary& pMercenary, const IGameData& pGameData);
  void FinalizeCategories();
  double GetTotalPoints() const { return highestPoints; }
  Points GetPointRatios(double pComparedPoints) const;
  static Points CreateEmptyBucket(const IGameData& pGameData);

  double highestPoints = 0;
  Points pointsByCategory;

 private:
  using Counts = library::OrderedMap<std::string, int32_t>;
  static void WalkEffect(const data::EffectData& pEffect, const std::string& pName, const data::SkillDataRoot& pSkills,
                         Counts& pCounts, std::vector<std::string>& pPath);
};

}  // namespace vyk::quillon
