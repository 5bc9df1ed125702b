/*
 * Builds the whole record of a battle inside the constructor: each Read step takes one part of the
 * Lua result, fills fields and adds its keys to the shared modelContext. The steps depend on each
 * other through members, so their order matters: rewards and the npc id come before the armies,
 * the attackers before the defenders, and both sides before the outcome. Objective events are only
 * collected while reading and are raised after the last read step. The services serve the build
 * alone and are dropped at its end.
 */
#include "combat/report/CombatReport.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "app/services/IGameData.h"
#include "app/services/ITelemetryManager.h"
#include "core/Point2D.h"
#include "core/UserSharedData.h"
#include "data/core/DifficultyGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "combat/report/CombatArmy.h"
#include "combat/report/CombatObjective.h"
#include "combat/report/MercenaryLevelConditions.h"
#include "combat/report/ResultTable.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "scripting/ScriptingUtil.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::quillon {
namespace {

using library::Value;
using library::ValueDictionary;
using library::ValueDictionaryPtr;
using library::ValueList;
using library::ValueListPtr;
using lua::LuaRef;

// Bounds the recursion of RemoveDisplayPackages: the top dictionary has depth 0, so dictionaries
// down to depth 32 are stripped and deeper ones keep their keys.
constexpr int MAX_DISPLAY_DEPTH = 32;

using result_table::NumberOf;

// Any missing link, from the data centre to the user info, gives 0 instead of an error, so the
// build goes on without a known user.
int64_t LocalPlayerId(library::IDataCenter* pDataCenter) {
  if (!pDataCenter) return 0;
  auto user = pDataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  auto info = user ? user->CurrentUserInfo() : nullptr;
  return info ? info->Id() : 0;
}

void RemoveDisplayPackages(ValueDictionary& pDictionary, int pDepth) {
  if (pDepth > MAX_DISPLAY_DEPTH) return;
  // Keys are copied first and erased after the loop, because erasing inside the range loop could
  // invalidate its iterator.
  std::vector<std::string> doomed;
  for (const auto& [key, value] : pDictionary) {
    // Leaving out the first letter lets one test match both spellings: "isplay" finds "Display"
    // and "display". "Loc" needs its capital, so "LocationCoord" goes while "location" stays.
    if (key.find("isplay") != std::string::npos || key.find("escript") != std::string::npos ||
        key.find("Loc") != std::string::npos) {
      doomed.push_back(key);
    }
  }
  for (const std::string& key : doomed) pDictionary.erase(key);
  for (auto& [key, value] : pDictionary) {
    // Inner dictionaries are reached through shared pointers, so the removal also shows to any
    // other holder of them. A list directly inside a list is not entered.
    if (const ValueDictionaryPtr& inner = value.AsDictionary()) {
      RemoveDisplayPackages(*inner, pDepth + 1);
    } else if (const ValueListPtr& list = value.AsList()) {
      for (const Value& item : *list) {
        if (const ValueDictionaryPtr& entry = item.AsDictionary()) RemoveDisplayPackages(*entry, pDepth + 1);
      }
    }
  }
}

}  // namespace

