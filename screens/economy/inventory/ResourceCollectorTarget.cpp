/*
 * Ties landing points for flying reward icons, and the buttons those icons can start from, to
 * NotificationUI. A target's OnEnable resolves the window manager, finds its context and
 * subscribes OnContextChanged to both the context and the active game stack; either signal leads
 * to the virtual Register, which MightCollectorTarget replaces. Register depends on the manager
 * found in OnEnable, since OnCurrentGameStack is false without it. The delta display is separate:
 * DisplayDelta shows it, and HideLater or OnDisable hides it.
 */
#include "screens/economy/inventory/ResourceCollectorTarget.h"

#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "screens/social/quests/notifications/NotificationUI.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

ResourceCollectorTarget::ResourceCollectorTarget(const ResourceCollectorTarget& pOther)
    : Cloneable(pOther),
      ObtainableType(pOther.ObtainableType),
      ObtainableSubType(pOther.ObtainableSubType),
      WatchedContext(pOther.WatchedContext),
      CollectingTransform(pOther.CollectingTransform),
      AmountDeltaDisplay(pOther.AmountDeltaDisplay),
      DeltaDisplayDuration(pOther.DeltaDisplayDuration) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The references can be translated only through the clone map, so that waits for the fixup. The
  // life token covers a copy destroyed before the fixup runs.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    WatchedContext = pMap.CopyOfAs(WatchedContext.Get());
    CollectingTransform = pMap.CopyOfAs(CollectingTransform.Get());
    AmountDeltaDisplay = pMap.CopyOfAs(AmountDeltaDisplay.Get());
  });
}

bool ResourceCollectorTarget::OnCurrentGameStack() const {
  auto* stack = gameObject()->GetComponentInParent<WindowUIStack>(true);
  // An object outside any window stack, or one whose manager was not resolved, gets false and so
  // registers nothing.
  return stack != nullptr && windowUIManager && windowUIManager->CurrentGameStack() == stack;
}

void ResourceCollectorTarget::OnEnable() {
  if (di::Container* container = library::GameContainer::Container()) {
    // The container is asked for the interface, but the stack calls here go through the concrete
    // class. Another implementation gives null, and the target then listens to its context alone.
    windowUIManager = std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
  }
  // A context set in the scene wins. One found here is kept, so later enables do not search again.
  if (WatchedContext.Get() == nullptr) WatchedContext = gameObject()->GetComponentInParent<UIModelContextBase>(true);
  if (UIModelContextBase* watched = WatchedContext.Get()) {
    watched->AddListener(UIModelContextBase::ContextListener::From(this, &ResourceCollectorTarget::OnContextChanged));
  }
  if (windowUIManager) windowUIManager->SubscribeOnActiveGameStackChanged(library::Delegate<void()>::From(this, &ResourceCollectorTarget::OnContextChanged));
  listening = true;
  if (UIModelContextBase* display = AmountDeltaDisplay.Get()) display->gameObject()->SetActive(false);
}

void ResourceCollectorTarget::OnDisable() {
  // This also stops a pending HideLater, so the display has to be hidden here as well.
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
  NotificationUI::RegisterObtainableTarget(this, ObtainableType, ObtainableSubType);
}

engine::Transform* ResourceCollectorTarget::GetCollectingTransform() const {
  engine::Transform* set = CollectingTransform.Get();
  return set != nullptr ? set : transform();
}

void ResourceCollectorTarget::DisplayDelta(int64_t pAmount) {
  UIModelContextBase* display = AmountDeltaDisplay.Get();
  if (display == nullptr) return;
  // Drops the wait of an earlier delta. Otherwise, with 3.5 seconds, a second delta shown after 2
  // seconds would vanish after 1.5.
  StopAllCoroutines();
  // Switching off first gives a display that is already showing a fresh enable for the new amount.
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
  NotificationUI::RegisterTarget(this, NotificationUI::MIGHT_ID, 0);
}

void ResourceCollectingButton::OnEnable() {
  engine::Button* button = cachedButton();
  // A non-zero clickListener means the press is already hooked, so a repeated enable adds no
  // second listener.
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
  // Reads the cached reference directly, as a listener can exist only on a button that OnEnable
  // already looked up.
  if (engine::Button* button = _cachedButton.Get(); button != nullptr && clickListener != 0) button->onClick.RemoveListener(clickListener);
  // Back to zero, or the next OnEnable would take the listener as still attached.
  clickListener = 0;
}

void ResourceCollectingButton::RegisterButtonAsProvider() {
  NotificationUI::RegisterProvider(transform());
}

}  // namespace vyk::quillon
