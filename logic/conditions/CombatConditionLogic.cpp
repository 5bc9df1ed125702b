// The combat logics of the local condition evaluation. Each counts or measures something of
// the combatants (the TroopsStats records listed under a key) or of a single mercenary and
// hands the number to Condition::Evaluate.
//
//   "CombatStatus"     combat statuses over all combatants named SubType
//   "EffectTag"        tags equal to SubType over every effect on every combatant
//   "GearEquipped"     equipped gear of the mercenary under Target whose reference, or else
//                      whose gear slot name, is SubType
//   "Mercenary"        combatants of the mercenary SubType; a single mercenary: 1 or 0
//   "Position"         combatants (under Target, else Value) at the army position SubType;
//                      fails when neither key holds combatants
//   "Rarity"           SubType "Mercenary": the rarity of the mercenary under Target; else 0
//   "TeamUnitClass"    combatants of the unit role SubType
//   "TroopsPercentage" the mean of Amount / troopsAtStart; SubType "Self" divides it by the
//                      same ratio of the combatant under Reward. A combatant that started
//                      without troops has the ratio 0, no combatants give 0, and a divisor of
//                      0 gives 0: the number is always finite.
//   "UnitCategory"     combatants of the unit category SubType
//   "UnitClass"        as "TeamUnitClass"; a single mercenary: 1 when its vehicle role is
//                      SubType, else 0

#include <algorithm>

#include "app/services/IGameData.h"
#include "records/EnumerationNames.h"
#include "records/GearGameDataStorage.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/TroopsStats.h"
#include "logic/conditions/LocalConditionEvaluator.h"

