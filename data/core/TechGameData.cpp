/*
 * Builds the research look-ups and the texts and prices derived from them. The constructor moves
 * the decoded technologies into one vector and then indexes them with raw pointers, so that vector
 * must not change once the indexes exist. The description combines a technology, one of its levels
 * and the display packages, while the premium cost needs only a level and the global types. The
 * research trees are kept as decoded and searched in file order.
 */
#include "data/core/TechGameData.h"

#include <cmath>

#include "core/SaturatingCast.h"
#include "app/services/IGameData.h"
#include "core/OrderedMap.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameDataJson.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/TableFile.h"
#include "data/text/GameText.h"

namespace vyk::quillon {

TechGameData::TechGameData(data::TechDataStorage pStorage) {
  if (pStorage.techs) {
    for (auto& tech : *pStorage.techs) {
      if (tech) techs.push_back(std::move(*tech));
    }
  }
  // Indexing starts only after the vector is complete: a push_back that reallocates would leave
  // the pointers taken here dangling.
  for (const auto& tech : techs) {
    techsById.insert_or_assign(tech.TechId, &tech);
    auto& levels = techsByIdThenLevel[tech.TechId];
    // A repeated technology id finds the earlier entry's levels here. Without the clear, an
    // earlier entry with levels 1 to 5 and a later one with 1 to 3 would still answer for 4 and 5.
    levels.clear();
    // OrEmpty gives a reference to the technology's own list, not a copy, so the stored level
    // addresses stay valid as long as the table.
    for (const auto& level : OrEmpty(tech.Levels)) levels[level.LevelId] = &level;
  }
}

std::shared_ptr<const TechGameData> TechGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const TechGameData>(DecodeTableFile<data::TechDataStorage>(pBinaryData));
}

std::shared_ptr<const TechGameData> TechGameData::CreateFromJson(const std::string& pJsonData) {
  return std::make_shared<const TechGameData>(GameDataJson::Read<data::TechDataStorage>(pJsonData));
}

int32_t TechGameData::GetTechIDFromName(std::string_view pTechTypeName) {
  // One research type table for the tree window, the import tool and the records.
  return data::TechData::GetTechIDFromName(pTechTypeName);
}

std::vector<const data::TechData*> TechGameData::GetTechOfType(int32_t pType) const {
  std::vector<const data::TechData*> found;
  for (const auto& tech : techs) {
    if (tech.TechType == pType) found.push_back(&tech);
  }
  return found;
}

const data::TechData* TechGameData::GetTech(int32_t pID) const {
  const auto found = techsById.find(pID);
  return found == techsById.end() ? nullptr : found->second;
}

const data::TechData* TechGameData::GetTech(std::string_view pReferenceName) const {
  // Walks the id index rather than the vector, so an entry replaced by a later one with the same
  // id is never found by its name. Technologies without a name are passed over.
  for (const auto& [id, tech] : techsById) {
    if (tech->TechName && *tech->TechName == pReferenceName) return tech;
  }
  return nullptr;
}

const data::TechLevelData* TechGameData::GetTechLevel(int32_t pID, int32_t pLevel) const {
  const auto tech = techsByIdThenLevel.find(pID);
  if (tech == techsByIdThenLevel.end()) return nullptr;
  const auto level = tech->second.find(pLevel);
  return level == tech->second.end() ? nullptr : level->second;
}

int32_t TechGameData::GetMaxLevel(int32_t pID) const {
  const data::TechData* tech = GetTech(pID);
  if (tech == nullptr || !tech->Levels || tech->Levels->empty()) return 0;
  // Takes the last level listed, not the highest number, so the result depends on the file listing
  // levels in ascending order.
  return tech->Levels->back().LevelId;
}

void TechGameData::AddBoostAmountWildcards(const data::Boost& pBoost,
                                           library::OrderedMap<std::string, std::string>& pWildcards) {
  pWildcards.insert_or_assign("{Boost:Additive}", GameText::GetAmountStringOf(pBoost.additive));
  const float percentage = pBoost.percent * 100.0F;
  pWildcards.insert_or_assign("{Boost:Percentage}", GameText::GetAmountStringOf(static_cast<double>(percentage)));
}

std::string TechGameData::GetTechLocalizedDescription(int32_t pID, int32_t pLevel, const IGameData* pGameData) const {
  const data::TechData* tech = GetTech(pID);
  const data::TechLevelData* level = GetTechLevel(pID, pLevel);
  if (tech == nullptr || level == nullptr) return {};
  const std::string reference = tech->DisplayPackage ? tech->DisplayPackage->Get("LocDescriptionReference") : std::string();
  std::string result = reference.empty() ? std::string() : GameText::Get(reference, true);
  const auto packages = pGameData != nullptr ? pGameData->DisplayPackages() : nullptr;
  library::OrderedMap<std::string, std::string> wildcards;
  for (const data::Boost& boost : level->boosts) {
    // The map is reused between boosts, and clearing it keeps anything from the previous boost out
    // of this line's substitution.
    wildcards.clear();
    AddBoostAmountWildcards(boost, wildcards);
    const std::string additive = wildcards.at("{Boost:Additive}");
    const std::string percentage = wildcards.at("{Boost:Percentage}");
    // Zero gets no sign: an additive of 5 is prefixed with a plus, while 0 and negative amounts
    // keep the plain amount text.
    wildcards.insert_or_assign("{Boost:AdditiveShowOperation}", (boost.additive > 0 ? "+" : "") + additive);
    wildcards.insert_or_assign("{Boost:PercentShowOperation}", (boost.percent * 100.0F > 0.0F ? "+" : "") + percentage);
    if (!packages) continue;
    const std::string boostText = packages->GetFromBoostId(boost.id).Get("LocDescriptionReference");
    const std::string line = GameText::GetSubstitution(boostText, wildcards);
    // The break goes before each line, so no trailing one is left, but a technology without a
    // description gives a text that starts with a break.
    if (!line.empty()) result += "\n" + line;
  }
  return result;
}

std::vector<data::Obtainable> TechGameData::GetInProgressPremiumCosts(const data::TechLevelData& pLevel,
                                                                      float pInterpolant,
                                                                      const GlobalTypeGameData* pGlobalTypes) {
  std::vector<data::Obtainable> costs;
  if (pLevel.InstantPremiumCost <= 0 || pGlobalTypes == nullptr) return costs;
  const float scaled = static_cast<float>(pLevel.InstantPremiumCost) * pInterpolant;
  // Rounding up comes before the cast, which alone would drop the fraction: a price of 100 with an
  // interpolant of 0.255 scales to about 25.5 and costs 26. An interpolant of 0 still gives one
  // entry, with amount 0.
  const int32_t amount = library::SaturatingCast<int32_t>(std::ceil(scaled));
  costs.push_back(pGlobalTypes->CreateObtainableFromGlobalTypes("Resource", "Gold", amount));
  return costs;
}

std::shared_ptr<const TechTreeGameData> TechTreeGameData::Create(const std::string& pBinaryData) {
  return std::make_shared<const TechTreeGameData>(DecodeTableFile<data::TechTreeDataStorage>(pBinaryData));
}

const data::TechTreeData* TechTreeGameData::GetTechTreeDataType(int32_t pType) const {
  for (const auto& tree : storage.techTrees) {
    if (tree.TechType == pType) return &tree;
  }
  return nullptr;
}

}  // namespace vyk::quillon
