#pragma once
// GameDataJson: the JSON form of the game data tables that the developer scenes read (the
// data import tool writes it beside each table file): the records' members under their own
// names (first letter lower-cased; read regardless of case), maps as JSON objects whose keys are
// the map keys (integer keys as decimal text), lists as arrays, absent values as null.
// SkillScaleData members name their subtype in "$type" ("VYK.Quillon.SkillActionData", ...);
// only those four names are accepted there.
//
// Each record lists its members once (VisitJsonMembers, below); ReadJson and WriteJson of the
// JSON settings (core/JsonSettings.h) are made from that list.
//
// Guarantees:
//   - Read returns the whole table or throws GameDataLoadError with the reader's reason
//     (malformed text, a token of the wrong kind, an integer key that is no decimal number or
//     out of range, a "$type" that is not allowed); nothing half-read escapes.
//   - Nesting is bounded by the bounded JSON reader (core/BoundedJson.h).
//
// Any thread once the "$type" names are registered: RegisterAllowedTypes runs at most once
// (the game data service calls it when it is made; Read calls it too).

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/JsonHelpers.h"
#include "core/TypeName.h"
#include "records/BoostableNumber.h"
#include "records/DisplayPackageData.h"
#include "records/MarchlessPvEData.h"
#include "records/MercenariesData.h"
#include "records/Obtainable.h"
#include "records/ProbabilityData.h"
#include "records/SkillDataRoot.h"
#include "records/TechDataStorage.h"

