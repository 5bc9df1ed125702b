#pragma once
// LogicServices: the binding of the game logic services that every installer makes the same way
// (the client's and the tool scenes').
//
//   - BindConditionEvaluator: the one condition evaluator over the bound game data, bound as
//     IConditionEvaluator and ConditionEvaluator; when the shared script service is already
//     bound it is initialised with it at once.
//   - InitializeConditionEvaluator: the bound evaluator (if any) takes the shared script service;
//     called right after that service is made. Until then every named set fails.
//
// Main thread only.

#include <memory>

#include "logic/conditions/ConditionEvaluator.h"
#include "platform/di/Container.h"
#include "scripting/shared/ISharedScriptingManager.h"

namespace vyk::quillon {

struct LogicServices {
  static std::shared_ptr<ConditionEvaluator> BindConditionEvaluator(di::Container& pContainer);
  static void InitializeConditionEvaluator(di::Container& pContainer, std::shared_ptr<ISharedScriptingManager> pManager);
};

}  // namespace vyk::quillon