CombatReport::CombatReport(const LuaRef& pLuaReport, const Inputs& pInputs, const Services& pServices, Options pOptions)
    : SimCombatReport(Value(), pInputs),  // the display dictionary takes the result's place
      services(pServices),
      options(std::move(pOptions)) {
  if (!services.gameData) throw std::invalid_argument("A combat report needs the game data.");
  localPlayerId = LocalPlayerId(services.dataCenter.get());
  // Must exist before the rewards are read, since HoldExperience uses it there, and the armies use
  // it later. Without an evaluator it stays null.
  if (services.conditionEvaluator) {
    levelConditions = std::make_unique<MercenaryLevelConditions>(*services.conditionEvaluator, *services.gameData,
                                                                 pLuaReport.Interpreter());
  }
  // Comes before the armies, which look up their rewards in the map filled here, and after
  // localPlayerId, which picks the grants to hold.
  ReadPowersAndRewards(pLuaReport);
  const LuaRef log = pLuaReport.RawGet("log");
  ScriptingUtil::ActionOnList(log, [&](const LuaRef& pEntry) { logs.emplace_back(pEntry, *services.gameData); });
  victor = NumberOf<int32_t>(pLuaReport.RawGet("victor"));
  victoryType = NumberOf<int32_t>(pLuaReport.RawGet("victoryType"));
  realmId = NumberOf<int32_t>(pLuaReport.RawGet("realmId"));
  locationType = NumberOf<int32_t>(pLuaReport.RawGet("locationType"));
  locationLevel = NumberOf<int32_t>(pLuaReport.RawGet("locationLevel"));
  battleStart = NumberOf<int64_t>(pLuaReport.RawGet("battleStart"));
  if (const LuaRef seedValue = pLuaReport.RawGet("seed"); seedValue.IsNumber()) seed = NumberOf<int64_t>(seedValue);
  ReadPlace(pLuaReport);
  // Sets npcId, which ReadArmies writes into army tables that have no positive player id.
  ReadLeaders(pLuaReport);
  // The list enters the dictionary still empty and is filled through the same shared pointer. This
  // fixes the key order: "attacker" stands before the "localPlayer" that ReadArmies may add.
  auto attackers = std::make_shared<ValueList>();
  (*modelContext)["attacker"] = attackers;
  ReadArmies(pLuaReport, Side::Attacker, attackers);
  // Whether the local player attacks is known only after the last attacker, so ReadArmies first
  // colours the others as enemies. With attackers A, local, B, this pass turns A and B into allies
  // and leaves the local army alone.
  if (localAmongAttackers) {
    for (const Value& item : *attackers) {
      const ValueDictionaryPtr& army = item.AsDictionary();
      if (army && (*army)["playerId"].ToInt64() != localPlayerId) (*army)["teamColor"] = "AllegianceColorAlly";
    }
  }
  auto defenders = std::make_shared<ValueList>();
  (*modelContext)["defender"] = defenders;
  ReadArmies(pLuaReport, Side::Defender, defenders);
  ReadOutcome(pLuaReport);
  ReadLocalRewards();
  // Only stores the events; raising them here would count a battle whose report could still fail
  // in a later step.
  ReadObjectiveEvents(pLuaReport);
  ReadBounties(pLuaReport);
  if (options.telemetry) CheckSuspectCombat();
  // Everything above may throw; events are raised only for a report that exists.
  if (options.raiseObjectiveEvents) RaiseObjectiveEvents();
  // The data centre keeps the latest report: holding its services past the build would make a
  // cycle through it.
  services = Services{};
  // The telemetry service goes for the same reason. levelConditions was built around the
  // evaluator, the game data and the interpreter, so it is dropped with them; no method of the
  // finished report may rely on these members.
  options.telemetry.reset();
  levelConditions.reset();
}

SimCombatReport::Factory CombatReport::MakeFactory(Services pServices, std::shared_ptr<ITelemetryManager> pTelemetry) {
  return [services = std::move(pServices), telemetry = std::move(pTelemetry)](const LuaRef& pLuaReport,
                                                                              const Inputs& pInputs) {
    Options options;
    // Without the request options.telemetry stays null, and the constructor then skips the suspect
    // combat check.
    if (pInputs.withTelemetry) options.telemetry = telemetry;
    options.raiseObjectiveEvents = !pInputs.resimulation;
    return std::make_shared<CombatReport>(pLuaReport, pInputs, services, std::move(options));
  };
}

