/*
 * Sums points per category by walking the effects of every unlocked skill through the skill table
 * and adding the category's scale at that skill's level. BuildCategories may run for several
 * mercenaries in a row because it only adds to pointsByCategory; FinalizeCategories has to follow
 * the last of them, since it takes the maximum of finished sums. A missing record throws out of
 * the constructor, so no partly summed object results.
 */
#include "combat/report/SimCombatCategory.h"

#include <algorithm>

#include "app/services/IGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/SkillGameData.h"

namespace vyk::quillon {
namespace {

// A name mapped to null counts as missing, just like an absent one. The reference points at the
// table's own record, so the table has to outlive its use.
const data::EffectData& RequireEffect(const data::SkillDataRoot& pSkills, const std::string& pName) {
  auto found = pSkills.effectsByName.find(pName);
  if (found == pSkills.effectsByName.end() || !found->second) {
    throw CombatCategoryError("The skill data has no effect '" + pName + "'.");
  }
  return *found->second;
}

bool LeadsToEffect(const std::string& pAction) {
  return pAction == "ApplyEffect" || pAction == "TriggerEffectActions" || pAction == "PlayEffectActions";
}

}  // namespace

SimCombatCategory::SimCombatCategory(const SimMercenary& pMercenary, const IGameData& pGameData) {
  BuildCategories(pMercenary, pGameData);
  FinalizeCategories();
}

// Finalizing waits for the whole squad: mercenaries with 10 and 15 points in one category give a
// highest value of 25, not 15.
SimCombatCategory::SimCombatCategory(const std::vector<SimMercenary>& pMercenaries, const IGameData& pGameData) {
  for (const SimMercenary& mercenary : pMercenaries) BuildCategories(mercenary, pGameData);
  FinalizeCategories();
}

void SimCombatCategory::BuildCategories(const SimMercenary& pMercenary, const IGameData& pGameData) {
  auto skills = pGameData.Skills();
  auto types = pGameData.GlobalTypeGameData();
  for (const SimMercenarySkill& skill : pMercenary.skills) {
    if (skill.level < 1) continue;
    const data::SkillData* row = skills ? skills->GetSkillFromId(skill.skillId) : nullptr;
    // Absent skill data also ends here, but only once an unlocked skill is met; a mercenary
    // without one passes.
    if (!row) throw CombatCategoryError("The skill data has no skill " + std::to_string(skill.skillId) + ".");
    Counts counts;
    for (const std::string& name : row->GetEffectNames()) {
      // Each top-level effect starts its own path, so two effects of one skill may lead to the
      // same third effect without counting as a cycle.
      std::vector<std::string> path;
      WalkEffect(RequireEffect(skills->Root(), name), name, skills->Root(), counts, path);
    }
    for (const auto& [category, count] : counts) {
      // The count only tells whether the category was met: two effects of one category with a
      // scale value of 12 add 12, not 24.
      if (count <= 0) continue;
      // The entry is made before the scale is looked up, so a category without a scale still shows
      // up in the ratios.
      double& points = pointsByCategory.try_emplace(category, 0.0).first->second;
      if (auto scale = types ? types->GetCombatCategoryScale(category) : nullptr) {
        points += static_cast<double>(scale->Calculate(skill.level, false));
      }
    }
  }
}

void SimCombatCategory::WalkEffect(const data::EffectData& pEffect, const std::string& pName,
                                   const data::SkillDataRoot& pSkills, Counts& pCounts, std::vector<std::string>& pPath) {
  // The effects on the way to this one: meeting one again is a cycle in the skill data.
  if (std::find(pPath.begin(), pPath.end(), pName) != pPath.end()) {
    throw CombatCategoryError("The effect '" + pName + "' leads back to itself.");
  }
  pPath.push_back(pName);
  if (pEffect.Category && !pEffect.Category->empty()) ++pCounts[*pEffect.Category];
  for (const std::string& actionName : pEffect.actions) {
    auto found = pSkills.actionsByName.find(actionName);
    if (found == pSkills.actionsByName.end() || !found->second) {
      throw CombatCategoryError("The skill data has no action '" + actionName + "'.");
    }
    const data::SkillActionData& action = *found->second;
    if (!LeadsToEffect(action.Action.value_or(""))) continue;
    const std::string next = action.Reference.value_or("");
    WalkEffect(RequireEffect(pSkills, next), next, pSkills, pCounts, pPath);
  }
  // Leaving the path again keeps it to the ancestors of the current effect; without this, an
  // effect reached over two separate branches would be taken for a loop.
  pPath.pop_back();
}

void SimCombatCategory::FinalizeCategories() {
  for (const auto& [category, points] : pointsByCategory) highestPoints = std::max(highestPoints, points);
}

SimCombatCategory::Points SimCombatCategory::GetPointRatios(double pComparedPoints) const {
  Points ratios;
  for (const auto& [category, points] : pointsByCategory) {
    // Ratios are not capped: 50 points compared with 40 give 1.25. The checks avoid dividing by
    // zero and turn negative points into 0.
    ratios[category] = pComparedPoints > 0 && points > 0 ? points / pComparedPoints : 0.0;
  }
  return ratios;
}

SimCombatCategory::Points SimCombatCategory::CreateEmptyBucket(const IGameData& pGameData) {
  Points bucket;
  if (auto types = pGameData.GlobalTypeGameData()) {
    for (const std::string& category : types->GetCombatCategoryIds()) bucket[category] = 0.0;
  }
  return bucket;
}

}  // namespace vyk::quillon
