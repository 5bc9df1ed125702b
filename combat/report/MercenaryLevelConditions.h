#pragma once
// MercenaryLevelConditions: the level conditions of simulated mercenaries judged by the client's
// condition evaluator. A condition with a mercenary as context gets the mercenary's script
// table (LuaDataExtensions' form) in the shared script's interpreter, with the fluid context's
// current values written into it by the evaluator; a description is the condition set's
// localised description, or the set's name when it has none (a refusal is never silent).
//
// Main thread only.

#include <memory>
#include <string>

#include "data/core/SimMercenary.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "scripting/lua/LuaInterpreter.h"

namespace vyk::quillon {

class MercenaryLevelConditions final : public IMercenaryLevelConditions {
 public:
  // pInterpreter: the shared script's interpreter the mercenary tables are made in; none gives a
  // condition with a mercenary no table.
  MercenaryLevelConditions(IConditionEvaluator& pEvaluator, const IGameData& pGameData,
                           std::shared_ptr<lua::LuaInterpreter> pInterpreter)
      : evaluator(pEvaluator), gameData(pGameData), interpreter(std::move(pInterpreter)) {}

  bool Holds(const std::string& pCondition) override;
  bool HoldsFor(const std::string& pCondition, const SimMercenary& pMercenary) override;
  std::string Describe(const std::string& pCondition) override;

 private:
  IConditionEvaluator& evaluator;
  const IGameData& gameData;
  std::shared_ptr<lua::LuaInterpreter> interpreter;
};

}  // namespace vyk::quillon