namespace vyk::quillon::data {

VYK_TYPE_NAME(SkillScaleData, "VYK.Quillon.SkillScaleData")
VYK_TYPE_NAME(SkillActionData, "VYK.Quillon.SkillActionData")
VYK_TYPE_NAME(SkillModifierData, "VYK.Quillon.SkillModifierData")
VYK_TYPE_NAME(SkillConditionData, "VYK.Quillon.SkillConditionData")
VYK_TYPE_NAME(SkillBoostData, "VYK.Quillon.SkillBoostData")

#define VYK_JSON_RECORD(Type) \
  template <class R, class V>  \
    requires std::same_as<std::remove_const_t<R>, Type> \
  void VisitJsonMembers(R& r, V&& v)

VYK_JSON_RECORD(Obtainable) { v("Type", r.Type); v("SubType", r.SubType); v("Amount", r.Amount); }
VYK_JSON_RECORD(RelativeObtainable) { v("Type", r.Type); v("SubType", r.SubType); v("Multiplier", r.Multiplier); }
VYK_JSON_RECORD(DisplayPackageData) { v("contents", r.contents); }
VYK_JSON_RECORD(ProbabilityData) { v("Type", r.Type); v("Reference", r.Reference); v("Value", r.Value); }
VYK_JSON_RECORD(BoostableInt) { v("BoostableBy", r.BoostableBy); v("boostIds", r.boostIds); v("Value", r.Value); }

VYK_JSON_RECORD(MercenaryAcquisitionData) {
  v("requiredIntel", r.requiredIntel);
  v("suggestedSpawnDistance", r.suggestedSpawnDistance);
}
VYK_JSON_RECORD(MercenaryGearSlotData) {
  v("Slot", r.Slot); v("SlotId", r.SlotId); v("LevelUnlocked", r.LevelUnlocked); v("Condition", r.Condition);
}
VYK_JSON_RECORD(MercenarySkillData) {
  v("SkillId", r.SkillId); v("LevelUnlocked", r.LevelUnlocked); v("unlockCost", r.unlockCost);
  v("NPCUnlockCondition", r.NPCUnlockCondition);
}
VYK_JSON_RECORD(MercenaryData) {
  v("Reference", r.Reference); v("ProgressionReference", r.ProgressionReference); v("Id", r.Id);
  v("ProgressionId", r.ProgressionId); v("VehicleRole", r.VehicleRole); v("PreferredPosition", r.PreferredPosition);
  v("TargetPosition", r.TargetPosition); v("Rarity", r.Rarity); v("DisplayPackage", r.DisplayPackage);
  v("LootTree", r.LootTree); v("DefaultGearTree", r.DefaultGearTree); v("Acquisition", r.Acquisition);
  v("gearSlots", r.gearSlots); v("skillData", r.skillData);
}
VYK_JSON_RECORD(MercenaryLevelData) {
  v("expForNextLevel", r.expForNextLevel); v("troopLimit", r.troopLimit); v("condition", r.condition);
}
VYK_JSON_RECORD(MercenaryPartyMemberData) {
  v("Count", r.Count); v("TroopTier", r.TroopTier); v("MercenaryTree", r.MercenaryTree); v("GearTree", r.GearTree);
  v("MercenaryLevelModifier", r.MercenaryLevelModifier); v("SkillLevelModifier", r.SkillLevelModifier);
  v("GearLevelModifier", r.GearLevelModifier); v("ArmyGroup", r.ArmyGroup);
}
VYK_JSON_RECORD(MercenaryPartyData) { v("PartyName", r.PartyName); v("members", r.members); }
VYK_JSON_RECORD(MercenariesData) {
  v("levelDataByProgressionId", r.levelDataByProgressionId); v("mercenaries", r.mercenaries);
  v("partyData", r.partyData);
}

VYK_JSON_RECORD(SkillTargetData) {
  v("Type", r.Type); v("Filter", r.Filter); v("Allegiance", r.Allegiance); v("Limit", r.Limit);
}
VYK_JSON_RECORD(SkillEffectStackData) { v("GlobalStack", r.GlobalStack); v("SourceStack", r.SourceStack); }
template <class R, class V>
void VisitScaleMembers(R& r, V&& v) {
  v("Value", r.Value); v("ScaleValue", r.ScaleValue); v("ScaleType", r.ScaleType);
  v("LevelMaxValueBonus", r.LevelMaxValueBonus);
}
VYK_JSON_RECORD(SkillScaleData) { VisitScaleMembers(r, v); }
VYK_JSON_RECORD(SkillActionData) {
  VisitScaleMembers(r, v);
  v("Action", r.Action); v("Reference", r.Reference); v("Target", r.Target); v("Condition", r.Condition);
  v("PowerScale", r.PowerScale); v("Stat", r.Stat);
}
VYK_JSON_RECORD(SkillModifierData) {
  VisitScaleMembers(r, v);
  v("Modifier", r.Modifier); v("Application", r.Application); v("PowerScale", r.PowerScale);
}
VYK_JSON_RECORD(SkillConditionData) {
  VisitScaleMembers(r, v);
  v("ConditionReference", r.ConditionReference); v("Target", r.Target);
}
VYK_JSON_RECORD(SkillBoostData) { VisitScaleMembers(r, v); v("BoostFormula", r.BoostFormula); }
VYK_JSON_RECORD(SkillData) {
  v("Reference", r.Reference); v("Id", r.Id); v("DisplayPackage", r.DisplayPackage);
  v("ProgressionReference", r.ProgressionReference); v("effects", r.effects);
}
VYK_JSON_RECORD(EffectData) {
  v("Reference", r.Reference); v("Category", r.Category); v("ActionEvent", r.ActionEvent);
  v("RemoveEvent", r.RemoveEvent); v("RemoveEventCount", r.RemoveEventCount); v("StackData", r.StackData);
  v("actions", r.actions); v("modifiers", r.modifiers); v("tags", r.tags);
}
VYK_JSON_RECORD(SkillDataRoot) {
  v("skillsById", r.skillsById); v("effectsByName", r.effectsByName); v("actionsByName", r.actionsByName);
  v("modifiersByName", r.modifiersByName);
  v("skillUpgradeCostsPerLevelByReference", r.skillUpgradeCostsPerLevelByReference);
}

VYK_JSON_RECORD(MarchlessGenerator) {
  v("Reference", r.Reference); v("MissionTree", r.MissionTree); v("Quantity", r.Quantity);
  v("LevelMin", r.LevelMin); v("LevelMax", r.LevelMax);
}
VYK_JSON_RECORD(MarchlessTroopConfiguration) {
  v("LevelModifier", r.LevelModifier); v("Tier", r.Tier); v("MercenaryProgressionId", r.MercenaryProgressionId);
}
VYK_JSON_RECORD(MarchlessMission) {
  v("Reference", r.Reference); v("EnemyParty", r.EnemyParty); v("Participants", r.Participants);
  v("CostReference", r.CostReference); v("DisplayPackage", r.DisplayPackage); v("Challenges", r.Challenges);
  v("cost", r.cost); v("playerTroops", r.playerTroops);
}
VYK_JSON_RECORD(MarchlessStaticMission) {
  v("Reference", r.Reference); v("EnemyParty", r.EnemyParty); v("EnemyLevel", r.EnemyLevel);
  v("TroopRecoverPercentPerHour", r.TroopRecoverPercentPerHour); v("TroopPercent", r.TroopPercent);
  v("ConditionsToAttempt", r.ConditionsToAttempt); v("Rewards", r.Rewards);
}
VYK_JSON_RECORD(MarchlessChallenge) { v("Reference", r.Reference); v("Objective", r.Objective); v("RewardTree", r.RewardTree); }
VYK_JSON_RECORD(MarchlessPvEData) {
  v("generatorsById", r.generatorsById); v("missionsById", r.missionsById);
  v("staticMissionsById", r.staticMissionsById); v("challengesByName", r.challengesByName);
  v("costDebugByName", r.costDebugByName); v("oneTimeClaimRewards", r.oneTimeClaimRewards);
}

VYK_JSON_RECORD(Boost) { v("id", r.id); v("additive", r.additive); v("percent", r.percent); }
VYK_JSON_RECORD(requirement::Resource) { v("ResourceType", r.ResourceType); v("Amount", r.Amount); }
VYK_JSON_RECORD(requirement::Building) { v("BuildingType", r.BuildingType); v("Level", r.Level); v("Quantity", r.Quantity); }
VYK_JSON_RECORD(requirement::Technology) { v("TechId", r.TechId); v("Level", r.Level); }
VYK_JSON_RECORD(TechLevelData) {
  v("LevelId", r.LevelId); v("DurationCost", r.DurationCost); v("ResourceRequirements", r.ResourceRequirements);
  v("InstantPremiumCost", r.InstantPremiumCost); v("Power", r.Power); v("conditions", r.conditions);
  v("boosts", r.boosts);
}
VYK_JSON_RECORD(TechData) {
  v("TechId", r.TechId); v("TechName", r.TechName); v("TechType", r.TechType); v("X", r.X); v("Y", r.Y);
  v("UnlockBuildingConditions", r.UnlockBuildingConditions); v("UnlockTechConditions", r.UnlockTechConditions);
  v("Levels", r.Levels); v("DisplayPackage", r.DisplayPackage);
}
VYK_JSON_RECORD(TechDataStorage) { v("techs", r.techs); }

#undef VYK_JSON_RECORD

struct JsonMemberProbe {
  template <class M>
  void operator()(std::string_view, M&) const {}
};

template <class T>
concept JsonRecord = requires(T& t) { VisitJsonMembers(t, JsonMemberProbe{}); };

template <JsonRecord T>
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, T& pValue) {
  VisitJsonMembers(pValue, [&](std::string_view pName, auto& pMember) { pContext.ReadMember(pIn, pName, pMember); });
}