void CombatReport::ReadPowersAndRewards(const LuaRef& pLua) {
  initialAttackerPower = ScriptingUtil::GetIncludeMeta(pLua, "initialAttackerPower").AsNumber().value_or(0);
  initialDefenderPower = ScriptingUtil::GetIncludeMeta(pLua, "initialDefenderPower").AsNumber().value_or(0);
  finalAttackerPower = ScriptingUtil::GetIncludeMeta(pLua, "finalAttackerPower").AsNumber().value_or(0);
  finalDefenderPower = ScriptingUtil::GetIncludeMeta(pLua, "finalDefenderPower").AsNumber().value_or(0);
  (*modelContext)["initialAttackerPower"] = initialAttackerPower;
  (*modelContext)["initialDefenderPower"] = initialDefenderPower;
  (*modelContext)["finalAttackerPower"] = finalAttackerPower;
  (*modelContext)["finalDefenderPower"] = finalDefenderPower;
  (*modelContext)["battleStart"] = StartTimeText();
  const LuaRef rewards = ScriptingUtil::GetIncludeMeta(pLua, "rewardsByPlayerId");
  if (!rewards.IsTable()) return;
  rewards.ForEach([&](const LuaRef& pKey, const LuaRef& pValue) {
    const int64_t id = NumberOf<int64_t>(pKey);
    // Keys that truncate to the same id replace each other, so the last one visited stays. The
    // entry is a reference into the map, so HoldExperience changes the stored rewards themselves.
    auto [entry, added] = rewardsByPlayerId.insert_or_assign(id, SimCombatPlayerRewards(pValue));
    if (id == localPlayerId) HoldExperience(entry->second);
  });
}

// Tries each grant on a temporary mercenary and writes back what was absorbed if a condition
// stopped it or no level was left. A grant of 500 with 300 absorbed and a fail text becomes 300;
// without a fail text, and below the top level, it stays 500. Without conditions, roster or
// mercenary table, all grants stay as they came.
void CombatReport::HoldExperience(SimCombatPlayerRewards& pRewards) {
  if (!levelConditions || !services.dataCenter) return;
  auto roster = services.dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  auto table = services.gameData->Mercenaries();
  if (!roster || !table) return;
  // Gathers the corrected amounts apart from xpByMerc, which the loop is still reading; they are
  // written back afterwards.
  std::map<int32_t, int64_t> held;
  for (const auto& [mercenaryId, amount] : pRewards.xpByMerc) {
    const auto owned = roster->GetMercenaryInstance(mercenaryId);
    const data::MercenaryData* row = table->GetMercenaryFromId(mercenaryId);
    if (!owned || !row) continue;
    SimMercenary mercenary(*row, owned->Level(), *services.gameData, owned.get(), false);
    // Asked before AddExp, which may raise the level: a mercenary that reaches its last level
    // through this grant does not count as having been at the top.
    const bool atTop = !mercenary.CanLevel(*services.gameData);
    // Passed by reference: it goes in as the full grant and holds the absorbed part after the
    // call.
    int64_t absorbed = amount;
    std::string failText;
    mercenary.AddExp(absorbed, *services.gameData, *levelConditions, failText);
    // A mercenary with no level left absorbs nothing and names no condition: its grant is 0.
    if (!failText.empty() || atTop) held[mercenaryId] = absorbed;
  }
  for (const auto& [mercenaryId, amount] : held) pRewards.xpByMerc[mercenaryId] = amount;
}

void CombatReport::ReadPlace(const LuaRef& pLua) {
  const LuaRef tile = ScriptingUtil::GetIncludeMeta(pLua, "tileCoord");
  if (tile.IsTable()) {
    tileCoord = Point{NumberOf<int32_t>(tile.RawGet("x")), NumberOf<int32_t>(tile.RawGet("y"))};
    (*modelContext)["LocationCoord"] = library::Point2D(tileCoord->x, tileCoord->y).ToString();
    return;
  }
  library::Point2D cell;
  auto player = services.dataCenter ? services.dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  // A missing player or base cell leaves the zero point, shown as "X:0 Y:0". tileCoord stays empty
  // on this path, so code can tell a real tile from this replacement.
  if (player) cell = player->GetPlayerBaseCell().value_or(library::Point2D());
  (*modelContext)["LocationCoord"] = fmt::format("X:{} Y:{}", cell.x, cell.y);
}

