#pragma once
// ResourceCollectorTarget: a landing point of the flying reward icons for one obtainable type
// ("Resource" with its resource name, any other global type with sub type 0). It registers with
// the notification overlay's class-wide collector tables (NotificationUI::RegisterObtainableTarget)
// when its watched context changes or the active game stack changes, and only while its own window
// stack is the current game stack. DisplayDelta shows the gained amount ("Amount" on the delta
// display) for DeltaDisplayDuration seconds; a second delta restarts the wait.
//
// MightCollectorTarget: the landing point of power (pseudo type -5, sub type 0, registered with
// NotificationUI::RegisterTarget, so power grants are not watched by type).
//
// ResourceCollectingButton: its button's press makes the button's own rectangle the giver the
// icons of the next grant fly from (NotificationUI::RegisterProvider).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "binding/context/UIModelContextBase.h"
#include "platform/engine/Button.h"
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class WindowUIManager;

class ResourceCollectorTarget : public engine::Cloneable<ResourceCollectorTarget> {
 public:
  ResourceCollectorTarget() = default;
  // A copy (a window's copy of its template) points at the copies of the contexts and transform
  // copied with it, else at the same ones.
  ResourceCollectorTarget(const ResourceCollectorTarget& pOther);

  std::string ObtainableType;
  std::string ObtainableSubType;
  engine::Ref<UIModelContextBase> WatchedContext;
  engine::Ref<engine::Transform> CollectingTransform;
  engine::Ref<UIModelContextBase> AmountDeltaDisplay;
  float DeltaDisplayDuration = 3.5F;

  virtual void Register();
  engine::Transform* GetCollectingTransform() const;
  void DisplayDelta(int64_t pAmount);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Whether the nearest window stack above is the current game stack.
  bool OnCurrentGameStack() const;

 private:
  engine::Routine HideLater();
  void OnContextChanged() { Register(); }
  std::shared_ptr<WindowUIManager> windowUIManager;
  bool listening = false;
};

class MightCollectorTarget : public engine::Cloneable<MightCollectorTarget, ResourceCollectorTarget> {
 public:
  MightCollectorTarget() = default;
  MightCollectorTarget(const MightCollectorTarget& pOther) : Cloneable(pOther) {}
  void Register() override;
};

class ResourceCollectingButton : public engine::Cloneable<ResourceCollectingButton> {
 public:
  ResourceCollectingButton() = default;
  ResourceCollectingButton(const ResourceCollectingButton& pOther) : Cloneable(pOther) {}
  void OnEnable() override;
  void OnDisable() override;
  void RegisterButtonAsProvider();

 private:
  // The button on this object, looked up on first use.
  engine::Button* cachedButton();
  engine::Ref<engine::Button> _cachedButton;
  uint64_t clickListener = 0;
};

}  // namespace vyk::quillon
