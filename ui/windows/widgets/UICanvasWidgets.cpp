/*
 * Sets nested canvas orders, moves an element over a world point and switches objects off with a
 * culled graphic. Each component looks up or checks its references in OnEnable and then works from
 * its per-frame Update; the two sorting components end in SetSortingOrder on their canvas. A
 * missing reference generally makes a step return quietly, so a half-configured component leaves
 * its canvas or rectangle as it is. UIHideOnCulled splits its work: the graphic's event only
 * records the wanted state, and Update applies it.
 */
#include "ui/windows/widgets/UICanvasWidgets.h"

#include <cmath>

#include "core/SaturatingCast.h"
#include "core/SceneObjectExtensions.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

// --- sort by height ---------------------------------------------------------------------------

int32_t UIOverrideCanvasSort::OrderOf(float pValue) { return library::SaturatingCast<int32_t>(std::floor(pValue)); }

// Picks the function that AssignSortValue calls on each update. A mode without a getter clears it
// and destroys the component; until it is gone, the empty getter makes AssignSortValue return
// early.
void UIOverrideCanvasSort::OnEnable() {
  cachedTransform = dynamic_cast<engine::RectTransform*>(transform());
  cachedCanvas = GetComponent<engine::Canvas>();
  if (SortingMode == SortMode::YBased) {
    cachedSortValueGetter = [this] { return SortBasedOnYPos(); };
    return;
  }
  cachedSortValueGetter = nullptr;
  engine::Destroy(this);
}

float UIOverrideCanvasSort::SortBasedOnYPos() {
  engine::RectTransform* rect = cachedTransform.Get();
  if (rect == nullptr) return ValueRange.x;
  const float y = rect->anchoredPosition().y;
  // An element whose y has not moved since the last computation gets the stored value back and
  // skips the root canvas lookup.
  if (cachedY && *cachedY == y) return cachedVal;
  float height = 0;
  if (engine::Canvas* canvas = cachedCanvas.Get()) {
    const engine::Canvas* root = UIUtils::RootCanvasOf(canvas->gameObject());
    // Without a root above it, the canvas's own height serves as the measure.
    if (root == nullptr) root = canvas;
    if (root->rectTransform() != nullptr) height = root->rectTransform()->rect().height;
  }
  // A root canvas without height gives no fraction: the bottom of the range.
  const float t = height > 0 ? std::clamp(y / height, 0.0f, 1.0f) : 0.0f;
  // With ValueRange 10 to 20, y 270 and a root height of 1080, t is 0.25 and the value 12.5, which
  // OrderOf rounds down to 12.
  const float value = ValueRange.x + (ValueRange.y - ValueRange.x) * t;
  cachedY = y;
  cachedVal = value;
  return value;
}

void UIOverrideCanvasSort::AssignSortValue() {
  engine::Canvas* canvas = cachedCanvas.Get();
  if (!cachedSortValueGetter || canvas == nullptr) return;
  float value = cachedSortValueGetter();
  // The value is mirrored before rounding: with a range of 0 to 100, 25 becomes 75.
  if (Invert) value = ValueRange.y - value;
  canvas->SetSortingOrder(OrderOf(value));
}

// --- relative sort ----------------------------------------------------------------------------

void UIRelativeCanvasSortOrder::QuickSetup() {
  if (CanvasComponent.Get() == nullptr) CanvasComponent = GetComponent<engine::Canvas>();
  // Both lookups fill unset references only, so ones already assigned are kept.
  if (CanvasSource.Get() == nullptr) CanvasSource = library::SceneObjectExtensions::GetComponentInParents<engine::Canvas>(gameObject(), -1);
}

void UIRelativeCanvasSortOrder::OnEnable() {
  if (CanvasSource.Get() == nullptr) CanvasSource = library::SceneObjectExtensions::GetComponentInParents<engine::Canvas>(gameObject(), -1);
  Execute();
}

