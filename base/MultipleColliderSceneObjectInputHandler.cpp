/*
 * Lets clicks on several colliders count as clicks on one handler, by adding a small forwarding
 * component to each collider's object that points back to it.
 */
#include "base/MultipleColliderSceneObjectInputHandler.h"

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void MultipleColliderSceneObjectInputHandler::ColliderInputHandler::OnPointerClick(
    const engine::PointerEventData& pEventData) {
  // The handler may be destroyed while the collider's object lives on; the click is then dropped.
  SceneObjectInputHandler* parent = ParentClickHandler.Get();
  if (parent == nullptr) return;
  parent->OnPointerClick({pEventData.pressEventCamera, pEventData.pressPosition, pEventData.pointerPressRaycast.gameObject,
                          pEventData.pointerPressRaycast.worldPosition});
}

void MultipleColliderSceneObjectInputHandler::ForwardColliderClicks() {
  if (!colliders) return;
  for (const auto& ref : *colliders) {
    engine::Collider* collider = ref.Get();
    if (collider == nullptr) continue;
    // Two listed colliders on one object share one forwarder, so a click is not reported twice. A
    // forwarder to another handler does not count.
    bool forwarding = false;
    for (auto* existing : collider->gameObject()->GetComponents<ColliderInputHandler>()) {
      forwarding = forwarding || existing->ParentClickHandler.Get() == this;
    }
    if (!forwarding) collider->gameObject()->AddComponent<ColliderInputHandler>()->ParentClickHandler = this;
  }
}

void MultipleColliderSceneObjectInputHandler::Enable(bool pEnabled) {
  SceneObjectInputHandler::Enable(pEnabled);
  if (!colliders) return;
  for (const auto& ref : *colliders) {
    if (engine::Collider* collider = ref.Get()) collider->SetEnabled(pEnabled);
  }
}

// The forwarding step does nothing on the copy until its own list is set.
std::unique_ptr<engine::Component> MultipleColliderSceneObjectInputHandler::Clone() const {
  auto copy = std::make_unique<MultipleColliderSceneObjectInputHandler>();
  copy->cancelClickIfDragged = cancelClickIfDragged;
  return copy;
}

}  // namespace vyk::quillon
