/*
 * Carries sizes from one rectangle into layout requests or into another rectangle's size. The
 * engine's callbacks start the work: enabling and dimension changes lead to Execute or
 * AskForMatch, and two coroutines put off work that must wait for a later point of the frame or
 * for the next one. References to other parts are checked at each use, so an unset target makes a
 * step do nothing. The copy constructors take over the original's references first and register a
 * fixup that points them at the copied parts.
 */
#include "ui/windows/layout/LinkedLayoutElements.h"

#include <algorithm>

#include "core/RectTransformExtensions.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/LayoutRebuilder.h"

namespace vyk::quillon {

namespace {
// The copy of a component inside the copied subtree; one outside it stays.
template <class T>
void Remap(const engine::CloneRemap& pMap, engine::Ref<T>& pRef) {
  if (T* original = pRef.Get()) pRef = pMap.CopyOfAs(original);
}
}  // namespace

// The own rectangle is not taken over: the copy finds its own.
LinkLayoutElement::LinkLayoutElement(const LinkLayoutElement& pOther)
    : Cloneable(pOther),
      LinkedTarget(pOther.LinkedTarget),
      isLinkedHorizontal(pOther.isLinkedHorizontal),
      isLimitedHorizontal(pOther.isLimitedHorizontal),
      HorizontalLimit(pOther.HorizontalLimit),
      isLinkedVertical(pOther.isLinkedVertical),
      isLimitedVertical(pOther.isLimitedVertical),
      VerticalLimit(pOther.VerticalLimit) {
  // The lambda keeps the address of this copy, so the copy must stay alive and in place until the
  // fixups run; until then LinkedTarget still names the original's target.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) { Remap(pMap, LinkedTarget); });
}

LinkScaleToSize::LinkScaleToSize(const LinkScaleToSize& pOther)
    : Cloneable(pOther), SizeReference(pOther.SizeReference), Target(pOther.Target) {
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    Remap(pMap, SizeReference);
    Remap(pMap, Target);
  });
}

UINotifyOnDimensionChange::UINotifyOnDimensionChange(const UINotifyOnDimensionChange& pOther)
    : Cloneable(pOther), cameraMatch(pOther.cameraMatch) {
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) { Remap(pMap, cameraMatch); });
}

// Found at first use and then kept; a failed lookup is not remembered, so the next call tries
// again.
engine::RectTransform* LinkLayoutElement::SelfRect() {
  if (_selfRect.Get() == nullptr) _selfRect = dynamic_cast<engine::RectTransform*>(transform());
  return _selfRect.Get();
}

// Each axis is handled on its own. An axis that is not linked is not written, so the target keeps
// the values it had there.
void LinkLayoutElement::Execute() {
  engine::LayoutElement* target = LinkedTarget.Get();
  engine::RectTransform* own = SelfRect();
  if (target == nullptr || own == nullptr) return;
  if (isLinkedHorizontal) {
    float width = own->sizeDelta().x;
    // std::clamp needs its lower bound not to exceed the upper one, hence the inner max: a limit
    // of -50 gives the range -1 to -1. With a limit of 200, a width of 350 becomes 200 and one of
    // 120 stays.
    if (isLimitedHorizontal) width = std::clamp(width, -1.0f, std::max(-1.0f, HorizontalLimit));
    target->SetMinWidth(width);
    target->SetPreferredWidth(width);
  }
  if (isLinkedVertical) {
    float height = own->sizeDelta().y;
    if (isLimitedVertical) height = std::clamp(height, -1.0f, std::max(-1.0f, VerticalLimit));
    target->SetMinHeight(height);
    target->SetPreferredHeight(height);
  }
}

engine::Routine LinkLayoutElement::MarkTargetAtEndOfFrame() {
  co_await engine::WaitForEndOfFrame{};
  // Read again after the wait, as the target can be gone or replaced by the end of the frame.
  if (engine::LayoutElement* target = LinkedTarget.Get()) {
    engine::LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<engine::RectTransform*>(target->transform()));
  }
}

// Writes layout requests, not the rectangle itself. With a size delta of 80 by 120,
// HeightDrivesWidth asks for a width of 120, the other setting for a height of 80.
void FixedAspectLayoutElement::ApplyAspect() {
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  if (own == nullptr) return;
  if (Aspect == AspectType::HeightDrivesWidth) {
    SetMinWidth(own->sizeDelta().y);
    SetPreferredWidth(own->sizeDelta().y);
  } else {
    SetMinHeight(own->sizeDelta().x);
    SetPreferredHeight(own->sizeDelta().x);
  }
}

engine::Routine FixedAspectLayoutElement::ApplyNextFrame() {
  co_await engine::WaitForNextFrame{};
  ApplyAspect();
}

void LinkScaleToSize::Execute() { Recalculate(dynamic_cast<engine::RectTransform*>(transform())); }

// The scale comes from pRectTransform even when SizeReference supplies the size. A reference of
// 200 by 100 with a scale of (0.5, 2) gives the target 100 by 200.
void LinkScaleToSize::Recalculate(engine::RectTransform* pRectTransform) {
  engine::RectTransform* target = Target.Get();
  if (target == nullptr || pRectTransform == nullptr) return;
  const engine::RectTransform* reference = SizeReference.Get() != nullptr ? SizeReference.Get() : pRectTransform;
  library::RectTransformExtensions::SetSize(target, VectorScale(reference->sizeDelta(), pRectTransform->localScale()));
}

void UIForceUpdateLayoutGroup::LateUpdate() {
  if (updated) return;
  if (auto* vertical = GetComponent<engine::VerticalLayoutGroup>()) vertical->SetLayoutVertical();
  if (auto* horizontal = GetComponent<engine::HorizontalLayoutGroup>()) horizontal->SetLayoutHorizontal();
  // Set even when the object has neither group, so one added later is not placed from here unless
  // the flag is cleared.
  updated = true;
}

void UINotifyOnDimensionChange::SetCameraMatch(ICameraViewportMatch* pCameraMatch) {
  // Held as a component reference and cast back in AskForMatch. A matcher that is no component is
  // told once below but not remembered; null drops the earlier one.
  cameraMatch = dynamic_cast<engine::Component*>(pCameraMatch);
  if (pCameraMatch != nullptr) pCameraMatch->UpdateToTargetTransform();
}

void UINotifyOnDimensionChange::AskForMatch() {
  if (auto* match = dynamic_cast<ICameraViewportMatch*>(cameraMatch.Get())) match->UpdateToTargetTransform();
}

}  // namespace vyk::quillon
