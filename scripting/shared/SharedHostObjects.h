#pragma once
// The four host objects every shared-logic context holds, exposed to Lua as user data whose
// members are read by name ("GameData.Tech.GetTechData(id)", "Random.NewRandom(5):NextInt(10)"):
//   - "GameData": read-only look-ups in the game data, answered as plain tables (absent rows nil);
//   - "PlayerData": the local player's state (ISharedPlayerState; neutral answers while nothing is
//     published);
//   - "Random": a factory of the shared deterministic generator (AshveldSharedRandom);
//   - "Probability": reward draws through the probability trees: GetObtainableResults(tree name,
//     level, context, generator) draws with the script's generator (the process default when it
//     gives none) and the context table, and answers the drawn obtainables scaled to the level;
//     a tree name that is not a non-empty text draws nothing (an empty list).
// A host function that fails (an unknown name, the zero id of GetStringHash) is not a script
// error: it ends the Lua call and reaches the caller of the shared call.
//
// Main thread only, inside the shared calls.

#include <functional>
#include <memory>

#include "app/services/IGameData.h"
#include "scripting/lua/LuaInterpreter.h"
#include "scripting/shared/ISharedPlayerState.h"

namespace vyk::quillon {

class IConditionEvaluator;

struct SharedHostObjects {
  lua::LuaRef gameDataLua;
  lua::LuaRef playerDataLua;
  lua::LuaRef randomLua;
  lua::LuaRef probabilityLua;

  // Registers the user types (once per interpreter).
  static void RegisterUserTypes(lua::LuaInterpreter& pScript);
  // The condition evaluator of the probability draws, asked for at each draw (it holds the
  // shared scripts itself, so the objects never keep it); null or none: conditions are ignored.
  using ConditionEvaluatorSource = std::function<std::shared_ptr<IConditionEvaluator>()>;
  // Builds the four objects for the interpreter; null services answer as absent.
  static SharedHostObjects Build(lua::LuaInterpreter& pScript, std::shared_ptr<IGameData> pGameData,
                                 std::shared_ptr<ISharedPlayerState> pPlayerState,
                                 ConditionEvaluatorSource pConditions = nullptr);
};

}  // namespace vyk::quillon
