#pragma once
// LogicServices: the binding of the game logic services that every installer makes the same way
// (the client's and the tool scenes').
//
//   - BindConditionEvaluator: the one condition evaluator over the bound game data, bound as
//     IConditionEvaluator and ConditionEvaluator; when the shared script service is already
//     bound it is initialised with it at once.
//   - InitializeConditionEvaluator: the bound evaluator (if any) takes the shared script service;
//     called right after that service is made. Until then every named set fails.
//   - BindScriptTexts: the script texts of the "lua_scripts" bundle, bound as
//     AshveldScriptAssetManager and IScriptAssetManager (those already bound are kept).
//   - BindSharedScripting: the shared script service over the bound script texts (made and
//     bound here when none are), bound as ISharedScriptingManager, SharedScriptingManager and
//     IArmyPowerCalculator; the condition evaluator takes it at once.
//   - BindModelContextConverters: what the UI binding's converters resolve: the combat-category
//     graph (ICombatCategoryRatios), the player's buildings by unique id (IBaseBuildingLookup),
//     the game-object converters by record kind (IGameObjectConverters, read through the model
//     contexts' shared game systems) and, in developer builds, the preview screens' mercenary
//     converter (over the bound power calculation, when there is one).
//   - SharedScriptingPower: the user service's power as the bound shared power script computes
//     it (none while no shared script service is bound).
//
// Main thread only.

#include <memory>

#include "logic/conditions/ConditionEvaluator.h"
#include "player/IPlayerPowerCalculator.h"
#include "platform/di/Container.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "scripting/shared/SharedScriptingManager.h"

namespace vyk::quillon {

struct LogicServices {
  static std::shared_ptr<ConditionEvaluator> BindConditionEvaluator(di::Container& pContainer);
  static void InitializeConditionEvaluator(di::Container& pContainer, std::shared_ptr<ISharedScriptingManager> pManager);
  static std::shared_ptr<AshveldScriptAssetManager> BindScriptTexts(di::Container& pContainer);
  static std::shared_ptr<SharedScriptingManager> BindSharedScripting(di::Container& pContainer);
  static void BindModelContextConverters(di::Container& pContainer);
  static std::shared_ptr<IPlayerPowerCalculator> SharedScriptingPower(di::Container& pContainer);
};

}  // namespace vyk::quillon
