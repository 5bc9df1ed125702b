/*
 * Applies context values to the placement and size of UI elements, along two paths. The position,
 * anchor and tween views react to the change event of a key: they take the vector or number out of
 * the event and write it to their target. The layout and scroll views instead search the context
 * again whenever it changes as a whole. An empty target or a value of the wrong type leaves the
 * element as it was. The tween view also listens to two further keys, whose callbacks are created
 * in Awake and must be removed again in EndView.
 */
#include "binding/views/UIModelPositionViews.h"

#include <optional>

#include "data/core/GameUtil.h"

namespace vyk::quillon {

namespace {
// Strict on purpose of type: a 2D vector gives no result here, so the position and anchor views
// ignore one, while the tween view accepts it through AsVector.
std::optional<engine::Vector3> AsVector3(const library::Value& pValue) {
  if (const auto* v = pValue.Unbox<engine::Vector3>()) return *v;
  return std::nullopt;
}

// A 3D vector, or a 2D one extended with z 0.
std::optional<engine::Vector3> AsVector(const library::Value& pValue) {
  if (const auto* v = pValue.Unbox<engine::Vector3>()) return *v;
  if (const auto* v = pValue.Unbox<engine::Vector2>()) return engine::Vector3(v->x, v->y, 0);
  return std::nullopt;
}

// The handlers below act on this event type alone; with any other type the target keeps its last
// value.
bool IsModified(const BlackboardValueEventData& pEventData) {
  return pEventData.eventType == UpdateValueEventType::Modified;
}
}  // namespace

// --- position ---------------------------------------------------------------------------------

void UIModelPositionView::QuickSetup() {
  if (Target.Get() == nullptr) Target = transform();
}

void UIModelPositionView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  engine::Transform* target = Target.Get();
  if (target == nullptr || !IsModified(pEventData)) return;
  const std::optional<engine::Vector3> position = AsVector3(pEventData.value);
  if (!position) return;
  // For a rectangle this branch comes first, so DoLocal matters only when SkipRectTransform is set
  // or the target is a plain transform.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(target); rect != nullptr && !SkipRectTransform) {
    rect->SetAnchoredPosition(engine::Vector2(position->x, position->y));
    // The local position is read after the anchored position was written, because that write moves
    // local x and y. Reading it earlier would put the old x and y back; this way only z is
    // replaced.
    const engine::Vector3 local = rect->localPosition();
    rect->SetLocalPosition(engine::Vector3(local.x, local.y, position->z));
  } else if (DoLocal) {
    target->SetLocalPosition(*position);
  } else {
    target->SetPosition(*position);
  }
}

void UIModelAnchorPositionView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  UIModelKeySearchView::HandleMainSearchKeyUpdated(pEventData);
  engine::RectTransform* target = Target.Get();
  if (target == nullptr || !IsModified(pEventData)) return;
  const std::optional<engine::Vector3> anchor = AsVector3(pEventData.value);
  if (!anchor) return;
  cachedNewPosition = *anchor;
  // Both anchors share x, so they span no width. With the default vertical anchors, an x of 0.25
  // gives (0.25, 0.5) for both; the y and z of the value are not used for the anchors.
  cachedAnchorMin = engine::Vector3(anchor->x, anchorMinY, 0);
  cachedAnchorMax = engine::Vector3(anchor->x, anchorMaxY, 0);
  target->SetAnchorMin(engine::Vector2(cachedAnchorMin.x, cachedAnchorMin.y));
  target->SetAnchorMax(engine::Vector2(cachedAnchorMax.x, cachedAnchorMax.y));
  cachedAnchoredPosition = engine::Vector3::zero();
  // Clears any offset left from before, so that the place of the rectangle follows from the new
  // anchors.
  target->SetAnchoredPosition(engine::Vector2(0, 0));
}

// --- layout element ---------------------------------------------------------------------------

void UIModelLayoutElementView::QuickSetup() {
  if (Target.Get() == nullptr) Target = GetComponent<engine::LayoutElement>();
}

void UIModelLayoutElementView::HandleContextChanged() {
  UIModelView::HandleContextChanged();
  engine::LayoutElement* target = Target.Get();
  UIModelContextBase* context = GetModel();
  if (target == nullptr || context == nullptr) return;
  using Setter = void (engine::LayoutElement::*)(float);
  // Pairs each key with the setter it feeds. The table holds pointers to the member strings, not
  // copies, and lives only for this call; a further size needs just another row.
  const std::pair<const std::string*, Setter> sizes[] = {
      {&MinWidthKey, &engine::LayoutElement::SetMinWidth},
      {&MinHeightKey, &engine::LayoutElement::SetMinHeight},
      {&PrefWidthKey, &engine::LayoutElement::SetPreferredWidth},
      {&PrefHeightKey, &engine::LayoutElement::SetPreferredHeight},
      {&FlexWidthKey, &engine::LayoutElement::SetFlexibleWidth},
      {&FlexHeightKey, &engine::LayoutElement::SetFlexibleHeight}};
  for (const auto& [key, setter] : sizes) {
    float value = 0;
    // The sizes are independent: an empty key or a failed search skips one setter and the loop
    // goes on with the next.
    if (!key->empty() && context->SearchWithKey(*key, value, true)) (target->*setter)(value);
  }
}

// --- scroll focus -----------------------------------------------------------------------------