void UIRelativeCanvasSortOrder::Execute() {
  engine::Canvas* canvas = CanvasComponent.Get();
  if (canvas == nullptr) return;
  canvas->SetOverrideSorting(true);
  const engine::Canvas* source = CanvasSource.Get();
  // Offset 1 over a source order of 5 gives 6; without a source the offset itself is the order.
  // The sum saturates, so extreme values cannot wrap round to the other end of the order.
  canvas->SetSortingOrder(library::SaturatingAdd<int32_t>(SortOffset, source != nullptr ? source->sortingOrder() : 0));
}

// --- world following --------------------------------------------------------------------------

void UIFollowWorldTransform::OnEnable() {
  // The new parent comes before Set, because the anchored position Set writes is relative to the
  // parent.
  if (engine::RectTransform* screen = ScreenRect.Get()) transform()->SetParent(screen, true);
  if (FollowTarget.Get() != nullptr) Set();
}

void UIFollowWorldTransform::Set() {
  engine::Transform* target = FollowTarget.Get();
  engine::Camera* camera = WorldCam.Get();
  engine::RectTransform* screen = ScreenRect.Get();
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  if (target == nullptr || camera == nullptr || screen == nullptr || own == nullptr) return;
  const engine::Vector3 viewport = camera->WorldToViewportPoint(target->position());
  const engine::Rect area = screen->rect();
  // The viewport point is a fraction of the screen rectangle: x 0.25 on a width of 800 with
  // Offset.x 10 gives 210.
  own->SetAnchoredPosition(engine::Vector2(viewport.x * area.width + Offset.x, viewport.y * area.height + Offset.y));
}

// Puts the element at the anchored origin and only stores the target; the next Update places it,
// unless IsStatic is set. With a null target Set returns early, so the element stays at the
// origin.
void UIFollowWorldTransform::SetTarget(engine::Transform* pTarget) {
  if (auto* own = dynamic_cast<engine::RectTransform*>(transform())) own->SetAnchoredPosition(engine::Vector2(0, 0));
  FollowTarget = pTarget;
}

// --- hiding on cull ---------------------------------------------------------------------------

void UIHideOnCulled::Reset() {
  if (TargetsToHide.empty()) {
    for (int i = 0; i < transform()->childCount(); ++i) TargetsToHide.emplace_back(transform()->GetChild(i));
  }
  if (TargetGraphicListener.Get() == nullptr) TargetGraphicListener = GetComponent<engine::Graphic>();
}

void UIHideOnCulled::OnEnable() {
  engine::Graphic* graphic = TargetGraphicListener.Get();
  if (graphic == nullptr) {
    SetEnabled(false);
    return;
  }
  if (listening) return;
  // The listener holds a reference instead of the bare pointer, so a call that comes after this
  // component is gone finds null and does nothing.
  const engine::Ref<UIHideOnCulled> self(this);
  cullListener = graphic->onCullStateChanged.AddListener([self](bool pCulled) {
    if (UIHideOnCulled* hider = self.Get()) hider->desiredCulledState = pCulled;
  });
  listening = true;
}

void UIHideOnCulled::OnDisable() {
  if (engine::Graphic* graphic = TargetGraphicListener.Get(); graphic != nullptr && listening) {
    graphic->onCullStateChanged.RemoveListener(cullListener);
  }
  // Cleared even when the graphic no longer exists, so the next OnEnable can subscribe again.
  listening = false;
}

void UIHideOnCulled::Update() {
  // Targets are touched only when the state differs from the one last applied; a graphic culled
  // and shown again between two updates causes no switching.
  if (desiredCulledState == culledState) return;
  culledState = desiredCulledState;
  for (auto it = TargetsToHide.rbegin(); it != TargetsToHide.rend(); ++it) {
    if (engine::Transform* target = it->Get()) target->gameObject()->SetActive(!culledState);
  }
}

}  // namespace vyk::quillon