void CombatReport::ReadLeaders(const LuaRef& pLua) {
  // Read before the two leader calls, because they fall back to npcId; when "npc" is no number it
  // stays 0.
  if (const LuaRef npc = ScriptingUtil::GetIncludeMeta(pLua, "npc"); npc.IsNumber()) npcId = NumberOf<int32_t>(npc);
  auto leader = [&](const char* pKey, int64_t& pId) {
    const LuaRef value = ScriptingUtil::GetIncludeMeta(pLua, pKey);
    // A leader that is not given keeps the id 0 and adds no key to the display dictionary.
    if (!value.IsNumber()) return;
    pId = NumberOf<int64_t>(value);
    if (pId <= 0) pId = npcId;
    (*modelContext)[pKey] = pId;
  };
  leader("attackerLeaderId", attackerLeaderId);
  leader("defenseLeaderId", defenderLeaderId);
}

void CombatReport::ReadArmies(const LuaRef& pLua, Side pSide, ValueListPtr pDictionaries) {
  const bool attacking = pSide == Side::Attacker;
  ScriptingUtil::ActionOnList(ScriptingUtil::GetIncludeMeta(pLua, attacking ? "finalAttacker" : "finalDefender"), [&](const LuaRef& pTable) {
    auto dictionary = std::make_shared<ValueDictionary>();
    const int64_t pid = NumberOf<int64_t>(pTable.RawGet("playerId"));
    // Gives Build an object to work on when the map has no rewards for this player; it lives for
    // this one army and is then discarded.
    SimCombatPlayerRewards empty;
    auto found = rewardsByPlayerId.find(pid);
    SimCombatPlayerRewards& rewards = found == rewardsByPlayerId.end() ? empty : found->second;
    // Must happen before Build, which takes the player id from this table. The rewards were looked
    // up above under the id as it was delivered, not under the npc id.
    if (pid <= 0) pTable.RawSet("playerId", npcId);
    SimPlayerArmy army = CombatArmy::Build(pTable, *services.gameData, services.dataCenter.get(), levelConditions.get(), *dictionary, rewards);
    const bool local = army.playerId == localPlayerId;
    // Attackers get a first colour that the constructor may correct later. Defenders get their
    // final one, since localAmongAttackers is settled by then: enemies if the local player
    // attacks, otherwise allies.
    if (attacking) {
      (*dictionary)["teamColor"] = local ? "AllegianceColorMe" : "AllegianceColorEnemy";
      if (local) localAmongAttackers = true;
    } else {
      (*dictionary)["teamColor"] = localAmongAttackers ? "AllegianceColorEnemy" : "AllegianceColorAlly";
      if (local) {
        localAmongDefenders = true;
        (*dictionary)["teamColor"] = "AllegianceColorMe";
      }
    }
    if (local) {
      // Copied before the army is moved into its side's list below. If several armies belong to
      // the local player, the last one read stays here and under "localPlayer".
      localArmy = army;
      (*modelContext)["localPlayer"] = dictionary;
    }
    (attacking ? finalAttacker : finalDefender).push_back(std::move(army));
    pDictionaries->push_back(dictionary);
  });
}

// Judges the battle from the local player's side: victor 1 is a win for an attacker, victor 2 for
// a defender. A viewer on neither side gets neutral colours and is treated like an attacker, so
// victor 1 counts as won there too. The attacker branch comes first and decides if the player
// stands on both sides.
void CombatReport::ReadOutcome(const LuaRef& pLua) {
  std::string ratioKey = "attackerDifficulty";
  bool won = false;
  if (localAmongAttackers) {
    (*modelContext)["attackerTeamColor"] = "AllegianceColorAlly";
    (*modelContext)["defenderTeamColor"] = "AllegianceColorEnemy";
    (*modelContext)["ReportIsShared"] = false;
    won = victor == 1;
  } else if (localAmongDefenders) {
    (*modelContext)["defenderTeamColor"] = "AllegianceColorAlly";
    (*modelContext)["attackerTeamColor"] = "AllegianceColorEnemy";
    (*modelContext)["ReportIsShared"] = false;
    ratioKey = "defenderDifficulty";
    won = victor == 2;
  } else {
    (*modelContext)["attackerTeamColor"] = "NeutralColor";
    (*modelContext)["defenderTeamColor"] = "NeutralColor";
    (*modelContext)["ReportIsShared"] = true;
    won = victor == 1;
  }
  SetDifficulty(ratioKey, pLua);
  // Unless won, localVictoryType keeps 0, so "Victory" shows the display of "VictoryType0".
  // RaiseObjectiveEvents later sends the same value.
  if (won) {
    localPlayerIsVictor = true;
    localVictoryType = victoryType;
  }
  (*modelContext)["Victory"] = CombatArmy::NamedDisplay(*services.gameData, "VictoryType" + std::to_string(localVictoryType));
}