namespace vyk::quillon {

namespace {

using Key = SimFluidContext::Key;
using Combatants = std::vector<std::shared_ptr<const TroopsStats>>;
using GameDataPtr = std::shared_ptr<const IGameData>;

// The combatants listed under the key, or nullopt when it holds no list. Entries that are not
// combatants are skipped.
std::optional<Combatants> CombatantsUnder(const ConditionContext& pContext, Key pKey) {
  const library::Value value = pContext.Get(pKey);
  const auto& list = value.AsList();
  if (!list) return std::nullopt;
  Combatants combatants;
  for (const auto& entry : *list) {
    if (auto troops = entry.AsRecord<const TroopsStats>()) combatants.push_back(std::move(troops));
  }
  return combatants;
}

Combatants TargetCombatants(const ConditionContext& pContext) { return CombatantsUnder(pContext, Key::Target).value_or(Combatants{}); }

std::shared_ptr<const SimMercenary> TargetMercenary(const ConditionContext& pContext) {
  return pContext.Get(Key::Target).AsRecord<const SimMercenary>();
}

const data::MercenaryData* MercenaryRow(const SimMercenary& pMercenary, const GameDataPtr& pGameData) {
  const auto table = pGameData ? pGameData->Mercenaries() : nullptr;
  return table ? table->GetMercenaryFromId(pMercenary.mercenaryId) : nullptr;
}

std::string MercenaryReference(const SimMercenary& pMercenary, const GameDataPtr& pGameData) {
  const data::MercenaryData* row = MercenaryRow(pMercenary, pGameData);
  return row ? row->Reference.value_or("") : std::string();
}

const std::string& SubTypeOf(const data::Condition& pCondition) {
  static const std::string none;
  return pCondition.SubType ? *pCondition.SubType : none;
}

template <class Predicate>
float CountOf(const Combatants& pCombatants, Predicate pPredicate) {
  return static_cast<float>(std::count_if(pCombatants.begin(), pCombatants.end(),
                                          [&](const auto& pTroops) { return pPredicate(*pTroops); }));
}

std::string_view CombatStatusName(CombatStatus pStatus) {
  switch (pStatus) {
    case CombatStatus::Critical:
      return "Critical";
    case CombatStatus::Dodge:
      return "Dodge";
    case CombatStatus::Block:
      return "Block";
  }
  return {};
}

std::string RoleName(data::UnitRole pRole) { return EnumMemberName<data::UnitRole>(static_cast<int32_t>(pRole)); }

// Amount over troops at the start; 0 for a combatant that started without troops.
double TroopsRatio(const TroopsStats& pTroops) {
  return pTroops.troopsAtStart > 0 ? static_cast<double>(pTroops.Amount) / static_cast<double>(pTroops.troopsAtStart) : 0.0;
}

}  // namespace

std::shared_ptr<const IEvaluationLogic> ConditionLogic::CombatStatus() {
  return Make("CombatStatus", [](const data::Condition& pCondition, const ConditionContext& pContext) {
    const std::string& name = SubTypeOf(pCondition);
    float count = 0;
    for (const auto& troops : TargetCombatants(pContext)) {
      for (auto status : troops->CombatStatuses) count += CombatStatusName(status) == name ? 1.0F : 0.0F;
    }
    return pCondition.Evaluate(count);
  });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::EffectTag() {
  return Make("EffectTag", [](const data::Condition& pCondition, const ConditionContext& pContext) {
    const std::string& tag = SubTypeOf(pCondition);
    float count = 0;
    for (const auto& troops : TargetCombatants(pContext)) {
      for (const auto& effect : troops->EffectsOnMe) {
        if (effect.data) count += static_cast<float>(std::count(effect.data->tags.begin(), effect.data->tags.end(), tag));
      }
    }
    return pCondition.Evaluate(count);
  });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::GearEquipped(GameDataPtr pGameData) {
  return Make("GearEquipped", [gameData = std::move(pGameData)](const data::Condition& pCondition, const ConditionContext& pContext) {
    const std::string& name = SubTypeOf(pCondition);
    float count = 0;
    const auto mercenary = TargetMercenary(pContext);
    const auto gearTable = gameData ? gameData->Gear() : nullptr;
    if (mercenary && gearTable) {
      for (const auto& slot : mercenary->gearSlots) {
        const auto row = slot ? gearTable->GetGearFromId(slot->gearId) : nullptr;
        if (row && (row->Reference == name || row->GearSlot == name)) ++count;
      }
    }
    return pCondition.Evaluate(count);
  });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::Mercenary(GameDataPtr pGameData) {
  return Make("Mercenary", [gameData = std::move(pGameData)](const data::Condition& pCondition, const ConditionContext& pContext) {
    const std::string& reference = SubTypeOf(pCondition);
    if (auto combatants = CombatantsUnder(pContext, Key::Target)) {
      return pCondition.Evaluate(CountOf(*combatants, [&](const TroopsStats& pTroops) {
        return (pTroops.SimMerc ? MercenaryReference(*pTroops.SimMerc, gameData) : pTroops.Hero) == reference;
      }));
    }
    const auto mercenary = TargetMercenary(pContext);
    return pCondition.Evaluate(mercenary && MercenaryReference(*mercenary, gameData) == reference ? 1.0F : 0.0F);
  });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::Position() {
  return Make("Position", [](const data::Condition& pCondition, const ConditionContext& pContext) {
    auto combatants = CombatantsUnder(pContext, Key::Target);
    if (!combatants) combatants = CombatantsUnder(pContext, Key::Value);
    if (!combatants) return false;
    const std::string& name = SubTypeOf(pCondition);
    return pCondition.Evaluate(CountOf(*combatants, [&](const TroopsStats& pTroops) {
      return EnumMemberName<HeroArmyPosition>(static_cast<int32_t>(pTroops.Position)) == name;
    }));
  });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::Rarity(GameDataPtr pGameData) {
  return Make("Rarity", [gameData = std::move(pGameData)](const data::Condition& pCondition, const ConditionContext& pContext) {
    float rarity = 0;
    if (SubTypeOf(pCondition) == "Mercenary") {
      const auto mercenary = TargetMercenary(pContext);
      const data::MercenaryData* row = mercenary ? MercenaryRow(*mercenary, gameData) : nullptr;
      if (row != nullptr) rarity = static_cast<float>(row->Rarity);
    }
    return pCondition.Evaluate(rarity);
  });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::TeamUnitClass() {
  return Make("TeamUnitClass", [](const data::Condition& pCondition, const ConditionContext& pContext) {
    const std::string& name = SubTypeOf(pCondition);
    return pCondition.Evaluate(CountOf(TargetCombatants(pContext), [&](const TroopsStats& pTroops) { return RoleName(pTroops.Class) == name; }));
  });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::TroopsPercentage() {
  return Make("TroopsPercentage", [](const data::Condition& pCondition, const ConditionContext& pContext) {
    const Combatants combatants = TargetCombatants(pContext);
    double mean = 0;
    for (const auto& troops : combatants) mean += TroopsRatio(*troops);
    if (!combatants.empty()) mean /= static_cast<double>(combatants.size());
    if (SubTypeOf(pCondition) == "Self") {
      const auto self = pContext.Get(Key::Reward).AsRecord<const TroopsStats>();
      const double own = self ? TroopsRatio(*self) : 0.0;
      mean = own > 0 ? mean / own : 0.0;
    }
    return pCondition.Evaluate(static_cast<float>(mean));
  });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::UnitCategory() {
  return Make("UnitCategory", [](const data::Condition& pCondition, const ConditionContext& pContext) {
    const std::string& name = SubTypeOf(pCondition);
    return pCondition.Evaluate(CountOf(TargetCombatants(pContext), [&](const TroopsStats& pTroops) {
      return EnumMemberName<data::UnitCategory>(static_cast<int32_t>(pTroops.Type)) == name;
    }));
  });
}

std::shared_ptr<const IEvaluationLogic> ConditionLogic::UnitClass(GameDataPtr pGameData) {
  return Make("UnitClass", [gameData = std::move(pGameData)](const data::Condition& pCondition, const ConditionContext& pContext) {
    const std::string& name = SubTypeOf(pCondition);
    if (auto combatants = CombatantsUnder(pContext, Key::Target)) {
      return pCondition.Evaluate(CountOf(*combatants, [&](const TroopsStats& pTroops) { return RoleName(pTroops.Class) == name; }));
    }
    const auto mercenary = TargetMercenary(pContext);
    const data::MercenaryData* row = mercenary ? MercenaryRow(*mercenary, gameData) : nullptr;
    const bool matches = row != nullptr && EnumMemberName<data::UnitRole>(row->VehicleRole) == name;
    return pCondition.Evaluate(matches ? 1.0F : 0.0F);
  });
}

std::vector<std::shared_ptr<const IEvaluationLogic>> ConditionLogic::All(GameDataPtr pGameData) {
  return {Always(),
          Chance(),
          CombatRound(),
          MatchEndResult(),
          ContextEntityLevel(),
          CombatStatus(),
          EffectTag(),
          GearEquipped(pGameData),
          Mercenary(pGameData),
          Position(),
          Rarity(pGameData),
          TeamUnitClass(),
          TroopsPercentage(),
          UnitCategory(),
          UnitClass(pGameData)};
}

}  // namespace vyk::quillon
