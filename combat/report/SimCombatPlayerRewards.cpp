/*
 * Copies a player's rewards and the objective events out of Lua tables into plain C++ values, so
 * that later readers need no interpreter.
 */
#include "combat/report/SimCombatPlayerRewards.h"

#include "combat/report/ResultTable.h"
#include "scripting/ScriptingUtil.h"

namespace vyk::quillon {
namespace {

using lua::LuaRef;

using result_table::NumberOf;

}  // namespace

SimCombatPlayerRewards::SimCombatPlayerRewards(const LuaRef& pLuaRewards) {
  const LuaRef xp = ScriptingUtil::GetIncludeMeta(pLuaRewards, "xpByMerc");
  if (xp.IsTable()) {
    // Keys are converted as well: a key that is no number lands on id 0, and of keys that become
    // the same id the last one visited wins.
    xp.ForEach([&](const LuaRef& pKey, const LuaRef& pValue) { xpByMerc[NumberOf<int32_t>(pKey)] = NumberOf<int64_t>(pValue); });
  }
  std::vector<data::Obtainable> entries;
  ScriptingUtil::ActionOnList(ScriptingUtil::GetIncludeMeta(pLuaRewards, "loot"), [&](const LuaRef& pEntry) {
    entries.push_back(data::Obtainable{NumberOf<int32_t>(ScriptingUtil::GetIncludeMeta(pEntry, "type")),
                                       NumberOf<int32_t>(ScriptingUtil::GetIncludeMeta(pEntry, "subType")),
                                       NumberOf<int64_t>(ScriptingUtil::GetIncludeMeta(pEntry, "amount"))});
  });
  loot = data::ObtainableExtensions::SumByType(entries, false);
}

// Unlike the rewards, these keys are read raw, so a value reachable only through a metatable is
// not found.
SimCombatObjectiveEvents::SimCombatObjectiveEvents(const LuaRef& pEntry)
    : eventName(pEntry.RawGet("eventName").AsString()),
      amount(NumberOf<int64_t>(pEntry.RawGet("amount"))),
      json(pEntry.RawGet("json").AsString()) {}

}  // namespace vyk::quillon