void CombatReport::SetDifficulty(const std::string& pKey, const LuaRef& pTable) {
  const auto ratio = static_cast<float>(pTable.RawGet(pKey).AsNumber().value_or(0));
  auto table = services.gameData->Difficulty();
  // Without a table or a fitting row "Difficulty" still gets an empty dictionary, so the key is
  // present in every report.
  const data::DifficultyData* difficulty = table ? table->GetAppropriateDifficulty(ratio) : nullptr;
  (*modelContext)["Difficulty"] = difficulty ? CombatArmy::NamedDisplay(*services.gameData, difficulty->Reference.value_or(""))
                                             : std::make_shared<ValueDictionary>();
}

void CombatReport::ReadLocalRewards() {
  auto found = rewardsByPlayerId.find(localPlayerId);
  if (found == rewardsByPlayerId.end()) return;
  auto list = CombatArmy::ObtainableDisplays(found->second.loot, *services.gameData);
  // Filters the display list only; the excluded loot remains in rewardsByPlayerId.
  ExcludeFromCombatRewards(*list);
  (*modelContext)["localRewards"] = list;
}

void CombatReport::ReadObjectiveEvents(const LuaRef& pLua) {
  const LuaRef byPlayer = ScriptingUtil::GetIncludeMeta(pLua, "objectiveEventsByPlayerId");
  if (!byPlayer.IsTable()) return;
  byPlayer.ForEach([&](const LuaRef& pKey, const LuaRef& pEvents) {
    if (NumberOf<int64_t>(pKey) != localPlayerId) return;
    // Set before the list is read, so an entry for the local player with an empty list still leads
    // to the "MatchEndResult" event.
    hasPendingEvents = true;
    ScriptingUtil::ActionOnList(pEvents, [&](const LuaRef& pEntry) {
      SimCombatObjectiveEvents entry(pEntry);
      pendingEvents.push_back(PendingEvent{entry.eventName.value_or(""), entry.amount, entry.json});
    });
  });
}

void CombatReport::ReadBounties(const LuaRef& pLua) {
  const LuaRef bounties = ScriptingUtil::GetIncludeMeta(pLua, "bounties");
  // A missing table adds no "objectives" key, while an empty table adds it with an empty list.
  if (!bounties.IsTable()) return;
  auto objectives = std::make_shared<ValueList>();
  (*modelContext)["objectives"] = objectives;
  ScriptingUtil::ActionOnList(bounties, [&](const LuaRef& pEntry) {
    // The objective lives only for this line; its dictionary is kept and gets "rewards" as an
    // additional key below.
    ValueDictionaryPtr objective = CombatObjective(pEntry, *services.gameData).ToModelContext(*services.gameData);
    const auto merged = data::ObtainableExtensions::Flatten(ScriptingUtil::ConvertToObtainables(pEntry.RawGet("rewards")));
    (*objective)["rewards"] = CombatArmy::ObtainableDisplays(merged, *services.gameData);
    objectives->push_back(objective);
  });
}