void UIModelScrollFocusView::QuickSetup() {
  if (ScrollComponent.Get() == nullptr) ScrollComponent = GetComponent<engine::ScrollRect>();
  // Must follow the line above, since the item root is taken from the scroll rect that may just
  // have been found.
  if (ItemRootComponent.Get() == nullptr && ScrollComponent.Get() != nullptr) {
    ItemRootComponent = ScrollComponent.Get()->content();
  }
}

void UIModelScrollFocusView::HandleContextChanged() {
  UIModelKeySearchView::HandleContextChanged();
  if (Key.empty() || ScrollComponent.Get() == nullptr || ItemRootComponent.Get() == nullptr) return;
  // A change that arrives while the object is inactive starts no routine.
  if (!gameObject()->activeInHierarchy()) return;
  StartCoroutine(FocusRoutine());
}

engine::Routine UIModelScrollFocusView::FocusRoutine() {
  co_await engine::WaitForEndOfFrame{};
  co_await engine::WaitForEndOfFrame{};
  // Everything is fetched again after the waits, because the context, the scroll rect or the root
  // can have changed or gone in those two frames.
  UIModelContextBase* context = GetModel();
  engine::ScrollRect* scroll = ScrollComponent.Get();
  engine::RectTransform* root = ItemRootComponent.Get();
  if (context == nullptr || scroll == nullptr || root == nullptr) co_return;
  int32_t index = 0;
  if (!context->SearchWithKey(Key, index, true) || index < 0) co_return;
  engine::RectTransform* item = nullptr;
  int32_t seen = 0;
  for (int32_t i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    if (!child->gameObject()->activeSelf()) continue;
    // Counts active children only. With children A (active), B (inactive) and C (active), index 1
    // passes A as 0, skips B and picks C. An index past the last active child leaves item null,
    // and nothing scrolls.
    if (seen++ == index) {
      item = dynamic_cast<engine::RectTransform*>(child);
      break;
    }
  }
  if (item == nullptr) co_return;
  if (scroll->vertical) {
    GameUtil::SetVerticalPositionOfScrollItemInView(TargetPositionInScroll, scroll, root, item, TargetItemAnchor);
  }
  if (scroll->horizontal) {
    GameUtil::SetHorizonalPositionOfScrollItemInView(TargetPositionInScroll, scroll, root, item, TargetItemAnchor);
  }
}

// --- tween ------------------------------------------------------------------------------------

void UIModelTweenView::Awake() {
  UIModelKeySearchView::Awake();
  // Both callbacks are kept as members so that unregistering passes the same ones that were
  // registered.
  cachedHandleNewFromKeyUpdated = ContextKeyChangedCallback::From(this, &UIModelTweenView::HandleNewFromKeyUpdated);
  cachedHandleNewDelayKeyUpdated = ContextKeyChangedCallback::From(this, &UIModelTweenView::HandleNewDelayKeyUpdated);
}

void UIModelTweenView::QuickSetup() {
  if (TargetTween.Get() == nullptr) TargetTween = GetComponent<tween::TweenVector3>();
}

void UIModelTweenView::RegisterFurtherKeys(bool pInvokedFromStart) {
  RegisterKeyChangeListener(NewFromKey, cachedHandleNewFromKeyUpdated, pInvokedFromStart);
  RegisterKeyChangeListener(NewDelayKey, cachedHandleNewDelayKeyUpdated, pInvokedFromStart);
}

// When UpdateOn is not WhenEnabled, the two extra listeners outlive a call that does not come from
// destruction, and are removed only by the one that does.
void UIModelTweenView::EndView(bool pInvokedFromDestroy) {
  // The extra keys go before Key, in the reverse order of their registration.
  if (UpdateOn == UpdateType::WhenEnabled || pInvokedFromDestroy) {
    UnregisterKeyChangeListener(NewDelayKey, cachedHandleNewDelayKeyUpdated);
    UnregisterKeyChangeListener(NewFromKey, cachedHandleNewFromKeyUpdated);
  }
  UIModelKeySearchView::EndView(pInvokedFromDestroy);
}

void UIModelTweenView::HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) {
  tween::TweenVector3* target = TargetTween.Get();
  if (target == nullptr || Key.empty() || !IsModified(pEventData) || pEventData.value.IsNull()) return;
  // Changes only the end of the tween; the start and the delay have handlers of their own.
  if (const std::optional<engine::Vector3> end = AsVector(pEventData.value)) target->to = *end;
}

void UIModelTweenView::HandleNewFromKeyUpdated(const BlackboardValueEventData& pEventData) {
  tween::TweenVector3* target = TargetTween.Get();
  // Key is tested here although the event belongs to NewFromKey: with an empty Key, new starts and
  // delays are ignored too.
  if (target == nullptr || Key.empty() || !IsModified(pEventData) || pEventData.value.IsNull()) return;
  const std::optional<engine::Vector3> start = AsVector(pEventData.value);
  if (!start) return;
  target->from = *start;
  // Comes after the new start is stored, so that the jump goes to it and not to the previous
  // start.
  if (DoSnapToStartPositionOnNewFromKey) target->ResetToBeginning();
}

void UIModelTweenView::HandleNewDelayKeyUpdated(const BlackboardValueEventData& pEventData) {
  tween::TweenVector3* target = TargetTween.Get();
  if (target == nullptr || Key.empty() || !IsModified(pEventData)) return;
  float delay = 0;
  // A delay of 0 is accepted; a negative or unconvertible one keeps the current delay.
  if (pEventData.value.TryConvertTo(delay) && delay >= 0) target->delay = delay;
}

}  // namespace vyk::quillon
