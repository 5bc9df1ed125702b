/*
 * Copies the size of the canvas scaler's rectangle, with Offset added, onto the element.
 * FindReferences caches the element's own parts and the scaler above it, and Execute reads them
 * and writes the size. The executing flag stops re-entry, because a resize can call Execute again
 * through OnRectTransformDimensionsChange.
 */
#include "ui/game/widgets/ScreenReference.h"

#include "core/RectTransformExtensions.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void ScreenReference::FindReferences() {
  targetRect = dynamic_cast<engine::RectTransform*>(transform());
  targetLayoutElement = GetComponent<engine::LayoutElement>();
  canvasScaler = gameObject()->GetComponentInParent<engine::CanvasScaler>(true);
  engine::CanvasScaler* scaler = canvasScaler.Get();
  sourceRect = scaler != nullptr ? dynamic_cast<engine::RectTransform*>(scaler->transform()) : nullptr;
}

void ScreenReference::Start() {
  FindReferences();
  Execute();
}

void ScreenReference::OnTransformParentChanged() {
  // The cached source may belong to the former canvas, and as long as it is not null Execute would
  // not search again by itself.
  FindReferences();
  Execute();
}

void ScreenReference::Update() {
  if (engine::Application::IsEditMode()) Execute();
}

void ScreenReference::Execute() {
  if (executing) return;
  executing = true;
  // Execute may run from OnEnable before Start has cached anything; after a search without result,
  // each later run tries again.
  if (targetRect.Get() == nullptr || sourceRect.Get() == nullptr) FindReferences();
  engine::RectTransform* target = targetRect.Get();
  const engine::RectTransform* source = sourceRect.Get();
  if (target != nullptr && source != nullptr) {
    const engine::Vector2 size = source->sizeDelta();
    // A source size of 1920 x 1080 with an Offset of 2 gives 1922 x 1082.
    const float width = size.x + static_cast<float>(Offset);
    const float height = size.y + static_cast<float>(Offset);
    if (engine::LayoutElement* element = targetLayoutElement.Get()) {
      element->SetPreferredWidth(width);
      element->SetPreferredHeight(height);
    } else {
      library::RectTransformExtensions::SetWidth(target, width);
      library::RectTransformExtensions::SetHeight(target, height);
    }
    ++executions;
  }
  executing = false;
}

}  // namespace vyk::quillon