void CombatReport::CheckSuspectCombat() {
  const double attackerLoss = initialAttackerPower - finalAttackerPower;
  const double defenderLoss = initialDefenderPower - finalDefenderPower;
  auto variables = services.gameData->GameVariables();
  if (!variables) return;
  const double margin = variables->SuspectCombatMargin();
  if (!(attackerLoss > margin * initialDefenderPower) && !(defenderLoss > margin * initialAttackerPower)) return;
  auto record = std::make_shared<ValueDictionary>();
  (*record)["initialAttackerPower"] = initialAttackerPower;
  (*record)["finalAttackerPower"] = finalAttackerPower;
  (*record)["attackerPowerLost"] = attackerLoss;
  (*record)["initialDefenderPower"] = initialDefenderPower;
  (*record)["finalDefenderPower"] = finalDefenderPower;
  (*record)["defenderPowerLost"] = defenderLoss;
  (*record)["attackerLeaderId"] = attackerLeaderId;
  (*record)["defenderLeaderId"] = defenderLeaderId;
  auto side = [&](const std::vector<SimPlayerArmy>& pArmies) {
    auto list = std::make_shared<ValueList>();
    for (const SimPlayerArmy& army : pArmies) {
      for (const SimMercenary& mercenary : army.mercenaries) {
        // The stored armies are const here, so the display is made from a copy.
        SimMercenary shown = mercenary;
        auto entry = CombatArmy::MercenaryDisplay(shown, *services.gameData, services.dataCenter.get());
        // Strips display data and texts, so the record carries the remaining values of each
        // mercenary.
        RecursivelyRemoveDisplayPackages(*entry);
        list->push_back(entry);
      }
    }
    return list;
  };
  (*record)["attackers"] = side(finalAttacker);
  (*record)["defenders"] = side(finalDefender);
  options.telemetry->SendData("SuspectCombat", *record);
}

void CombatReport::RaiseObjectiveEvents() {
  // Without an entry for the local player nothing is raised, not even "MatchEndResult".
  if (!hasPendingEvents || !services.objectiveManager) return;
  IObjectiveManager& objectives = *services.objectiveManager;
  {
    // The step lasts until the end of this block, so the victory type is gone from the context
    // before the listed events are evaluated.
    auto step = objectives.FluidContext().StepUp();
    objectives.FluidContext().Set(SimFluidContext::Key::Value, Value(localVictoryType));
    objectives.EvaluateEvent(ObjectiveCombatEvent::MatchEndResult, 1);
  }
  for (const PendingEvent& event : pendingEvents) {
    // Each event gets its own step, so the json of one event is not visible to the next, which may
    // have none.
    auto step = objectives.FluidContext().StepUp();
    if (event.json) objectives.FluidContext().Set(SimFluidContext::Key::json, Value(*event.json));
    if (event.name == ObjectiveCombatEvent::BattleResults) {
      objectives.FluidContext().Set(SimFluidContext::Key::pvp, Value(int32_t{defenderLeaderId > 0 ? 1 : 0}));
    }
    objectives.EvaluateEvent(event.name, event.amount);
  }
}

void CombatReport::RecursivelyRemoveDisplayPackages(ValueDictionary& pDictionary) { RemoveDisplayPackages(pDictionary, 0); }

void CombatReport::ExcludeFromCombatRewards(ValueList& pObtainables) {
  // Going backwards keeps the open indices valid: erasing index 1 of 3 moves only the old index 2,
  // which was already checked.
  for (size_t i = pObtainables.size(); i-- > 0;) {
    const ValueDictionaryPtr& entry = pObtainables[i].AsDictionary();
    // Tests with contains before using the brackets, so looking at an entry does not add an empty
    // "Display" to it.
    const ValueDictionaryPtr display = entry && entry->contains("Display") ? (*entry)["Display"].AsDictionary() : nullptr;
    if (!display || !display->contains("ExcludeFromCombatRewards")) continue;
    const Value& flag = (*display)["ExcludeFromCombatRewards"];
    // The value must be a string: a boolean true or the text "true" keeps the entry.
    if (flag.Is<std::string>() && flag.ToString() == "TRUE") pObtainables.erase(pObtainables.begin() + static_cast<ptrdiff_t>(i));
  }
}

}  // namespace vyk::quillon
