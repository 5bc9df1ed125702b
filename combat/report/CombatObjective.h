#pragma once
// CombatObjective: one objective a combat result lists under "bounties", as the combat report
// shows it: the objective row named by the entry's own "o" (the first objective of that row;
// none when the table lacks it), its progress "p" and scaled target "st" (numbers truncated
// toward zero, 0 when absent), and its display dictionary.
//
// Guarantees:
//   - ToModelContext writes "description", "progressString" (the texts of the objective's display
//     package entries "LocDescriptionReference" and "LocProgressFormatReference", with "{current}"
//     = min(progress, target), "{target}" and "{ConditionValueN}" put in; empty without an entry),
//     "progress" (float progress / target), "targetAmount", "currentAmount", "completed",
//     "objectiveRef" and "ShowGoto", in this order. Texts that other players could write never
//     reach it: every text is a game text id of the game data.
//   - Nothing is registered anywhere: a reported objective only describes the battle.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "core/Value.h"
#include "records/ObjectiveGameDataStorage.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon {

class IGameData;

class CombatObjective {
 public:
  CombatObjective(const lua::LuaRef& pEntry, const IGameData& pGameData);

  const std::string& DataReference() const { return reference; }
  const std::optional<data::Objective>& Data() const { return data; }
  int64_t ScaledTarget() const { return scaledTarget; }
  int64_t CurrentProgress() const { return currentProgress; }
  bool IsComplete() const { return currentProgress >= scaledTarget; }
  float GetProgress() const { return static_cast<float>(currentProgress) / static_cast<float>(scaledTarget); }

  library::ValueDictionaryPtr ToModelContext(const IGameData& pGameData) const;

 private:
  std::string Substitute(const std::string& pTextId, const IGameData& pGameData) const;

  std::string reference;
  std::optional<data::Objective> data;
  int64_t currentProgress = 0;
  int64_t scaledTarget = 0;
};

}  // namespace vyk::quillon
