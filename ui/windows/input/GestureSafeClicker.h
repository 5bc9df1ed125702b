#pragma once
// GestureSafeClicker: passes a pointer click on to its listeners (OnClick, with the pointer data)
// only when the touch was not part of a gesture of the player base, the map or the radar: from a
// gesture's detection in one of the three sets (those bound under their ids) to its release the
// next click is swallowed, and every click ends that state. It listens to the sets from its
// creation to its destruction.
//
// Main thread only.

#include <memory>

#include "assets/input/IFingerGesturesController.h"
#include "platform/engine/Component.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class GestureSafeClicker final : public engine::Cloneable<GestureSafeClicker>, public engine::IPointerClickHandler {
 public:
  using OnClickEvent = engine::UIEvent<const engine::PointerEventData&>;

  GestureSafeClicker() = default;
  GestureSafeClicker(const GestureSafeClicker& pOther) : Cloneable(pOther), IPointerClickHandler(pOther), OnClick(pOther.OnClick) {}

  OnClickEvent OnClick;
  bool isGesturing() const { return gesturing; }

  void OnPointerClick(const engine::PointerEventData& pEventData) override;
  void OnDetected() { gesturing = true; }
  void OnReleased() { gesturing = false; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Listen(bool pListen);

  std::shared_ptr<IFingerGesturesController> baseGestureController;
  std::shared_ptr<IFingerGesturesController> mapGestureController;
  std::shared_ptr<IFingerGesturesController> radarGestureController;
  bool gesturing = false;
};

}  // namespace vyk::quillon
