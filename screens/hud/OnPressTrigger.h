#pragma once
// OnPressTrigger: fires its action list when the element is pressed, then again on every frame
// while the press lasts; lifting the pointer or leaving the element ends the press.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class OnPressTrigger final : public engine::Cloneable<OnPressTrigger>,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerExitHandler {
 public:
  OnPressTrigger() = default;
  OnPressTrigger(const OnPressTrigger& pOther) : Cloneable(pOther), m_OnLongpress(pOther.m_OnLongpress) {}

  // Set in the scene.
  engine::UIEvent<> m_OnLongpress;

  bool IsPointDown() const { return isPointDown; }

  void OnPointerDown(const engine::PointerEventData&) override {
    m_OnLongpress.Invoke();
    isPointDown = true;
  }
  void OnPointerUp(const engine::PointerEventData&) override { isPointDown = false; }
  void OnPointerExit(const engine::PointerEventData&) override { isPointDown = false; }

 protected:
  void Update() override {
    if (isPointDown) m_OnLongpress.Invoke();
  }

 private:
  bool isPointDown = false;
};

}  // namespace vyk::quillon
