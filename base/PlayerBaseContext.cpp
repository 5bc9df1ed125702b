#include "base/PlayerBaseContext.h"

#include "app/runtime/GameContainer.h"
#include "assets/loaders/CameraSharedData.h"
#include "platform/di/Container.h"
#include "ui/game/CoverContextUI.h"

namespace vyk::quillon {

void PlayerBaseContext::OnStart() {
  std::shared_ptr<IWindowUIManager> windows = windowUIManager;
  if (!windows) {
    di::Container* container = library::GameContainer::Container();
    windows = container != nullptr ? container->TryResolve<IWindowUIManager>() : nullptr;
  }
  if (windows) CoverContextUI::OpenOnContextStack(windows.get(), windows->PlayerBaseGameStack(), CameraSharedData::BASE_KEY, NAME);
  OnStartDone();
}

}  // namespace vyk::quillon
