/*
 * Turns one button press into a request to the installed navigation or, for a player variable
 * boost, into a script process. GoTo first picks the source of the target: a model context wins
 * over the go-to type and reference, which are read only when there is no context. Targets found
 * by either path go through HandleGoToTarget, except that a context without a "Condition" text or
 * an override key is passed on whole. Start must have run before a table look-up can succeed,
 * since it alone sets gameData here.
 */
#include "app/services/GoToAccess.h"

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGoToNavigation.h"
#include "app/services/IScriptingManager.h"

namespace vyk::quillon {

std::string_view EnumName(GoToType pType) {
  switch (pType) {
    case GoToType::Condition:
      return "Condition";
    case GoToType::Tech:
      return "Tech";
    case GoToType::Objective:
      return "Objective";
    case GoToType::PlayerVariableBoost:
      return "PlayerVariableBoost";
  }
  // Reached only by a value outside the enumerators, which the fixed int32_t base type allows, for
  // example 7 read from scene data.
  return "";
}

void GoToAccess::Start() { gameData = library::GameContainer::Resolve<IGameData>(); }

std::shared_ptr<library::IUIModelContext> GoToAccess::ModelContext() const {
  if (objectModelContext) return objectModelContext;
  // The cast gives null both for an empty reference and for a component that is not a model
  // context, so either one sends GoTo to the type and reference.
  auto* context = dynamic_cast<library::IUIModelContext*>(sceneModelContext.Get());
  // The scene owns the component; the pointer only carries it through one go-to.
  return context != nullptr ? std::shared_ptr<library::IUIModelContext>(std::shared_ptr<library::IUIModelContext>{}, context)
                            : nullptr;
}

void GoToAccess::GoTo() {
  if (const auto context = ModelContext()) {
    GoToWithModelContext(context);
  } else {
    GoToByType();
  }
}

void GoToAccess::GoToWithModelContext(const std::shared_ptr<library::IUIModelContext>& pContext) {
  library::Value found;
  std::string conditionId;
  // Both tests must pass: a "Condition" value that does not convert to text falls through to the
  // override key handling below.
  if (pContext->SearchWithKey(std::string(CONDITION_KEY), found, false) &&
      found.TryConvertTo(conditionId)) {
    if (!HasGameData("condition set", conditionId)) return;
    // An id the table does not know still asks the navigation, with a null target.
    HandleGoToTarget(library::Value::Record(gameData->GetConditionData(conditionId)));
    return;
  }
  if (contextKeyOverride.empty()) {
    if (const auto navigation = Navigation()) navigation->HandleGoTo(pContext);
    return;
  }
  if (pContext->SearchWithKey(contextKeyOverride, found, true)) HandleGoToTarget(found);
}

void GoToAccess::GoToByType() {
  library::Value target;
  switch (goToType) {
    case GoToType::Condition:
      if (!HasGameData("condition set", reference)) return;
      target = library::Value::Record(gameData->GetConditionData(reference));
      break;
    case GoToType::Tech:
      if (!HasGameData("technology", reference)) return;
      target = library::Value::Record(gameData->GetTech(reference));
      break;
    case GoToType::Objective:
      if (!HasGameData("objective set", reference)) return;
      target = library::Value::Record(gameData->GetObjectives(reference));
      break;
    case GoToType::PlayerVariableBoost:
      StartPlayerVariableBoostScript();
      return;
    default:
      Debug::LogError(DebugFilter(),
                      fmt::format("GoTo: unknown go-to type {}; nothing done.", static_cast<int32_t>(goToType)));
      return;
  }
  // Unlike the "Condition" key path, a null record stops here and never reaches the navigation.
  if (!target.IsNull()) HandleGoToTarget(target);
}

void GoToAccess::HandleGoToTarget(const library::Value& pTarget) {
  const auto navigation = Navigation();
  if (!navigation) return;
  auto context = std::make_shared<library::ValueDictionary>();
  (*context)[std::string(CONTEXT_KEY)] = pTarget;
  navigation->HandleGoTo(context);
}

void GoToAccess::StartPlayerVariableBoostScript() const {
  auto scripting = library::GameContainer::Resolve<IScriptingManager>();
  if (!scripting) {
    Debug::LogError(DebugFilter(), fmt::format("GoTo: no scripting manager is bound; \"{}\" is not started for {}.",
                                               GOTO_HANDLER_SCRIPT, reference));
    return;
  }
  auto parameters = std::make_shared<library::ValueDictionary>();
  (*parameters)[std::string(REQUIREMENT_TYPE_PARAMETER)] = library::Value(EnumName(GoToType::PlayerVariableBoost));
  (*parameters)[std::string(REQUIREMENT_PARAMETER)] = library::Value(reference);
  scripting->StartScriptProcess(std::string(GOTO_HANDLER_SCRIPT), parameters, IScriptingManager::ReturnCallback());
}

std::shared_ptr<IGoToNavigation> GoToAccess::Navigation() {
  auto navigation = GoToNavigation::Installed();
  if (!navigation) {
    Debug::LogError(DebugFilterConsts::UTILITY, "GoTo: no go-to navigation is installed; the request goes nowhere.");
  }
  return navigation;
}

// Checks only that the service was bound, not that its tables are loaded or know pId; pWhat and
// pId serve the log text alone.
bool GoToAccess::HasGameData(std::string_view pWhat, const std::string& pId) const {
  if (gameData) return true;
  Debug::LogError(DebugFilter(), fmt::format("GoTo: no game data was bound when this component started; the {} "
                                             "\"{}\" cannot be looked up.",
                                             pWhat, pId));
  return false;
}

}  // namespace vyk::quillon
