/*
 * Scales the technologies' table coordinates to fractions of a sheet and derives the requirement
 * lines from them. Prepare fills the maps for one tree type, and the getters only read them, with
 * an empty list, no position or the standard height for an unknown key. Positions are keyed by
 * technology id alone and shared by all trees, so a line can reach into a tree prepared earlier.
 */
#include "screens/economy/research/TechTreeLayout.h"

#include <algorithm>
#include <cmath>

namespace vyk::quillon {

namespace {
// The fraction of the spread, or the middle of the axis when there is no spread.
float Fraction(float pValue, float pMin, float pMax) {
  const float spread = pMax - pMin;
  return spread != 0.0F ? (pValue - pMin) / spread : 0.5F;
}
}  // namespace

void TechTreeLayout::Prepare(int32_t pType, const std::vector<const data::TechData*>& pTechs, float pWidth, float pHeight) {
  auto& techs = treeDataMap[pType];
  techs.clear();
  for (const data::TechData* tech : pTechs) {
    // Nulls are dropped here, so the loops below can use the pointers unchecked.
    if (tech != nullptr) techs.push_back(tech);
  }
  auto& requirements = techReqMap[pType];
  requirements.clear();
  if (!techs.empty()) {
    float minX = techs.front()->X, maxX = minX, minY = techs.front()->Y, maxY = minY;
    for (const data::TechData* tech : techs) {
      minX = std::min(minX, tech->X);
      maxX = std::max(maxX, tech->X);
      minY = std::min(minY, tech->Y);
      maxY = std::max(maxY, tech->Y);
    }
    for (const data::TechData* tech : techs) {
      // An id that already has a position keeps it until Clear. With Y from 0 to 4, a technology
      // at Y 1 gets 1 - 0.25 = 0.75.
      techPositionMap.try_emplace(tech->TechId, Fraction(tech->X, minX, maxX), 1.0F - Fraction(tech->Y, minY, maxY));
      for (const auto& condition : tech->UnlockTechConditions) requirements.push_back({tech->TechId, condition, std::nullopt});
    }
  }
  treeHeightMap[pType] = SHEET_HEIGHT;
  // A second pass, so that a requirement can point to a technology later in the list.
  for (Requirement& requirement : requirements) {
    const auto from = techPositionMap.find(requirement.ownerTechId);
    const auto to = techPositionMap.find(requirement.required.TechId);
    if (from == techPositionMap.end() || to == techPositionMap.end()) continue;
    // X is measured from the sheet's middle and Y down from its top: on a 1000 by 1000 sheet,
    // (0.75, 0.75) becomes (250, -250).
    const float startX = pWidth * (from->second.first - 0.5F);
    const float startY = pHeight * from->second.second - pHeight;
    const float endX = pWidth * (to->second.first - 0.5F);
    const float endY = pHeight * to->second.second - pHeight;
    const float dx = endX - startX;
    const float dy = endY - startY;
    // Turns radians into degrees, then shifts by 90 so that a line straight up has angle 0 and one
    // to the right has -90.
    requirement.line = TechLineGeometry{startX, startY, std::sqrt(dx * dx + dy * dy), std::atan2(dy, dx) * 57.29578F - 90.0F};
  }
}

void TechTreeLayout::Clear() {
  treeDataMap.clear();
  treeHeightMap.clear();
  techPositionMap.clear();
  techReqMap.clear();
}

const std::vector<const data::TechData*>& TechTreeLayout::Techs(int32_t pType) const {
  // Static, so the returned reference stays valid for an unknown type.
  static const std::vector<const data::TechData*> none;
  const auto found = treeDataMap.find(pType);
  return found != treeDataMap.end() ? found->second : none;
}

const std::vector<TechTreeLayout::Requirement>& TechTreeLayout::Requirements(int32_t pType) const {
  static const std::vector<Requirement> none;
  const auto found = techReqMap.find(pType);
  return found != techReqMap.end() ? found->second : none;
}

std::optional<std::pair<float, float>> TechTreeLayout::Position(int32_t pTechId) const {
  const auto found = techPositionMap.find(pTechId);
  if (found == techPositionMap.end()) return std::nullopt;
  return found->second;
}

float TechTreeLayout::Height(int32_t pType) const {
  const auto found = treeHeightMap.find(pType);
  return found != treeHeightMap.end() ? found->second : SHEET_HEIGHT;
}

}  // namespace vyk::quillon
