#pragma once
// The map-entry pairs of the type model whose value is a game data record, a
// family member or a collection of records, as they travel boxed through the
// keyed dispatch. Like the pairs of EntryPairs.h, a pair starts empty (key 0
// or absent, value absent); field 1 is the key, field 2 the value (a record
// as a nested message, a list one field 2 per element, a map one field 2 per
// inner entry). The comment gives each pair's key.

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "codec/model/EntryPairs.h"
#include "records/AchievementGameDataStorage.h"
#include "records/AllianceGameDataStorage.h"
#include "records/BoostableNumber.h"
#include "records/BuildingDataStorage.h"
#include "records/CodexGameDataStorage.h"
#include "records/ConditionDataStorage.h"
#include "records/DisplayPackageDataStorage.h"
#include "records/GameText.h"
#include "records/GameVariablesDataStorage.h"
#include "records/MercenariesData.h"
#include "records/Obtainable.h"
#include "records/SkillDataRoot.h"

namespace vyk::quillon::serialization::entries {

namespace gd = vyk::quillon::data;

using Obtainables = Absent<std::vector<gd::Obtainable>>;

using Int32ToAchievement = std::pair<int32_t, Absent<gd::AchievementData>>;                      // 278
using Int32ToResearchLevel = std::pair<int32_t, Absent<gd::AllianceResearchLevelData>>;          // 280
using StringToAllianceVariable = std::pair<Text, Absent<gd::AllianceVariable>>;                  // 281
using Int32ToResearch = std::pair<int32_t, Absent<gd::AllianceResearch>>;                        // 282
using Int32ToResearchCost = std::pair<int32_t, Absent<gd::AllianceResearchCost>>;                // 342
using Int32ToResearchCostMap =
    std::pair<int32_t, Absent<gd::Map<int32_t, Absent<gd::AllianceResearchCost>>>>;               // 283
using Int32ToRequestBucket = std::pair<int32_t, Absent<gd::AllianceRequestBucket>>;              // 284
using Int32ToObtainables = std::pair<int32_t, Obtainables>;                                      // 343
using Int32ToObtainablesMap = std::pair<int32_t, Absent<gd::Map<int32_t, Obtainables>>>;         // 285
using Int32ToBuildingLevel = std::pair<int32_t, Absent<gd::BuildingLevelData>>;                  // 287
using StringToObtainables = std::pair<Text, Obtainables>;                                        // 289
using Int32ToDisplayPackage = std::pair<int32_t, Absent<gd::DisplayPackageData>>;                // 297
using Int32ToDisplayPackageMap =
    std::pair<int32_t, Absent<gd::Map<int32_t, Absent<gd::DisplayPackageData>>>>;                 // 296
using Int32ToDisplayPackages = std::pair<int32_t, Absent<std::vector<gd::DisplayPackageData>>>;  // 298
using StringToText = std::pair<Text, Absent<gd::GameText::TextData>>;                            // 302
using StringToPlayerVariable = std::pair<Text, Absent<gd::PlayerVariable>>;                      // 303
using StringToSkillScale = std::pair<Text, std::shared_ptr<gd::SkillScaleData>>;                 // 306
using Int32ToMercenaryLevel = std::pair<int32_t, Absent<gd::MercenaryLevelData>>;                // 346
using Int32ToMercenaryLevelMap =
    std::pair<int32_t, Absent<gd::Map<int32_t, Absent<gd::MercenaryLevelData>>>>;                 // 322
using StringToMercenaryParty = std::pair<Text, Absent<gd::MercenaryPartyData>>;                  // 323
using Int32ToSkill = std::pair<int32_t, Absent<gd::SkillData>>;                                  // 333
using StringToEffect = std::pair<Text, Absent<gd::EffectData>>;                                  // 334
using StringToSkillAction = std::pair<Text, std::shared_ptr<gd::SkillActionData>>;               // 335
using StringToSkillModifier = std::pair<Text, std::shared_ptr<gd::SkillModifierData>>;           // 336
using StringToObtainablesMap = std::pair<Text, Absent<gd::Map<int32_t, Obtainables>>>;           // 337
using StringToBoosts = std::pair<Text, Absent<std::vector<gd::Boost>>>;                          // 330
using Int32ToCodexEntries = std::pair<int32_t, Absent<std::vector<gd::CodexEntryData>>>;        // 293
using StringToConditionData = std::pair<Text, Absent<gd::ConditionData>>;                        // 294

}  // namespace vyk::quillon::serialization::entries
