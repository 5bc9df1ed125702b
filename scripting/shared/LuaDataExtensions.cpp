/*
 * Converts C++ records into Lua tables for the shared scripts, and turns the mercenary tables that
 * scripts hand back into SimMercenary records. Each ToLua overload creates its tables in the
 * interpreter it is given and calls the overloads of its nested records, so a skill, for example,
 * pulls in its effects, and those pull in their actions and modifiers. The string keys are the
 * contract with the scripts: renaming one here changes what a script finds. Dictionaries and lists
 * of untyped values take a separate recursive path, which carries a depth so that nesting stays
 * bounded. The way back reads through the raw Lua stack and depends on the stack being balanced
 * after each read.
 */
#include "scripting/shared/LuaDataExtensions.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "core/SaturatingCast.h"
#include "scripting/ScriptingUtil.h"

namespace vyk::quillon {

namespace {

using lua::LuaRef;

// A list table of the converted items, in order.
template <class T, class Convert>
LuaRef ListOf(const std::vector<T>& pItems, lua::LuaInterpreter& pScript, Convert pConvert) {
  // Shared by the vector overloads whose items need nothing but one conversion call. An empty
  // vector yields an empty table rather than nil, so a script can loop over the result without
  // testing it first.
  LuaRef list = pScript.NewTable();
  for (const auto& item : pItems) list.Append(pConvert(item));
  return list;
}

// The 64-bit integer a dictionary key spells (sign and surrounding blanks allowed), or none.
std::optional<int64_t> IntegerKey(const std::string& pKey) {
  // The blanks are trimmed by hand because std::from_chars does not skip leading whitespace and
  // would stop at trailing whitespace: " 12 " becomes the range "12" before parsing.
  size_t first = 0;
  size_t last = pKey.size();
  while (first < last && std::isspace(static_cast<unsigned char>(pKey[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(pKey[last - 1]))) --last;
  // Empty and all-blank keys end here, which also guarantees that the dereference of begin below
  // reads a real character.
  if (first == last) return std::nullopt;
  const char* begin = pKey.data() + first;
  const char* end = pKey.data() + last;
  // std::from_chars accepts a minus sign but rejects a plus sign, so the plus is stepped over:
  // "+5" parses as 5. A lone "+" leaves an empty range, which from_chars reports as an error.
  if (*begin == '+') ++begin;
  int64_t value = 0;
  const auto [ptr, error] = std::from_chars(begin, end, value);
  // Both tests are needed. The error covers text without digits and values outside 64 bits; the
  // pointer test covers a number followed by something else, such as "12a" or "1.5", where parsing
  // stops early without an error. All of these give none, so a dictionary keeps such a key as
  // text.
  if (error != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

// --- exchanged records --------------------------------------------------------------------------

LuaRef LuaDataExtensions::ToLua(const SimMercenary& pMercenary, Lua& pScript) {
  // Builds two levels: the troop side (type, count, slot) in the outer table and the mercenary's
  // own data under "mercenary". LuaDataUtil::ToSimMercenary reads the same keys back, apart from
  // "casualties", so a key changed here has to change there too.
  LuaRef table = pScript.NewTable();
  table.RawSet("troopType", pMercenary.unit.unitId);
  // Lua 5.2 numbers are doubles by default, so 64-bit counts are cast explicitly here and in the
  // converters below. Whole numbers stay exact up to 2^53; larger ones may be rounded.
  table.RawSet("troopCount", static_cast<double>(pMercenary.unit.amount));
  // The key is left out for 0 and below, so a script sees nil when there is no override instead of
  // a limit of 0.
  if (pMercenary.maxTroopOverride > 0) table.RawSet("maxTroopOverride", static_cast<double>(pMercenary.maxTroopOverride));
  // A constant start value: adding to a nil field is an error in Lua, so with 0 in place a script
  // can add to it at once.
  table.RawSet("casualties", 0);
  table.RawSet("slot", pMercenary.position);
  LuaRef inner = pScript.NewTable();
  inner.RawSet("id", pMercenary.mercenaryId);
  inner.RawSet("level", pMercenary.level);
  inner.RawSet("xp", static_cast<double>(pMercenary.exp));
  inner.RawSet("assignment", pMercenary.assignment);
  LuaRef skills = pScript.NewTable();
  // A map from skill id to level, not a list: skill 15 at level 3 becomes skills[15] = 3. If an id
  // occurs twice, the later level replaces the earlier one.
  for (const auto& skill : pMercenary.skills) skills.RawSet(static_cast<double>(skill.skillId), skill.level);
  inner.RawSet("skills", skills);
  LuaRef gear = pScript.NewTable();
  for (const auto& slot : pMercenary.gearSlots) {
    // An empty gear slot has no id to serve as a key and is passed over. The table therefore says
    // which pieces are equipped and at what level, but not which slot holds them.
    if (slot) gear.RawSet(static_cast<double>(slot->gearId), slot->level);
  }
  inner.RawSet("gear", gear);
  table.RawSet("mercenary", inner);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const std::vector<SimMercenary>& pMercenaries, Lua& pScript) {
  // The generic lambda lets overload resolution pick the single-record ToLua, so an entry in a
  // list has exactly the shape of a record converted alone.
  return ListOf(pMercenaries, pScript, [&](const auto& pItem) { return ToLua(pItem, pScript); });
}

// An army is put together from the list converters for mercenaries and boosts, so a change to
// either of those record shapes reaches the combat input through here.
LuaRef LuaDataExtensions::ToLua(const SimPlayerArmy& pArmy, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("playerId", static_cast<double>(pArmy.playerId));
  table.RawSet("mercenaries", ToLua(pArmy.mercenaries, pScript));
  table.RawSet("boosts", ToLua(pArmy.boosts, pScript));
  table.RawSet("startingDamagedVehicles", static_cast<double>(pArmy.startingDamagedVehicles));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const std::vector<SimPlayerArmy>& pArmies, Lua& pScript) {
  return ListOf(pArmies, pScript, [&](const auto& pItem) { return ToLua(pItem, pScript); });
}

LuaRef LuaDataExtensions::ToLua(const data::Obtainable& pObtainable, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("type", pObtainable.Type);
  table.RawSet("subType", pObtainable.SubType);
  table.RawSet("amount", static_cast<double>(pObtainable.Amount));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const std::vector<data::Obtainable>& pObtainables, Lua& pScript) {
  return ListOf(pObtainables, pScript, [&](const auto& pItem) { return ToLua(pItem, pScript); });
}

LuaRef LuaDataExtensions::ToLua(const SimObtainableInstance& pInstance, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("type", pInstance.type);
  table.RawSet("subType", pInstance.subType);
  table.RawSet("level", pInstance.level);
  table.RawSet("xp", static_cast<double>(pInstance.xp));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const std::vector<SimObtainableInstance>& pInstances, Lua& pScript) {
  LuaRef list = pScript.NewTable();
  for (const auto& instance : pInstances) list.Append(ToLua(instance, pScript));
  return list;
}

LuaRef LuaDataExtensions::ToLua(const SimObtainableSet& pSet, Lua& pScript) {
  LuaRef stackables = pScript.NewTable();
  // The outer key is the numeric type and the value is that type's own table of counts, so a
  // script indexes by type first.
  for (const auto& [type, counts] : pSet.stackables) stackables.RawSet(static_cast<double>(type), ToLua(counts, pScript));
  LuaRef table = pScript.NewTable();
  table.RawSet("stackables", stackables);
  table.RawSet("instances", ToLua(pSet.instances, pScript));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const BountyChallengeRecord& pChallenge, Lua& pScript) {
  // Checked before back() is called, since back() on an empty vector is undefined behaviour. The
  // exception also leaves the list and mission converters that call this one, so a single
  // challenge without objectives stops the conversion of the whole batch.
  if (pChallenge.objectives.empty()) throw std::invalid_argument("A challenge without objectives cannot be converted.");
  // The last objective alone represents the challenge in Lua. With three objectives, the event,
  // reference, target and condition all come from the third, while "tree" comes from the challenge
  // itself.
  const BountyChallengeRecord::Objective& last = pChallenge.objectives.back();
  LuaRef table = pScript.NewTable();
  table.RawSet("event", last.objectiveType);
  table.RawSet("o", last.dataReference);
  table.RawSet("st", static_cast<double>(last.scaledTarget));
  table.RawSet("tree", pChallenge.rewardTree);
  table.RawSet("cnd", last.condition);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const std::vector<BountyChallengeRecord>& pChallenges, Lua& pScript) {
  LuaRef list = pScript.NewTable();
  for (const auto& challenge : pChallenges) list.Append(ToLua(challenge, pScript));
  return list;
}

LuaRef LuaDataExtensions::ToLua(const BountyMissionRecord& pMission, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("reference", pMission.reference);
  table.RawSet("level", pMission.level);
  table.RawSet("seed", pMission.seed);
  table.RawSet("id", pMission.generatorId);
  table.RawSet("chlgs", ToLua(pMission.challenges, pScript));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const std::vector<BountyMissionRecord>& pMissions, Lua& pScript) {
  LuaRef list = pScript.NewTable();
  for (const auto& mission : pMissions) list.Append(ToLua(mission, pScript));
  return list;
}

LuaRef LuaDataExtensions::ToLua(const IGearData& pGear, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("id", pGear.GearId());
  table.RawSet("uid", static_cast<double>(pGear.UniqueId()));
  table.RawSet("level", pGear.Level());
  table.RawSet("xp", static_cast<double>(pGear.Experience()));
  // 0 counts as true in Lua, so an unowned piece gets no "assignee" at all; writing 0 would make a
  // plain "if gear.assignee" succeed for it.
  if (pGear.OwnerId() != 0) table.RawSet("assignee", static_cast<double>(pGear.OwnerId()));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const std::vector<std::shared_ptr<const IGearData>>& pGears, Lua& pScript) {
  LuaRef list = pScript.NewTable();
  for (const auto& piece : pGears) {
    // Null pointers are dropped before Append, so positions in the Lua list can differ from those
    // in the vector: {a, null, b} gives two entries.
    if (piece) list.Append(ToLua(*piece, pScript));
  }
  return list;
}

LuaRef LuaDataExtensions::ToLua(const data::Boost& pBoost, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("id", pBoost.id);
  table.RawSet("additive", static_cast<double>(pBoost.additive));
  table.RawSet("percent", pBoost.percent);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const std::vector<data::Boost>& pBoosts, Lua& pScript) {
  return ListOf(pBoosts, pScript, [&](const auto& pItem) { return ToLua(pItem, pScript); });
}

// The common shape of all boostable numbers: the unboosted value beside the ids of the boosts that
// apply to it. Nothing is boosted here. Callers with no number pass 0 and an empty id list, so
// scripts can read ".value" and ".boostIds" without a nil test.
LuaRef LuaDataExtensions::ToLuaFromBoostable(double pValue, const std::vector<int32_t>& pBoostIds, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("boostIds", ToLua(pBoostIds, pScript));
  table.RawSet("value", pValue);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::BoostableInt& pNumber, Lua& pScript) {
  return ToLuaFromBoostable(pNumber.Value, pNumber.boostIds, pScript);
}
LuaRef LuaDataExtensions::ToLua(const data::BoostableLong& pNumber, Lua& pScript) {
  return ToLuaFromBoostable(static_cast<double>(pNumber.Value), pNumber.boostIds, pScript);
}
LuaRef LuaDataExtensions::ToLua(const data::BoostableFloat& pNumber, Lua& pScript) {
  return ToLuaFromBoostable(pNumber.Value, pNumber.boostIds, pScript);
}

LuaRef LuaDataExtensions::ToLua(const data::BoostableObtainable& pObtainable, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("type", pObtainable.Type);
  table.RawSet("subType", pObtainable.SubType);
  // A missing amount becomes a boostable zero, not nil, so "amount" is a table in both cases.
  table.RawSet("amount", pObtainable.Amount ? ToLua(*pObtainable.Amount, pScript) : ToLuaFromBoostable(0, {}, pScript));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const std::map<int32_t, int64_t>& pCounts, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  // The subtype is the key, so the table can have gaps: {2: 10, 7: 5} gives t[2] = 10 and t[7] =
  // 5. The length operator and ipairs are of no use on such a table; scripts have to index it or
  // use pairs.
  for (const auto& [subType, count] : pCounts) table.RawSet(static_cast<double>(subType), static_cast<double>(count));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const library::ValueDictionary& pDictionary, Lua& pScript) {
  // The depth count starts at 0 here, as it does in the two public entry points below, so a
  // dictionary converts the same way whether it is passed directly or wrapped in a Value.
  return DictionaryToLua(pDictionary, pScript, 0);
}

LuaRef LuaDataExtensions::ToLua(const library::ValueList& pList, Lua& pScript) { return ListToLua(pList, pScript, 0); }

LuaRef LuaDataExtensions::GenericToLua(const library::Value& pValue, Lua& pScript) { return GenericToLua(pValue, pScript, 0); }

// The depth goes up by one for the values inside a container, and GenericToLua hands its own depth
// on to the container it opens. Values of the outermost dictionary are thus at depth 1, and those
// of a dictionary nested in it at depth 2.
LuaRef LuaDataExtensions::DictionaryToLua(const library::ValueDictionary& pDictionary, Lua& pScript, int pDepth) {
  LuaRef table = pScript.NewTable();
  for (const auto& [key, value] : pDictionary) {
    LuaRef converted = GenericToLua(value, pScript, pDepth + 1);
    // A nil result covers null containers, kinds with no Lua form and values beyond the depth
    // limit. In Lua a key holding nil is the same as no key, so skipping it loses nothing.
    if (converted.IsNil()) continue;
    // Dictionary keys are text on the C++ side, but in Lua t["12"] and t[12] are different
    // entries. A key that spells an integer is stored under the number, so "12" is found as t[12],
    // while "abc" and "1.5" stay text. Keys that spell the same number, such as "7" and "007",
    // share one entry, and the one visited later wins.
    if (auto number = IntegerKey(key)) {
      table.RawSet(static_cast<double>(*number), converted);
    } else {
      table.RawSet(key, converted);
    }
  }
  return table;
}

LuaRef LuaDataExtensions::ListToLua(const library::ValueList& pList, Lua& pScript, int pDepth) {
  LuaRef list = pScript.NewTable();
  for (const auto& item : pList) list.Append(GenericToLua(item, pScript, pDepth + 1));
  return list;
}

// The central dispatch of the untyped path: it calls DictionaryToLua and ListToLua, which call it
// again for each value they hold.
LuaRef LuaDataExtensions::GenericToLua(const library::Value& pValue, Lua& pScript, int pDepth) {
  using Kind = library::Value::Kind;
  // Bounds the recursion, and with it the C++ stack. A value at exactly MAX_DEPTH is still
  // converted; one level deeper gives nil, which DictionaryToLua leaves out.
  if (pDepth > ScriptingUtil::MAX_DEPTH) return {};
  switch (pValue.GetKind()) {
    case Kind::String:
      return pScript.Make(*pValue.GetIf<std::string>());
    case Kind::Dictionary:
      // The kind can be Dictionary while the pointer it holds is null; that gives nil rather than
      // an empty table. Lists are treated the same way.
      return pValue.AsDictionary() ? DictionaryToLua(*pValue.AsDictionary(), pScript, pDepth) : LuaRef();
    case Kind::List:
      return pValue.AsList() ? ListToLua(*pValue.AsList(), pScript, pDepth) : LuaRef();
    case Kind::Int32:
    case Kind::Int64:
    case Kind::Single:
    case Kind::Double:
      // All four numeric kinds end up as one Lua number, so a script cannot tell an Int32 from a
      // Double. Int64 values beyond 2^53 may be rounded.
      return pScript.Make(pValue.ToDouble());
    case Kind::Record:
      // A Lua value handed through a dictionary stays as it is.
      if (auto held = pValue.AsRecord<LuaRef>(); held && held->Interpreter().get() == &pScript) return *held;
      // Reached by records that hold something other than a LuaRef, and by references that belong
      // to another interpreter: a value of one Lua state cannot be used in an unrelated one, so it
      // becomes nil.
      return {};
    default:
      return {};
  }
}

LuaRef LuaDataExtensions::ToLua(const std::vector<int32_t>& pNumbers, Lua& pScript) {
  LuaRef list = pScript.NewTable();
  double index = 0;
  // The increment comes before the write, because Lua lists start at 1: {7, 9} gives list[1] = 7
  // and list[2] = 9.
  for (int32_t number : pNumbers) list.RawSet(++index, number);
  return list;
}

LuaRef LuaDataExtensions::ToLua(const std::vector<std::string>& pTexts, Lua& pScript) {
  LuaRef list = pScript.NewTable();
  // Goes through the Text overload, which turns an empty string into nil. The effect tags further
  // down append their strings directly because they have to keep the empty ones.
  for (const auto& text : pTexts) list.Append(ToLua(data::Text(text), pScript));
  return list;
}

LuaRef LuaDataExtensions::ToLua(const data::Text& pText, Lua& pScript) {
  // A missing text and an empty one both become nil. Fields converted through this overload are
  // therefore absent for the script, whereas fields written with value_or("") are present as an
  // empty string. Scripts can tell the two apart, so switching a field from one form to the other
  // changes what they see.
  if (!pText || pText->empty()) return {};
  return pScript.Make(*pText);
}

// --- game data rows -----------------------------------------------------------------------------

LuaRef LuaDataExtensions::ToLua(const data::requirement::Technology& pRequirement, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("techId", pRequirement.TechId);
  table.RawSet("level", pRequirement.Level);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::requirement::Building& pRequirement, Lua& pScript) {
  // The building type stands under "techId", as in the technology requirement.
  LuaRef table = pScript.NewTable();
  table.RawSet("techId", pRequirement.BuildingType);
  table.RawSet("level", pRequirement.Level);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::requirement::Resource& pRequirement, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("resourceType", pRequirement.ResourceType);
  table.RawSet("amount", static_cast<double>(pRequirement.Amount));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::TechLevelData& pLevel, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("boosts", ToLua(pLevel.boosts, pScript));
  table.RawSet("conditions", ToLua(pLevel.conditions, pScript));
  table.RawSet("levelId", pLevel.LevelId);
  table.RawSet("durationCost", pLevel.DurationCost);
  // The list is created whether or not the level has requirements, so scripts can loop over it
  // without a nil test. The same holds for "levels" in the technology below and for the lists and
  // maps of a building level.
  LuaRef resources = pScript.NewTable();
  if (pLevel.ResourceRequirements) {
    for (const auto& resource : *pLevel.ResourceRequirements) resources.Append(ToLua(resource, pScript));
  }
  table.RawSet("resourceRequirements", resources);
  table.RawSet("instantPremiumCost", pLevel.InstantPremiumCost);
  table.RawSet("power", pLevel.Power);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::TechData& pTech, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  LuaRef buildings = pScript.NewTable();
  for (const auto& requirement : pTech.UnlockBuildingConditions) buildings.Append(ToLua(requirement, pScript));
  table.RawSet("unlockBuildingConditions", buildings);
  LuaRef techs = pScript.NewTable();
  for (const auto& requirement : pTech.UnlockTechConditions) techs.Append(ToLua(requirement, pScript));
  table.RawSet("unlockTechConditions", techs);
  LuaRef levels = pScript.NewTable();
  if (pTech.Levels) {
    for (const auto& level : *pTech.Levels) levels.Append(ToLua(level, pScript));
  }
  table.RawSet("levels", levels);
  table.RawSet("techId", pTech.TechId);
  table.RawSet("techName", pTech.TechName.value_or(""));
  table.RawSet("techType", pTech.TechType);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::Condition& pCondition, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("type", pCondition.Type.value_or(""));
  table.RawSet("subType", pCondition.SubType.value_or(""));
  table.RawSet("valueOperation", pCondition.ValueOperation.value_or(""));
  table.RawSet("value", pCondition.Value);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::ConditionData& pConditions, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  LuaRef list = pScript.NewTable();
  if (pConditions.conditions) {
    for (const auto& condition : *pConditions.conditions) list.Append(ToLua(condition, pScript));
  }
  table.RawSet("conditions", list);
  // Nil when the condition set has no reference, unlike the type and operation texts of a single
  // condition, which fall back to "".
  table.RawSet("reference", ToLua(pConditions.Reference, pScript));
  table.RawSet("succeedOnAny", pConditions.SucceedOnAny);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::UnitData& pUnit, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("damagedResults", ToLua(pUnit.damagedResults, pScript));
  table.RawSet("unitId", pUnit.UnitId);
  table.RawSet("name", pUnit.Name.value_or(""));
  // Role and category reach Lua as the numeric values of their enumerators, not as names.
  // Reordering or renumbering either enum changes the numbers scripts compare against.
  table.RawSet("role", static_cast<double>(static_cast<std::underlying_type_t<data::UnitRole>>(pUnit.Role)));
  table.RawSet("category", static_cast<double>(static_cast<std::underlying_type_t<data::UnitCategory>>(pUnit.Category)));
  // A generic lambda, so one helper serves the different boostable number types. An absent stat
  // becomes a boostable zero, which lets a script read unit.speed.value for any unit.
  const auto boostable = [&](const auto& pNumber) {
    return pNumber ? ToLua(*pNumber, pScript) : ToLuaFromBoostable(0, {}, pScript);
  };
  table.RawSet("speed", boostable(pUnit.Speed));
  table.RawSet("gathering", boostable(pUnit.Gathering));
  table.RawSet("load", boostable(pUnit.Load));
  table.RawSet("tier", pUnit.Tier);
  table.RawSet("power", boostable(pUnit.Power));
  table.RawSet("baseForce", boostable(pUnit.BaseForce));
  table.RawSet("attackForce", boostable(pUnit.AttackForce));
  table.RawSet("defenseForce", boostable(pUnit.DefenseForce));
  table.RawSet("health", boostable(pUnit.Health));
  table.RawSet("initiative", boostable(pUnit.Initiative));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::BuildingData& pBuilding, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("type", pBuilding.Type);
  table.RawSet("quantity", pBuilding.Quantity);
  table.RawSet("debugName", ToLua(pBuilding.DebugName, pScript));
  table.RawSet("moveable", pBuilding.Moveable);
  table.RawSet("slotType", pBuilding.SlotType);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::BuildingUpgradeRequirement& pRequirement, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  // value_or returns by value, so a present list is copied for the call, and an absent one is
  // replaced by an empty vector. Both give a table.
  table.RawSet("costs", ToLua(pRequirement.costs.value_or(std::vector<data::Obtainable>{}), pScript));
  table.RawSet("premiumCosts", ToLua(pRequirement.premiumCosts.value_or(std::vector<data::Obtainable>{}), pScript));
  table.RawSet("duration", pRequirement.Duration);
  table.RawSet("condition", ToLua(pRequirement.Condition, pScript));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::BuildingLevelData& pLevel, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("boosts", ToLua(pLevel.boosts.value_or(std::vector<data::Boost>{}), pScript));
  LuaRef cooldowns = pScript.NewTable();
  if (pLevel.cooldownByGiftTree) {
    // Keyed by gift tree with the cooldown as the value, so a script looks a tree up directly
    // instead of searching a list.
    for (const auto& [tree, seconds] : *pLevel.cooldownByGiftTree) cooldowns.RawSet(tree, seconds);
  }
  table.RawSet("cooldownByGiftTree", cooldowns);
  LuaRef claimCosts = pScript.NewTable();
  if (pLevel.instantClaimCooldownCostsByGiftTree) {
    for (const auto& [tree, costs] : *pLevel.instantClaimCooldownCostsByGiftTree) {
      // Optional at two levels: the whole map may be absent, and so may the costs of one tree. A
      // tree without costs still gets its key, with an empty list, so it stays distinguishable
      // from a tree that is not in the map.
      claimCosts.RawSet(tree, ToLua(costs.value_or(std::vector<data::Obtainable>{}), pScript));
    }
  }
  table.RawSet("instantClaimCooldownCostsByGiftTree", claimCosts);
  table.RawSet("destructionCosts", ToLua(pLevel.destructionCosts.value_or(std::vector<data::Obtainable>{}), pScript));
  LuaRef produced = pScript.NewTable();
  if (pLevel.producedPerHour) {
    for (const auto& obtainable : *pLevel.producedPerHour) produced.Append(ToLua(obtainable, pScript));
  }
  table.RawSet("producedPerHour", produced);
  table.RawSet("power", pLevel.Power);
  table.RawSet("destructionSeconds", pLevel.DestructionSeconds);
  table.RawSet("manufacturingReference", ToLua(pLevel.ManufacturingReference, pScript));
  // Left out when the level has no upgrade requirement, so scripts have to test for nil before
  // they read its costs or duration.
  if (pLevel.RequirementToUpgrade) table.RawSet("requirementToUpgrade", ToLua(*pLevel.RequirementToUpgrade, pScript));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::GearData& pGear, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("reference", pGear.Reference.value_or(""));
  table.RawSet("skillIds", ToLua(pGear.skillIds, pScript));
  table.RawSet("id", pGear.Id);
  table.RawSet("rarity", pGear.Rarity);
  table.RawSet("progressionId", pGear.ProgressionId);
  table.RawSet("gearSlot", pGear.GearSlot.value_or(""));
  table.RawSet("gearSlotId", pGear.GearSlotId);
  table.RawSet("breakdownTree", pGear.BreakdownTree.value_or(""));
  table.RawSet("properties", ToLua(pGear.properties, pScript));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::SlotData& pSlot, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("id", pSlot.Id);
  table.RawSet("type", pSlot.Type);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::PlayerVariable& pVariable, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("boostableLong",
               pVariable.BoostableLong ? ToLua(*pVariable.BoostableLong, pScript) : ToLuaFromBoostable(0, {}, pScript));
  table.RawSet("name", pVariable.Name.value_or(""));
  table.RawSet("id", pVariable.Id);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::MercenaryAcquisitionData& pAcquisition, int32_t pMercenaryId, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  // The id comes from the caller as a separate argument; the mercenary converter below passes the
  // mercenary's own id.
  table.RawSet("intelId", pMercenaryId);
  table.RawSet("intelAmount", pAcquisition.requiredIntel);
  table.RawSet("suggestedSpawnDistance", pAcquisition.suggestedSpawnDistance);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::MercenarySkillData& pSkill, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("unlockCost", ToLua(pSkill.unlockCost, pScript));
  table.RawSet("skillId", pSkill.SkillId);
  table.RawSet("levelUnlocked", pSkill.LevelUnlocked);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::MercenaryGearSlotData& pSlot, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("slotId", pSlot.SlotId);
  table.RawSet("slot", pSlot.Slot.value_or(""));
  table.RawSet("levelUnlocked", pSlot.LevelUnlocked);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::MercenaryData& pMercenary, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("id", pMercenary.Id);
  table.RawSet("preferredPosition", pMercenary.PreferredPosition);
  table.RawSet("progressionId", pMercenary.ProgressionId);
  table.RawSet("rarity", pMercenary.Rarity);
  table.RawSet("targetPosition", pMercenary.TargetPosition);
  table.RawSet("vehicleRole", pMercenary.VehicleRole);
  table.RawSet("reference", pMercenary.Reference.value_or(""));
  // Absent for a mercenary without acquisition data, in contrast to "skillsData" and "gearSlots",
  // which are tables even when they are empty.
  if (pMercenary.Acquisition) table.RawSet("acquisition", ToLua(*pMercenary.Acquisition, pMercenary.Id, pScript));
  LuaRef skills = pScript.NewTable();
  for (const auto& skill : pMercenary.skillData) skills.Append(ToLua(skill, pScript));
  table.RawSet("skillsData", skills);
  LuaRef slots = pScript.NewTable();
  for (const auto& slot : pMercenary.gearSlots) slots.Append(ToLua(slot, pScript));
  table.RawSet("gearSlots", slots);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::MercenaryLevelData& pLevel, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("expForNextLevel", static_cast<double>(pLevel.expForNextLevel));
  table.RawSet("troopLimit", static_cast<double>(pLevel.troopLimit));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::MarchlessStaticMission& pMission, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("rewards", ToLua(pMission.Rewards, pScript));
  table.RawSet("reference", pMission.Reference.value_or(""));
  table.RawSet("enemyParty", pMission.EnemyParty.value_or(""));
  table.RawSet("enemyLevel", pMission.EnemyLevel);
  table.RawSet("troopRecoverPercentPerHour", pMission.TroopRecoverPercentPerHour);
  table.RawSet("conditionsToAttempt", ToLua(pMission.ConditionsToAttempt, pScript));
  table.RawSet("troopPercent", pMission.TroopPercent);
  return table;
}

// Creates the table with the four scaling fields shared by skill conditions, actions and
// modifiers. Those converters call it first and then add their own keys to the table it returns.
// It is also used alone for the nested "powerScale" tables.
LuaRef LuaDataExtensions::GetScaleData(const data::SkillScaleData& pScale, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("value", pScale.Value);
  table.RawSet("scaleValue", pScale.ScaleValue);
  table.RawSet("scaleType", pScale.ScaleType.value_or(""));
  table.RawSet("levelMaxValueBonus", pScale.LevelMaxValueBonus);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const std::optional<data::SkillTargetData>& pTarget, Lua& pScript) {
  // Takes the optional itself so that callers can pass the field straight through; with no target
  // the script sees nil.
  if (!pTarget) return {};
  LuaRef table = pScript.NewTable();
  table.RawSet("type", ToLua(pTarget->Type, pScript));
  table.RawSet("filter", ToLua(pTarget->Filter, pScript));
  table.RawSet("allegiance", pTarget->Allegiance.value_or(""));
  table.RawSet("limit", pTarget->Limit);
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::SkillConditionData& pCondition, Lua& pScript) {
  LuaRef table = GetScaleData(pCondition, pScript);
  table.RawSet("conditionReference", ToLua(pCondition.ConditionReference, pScript));
  table.RawSet("target", ToLua(pCondition.Target, pScript));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::SkillActionData& pAction, Lua& pScript) {
  LuaRef table = GetScaleData(pAction, pScript);
  table.RawSet("action", pAction.Action.value_or(""));
  table.RawSet("reference", ToLua(pAction.Reference, pScript));
  // GetScaleData has already written "value" into this table. This later write replaces it, so
  // pAction.Value is what scripts read, and the order of the two matters.
  table.RawSet("value", pAction.Value);
  table.RawSet("target", ToLua(pAction.Target, pScript));
  if (pAction.Condition) table.RawSet("condition", ToLua(*pAction.Condition, pScript));
  if (pAction.PowerScale) table.RawSet("powerScale", GetScaleData(*pAction.PowerScale, pScript));
  table.RawSet("stat", pAction.Stat.value_or(""));
  return table;
}

LuaRef LuaDataExtensions::ToLua(const data::SkillModifierData& pModifier, Lua& pScript) {
  LuaRef table = GetScaleData(pModifier, pScript);
  table.RawSet("modifier", pModifier.Modifier.value_or(""));
  table.RawSet("application", pModifier.Application.value_or(""));
  if (pModifier.PowerScale) table.RawSet("powerScale", GetScaleData(*pModifier.PowerScale, pScript));
  return table;
}

// An effect stores its actions and modifiers as names. They are looked up in pSkills and embedded
// as full tables, in the order of the name lists, so the script needs no lookup of its own. pName
// is passed in by the caller and becomes "reference".
LuaRef LuaDataExtensions::ToLua(const data::EffectData& pEffect, const std::string& pName,
                                const data::SkillDataRoot& pSkills, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("reference", ToLua(data::Text(pName), pScript));
  table.RawSet("actionEvent", ToLua(pEffect.ActionEvent, pScript));
  table.RawSet("removeEvent", ToLua(pEffect.RemoveEvent, pScript));
  table.RawSet("removeEventCount", pEffect.RemoveEventCount);
  LuaRef stack = pScript.NewTable();
  // Without stack data both limits are written as 0, so "stackData" is a table in either case.
  stack.RawSet("globalStack", pEffect.StackData ? pEffect.StackData->GlobalStack : 0);
  stack.RawSet("sourceStack", pEffect.StackData ? pEffect.StackData->SourceStack : 0);
  table.RawSet("stackData", stack);
  LuaRef tags = pScript.NewTable();
  for (const auto& tag : pEffect.tags) tags.Append(tag);  // empty texts kept
  table.RawSet("tags", tags);
  LuaRef actions = pScript.NewTable();
  for (const auto& name : pEffect.actions) {
    auto found = pSkills.actionsByName.find(name);
    // A name missing from the map and a name mapped to a null entry are treated alike: the
    // exception abandons the half-built table and passes through the skill converter as well.
    // Testing against end() first is what makes reading found->second valid.
    if (found == pSkills.actionsByName.end() || !found->second) throw std::out_of_range("Unknown skill action: " + name);
    actions.Append(ToLua(*found->second, pScript));
  }
  table.RawSet("actions", actions);
  LuaRef modifiers = pScript.NewTable();
  for (const auto& name : pEffect.modifiers) {
    auto found = pSkills.modifiersByName.find(name);
    if (found == pSkills.modifiersByName.end() || !found->second) throw std::out_of_range("Unknown skill modifier: " + name);
    modifiers.Append(ToLua(*found->second, pScript));
  }
  table.RawSet("modifiers", modifiers);
  return table;
}

// The root of the skill conversion: skill, then effects, then their actions and modifiers. One
// unresolved name at any of these levels fails the whole skill. An effect used by two skills is
// converted anew for each, so the scripts get separate tables.
LuaRef LuaDataExtensions::ToLua(const data::SkillData& pSkill, const data::SkillDataRoot& pSkills, Lua& pScript) {
  LuaRef table = pScript.NewTable();
  table.RawSet("reference", pSkill.Reference.value_or(""));
  table.RawSet("id", pSkill.Id);
  LuaRef effects = pScript.NewTable();
  if (pSkill.effects) {
    for (const auto& name : *pSkill.effects) {
      auto found = pSkills.effectsByName.find(name);
      if (found == pSkills.effectsByName.end() || !found->second) throw std::out_of_range("Unknown skill effect: " + name);
      effects.Append(ToLua(*found->second, name, pSkills, pScript));
    }
  }
  table.RawSet("effects", effects);
  return table;
}

// --- LuaDataUtil --------------------------------------------------------------------------------

namespace {

// Anything that is not a number reads as 0. The cast goes through SaturatingCast because a plain
// static_cast of a double outside the integer's range is undefined behaviour in C++.
int32_t IntOf(const LuaRef& pValue) { return library::SaturatingCast<int32_t>(pValue.AsNumber().value_or(0)); }

// A map of id to level whose keys may also be the decimal text of the id.
template <class F>
void ForEachIdLevel(const LuaRef& pTable, F pVisit) {
  // Accepts both key forms, so { [15] = 3 } and { ["15"] = 3 } each visit id 15 with level 3. A
  // text key that spells no integer leaves the id empty, and the entry is passed over.
  pTable.ForEach([&](const LuaRef& pKey, const LuaRef& pLevel) {
    std::optional<int64_t> id;
    if (auto number = pKey.AsNumber()) id = library::SaturatingCast<int64_t>(*number);
    if (auto text = pKey.AsString()) id = IntegerKey(*text);
    // The level is tested here because IntOf would turn a non-number into 0 and the entry would
    // then be visited as level 0.
    if (id && pLevel.IsNumber()) pVisit(static_cast<int32_t>(*id), IntOf(pLevel));
  });
}

}  // namespace

SimMercenary LuaDataUtil::ToSimMercenary(const LuaRef& pTable) {
  SimMercenary mercenary;
  // The two tables stay on the stack and numbers are read where they lie (no reference to each
  // value): one combat report reads thousands of mercenary tables.
  lua_State* L = pTable.PushTable();
  // With no state to read from, the caller gets a default-constructed mercenary rather than an
  // error.
  if (!L) return mercenary;
  // An absolute index, which stays valid while the reads below push and pop values above it; a
  // relative index such as -1 would shift with each push.
  const int outer = lua_gettop(L);
  // Puts the stack back to its height before PushTable on every way out, including a C++ exception
  // thrown by a callback. With the table at index 5, the top is reset to 4, which removes both the
  // outer table and the inner one pushed later.
  struct Restore {
    lua_State* L;
    int top;
    ~Restore() { lua_settop(L, top); }
  } restore{L, outer - 1};
  const auto number = [L](int pIndex, std::string_view pKey) {
    ScriptingUtil::PushIncludeMeta(L, pIndex, pKey);
    std::optional<double> value;
    // The type is tested first because lua_tonumber also converts numeric strings: a "troopCount"
    // holding the text "12" counts as missing here and does not become 12.
    if (lua_type(L, -1) == LUA_TNUMBER) value = lua_tonumber(L, -1);
    // The pop keeps each read neutral, so the outer and inner indexes still refer to their tables
    // when the next field is read.
    lua_pop(L, 1);
    return value;
  };
  const auto integer = [&](int pIndex, std::string_view pKey) {
    return library::SaturatingCast<int32_t>(number(pIndex, pKey).value_or(0));
  };
  const auto wide = [&](int pIndex, std::string_view pKey) {
    return library::SaturatingCast<int64_t>(number(pIndex, pKey).value_or(0));
  };
  mercenary.unit.unitId = integer(outer, "troopType");
  mercenary.unit.amount = wide(outer, "troopCount");
  // This field and "uniqueId" are assigned only if the table has a number for them, so otherwise
  // the record's own default stands. The fields read through the integer and wide helpers become 0
  // when missing.
  if (const auto limit = number(outer, "maxTroopOverride")) mercenary.maxTroopOverride = library::SaturatingCast<int64_t>(*limit);
  mercenary.position = integer(outer, "slot");
  if (const auto unique = number(outer, "uniqueId")) mercenary.uniqueId = library::SaturatingCast<int64_t>(*unique);
  ScriptingUtil::PushIncludeMeta(L, outer, "mercenary");
  // The inner table is left on the stack on purpose, since the reads below need its index; Restore
  // removes it at the end.
  const int inner = lua_gettop(L);
  mercenary.mercenaryId = integer(inner, "id");
  mercenary.level = integer(inner, "level");
  mercenary.exp = wide(inner, "xp");
  mercenary.assignment = integer(inner, "assignment");
  ScriptingUtil::PushIncludeMeta(L, inner, "gear");
  // PopFrom takes the value just pushed, so each push has to be followed at once by its own pop;
  // pushing gear and skills together would hand them over in reverse order.
  const LuaRef gear = LuaRef::PopFrom(pTable.Interpreter(), L);
  ScriptingUtil::PushIncludeMeta(L, inner, "skills");
  const LuaRef skills = LuaRef::PopFrom(pTable.Interpreter(), L);
  ForEachIdLevel(gear, [&](int32_t pId, int32_t pLevel) {
    // Slots are filled in the order ForEach visits the entries. The table holds ids and levels
    // without slot numbers, so a piece's place in gearSlots need not match the one it had before
    // ToLua.
    mercenary.gearSlots.emplace_back(SimMercenaryGear{pId, pLevel});
  });
  ForEachIdLevel(skills, [&](int32_t pId, int32_t pLevel) {
    mercenary.skills.push_back(SimMercenarySkill{pId, pLevel});
  });
  return mercenary;
}

std::vector<SimMercenary> LuaDataUtil::ToSimMercenaries(const LuaRef& pValue) {
  std::vector<SimMercenary> result;
  ScriptingUtil::ActionOnList(pValue, [&](const LuaRef& pItem) {
    // Items that are not tables are passed over, so the result can be shorter than the Lua list
    // and its indexes need not line up with it.
    if (pItem.IsTable()) result.push_back(ToSimMercenary(pItem));
  });
  return result;
}

}  // namespace vyk::quillon
