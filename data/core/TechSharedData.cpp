/*
 * Answers questions about the player's research through the virtual GetUserTech and
 * GetUserTechList, so a derived record that overrides those two gets the level checks, the sum and
 * the requirement checks over its own data. With the base versions nothing is researched and the
 * sum is 0.
 */
#include "data/core/TechSharedData.h"

#include <unordered_map>

#include "data/core/RequirementVerifier.h"

#include <fmt/format.h>

#include "data/core/TechGameData.h"

namespace vyk::quillon {

std::string UserTechInfo::ToString() const {
  return fmt::format("[UserTechInfo: UserId={}, TechId={}, Level={}, CompletionTime={}]", UserId, TechId, Level,
                     CompletionTime);
}

bool TechSharedData::HasUserTech(int32_t pTechID) const {
  const auto tech = GetUserTech(pTechID);
  return tech && tech->Level > 0;
}

bool TechSharedData::HasUserTech(int32_t pTechID, int32_t pLevel) const {
  const auto tech = GetUserTech(pTechID);
  return tech && tech->Level >= pLevel;
}

int32_t TechSharedData::GetSumOfLevelsForType(int32_t pType, const TechGameData& pTechData) const {
  // Summed unsigned because signed overflow is undefined; here a sum past the 32-bit range wraps.
  // Technologies the table lacks add nothing.
  uint32_t sum = 0;
  for (const auto& tech : GetUserTechList()) {
    const data::TechData* row = pTechData.GetTech(tech->TechId);
    if (row != nullptr && row->TechType == pType) sum += static_cast<uint32_t>(tech->Level);
  }
  return static_cast<int32_t>(sum);
}

bool TechSharedData::AreRequirementsMet(const std::vector<data::requirement::Technology>& pRequirements) const {
  for (const auto& requirement : pRequirements) {
    if (!IsRequirementMet(requirement)) return false;
  }
  return true;
}

bool TechSharedData::IsRequirementMet(const data::requirement::Technology& pRequirement) const {
  // The one rule of the requirement records: the technology researched (past level 0) to the
  // level or above; one never researched or still at level 0 fails, even a level-0 requirement.
  std::unordered_map<int32_t, int32_t> levels;
  // When the player has no record the map stays empty, which leaves the verifier without a level
  // for this technology.
  if (const auto tech = GetUserTech(pRequirement.TechId)) levels.emplace(pRequirement.TechId, tech->Level);
  RequirementVerifier::PlayerState state;
  // The state only points at the local map, so the map has to outlive the IsMet call.
  state.techLevels = &levels;
  return RequirementVerifier::IsMet(pRequirement, state);
}

}  // namespace vyk::quillon
