/*
 * Turns simulated mercenaries, their skills and gear, effects, boosts and players into the
 * string-keyed dictionaries that views read. The mercenary converter drives the largest path: it
 * calls the skill converter for each skill and the gear converter for each filled slot, then adds
 * graph data. Skills in turn pull in effects, and effects their actions and modifiers. Null game
 * data or a null data centre is replaced by the shared one before use. Look-ups that miss
 * generally log an error and leave a partial or empty dictionary, so callers get a dictionary to
 * read rather than null.
 */
#include "binding/converters/ModelContextExtensions.h"

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/GenericPlayerData.h"
#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "records/DisplayPackageData.h"
#include "records/GearGameDataStorage.h"
#include "records/MercenariesData.h"
#include "records/SkillDataRoot.h"
#include "records/TableLookup.h"
#include "records/Obtainable.h"
#include "data/core/BattleGameData.h"
#include "data/core/BoostSharedData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "data/core/SkillGameData.h"
#include "data/core/TechGameData.h"
#include "data/text/GameTextID.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "net/messages/GenericAllianceData.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/context/UIModelViewUtils.h"
#include "binding/converters/ConverterSupport.h"
#include "binding/converters/ICombatCategoryRatios.h"

namespace vyk::quillon {

using library::Value;
using library::ValueDictionary;
using library::ValueDictionaryPtr;
using library::ValueList;

namespace {
constexpr std::string_view kFilter = "UI";

const IGameData& GameDataOr(const IGameData* pGameData) { return UIModelContextBase::SharedGameDataOr(pGameData); }

using converter_support::Contents;
using converter_support::NewDictionary;
using converter_support::NoPackage;
using converter_support::Put;
using converter_support::PutText;

// The package table, or the empty package for every look-up when the game data has none.
struct Packages {
  // Borrowed, not owned: it is usable only while the game data itself keeps the table, so a
  // Packages value belongs in a local variable and not in a field.
  const DisplayPackageGameData* table;
  // The look-up has to return a reference, which is why the lambdas passed in spell out "-> const
  // auto&". With a plain "auto" the conditional would build a temporary package and this method
  // would return a reference to a dead object.
  template <class F>
  const data::DisplayPackageData& Get(F pLookUp) const {
    return table != nullptr ? pLookUp(*table) : NoPackage();
  }
};

Packages PackagesOf(const IGameData& pGameData) {
  const auto table = pGameData.DisplayPackages();
  return Packages{table.get()};
}

// Text id of a lane's name. A number that matches none of the four lanes gives an empty view, not
// an error, because positions arrive as raw integers from rows and simulated mercenaries.
std::string_view PositionTextId(int32_t pPosition) {
  switch (pPosition) {
    case static_cast<int32_t>(HeroArmyPosition::Front):
      return GameTextID::FRONT_LANE_POS_LOC_ID;
    case static_cast<int32_t>(HeroArmyPosition::Middle):
      return GameTextID::MIDDLE_LANE_POS_LOC_ID;
    case static_cast<int32_t>(HeroArmyPosition::Rear):
      return GameTextID::REAR_LANE_POS_LOC_ID;
    case static_cast<int32_t>(HeroArmyPosition::Any):
      return GameTextID::ANY_LANE_POS_LOC_ID;
    default:
      return {};
  }
}

// Keeps the raw number under "Value" even when no lane matches, in which case "LocNameReference"
// is an empty text. Both keys are present either way.
ValueDictionaryPtr PositionEntry(int32_t pPosition) {
  auto result = NewDictionary();
  Put(*result, "Value", pPosition);
  Put(*result, "LocNameReference", std::string(PositionTextId(pPosition)));
  return result;
}

// "Display" and "VFX" of an effect entry: the package named like the effect, and the public
// members of the battle effect loadout the package names.
void AddEffectPresentation(ValueDictionary& pEntry, const std::string& pName, const IGameData& pGameData) {
  const Packages packages = PackagesOf(pGameData);
  const data::DisplayPackageData& package = packages.Get([&](const auto& p) -> const auto& { return p.GetFromName(pName); });
  // Converted into a dictionary of its own, unlike the read-only view Contents gives, because the
  // loadout's name is read back out of it by key just below.
  auto display = UIModelContextBase::ToDisplayableType(package);
  const Value* loadoutName = display->TryGet("FXLoadoutReference");
  std::string reference;
  const bool hasLoadout = loadoutName != nullptr && loadoutName->TryConvertTo(reference);
  Put(pEntry, "Display", Value(display));
  // Three outcomes for "VFX": no key at all when the package names no loadout, an empty dictionary
  // when the name is not in the battle data, and the loadout's members when it is.
  if (!hasLoadout) return;
  ValueDictionaryPtr vfx = NewDictionary();
  const auto battle = pGameData.Battle();
  // The record shares ownership with the whole battle table while pointing at one loadout inside
  // it. Holding the record therefore keeps the table alive, and the loadout is never deleted on
  // its own.
  if (const data::FXLoadoutData* loadout = battle ? battle->GetFXLoadout(reference) : nullptr) {
    vfx = UIModelContextBase::ToDisplayableType(
        Value::Record(std::shared_ptr<const data::FXLoadoutData>(battle, loadout)));
  }
  Put(pEntry, "VFX", Value(vfx));
}

// Returns a pointer into the skill table, valid as long as the table is. An entry that exists
// under the name but holds nothing counts as a miss, exactly like an absent name.
const data::EffectData* EffectNamed(const data::SkillDataRoot& pRoot, const std::string& pName) {
  const auto found = pRoot.effectsByName.find(pName);
  if (found == pRoot.effectsByName.end() || !found->second) {
    Debug::LogError(kFilter, fmt::format("The skill table has no effect named '{}'.", pName));
    return nullptr;
  }
  return &*found->second;
}

// Same contract as EffectNamed, for actions: a miss is logged here, so callers just skip the null
// without logging again.
const data::SkillActionData* ActionNamed(const data::SkillDataRoot& pRoot, const std::string& pName) {
  const auto found = pRoot.actionsByName.find(pName);
  if (found == pRoot.actionsByName.end() || !found->second) {
    Debug::LogError(kFilter, fmt::format("The skill table has no action named '{}'.", pName));
    return nullptr;
  }
  return found->second.get();
}

// The effect entry of a skill's effect name: the effect, its presentation and the effects its
// "ApplyEffect" actions apply (with their own presentation, no deeper).
ValueDictionaryPtr SkillEffectEntry(const std::string& pName, const SkillGameData& pSkills, const IGameData& pGameData) {
  const data::SkillDataRoot& root = pSkills.Root();
  const data::EffectData* effect = EffectNamed(root, pName);
  // An unknown effect still yields an empty dictionary, so the skill's "Effects" list keeps one
  // entry per effect name and its indices stay aligned with the names.
  if (effect == nullptr) return NewDictionary();
  auto entry = ModelContextExtensions::ToModelContext(*effect, &pGameData);
  AddEffectPresentation(*entry, pName, pGameData);
  auto applied = std::make_shared<ValueList>();
  for (const std::string& actionName : effect->actions) {
    const data::SkillActionData* action = ActionNamed(root, actionName);
    // For an "ApplyEffect" action, Reference holds the name of the effect to apply. Actions of
    // another kind are left out here but still appear in the entry's "Actions" list, which
    // ToModelContext has already filled.
    if (action == nullptr || action->Action.value_or("") != "ApplyEffect") continue;
    const std::string target = action->Reference.value_or("");
    const data::EffectData* appliedEffect = EffectNamed(root, target);
    if (appliedEffect == nullptr) continue;
    // Calls the plain effect converter and not SkillEffectEntry. That is what stops the descent at
    // one level: two effects that apply each other would otherwise recurse without end.
    auto appliedEntry = ModelContextExtensions::ToModelContext(*appliedEffect, &pGameData);
    AddEffectPresentation(*appliedEntry, target, pGameData);
    applied->push_back(Value(appliedEntry));
  }
  Put(*entry, "Effects", Value(applied));
  return entry;
}
}  // namespace

ValueDictionaryPtr ModelContextExtensions::ToModelContext(HeroArmyPosition pPosition) {
  return PositionEntry(static_cast<int32_t>(pPosition));
}

// Takes the mercenary by non-const reference because the gear loop writes the player's current
// experience back into its slots; the caller sees that change. With no row for the id, the result
// is empty. pExpandedSkills does two things: it adds the effects to each skill, and it adds
// "TotalPower" to the mercenary.
ValueDictionaryPtr ModelContextExtensions::ToModelContext(SimMercenary& pMercenary, const IGameData* pGameData,
                                                          library::IDataCenter* pDataCenter,
                                                          IArmyPowerCalculator* pSharedScriptingManager,
                                                          bool pExpandedSkills) {
  const IGameData& gameData = GameDataOr(pGameData);
  library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(pDataCenter);
  const Packages packages = PackagesOf(gameData);
  const auto mercenaries = gameData.Mercenaries();
  const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(pMercenary.mercenaryId) : nullptr;
  auto result = NewDictionary();
  if (row == nullptr) {
    Debug::LogError(kFilter, fmt::format("No mercenary row has the id {}.", pMercenary.mercenaryId));
    return result;
  }
  const int32_t id = row->Id;
  // The row itself, read back by the contexts kept up to date with the player's mercenaries.
  Put(*result, UIModelContextBase::CONTEXT_ID, Value::Record(std::shared_ptr<const data::MercenaryData>(mercenaries, row)));
  // One value stored under two keys, so readers of "MercDisplay" and readers of the general
  // display key see the same package.
  const Value mercenaryPackage = Contents(packages.Get([&](const auto& p) -> const auto& { return p.GetFromMercenaryId(id); }));
  Put(*result, "MercDisplay", mercenaryPackage);
  Put(*result, UIModelContextBase::DISPLAY_PACKAGE_KEY, mercenaryPackage);
  Put(*result, "TroopDisplay",
      Contents(packages.Get([&](const auto& p) -> const auto& { return p.GetFromUnitId(pMercenary.unit.unitId); })));
  Put(*result, "TroopAmount", pMercenary.unit.amount);
  // The table needs no null check from here on: a row was found, so the table exists.
  Put(*result, "TroopCapacity", mercenaries->GetMaxUnitCapacityForMercenary(id, pMercenary.level));
  Put(*result, "MercInitialLevel", pMercenary.level);
  Put(*result, "MercInitialExp", pMercenary.exp);
  Put(*result, "level", pMercenary.level);
  Put(*result, "Level", pMercenary.level);
  Put(*result, "MercenaryReference", row->Reference.value_or(std::string()));
  Put(*result, "ID", id);
  Put(*result, "UniqueID", static_cast<int32_t>(pMercenary.uniqueId));
  // "position" is where this simulated mercenary stands now, while the two preferred entries come
  // from the row. "preferredTarget" uses the same lane numbers and names, applied to the lane it
  // aims at.
  Put(*result, "position", Value(PositionEntry(pMercenary.position)));
  Put(*result, "preferredPosition", Value(PositionEntry(row->PreferredPosition)));
  Put(*result, "preferredTarget", Value(PositionEntry(row->TargetPosition)));

  auto skills = std::make_shared<ValueList>();
  skills->reserve(pMercenary.skills.size());
  for (const SimMercenarySkill& skill : pMercenary.skills) {
    skills->push_back(Value(SkillToModelContext(skill.skillId, skill.level, &gameData, pExpandedSkills)));
  }
  Put(*result, "Skills", Value(skills));

  auto gear = std::make_shared<ValueList>();
  // Stays null without a data centre or without published gear; the slots then keep the experience
  // they came with.
  const auto owned = dataCenter != nullptr ? dataCenter->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  for (std::optional<SimMercenaryGear>& slot : pMercenary.gearSlots) {
    // Empty slots are dropped, so a position in "Gear" is not a slot number: with only the second
    // and fourth slots filled, the list has entries 0 and 1.
    if (!slot) continue;
    if (owned && owned->HasGear(slot->uniqueId)) {
      // Only the experience is refreshed; the level stays the simulated one. This has to happen
      // before the slot is converted, and before the graph and the power are worked out, since
      // those receive the same mercenary.
      if (const auto record = owned->GetGear(slot->uniqueId)) slot->exp = record->Experience();
    }
    gear->push_back(Value(ToModelContext(*slot, row, &gameData, dataCenter)));
  }
  Put(*result, "Gear", Value(gear));

  library::ValueListPtr graph = std::make_shared<ValueList>();
  // The graph service is optional. When it is not bound, "GraphData" is still written, as an empty
  // list, so a view bound to the key finds a list.
  if (const auto ratios = library::GameContainer::Resolve<ICombatCategoryRatios>()) {
    graph = UIModelViewUtils::ToCategoryRatioList(ratios->PointRatios(pMercenary, gameData), packages.table);
  } else {
    Debug::LogWarning(kFilter, "No combat category graph is bound: the mercenary's GraphData stays empty.");
  }
  Put(*result, "GraphData", Value(graph));
  if (pExpandedSkills) {
    Put(*result, "TotalPower", GameUtil::GetMercenaryPower(pMercenary, dataCenter, pSharedScriptingManager));
  }
  return result;
}

// Builds one skill's entry. The display package and "ID" go in before the skill is looked up, so
// an id the table lacks still gives an entry with those two keys and nothing more.
ValueDictionaryPtr ModelContextExtensions::SkillToModelContext(int32_t pSkillId, int32_t pLevel,
                                                               const IGameData* pGameData, bool pExpandedInfo) {
  const IGameData& gameData = GameDataOr(pGameData);
  const Packages packages = PackagesOf(gameData);
  auto result = NewDictionary();
  Put(*result, UIModelContextBase::DISPLAY_PACKAGE_KEY,
      Contents(packages.Get([&](const auto& p) -> const auto& { return p.GetFromSkillId(pSkillId); })));
  Put(*result, "ID", pSkillId);
  const auto skills = gameData.Skills();
  const data::SkillData* skill = skills ? skills->GetSkillFromId(pSkillId) : nullptr;
  if (skill == nullptr) {
    Debug::LogError(kFilter, fmt::format("The skill table has no skill with the id {}.", pSkillId));
    return result;
  }
  std::string description;
  // A level below 1 means the skill is not unlocked. It is shown with the description of level 1,
  // as a preview, and with "level" 0 whatever the number passed in. "maxLevel" and "isMaxLevel"
  // are not written on this path.
  if (pLevel < 1) {
    description = skills->GetSkillLocalizedDescription(pSkillId, 1);
    Put(*result, "unlocked", false);
    Put(*result, "level", 0);
    Put(*result, "nextLevel", 1);
    Put(*result, "description", description);
  } else {
    description = skills->GetSkillLocalizedDescription(pSkillId, pLevel);
    const int32_t maxLevel = skills->GetSkillMaximumLevel(pSkillId);
    Put(*result, "level", pLevel);
    Put(*result, "maxLevel", maxLevel);
    Put(*result, "isMaxLevel", maxLevel == pLevel);
    // Always one above the current level, also at the top: level 3 of 5 gives 4, and level 5 of 5
    // gives 6 with "isMaxLevel" true. Check "isMaxLevel" before showing it.
    Put(*result, "nextLevel", pLevel + 1);
    Put(*result, "unlocked", true);
    Put(*result, "description", description);
  }
  // The same text as "description", under a second key and on both paths.
  Put(*result, "DescriptionText", description);
  Put(*result, "Categories", Value(UIModelContextBase::ToDisplayableType(pSkillId, &gameData)));
  if (pExpandedInfo) {
    auto effects = std::make_shared<ValueList>();
    // Each name becomes one entry, with the effects it applies nested inside. This is the costly
    // part of the conversion, so it runs only on request.
    for (const std::string& name : skill->GetEffectNames()) effects->push_back(Value(SkillEffectEntry(name, *skills, gameData)));
    Put(*result, "Effects", Value(effects));
  }
  return result;
}

// Describes the effect alone, without its package or loadout; AddEffectPresentation adds those for
// skills. Without a skill table, "Actions" and "Modifiers" are still written, as empty lists.
ValueDictionaryPtr ModelContextExtensions::ToModelContext(const data::EffectData& pEffect, const IGameData* pGameData) {
  const IGameData& gameData = GameDataOr(pGameData);
  const auto skills = gameData.Skills();
  auto result = NewDictionary();
  Put(*result, "Reference", pEffect.Reference.value_or(std::string()));
  Put(*result, "ActionEvent", pEffect.ActionEvent.value_or(std::string()));
  Put(*result, "RemoveEvent", pEffect.RemoveEvent.value_or(std::string()));
  Put(*result, "RemoveEventCount", pEffect.RemoveEventCount);
  auto actions = std::make_shared<ValueList>();
  auto modifiers = std::make_shared<ValueList>();
  if (skills) {
    const data::SkillDataRoot& root = skills->Root();
    for (const std::string& name : pEffect.actions) {
      const data::SkillActionData* action = ActionNamed(root, name);
      if (action == nullptr) continue;
      const std::string reference = action->Reference.value_or(std::string());
      auto entry = NewDictionary();
      // The action's own name, followed by what it refers to when there is something: an action
      // "Strike" referring to "Burn" reads "Strike(Burn)", and one with no reference reads
      // "Strike".
      Put(*entry, "Reference", reference.empty() ? name : fmt::format("{}({})", name, reference));
      Put(*entry, "Action", action->Action.value_or(std::string()));
      Put(*entry, "Stat", action->Stat.value_or(std::string()));
      actions->push_back(Value(entry));
    }
    for (const std::string& name : pEffect.modifiers) {
      const auto found = root.modifiersByName.find(name);
      // A missing modifier is logged and skipped, so "Modifiers" can be shorter than the effect's
      // list of names.
      if (found == root.modifiersByName.end() || !found->second) {
        Debug::LogError(kFilter, fmt::format("The skill table has no modifier named '{}'.", name));
        continue;
      }
      auto entry = NewDictionary();
      Put(*entry, "Reference", name);
      Put(*entry, "Modifier", found->second->Modifier.value_or(std::string()));
      modifiers->push_back(Value(entry));
    }
  }
  Put(*result, "Actions", Value(actions));
  Put(*result, "Modifiers", Value(modifiers));
  return result;
}

// Builds one piece's entry from its simulated level and experience. pOwner alone decides whether
// the piece counts as equipped: it sets "IsEquipped", "HasOwner" and whether "OwnerDisplay"
// exists. An unknown gear id gives an empty dictionary.
ValueDictionaryPtr ModelContextExtensions::ToModelContext(const SimMercenaryGear& pGear, const data::MercenaryData* pOwner,
                                                          const IGameData* pGameData, library::IDataCenter* pDataCenter) {
  const IGameData& gameData = GameDataOr(pGameData);
  library::IDataCenter* dataCenter = UIModelContextBase::SharedDataCenterOr(pDataCenter);
  const Packages packages = PackagesOf(gameData);
  auto result = NewDictionary();
  const auto gearTable = gameData.Gear();
  const auto definition = gearTable ? gearTable->GetGearFromId(pGear.gearId) : nullptr;
  if (!definition) {
    Debug::LogError(kFilter, fmt::format("No gear row has the id {}.", pGear.gearId));
    return result;
  }
  // A piece whose progression the table lacks has no known maximum: it is never at it.
  int32_t maxLevel = -1;
  try {
    // Only the missing-key error is handled here; the rest of the entry is still built after it.
    // Other exceptions pass through to the caller.
    maxLevel = gearTable->GetMaxLevel(*definition);
  } catch (const GameDataKeyNotFoundError& failure) {
    Debug::LogError(kFilter, fmt::format("The gear {} has no level progression: {}", definition->Id, failure.what()));
  }
  Put(*result, UIModelContextBase::CONTEXT_ID, Value::Record(definition));
  // The live record is added only for a piece the player holds. For a purely simulated piece the
  // key is absent, not null.
  if (dataCenter != nullptr) {
    const auto owned = dataCenter->GetData<GearSharedData>(GearSharedData::KEY);
    if (owned && owned->HasGear(pGear.uniqueId)) {
      Put(*result, UIModelContextBase::CONTEXT_INSTANCE_ID, Value::Record(owned->GetGear(pGear.uniqueId)));
    }
  }
  // The piece's own package comes from its row, whereas the slot, owner, skill and property
  // packages are looked up in the package table by id.
  Put(*result, UIModelContextBase::DISPLAY_PACKAGE_KEY, Contents(definition->DisplayPackage ? *definition->DisplayPackage : NoPackage()));
  Put(*result, "SlotDisplay",
      Contents(packages.Get([&](const auto& p) -> const auto& { return p.GetFromGearSlotId(definition->GearSlotId); })));
  Put(*result, "ID", definition->Id);
  Put(*result, "GearReference", definition->Reference.value_or(std::string()));
  Put(*result, "UniqueId", pGear.uniqueId);
  // Written as a state name rather than a boolean, as is "IsMaxLevel" below; "HasOwner" gives the
  // same answer as a boolean.
  Put(*result, "IsEquipped", std::string(pOwner != nullptr ? "IsEquipped" : "NotEquipped"));
  Put(*result, "HasOwner", pOwner != nullptr);
  Put(*result, "IsMaxLevel", std::string(pGear.level == maxLevel ? "IsMaxLevel" : "IsNotMaxLevel"));
  Put(*result, "Level", static_cast<int64_t>(pGear.level));
  // At the top level neither experience key is written. With a maximum of 10, level 4 gets both
  // and level 10 gets none. A piece whose maximum is unknown gets both too, with 0 to the next
  // level if its level data is missing.
  if (pGear.level != maxLevel) {
    const data::GearLevelData* levelData = gearTable->GetLevelData(*definition, pGear.level);
    Put(*result, "Experience", pGear.exp);
    Put(*result, "ExperienceToNextLevel", levelData != nullptr ? levelData->expForNextLevel : int64_t{0});
  }
  if (pOwner != nullptr) {
    const int32_t ownerId = pOwner->Id;
    Put(*result, "OwnerDisplay",
        Value(UIModelContextBase::ToDisplayableType(
            packages.Get([&](const auto& p) -> const auto& { return p.GetFromMercenaryId(ownerId); }))));
  }
  auto skills = std::make_shared<ValueList>();
  const auto skillTable = gameData.Skills();
  for (const int32_t skillId : definition->skillIds) {
    auto entry = NewDictionary();
    // Gear skills have no level of their own: the description is taken at the piece's level.
    // Without a skill table the text is empty, but the entry and its display remain.
    Put(*entry, "Description", skillTable ? skillTable->GetSkillLocalizedDescriptionOrEmpty(skillId, pGear.level) : std::string());
    Put(*entry, "Display", Contents(packages.Get([&](const auto& p) -> const auto& { return p.GetFromSkillId(skillId); })));
    skills->push_back(Value(entry));
  }
  Put(*result, "Skills", Value(skills));
  auto properties = std::make_shared<ValueList>();
  for (const int32_t propertyId : definition->properties) {
    auto entry = NewDictionary();
    Put(*entry, "Display",
        Contents(packages.Get([&](const auto& p) -> const auto& { return p.GetFromGearPropertyId(propertyId); })));
    Put(*entry, "id", propertyId);
    properties->push_back(Value(entry));
  }
  Put(*result, "Properties", Value(properties));
  return result;
}

// Copies the player's piece into a simulated one and hands it to the overload above, so both kinds
// of gear produce the same keys. A given pOwner wins; otherwise the owner is looked up from the
// piece.
ValueDictionaryPtr ModelContextExtensions::ToModelContext(const IGearData& pGear, const data::MercenaryData* pOwner,
                                                          const IGameData* pGameData, library::IDataCenter* pDataCenter) {
  const IGameData& gameData = GameDataOr(pGameData);
  // Filled by position, so the order here must match the order of the struct's fields.
  const SimMercenaryGear simulated{pGear.GearId(), pGear.Level(), pGear.UniqueId(), pGear.Experience()};
  const data::MercenaryData* owner = pOwner;
  // An owner id of 0 means that nobody wears the piece.
  if (owner == nullptr && pGear.OwnerId() != 0) {
    const auto mercenaries = gameData.Mercenaries();
    // The range check comes before the narrowing cast. An id of 4294967297 would otherwise be cut
    // to 1 and show another mercenary as the owner; with the check, the piece is shown as not
    // equipped.
    if (mercenaries && pGear.OwnerId() >= INT32_MIN && pGear.OwnerId() <= INT32_MAX) {
      owner = mercenaries->GetMercenaryFromId(static_cast<int32_t>(pGear.OwnerId()));
    }
  }
  return ToModelContext(simulated, owner, &gameData, pDataCenter);
}

ValueDictionaryPtr ModelContextExtensions::ToModelContext(const data::Boost& pBoost, const IGameData* pGameData) {
  const IGameData& gameData = GameDataOr(pGameData);
  // The wildcard map outlives the call and is reused for each boost. It must be emptied first, or
  // amounts left by the previous boost could end up in this one's description.
  boostWildcards.clear();
  TechGameData::AddBoostAmountWildcards(pBoost, boostWildcards);
  const Packages packages = PackagesOf(gameData);
  const data::DisplayPackageData& package =
      packages.Get([&](const auto& p) -> const auto& { return p.GetFromBoostId(pBoost.id); });
  // The fallback text takes the place of the description id and goes through the same
  // substitution, so a boost without a description shows up visibly in the view.
  const std::string descriptionId = package.Get("LocDescriptionReference", "Missing Boost Description!");
  auto result = NewDictionary();
  Put(*result, "description", GameText::GetSubstitution(descriptionId, boostWildcards));
  Put(*result, "display", Contents(package));
  return result;
}

// The plain boost's entry plus "elapsedTime". The time is put in a new record of its own, so the
// entry does not point into pTimedBoost, which may go away first.
ValueDictionaryPtr ModelContextExtensions::ToModelContext(const TimedBoost& pTimedBoost, const IGameData* pGameData) {
  auto result = ToModelContext(pTimedBoost.Boost(), pGameData);
  Put(*result, "elapsedTime", Value::Record(std::make_shared<const library::ElapsedTime>(pTimedBoost.ElapsedTime())));
  return result;
}

// One entry per boost, in the order given; an empty list gives an empty list, not null.
library::ValueListPtr ModelContextExtensions::ToModelContext(const std::vector<TimedBoost>& pTimedBoosts,
                                                             const IGameData* pGameData) {
  auto result = std::make_shared<ValueList>();
  result->reserve(pTimedBoosts.size());
  for (const TimedBoost& boost : pTimedBoosts) result->push_back(Value(ToModelContext(boost, pGameData)));
  return result;
}

library::ValueListPtr ModelContextExtensions::ToModelContext(const std::vector<data::Boost>& pBoosts,
                                                             const IGameData* pGameData) {
  auto result = std::make_shared<ValueList>();
  result->reserve(pBoosts.size());
  for (const data::Boost& boost : pBoosts) result->push_back(Value(ToModelContext(boost, pGameData)));
  return result;
}

library::ValueListPtr ModelContextExtensions::ToModelContext(
    const std::vector<std::shared_ptr<data::Obtainable>>& pObtainables) {
  auto result = std::make_shared<ValueList>();
  result->reserve(pObtainables.size());
  for (const auto& obtainable : pObtainables) {
    // A null obtainable becomes an empty dictionary instead of being skipped, so entry 2 of the
    // result still belongs to obtainable 2. Passing false leaves out the inventory keys, so no
    // data centre is needed.
    result->push_back(Value(obtainable ? UIModelViewUtils::ToModelViewContent(obtainable, false, nullptr) : NewDictionary()));
  }
  return result;
}

// Tag "VYK" and name "Rook" give "[VYK] Rook". Nothing is escaped here; a caller that displays the
// result has to write it with PutText.
std::string ModelContextExtensions::TaggedName(std::string_view pTag, std::string_view pName) {
  return fmt::format("[{}] {}", pTag, pName);
}

// A null player gives an empty dictionary. pDoIncludeAlliance governs only the nested "Alliance"
// entry: the tag in front of "Name" appears whenever the player has an alliance.
ValueDictionaryPtr ModelContextExtensions::ToModelContext(const std::shared_ptr<const GenericPlayerData>& pPlayerData,
                                                          bool pDoIncludeAlliance, const IGameData* pGameData,
                                                          library::IDataCenter* /*pDataCenter*/) {
  auto result = NewDictionary();
  if (!pPlayerData) return result;
  const IGameData& gameData = GameDataOr(pGameData);
  const auto commanders = gameData.Commander();
  const GenericPlayerData& player = *pPlayerData;
  Put(*result, "ID", player.Id);
  // Tag and name are joined first and escaped together by PutText, since players write both. Using
  // Put here would let a view treat the text as a text id or as mark-up. "FullName" is the name
  // without the tag.
  PutText(*result, "Name", player.Alliance ? TaggedName(player.Alliance->Tag, player.Name) : player.Name);
  PutText(*result, "FullName", player.Name);
  Put(*result, "Avatar", commanders ? commanders->GetHeadShotIconNameForCommander(player.Avatar) : std::string());
  Put(*result, "VipRank", player.VipRank);
  if (pDoIncludeAlliance && player.Alliance) {
    auto alliance = NewDictionary();
    Put(*alliance, "ID", player.Alliance->Id);
    PutText(*alliance, "Name", player.Alliance->Name);
    PutText(*alliance, "Tag", player.Alliance->Tag);
    Put(*result, "Alliance", Value(alliance));
  }
  return result;
}

}  // namespace vyk::quillon
