#pragma once
// ScreenReference: sizes its element to the whole canvas plus a margin (Offset, default 2 canvas
// units on each dimension): through its layout element's preferred sizes when it has one, else
// its rectangle's width and height. It runs when it starts, is enabled, changes parent or size,
// and once per frame while editing; a run it causes itself (by resizing) does nothing.
//
// Main thread only.

#include <cstdint>

#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/TransformHooks.h"

namespace vyk::quillon {

class ScreenReference final : public engine::Cloneable<ScreenReference>, public engine::ITransformParentChangedHandler {
 public:
  int32_t Offset = 2;

  ScreenReference() = default;
  // A copy keeps its offset and finds its own references.
  ScreenReference(const ScreenReference& pOther) : Cloneable(pOther), Offset(pOther.Offset) {}

  void Execute();
  // The element's parent changed (the engine's parent-change hook): find the canvas again and run.
  void OnTransformParentChanged() override;
  // Times Execute resized the element (for inspection).
  int32_t executions = 0;

 protected:
  void Start() override;
  void OnEnable() override { Execute(); }
  void OnRectTransformDimensionsChange() override { Execute(); }
  void Update() override;

 private:
  void FindReferences();

  engine::Ref<engine::RectTransform> targetRect;
  engine::Ref<engine::LayoutElement> targetLayoutElement;
  engine::Ref<engine::CanvasScaler> canvasScaler;
  engine::Ref<engine::RectTransform> sourceRect;
  bool executing = false;
};

}  // namespace vyk::quillon