template <JsonRecord T>
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const T& pValue) {
  VisitJsonMembers(pValue, [&](std::string_view pName, const auto& pMember) { pContext.WriteMember(pOut, pName, pMember); });
}

// The requirement records live in a namespace of their own: the JSON settings find their
// readers and writers there.
namespace requirement {
using data::ReadJson;
using data::WriteJson;
}  // namespace requirement

// Maps as objects; integer keys as decimal text.
template <class K, class V>
void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn, TableMap<K, V>& pValue) {
  pValue.clear();
  for (auto it = pIn.begin(); it != pIn.end(); ++it) {
    K key{};
    if constexpr (std::is_same_v<K, std::string>) {
      key = it.key();
    } else {
      const std::string& text = it.key();
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), key);
      if (error != std::errc() || end != text.data() + text.size()) {
        throw library::JsonSettingsError("The map key \"" + text + "\" is no decimal integer of the key's range.");
      }
    }
    V value{};
    pContext.Read(it.value(), value);
    if (!pValue.try_emplace(key, std::move(value)).second) {
      throw library::JsonSettingsError("The map key \"" + it.key() + "\" appears twice.");
    }
  }
}

template <class K, class V>
void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut, const TableMap<K, V>& pValue) {
  pOut = nlohmann::ordered_json::object();
  for (const auto& [key, value] : pValue) {
    if constexpr (std::is_same_v<K, std::string>) {
      pContext.Write(pOut[key], value);
    } else {
      pContext.Write(pOut[std::to_string(key)], value);
    }
  }
}

// A display package's contents as the object of its texts.
inline void ReadJson(const library::JsonContext& pContext, const nlohmann::ordered_json& pIn,
                     DisplayPackageContents& pValue) {
  DisplayPackageTexts texts;
  ReadJson(pContext, pIn, static_cast<TableMap<std::string, Text>&>(texts));
  pValue = DisplayPackageContents(std::move(texts));
}

inline void WriteJson(const library::JsonContext& pContext, nlohmann::ordered_json& pOut,
                      const DisplayPackageContents& pValue) {
  WriteJson(pContext, pOut, static_cast<const TableMap<std::string, Text>&>(*pValue.Shared()));
}

}  // namespace vyk::quillon::data

namespace vyk::quillon {

class GameDataJson {
 public:
  // Allows the four SkillScaleData subtypes in "$type" (once).
  static void RegisterAllowedTypes();

  template <class T>
  static T Read(std::string_view pJsonData);
  template <class T>
  static std::string Write(const T& pValue) {
    RegisterAllowedTypes();
    return library::JsonHelpers::DefaultSerializationHelper().SerializeJson(pValue);
  }
};

}  // namespace vyk::quillon
