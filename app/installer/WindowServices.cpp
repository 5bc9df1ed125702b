#include "app/installer/WindowServices.h"

#include "app/device/ExternalInputManager.h"
#include "core/IMainLoopUtility.h"
#include "economy/inventory/RewardListUI.h"
#include "economy/production/ProductionWindowScenes.h"
#include "ui/game/GamePrompts.h"
#include "ui/game/GameWindowScenes.h"
#include "ui/windows/input/InputBlockerManager.h"
#include "ui/windows/stack/WindowUISystemLoader.h"

namespace vyk::quillon {

void WindowServices::BindExternalInputManager(di::Container& pContainer) {
  auto manager = pContainer.Instantiate<ExternalInputManager>(pContainer.TryResolve<library::IMainLoopUtility>());
  pContainer.BindInstance<ExternalInputManager>(manager);
  pContainer.BindInstance<IExternalInputManager>(manager);
}

void WindowServices::BindInputBlockerManager(di::Container& pContainer) {
  auto manager = pContainer.Instantiate<InputBlockerManager>();
  pContainer.BindInstance<InputBlockerManager>(manager);
  pContainer.BindInstance<IInputBlockerManager>(manager);
  if (!pContainer.HasBinding<IWindowUISystemLoader>()) {
    pContainer.BindInstance<IWindowUISystemLoader>(std::make_shared<WindowUISystemLoader>());
  }
  // The game windows' scenes, for the stacks' asset provider.
  GameWindowScenes::Register();
  RewardListUI::RegisterScene();
  // The production and boost windows' scenes.
  manufacturing::ProductionWindowScenes::Register();
  // The prompts the game-wide rules open to say why not, on the window manager bound later.
  pContainer.BindInstance<IGamePrompts>(std::make_shared<GamePrompts>());
}

}  // namespace vyk::quillon
