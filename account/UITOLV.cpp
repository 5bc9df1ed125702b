/*
 * Keeps the support panel's target hidden until the platform service reports ready, and routes its
 * page buttons to Open. Each enable binds, hides, then requests the game data and the service; the
 * service's arrival starts the routine that shows the target.
 */
#include "account/UITOLV.h"

#include "app/runtime/GameContainer.h"
#include "platform/engine/Button.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void UITOLV::RemapCopiedParts(const engine::CloneRemap& pMap) { targetObject = pMap.CopyOf(targetObject.Get()); }

void UITOLV::BindButtons() {
  engine::GameObject* target = targetObject.Get();
  // Enabling again with the same target must not add second listeners, which would open a page
  // twice per click.
  if (target == nullptr || target == boundTarget.Get()) return;
  boundTarget = target;
  const engine::Ref<UITOLV> self(this);
  for (const PageButton& entry : PAGE_BUTTONS) {
    engine::Transform* found = target->transform()->Find(entry.name);
    auto* button = found != nullptr ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
    // A page whose button is absent from the layout is simply skipped.
    if (button == nullptr) continue;
    button->onClick.AddListener([self, page = entry.page] {
      if (UITOLV* panel = self.Get()) panel->Open(page);
    });
  }
}

void UITOLV::HideTarget() {
  if (auto* target = targetObject.Get()) target->SetActive(false);
}

void UITOLV::OnEnable() {
  BindButtons();
  HideTarget();
  // A new token per enable makes answers requested before a disable expire, even if the panel is
  // enabled again by then. It has to exist before the requests below.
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

// The target is looked up only after the wait, as it may have gone meanwhile.
engine::Routine UITOLV::ShowTarget() {
  while (!tolvManager || !tolvManager->IsReady()) co_await engine::WaitForNextFrame{};
  if (auto* target = targetObject.Get()) target->SetActive(true);
}

}  // namespace vyk::quillon
