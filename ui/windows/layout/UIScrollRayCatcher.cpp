/*
 * Drags on this surface are passed on to a scroll rect, while gesture sets are held off for as
 * long as the drag lasts. Awake settles the partners: scroll rect, window and sets. The
 * intercepting flag then pairs the two halves: OnBeginDrag raises it and disables the sets, and
 * StopIntercepting lowers it and enables them.
 */
#include "ui/windows/layout/UIScrollRayCatcher.h"

#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {

void UIScrollRayCatcher::RemapCopiedParts(const engine::CloneRemap& pMap) {
  engine::RemapToCopy(scrollRect, pMap);
  windowUI = pMap.CopyOfAs(windowUI);
}

void UIScrollRayCatcher::Awake() {
  if (scrollRect.Get() == nullptr) scrollRect = gameObject()->GetComponentInParent<engine::ScrollRect>(true);
  if (scrollRect.Get() == nullptr) {
    engine::Destroy(this);
    return;
  }
  if (windowUI == nullptr) windowUI = gameObject()->GetComponentInParent<IWindowUI>(true);
  di::Container* container = library::GameContainer::Container();
  const auto manager = container != nullptr ? std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>())
                                            : nullptr;
  // The sets belong to the stack that is current at this moment; later drags reuse this list.
  if (manager) gestureSets = manager->GetFingerGesturesControllerForStack(manager->CurrentGameStack());
}

void UIScrollRayCatcher::OnBeginDrag(const engine::PointerEventData& pEventData) {
  // A repeated begin still reaches the scroll rect but returns before the sets, so one Disable is
  // matched by one Enable.
  const bool begins = !intercepting;
  intercepting = true;
  if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->OnBeginDrag(pEventData);
  if (!begins) return;
  const auto data = windowUI != nullptr ? windowUI->WindowData() : nullptr;
  // Kept in a member so that StopIntercepting hands Enable the very text Disable was given.
  reason = data ? data->WindowSceneName() : std::string();
  for (const auto& set : gestureSets) {
    if (set) set->Disable(reason);
  }
}

void UIScrollRayCatcher::OnDrag(const engine::PointerEventData& pEventData) {
  if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->OnDrag(pEventData);
}

void UIScrollRayCatcher::OnEndDrag(const engine::PointerEventData& pEventData) {
  StopIntercepting();
  if (engine::ScrollRect* scroll = scrollRect.Get()) scroll->OnEndDrag(pEventData);
}

void UIScrollRayCatcher::StopIntercepting() {
  if (!intercepting) return;
  intercepting = false;
  for (const auto& set : gestureSets) {
    if (set) set->Enable(reason);
  }
}

}  // namespace vyk::quillon
