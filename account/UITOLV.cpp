#include "account/UITOLV.h"

#include "app/runtime/GameContainer.h"

namespace vyk::quillon {

void UITOLV::HideTarget() {
  if (auto* target = targetObject.Get()) target->SetActive(false);
}

void UITOLV::OnEnable() {
  HideTarget();
  enabledToken = std::make_shared<bool>(true);
  std::weak_ptr<bool> token = enabledToken;
  library::GameContainer::ResolveWhenInitialized<IGameData>(
      library::GameContainer::Callback<IGameData>([this, token](std::shared_ptr<IGameData> pGameData) {
        if (!token.expired()) recordLookup = SupportPages::FromGameData(std::move(pGameData));
      }));
  library::GameContainer::ResolveWhenInitialized<ITolvManager>(library::GameContainer::Callback<ITolvManager>([this, token](std::shared_ptr<ITolvManager> pManager) {
    if (token.expired()) return;
    tolvManager = std::move(pManager);
    StartCoroutine(ShowTarget());
  }));
}

void UITOLV::OnDisable() {
  enabledToken.reset();
  StopAllCoroutines();
}

engine::Routine UITOLV::ShowTarget() {
  while (!tolvManager || !tolvManager->IsReady()) co_await engine::WaitForNextFrame{};
  if (auto* target = targetObject.Get()) target->SetActive(true);
}

}  // namespace vyk::quillon
