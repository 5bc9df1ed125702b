#pragma once
// OnRectTransformChanged: watches its own rectangle and, once per frame, raises ChangedEvent
// with it when the rectangle's dimensions changed since the last frame (or MarkChanged was
// called), or, with IsCheckingRotAndScale, when its local rotation or scale changed. The first
// rotation and scale check only records the current values and reports nothing.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

using OnChangedEvent = engine::UIEvent<engine::RectTransform*>;

class OnRectTransformChanged final : public engine::Cloneable<OnRectTransformChanged> {
 public:
  bool IsCheckingRotAndScale = false;
  OnChangedEvent ChangedEvent;

  OnRectTransformChanged() = default;
  // A copy watches its own rectangle.
  OnRectTransformChanged(const OnRectTransformChanged& pOther)
      : Cloneable(pOther), IsCheckingRotAndScale(pOther.IsCheckingRotAndScale), ChangedEvent(pOther.ChangedEvent) {}

  void MarkChanged() { rectChanged = true; }
  void Invoke();
  bool CheckRotAndScale();
  bool IsMarked() const { return rectChanged; }

 protected:
  void Update() override;
  void OnRectTransformDimensionsChange() override { rectChanged = true; }

 private:
  engine::Ref<engine::RectTransform> rect;
  bool rectChanged = false;
  bool recorded = false;
  engine::Quaternion prevRot;
  engine::Vector3 prevScale;
};

}  // namespace vyk::quillon
