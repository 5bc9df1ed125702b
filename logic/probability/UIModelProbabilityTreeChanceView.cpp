/*
 * Keeps a target context's chance list in step with a tree name held under a context key. Awake
 * makes the key callback, StartView and EndView register and unregister it, and a change of the
 * key reaches HandleMainSearchKeyUpdated, which filters the events. ShowChances then asks the
 * executor for the chances, has the game data convert them to obtainables and writes one entry for
 * each pair. No result is kept in the view, so a later change of the key computes everything
 * again.
 */
#include "logic/probability/UIModelProbabilityTreeChanceView.h"

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "logic/cheats/ICheatManager.h"
#include "logic/probability/ProbabilityTreeExecutor.h"
#include "binding/context/ModelContextGameSystems.h"
#include "binding/context/UIModelViewUtils.h"

namespace vyk::quillon {

namespace {
constexpr const char* DEBUG_FILTER = "UI";
}

void UIModelProbabilityTreeChanceView::Awake() {
  UIModelView::Awake();
  // Kept in a member because registering and unregistering must be given the same callback; it has
  // to exist before StartView runs.
  cachedHandleMainSearchKeyUpdated =
      ContextKeyChangedCallback::From(this, &UIModelProbabilityTreeChanceView::HandleMainSearchKeyUpdated);
}

void UIModelProbabilityTreeChanceView::StartView(bool pInvokedFromStart) {
  UIModelView::StartView(pInvokedFromStart);
  // With WhenEnabled the listener comes and goes with each start and end of the view. In the other
  // modes it is registered only by the call from start and stays until destruction. EndView tests
  // the mirrored condition, so a change here needs the same change there.
  if (UpdateOn == UpdateType::WhenEnabled || pInvokedFromStart) {
    RegisterKeyChangeListener(TreeKey, cachedHandleMainSearchKeyUpdated, pInvokedFromStart);
  }
}

void UIModelProbabilityTreeChanceView::EndView(bool pInvokedFromDestroy) {
  if (UpdateOn == UpdateType::WhenEnabled || pInvokedFromDestroy) {
    UnregisterKeyChangeListener(TreeKey, cachedHandleMainSearchKeyUpdated);
  }
  UIModelView::EndView(pInvokedFromDestroy);
}

void UIModelProbabilityTreeChanceView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  // Done ahead of the filters, so ignored events reset the countdown too.
  requestAutoUpdateFrameCountdown = -1;
  if (pEventData.eventType != UpdateValueEventType::Modified) return;
  const std::string* treeName = pEventData.value.GetIf<std::string>();
  if (treeName == nullptr || treeName->empty()) return;
  ShowChances(*treeName);
}

void UIModelProbabilityTreeChanceView::ShowChances(const std::string& pTreeName) {
  UIModelContextBase* target = Target.Get();
  auto cheats = library::GameContainer::Resolve<ICheatManager>();
  auto executor = cheats ? cheats->ProbabilityTreeExecutor() : nullptr;
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  const std::shared_ptr<IGameData> gameData = systems ? systems->GameData() : nullptr;
  // A game data pointer can only have come from a non-null systems, so this test also covers the
  // use of systems further down.
  if (target == nullptr || !executor || !gameData) {
    Debug::LogWarning(DEBUG_FILTER, fmt::format("The chances of the tree '{}' cannot be shown: {}.", pTreeName,
                                                target == nullptr ? "no target context"
                                                : !executor       ? "no probability tree executor"
                                                                  : "no game data"));
    return;
  }
  const ProbabilityChanceResult result = executor->GenerateChances(pTreeName);
  target->SetValue("maxProbabilityResults", library::Value(result.maxAmountReturn));
  auto list = std::make_shared<library::ValueList>();
  target->SetValue("chances", library::Value(list));

  // Stays 0 for the conversion when there is no data center.
  int64_t level = 0;
  if (const auto dataCenter = systems->DataCenter()) {
    level = PlayerVariableUtil::GetValue(PlayerVariableUtil::PLAYER_LEVEL, *gameData, *dataCenter);
  }
  const std::vector<data::Obtainable> obtainables =
      gameData->ConvertToObtainables(result.chances, static_cast<int32_t>(level));
  const auto packages = gameData->DisplayPackages();
  // Chances and obtainables are paired by index, and the shorter of the two lists ends the loop. A
  // Chance of 0.25 is formatted as the amount 25 and followed by the percent sign.
  for (size_t i = 0; i < result.chances.size() && i < obtainables.size(); ++i) {
    auto entry = UIModelViewUtils::ToModelViewContent(std::make_shared<data::Obtainable>(obtainables[i]), packages.get());
    (*entry)["chance"] = library::Value(GameText::GetAmountStringOf(static_cast<double>(result.chances[i].Chance) * 100.0) + "%");
    list->push_back(library::Value(entry));
  }
}

}  // namespace vyk::quillon
