#pragma once
// CodexManager: the codex service (ICodexManager, installer row 85), the model of the in-game
// encyclopedia built from the game data: the categories in the order of the codex table, each with
// its display package and its entries in table order, an entry kept only while its unlock
// condition holds.
//
// The model (every node a dictionary):
//   root:     "categories" -> list of category nodes
//   category: "package" -> the display package's contents, "id" -> the category id, "entries" -> list
//   entry:    "package" -> the display package's contents, "id" -> the entry id
//
// Guarantees:
//   - CreateModelContext clears and refills the same root dictionary on every call, so the model
//     follows the current conditions; an entry without a condition reference counts as unlocked.
//   - Without the codex table (not loaded yet) the root holds an empty "categories" list; without
//     a condition evaluator only entries without a condition reference show; a package missing
//     from the table reads as the empty package.
//
// Main thread only.

#include <memory>

#include "app/services/IGameData.h"
#include "core/Value.h"
#include "logic/conditions/IConditionEvaluator.h"

namespace vyk::quillon {

class ICodexManager {
 public:
  virtual ~ICodexManager() = default;
  virtual library::ValueDictionaryPtr CreateModelContext() = 0;
};

class CodexManager final : public ICodexManager {
 public:
  static constexpr const char* CATEGORIES_KEY = "categories";
  static constexpr const char* ENTRIES_KEY = "entries";
  static constexpr const char* PACKAGE_KEY = "package";
  static constexpr const char* ID_KEY = "id";

  CodexManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IConditionEvaluator> pConditions)
      : gameData(std::move(pGameData)), conditions(std::move(pConditions)) {}

  library::ValueDictionaryPtr CreateModelContext() override;
  void Dispose() {}

 private:
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IConditionEvaluator> conditions;
  library::ValueDictionaryPtr root = std::make_shared<library::ValueDictionary>();
};

}  // namespace vyk::quillon
