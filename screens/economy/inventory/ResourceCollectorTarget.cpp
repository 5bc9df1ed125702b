#include "screens/economy/inventory/ResourceCollectorTarget.h"

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

namespace {
constexpr const char* RESOURCE_TYPE = "Resource";
}  // namespace

std::shared_ptr<IRewardCollectorTargets> ResourceCollectorTarget::Targets() const {
  di::Container* container = library::GameContainer::Container();
  return container != nullptr ? container->TryResolve<IRewardCollectorTargets>() : nullptr;
}

bool ResourceCollectorTarget::OnCurrentGameStack() const {
  auto* stack = gameObject()->GetComponentInParent<WindowUIStack>(true);
  return stack != nullptr && windowUIManager && windowUIManager->CurrentGameStack() == stack;
}

void ResourceCollectorTarget::OnEnable() {
  if (di::Container* container = library::GameContainer::Container()) {
    windowUIManager = std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
  }
  if (WatchedContext.Get() == nullptr) WatchedContext = gameObject()->GetComponentInParent<UIModelContextBase>(true);
  if (UIModelContextBase* watched = WatchedContext.Get()) {
    watched->AddListener(UIModelContextBase::ContextListener::From(this, &ResourceCollectorTarget::OnContextChanged));
  }
  if (windowUIManager) windowUIManager->SubscribeOnActiveGameStackChanged(library::Delegate<void()>::From(this, &ResourceCollectorTarget::OnContextChanged));
  listening = true;
  if (UIModelContextBase* display = AmountDeltaDisplay.Get()) display->gameObject()->SetActive(false);
}

void ResourceCollectorTarget::OnDisable() {
  StopAllCoroutines();
  if (UIModelContextBase* display = AmountDeltaDisplay.Get()) display->gameObject()->SetActive(false);
  if (!listening) return;
  listening = false;
  if (UIModelContextBase* watched = WatchedContext.Get()) {
    watched->RemoveListener(UIModelContextBase::ContextListener::From(this, &ResourceCollectorTarget::OnContextChanged));
  }
  if (windowUIManager) windowUIManager->UnsubscribeOnActiveGameStackChanged(library::Delegate<void()>::From(this, &ResourceCollectorTarget::OnContextChanged));
}

void ResourceCollectorTarget::Register() {
  if (!OnCurrentGameStack()) return;
  const auto targets = Targets();
  di::Container* container = library::GameContainer::Container();
  const auto gameData = container != nullptr ? container->TryResolve<IGameData>() : nullptr;
  const auto types = gameData ? gameData->GlobalTypeGameData() : nullptr;
  if (!targets || !types) return;
  const int32_t type = types->GetIdFromTypeName(ObtainableType);
  const int32_t subType = ObtainableType == RESOURCE_TYPE ? types->GetResourceIdFromTypeName(ObtainableSubType) : 0;
  targets->RegisterTarget(type, subType, this, this);
}

engine::Transform* ResourceCollectorTarget::GetCollectingTransform() const {
  engine::Transform* set = CollectingTransform.Get();
  return set != nullptr ? set : transform();
}

void ResourceCollectorTarget::DisplayDelta(int64_t pAmount) {
  UIModelContextBase* display = AmountDeltaDisplay.Get();
  if (display == nullptr) return;
  StopAllCoroutines();
  display->gameObject()->SetActive(false);
  display->gameObject()->SetActive(true);
  display->SetValue("Amount", library::Value(pAmount));
  StartCoroutine(HideLater());
}

engine::Routine ResourceCollectorTarget::HideLater() {
  co_await engine::WaitForSecondsRealtime{DeltaDisplayDuration};
  if (UIModelContextBase* display = AmountDeltaDisplay.Get()) display->gameObject()->SetActive(false);
}

void MightCollectorTarget::Register() {
  if (!OnCurrentGameStack()) return;
  if (const auto targets = Targets()) targets->RegisterTarget(IRewardCollectorTargets::POWER_TYPE, 0, this, this);
}

void ResourceCollectingButton::OnEnable() {
  engine::Button* button = cachedButton();
  if (button == nullptr || clickListener != 0) return;
  engine::Ref<ResourceCollectingButton> self(this);
  clickListener = button->onClick.AddListener([self] {
    if (ResourceCollectingButton* live = self.Get()) live->RegisterButtonAsProvider();
  });
}

engine::Button* ResourceCollectingButton::cachedButton() {
  if (_cachedButton.Get() == nullptr) _cachedButton = gameObject()->GetComponent<engine::Button>();
  return _cachedButton.Get();
}

void ResourceCollectingButton::OnDisable() {
  if (engine::Button* button = _cachedButton.Get(); button != nullptr && clickListener != 0) button->onClick.RemoveListener(clickListener);
  clickListener = 0;
}

void ResourceCollectingButton::RegisterButtonAsProvider() {
  di::Container* container = library::GameContainer::Container();
  const auto targets = container != nullptr ? container->TryResolve<IRewardCollectorTargets>() : nullptr;
  if (targets) targets->SetFlyFromPoint(dynamic_cast<engine::RectTransform*>(transform()));
}

}  // namespace vyk::quillon
