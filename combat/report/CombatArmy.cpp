/*
 * Turns a battle result's army table into a simulated army and, alongside it, the display
 * dictionary for the report. Build walks the mercenary tables once: each yields an unlevelled
 * record for the army and a copy that MercenaryEntry levels up for display, while one shared name
 * map sums the squad statistics across mercenaries. The boosts must be read before the healing
 * capacity is worked out, because that capacity decides how much damaged loot ClipLoot leaves in
 * the rewards. The display helpers fall back to smaller or empty dictionaries when the game data
 * tables they need are absent.
 */
#include "combat/report/CombatArmy.h"

#include <map>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "combat/report/ResultTable.h"
#include "scripting/ScriptingUtil.h"
#include "scripting/shared/LuaDataExtensions.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/converters/ModelContextExtensions.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "records/Enumerations.h"

namespace vyk::quillon {
namespace {

using library::Value;
using library::ValueDictionary;
using library::ValueDictionaryPtr;
using library::ValueList;
using library::ValueListPtr;
using lua::LuaRef;

using result_table::NumberOf;

constexpr const char* LOG_FILTER = "Combat";

// Accepts a null table or row and then returns null, so callers can pass an unknown mercenary's
// lookup straight in and test only the result.
const data::MercenaryLevelData* LevelRow(const MercenariesGameData* pTable, const data::MercenaryData* pRow, int32_t pLevel) {
  return pTable && pRow ? pTable->GetLevelDataFromProgessionId(pRow->ProgressionId, pLevel) : nullptr;
}

// The mercenary steps of one table: its display dictionary, and the squad statistics it adds to.
ValueDictionaryPtr MercenaryEntry(const LuaRef& pTable, SimMercenary& pMercenary, const IGameData& pGameData,
                                  library::IDataCenter* pDataCenter, IMercenaryLevelConditions* pConditions, const SimCombatPlayerRewards& pRewards, ValueList& pSquadStats,
                                  std::map<std::string, ValueDictionaryPtr>& pSquadByName) {
  auto table = pGameData.Mercenaries();
  const data::MercenaryData* row = table ? table->GetMercenaryFromId(pMercenary.mercenaryId) : nullptr;
  // Built before the experience is added, so it starts from the mercenary as the battle left it;
  // keys written further down, such as "level", replace what it holds.
  ValueDictionaryPtr m = CombatArmy::MercenaryDisplay(pMercenary, pGameData, pDataCenter);
  auto needed = std::make_shared<ValueList>();
  (*m)["MercExpNeeded"] = needed;
  // A mercenary without a grant counts as gaining 0, so the key is present either way and the
  // level loop below still lists its current level.
  const auto granted = pRewards.xpByMerc.find(pMercenary.mercenaryId);
  const int64_t gained = granted == pRewards.xpByMerc.end() ? 0 : granted->second;
  (*m)["MercExpGained"] = gained;
  // Must run before AddExp, since both flags describe the starting level. If the progression ends
  // at 10, a mercenary at 7 that cannot level is capped, while one at 10 is at its maximum.
  // Without a row its own level stands in as the maximum, so it can never be shown as capped.
  const bool canLevel = pConditions ? pMercenary.CanLevel(pGameData, *pConditions) : pMercenary.CanLevel(pGameData);
  const int32_t maxLevel = row ? table->GetMaxLevelFromProgression(row->ProgressionId) : pMercenary.level;
  (*m)["IsMaxLevel"] = !canLevel && pMercenary.level == maxLevel;
  (*m)["IsLevelCapped"] = !canLevel && pMercenary.level != maxLevel;
  if (!canLevel && pMercenary.level != maxLevel && pConditions) {
    // A level past its progression's rows has no condition holding it, and nothing to say.
    const std::string condition = pMercenary.LevelCondition(pGameData);
    if (!condition.empty()) (*m)["LevelCapMessage"] = pConditions->Describe(condition);
  }
  // Saved first because AddExp may raise the level, and the loop needs both ends of the climb.
  const int32_t start = pMercenary.level;
  pMercenary.AddExp(gained, pGameData);
  // Both ends are included: a climb from 3 to 5 lists three requirements, and no climb lists one.
  // A level without a row contributes 0, which keeps the list aligned with the levels.
  for (int32_t level = start; level <= pMercenary.level; ++level) {
    const data::MercenaryLevelData* levelRow = LevelRow(table.get(), row, level);
    needed->push_back(Value(levelRow ? levelRow->expForNextLevel : int64_t{0}));
  }
  (*m)["level"] = pMercenary.level;
  const data::MercenaryLevelData* finalRow = LevelRow(table.get(), row, pMercenary.level);
  const int64_t limit = pMercenary.maxTroopOverride > 0 ? pMercenary.maxTroopOverride : (finalRow ? finalRow->troopLimit : 0);
  auto packages = pGameData.DisplayPackages();
  // When the package names a replacement label, the entry carries that text and has neither
  // "troops" nor "maxTroops"; a view must check which of the two forms it received.
  const std::string label = packages ? packages->GetFromMercenaryId(pMercenary.mercenaryId).Get("ReplaceTroopCountLoc") : "";
  if (label.empty()) {
    (*m)["maxTroops"] = limit;
    (*m)["troops"] = pMercenary.unit.amount;
  } else {
    (*m)["specialTroopLabel"] = GameText::Get(label);
  }
  (*m)["troopPercent"] = static_cast<float>(pMercenary.unit.amount) / static_cast<float>(limit);
  // Both percentages are fractions of the same final-level limit, so they can be compared
  // directly: with a limit of 200, 150 initial and 50 remaining troops give 0.75 and 0.25.
  const auto initial = static_cast<float>(pTable.RawGet("initialTroopCount").AsNumber().value_or(0));
  (*m)["troopPercentFromInitial"] = initial / static_cast<float>(limit);
  auto stats = std::make_shared<ValueList>();
  (*m)["stats"] = stats;
  if (const LuaRef statTable = pTable.RawGet("stats"); statTable.IsTable()) {
    statTable.ForEach([&](const LuaRef& pName, const LuaRef& pValue) {
      const std::string name = pName.AsString().value_or(pName.ToDisplayText());
      const int64_t amount = NumberOf<int64_t>(pValue);
      auto squad = pSquadByName.find(name);
      // The first mercenary to report a name creates its display; later ones reuse that
      // dictionary, so a change made through one entry shows in all entries of the name.
      ValueDictionaryPtr display = squad != pSquadByName.end() ? (*squad->second)["Display"].AsDictionary()
                                                               : CombatArmy::NamedDisplay(pGameData, name);
      stats->push_back(std::make_shared<ValueDictionary>(ValueDictionary{{"Display", display}, {"amount", amount}}));
      // The total is kept in the squad's own entry, apart from the mercenary's: amounts of 30 and
      // 50 under one name stay 30 and 50 in the two "stats" lists and become 80 in the squad list.
      if (squad != pSquadByName.end()) {
        (*squad->second)["amount"] = (*squad->second)["amount"].ToInt64() + amount;
      } else {
        auto entry = std::make_shared<ValueDictionary>(ValueDictionary{{"Display", display}, {"amount", amount}});
        pSquadStats.push_back(entry);
        // The map and the list hold the same dictionary, so later sums made through the map appear
        // in the list, which keeps the order of first occurrence that the sorted map would lose.
        pSquadByName.emplace(name, entry);
      }
    });
  }
  return m;
}

}  // namespace

SimPlayerArmy CombatArmy::Build(const LuaRef& pTable, const IGameData& pGameData, library::IDataCenter* pDataCenter,
                                IMercenaryLevelConditions* pConditions, ValueDictionary& pDisplay,
                                SimCombatPlayerRewards& pRewards) {
  SimPlayerArmy army;
  army.playerId = NumberOf<int64_t>(ScriptingUtil::GetIncludeMeta(pTable, "playerId"));
  pDisplay["playerId"] = army.playerId;
  // Only a number replaces the army's default; a missing or other value leaves the field as
  // constructed.
  if (const LuaRef damaged = ScriptingUtil::GetIncludeMeta(pTable, "startingDamagedVehicles"); damaged.IsNumber()) {
    army.startingDamagedVehicles = NumberOf<int64_t>(damaged);
  }
  // The lists are shared by pointer, so they can be placed in the display while still empty and be
  // filled by the loop afterwards.
  auto mercenaries = std::make_shared<ValueList>();
  auto squadStats = std::make_shared<ValueList>();
  pDisplay["mercenaries"] = mercenaries;
  pDisplay["squadStats"] = squadStats;
  std::map<std::string, ValueDictionaryPtr> squadByName;
  ScriptingUtil::ActionOnList(ScriptingUtil::GetIncludeMeta(pTable, "mercenaries"), [&](const LuaRef& pMercenary) {
    const LuaRef dead = pMercenary.RawGet("startedDead");
    // Leaves only this callback, so the walk goes on with the next table. Returning before either
    // list grows keeps the army and the display entries matched by index.
    if (dead.IsBoolean() && dead.AsBoolean()) return;
    SimMercenary mercenary = LuaDataUtil::ToSimMercenary(pMercenary);
    // MercenaryEntry adds the granted experience to the object it is given. Working on a copy
    // keeps the army's record at its starting level and experience.
    SimMercenary shown = mercenary;
    mercenaries->push_back(MercenaryEntry(pMercenary, shown, pGameData, pDataCenter, pConditions, pRewards, *squadStats, squadByName));
    army.mercenaries.push_back(std::move(mercenary));
  });
  pDisplay["unitsTotal"] = NumberOf<int64_t>(ScriptingUtil::GetIncludeMeta(pTable, "unitsTotal"));
  pDisplay["unitsSurvived"] = NumberOf<int64_t>(ScriptingUtil::GetIncludeMeta(pTable, "unitsSurvived"));
  pDisplay["unitsLost"] = NumberOf<int64_t>(ScriptingUtil::GetIncludeMeta(pTable, "unitsLost"));
  ScriptingUtil::ActionOnList(ScriptingUtil::GetIncludeMeta(pTable, "boosts"), [&](const LuaRef& pBoost) {
    army.boosts.push_back(data::Boost{NumberOf<int32_t>(pBoost.RawGet("id")), NumberOf<int64_t>(pBoost.RawGet("additive")),
                                      static_cast<float>(pBoost.RawGet("percent").AsNumber().value_or(0))});
  });
  // Needs the boosts collected above. The result is negative when more damaged vehicles are
  // already held than the capacity allows, and ClipLoot then treats it like 0.
  const int64_t capacity = PlayerVariableUtil::GetValue(PlayerVariableUtil::HEALING_CAPACITY, pGameData, army.boosts) -
                           army.startingDamagedVehicles;
  auto types = pGameData.GlobalTypeGameData();
  if (!types) throw GlobalTypeError("Could not find GlobalType for type name 'Nothing'");
  ClipLoot(pRewards.loot, capacity, types->GetIdFromTypeName("Nothing"));
  return army;
}

// Hands out the capacity in list order, so earlier damaged entries win. With a capacity of 10 and
// damaged amounts 4, 8 and 3, the first stays 4, the second is cut to 6 and the third is removed.
void CombatArmy::ClipLoot(std::vector<data::Obtainable>& pLoot, int64_t pCapacity, int32_t pNothingType) {
  std::vector<size_t> removed;
  for (size_t i = 0; i < pLoot.size(); ++i) {
    data::Obtainable& entry = pLoot[i];
    if (entry.Type == DAMAGED_TYPE) {
      // An amount equal to the capacity falls through to the last branch, which rewrites it
      // unchanged and sets the capacity to 0.
      if (entry.Amount < pCapacity) {
        pCapacity -= entry.Amount;
      } else if (pCapacity <= 0) {
        // Only noted here; erasing during the walk would shift the entries behind it and make the
        // index skip one.
        removed.push_back(i);
      } else {
        entry = data::Obtainable{entry.Type, entry.SubType, pCapacity};
        pCapacity = 0;
      }
    } else if (entry.Type == pNothingType) {
      removed.push_back(i);
    }
  }
  // Runs from the highest index down, so that each erase leaves the positions still to be removed
  // valid.
  for (size_t n = removed.size(); n-- > 0;) pLoot.erase(pLoot.begin() + static_cast<std::ptrdiff_t>(removed[n]));
}

ValueDictionaryPtr CombatArmy::NamedDisplay(const IGameData& pGameData, const std::string& pName) {
  auto packages = pGameData.DisplayPackages();
  return packages ? UIModelContextBase::ToDisplayableType(packages->GetFromName(pName)) : std::make_shared<ValueDictionary>();
}

ValueDictionaryPtr CombatArmy::MercenaryDisplay(SimMercenary& pMercenary, const IGameData& pGameData,
                                                library::IDataCenter* pDataCenter) {
  auto table = pGameData.Mercenaries();
  // The row is checked first because the standard conversion is used only for mercenaries the game
  // data knows; the rest get the short entry below.
  if (table && table->GetMercenaryFromId(pMercenary.mercenaryId) != nullptr) {
    return ModelContextExtensions::ToModelContext(pMercenary, &pGameData, pDataCenter, nullptr, false);
  }
  // A mercenary the game data does not know has no standard display: its entry keeps what the
  // battle tells of it, so that it still shows in its army position.
  Debug::Log(LOG_FILTER, fmt::format("The battle names the unknown mercenary {}.", pMercenary.mercenaryId));
  auto display = std::make_shared<ValueDictionary>();
  (*display)["ID"] = pMercenary.mercenaryId;
  (*display)["level"] = pMercenary.level;
  (*display)["position"] = ModelContextExtensions::ToModelContext(static_cast<HeroArmyPosition>(pMercenary.position));
  return display;
}

// Keeps the order and count of the input. Without the package table each entry still gets a
// "Display" dictionary, an empty one, so readers find the key in either case.
ValueListPtr CombatArmy::ObtainableDisplays(const std::vector<data::Obtainable>& pObtainables, const IGameData& pGameData) {
  auto list = std::make_shared<ValueList>();
  auto packages = pGameData.DisplayPackages();
  for (const data::Obtainable& obtainable : pObtainables) {
    ValueDictionaryPtr entry = UIModelContextBase::ToDisplayableTypeOf(obtainable);
    (*entry)["Display"] = packages ? UIModelContextBase::ToDisplayableType(packages->GetFromObtainable(obtainable.Type, obtainable.SubType))
                                   : std::make_shared<ValueDictionary>();
    list->push_back(entry);
  }
  return list;
}

}  // namespace vyk::quillon
