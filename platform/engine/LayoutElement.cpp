/*
 * Implements three parts of layout: LayoutElement's setters, which request a rebuild when a value
 * changes; LayoutUtility, which merges what an object's layout elements report into one size; and
 * AspectRatioFitter, which sizes its own rectangle directly. The size getters all go through
 * GetLayoutProperty, which holds the rules on priority and negative values.
 */
#include "platform/engine/LayoutElement.h"

#include <algorithm>
#include <climits>

#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/RectTransform.h"

namespace vyk::engine {

void LayoutElement::SetDirty() {
  if (!isActiveAndEnabled()) return;
  LayoutRebuilder::MarkLayoutForRebuild(dynamic_cast<RectTransform*>(transform()));
}

// Generates one setter per field. The equality test comes first, so that setting the same value
// again does not request another rebuild.
#define VYK_LAYOUT_SETTER(Name, field, Type) \
  void LayoutElement::Set##Name(Type pValue) { \
    if (field == pValue) return;                \
    field = pValue;                             \
    SetDirty();                                 \
  }
VYK_LAYOUT_SETTER(IgnoreLayout, ignoreLayout_, bool)
VYK_LAYOUT_SETTER(MinWidth, minWidth_, float)
VYK_LAYOUT_SETTER(PreferredWidth, preferredWidth_, float)
VYK_LAYOUT_SETTER(FlexibleWidth, flexibleWidth_, float)
VYK_LAYOUT_SETTER(MinHeight, minHeight_, float)
VYK_LAYOUT_SETTER(PreferredHeight, preferredHeight_, float)
VYK_LAYOUT_SETTER(FlexibleHeight, flexibleHeight_, float)
VYK_LAYOUT_SETTER(LayoutPriority, layoutPriority_, int)
#undef VYK_LAYOUT_SETTER

float LayoutUtility::GetLayoutProperty(const RectTransform* pRect, float (*pProperty)(const ILayoutElement&),
                                       float pDefaultValue) {
  // Returns 0 here, not pDefaultValue.
  if (pRect == nullptr || pRect->gameObject() == nullptr) return 0;
  float value = pDefaultValue;
  int maxPriority = INT_MIN;
  for (ILayoutElement* element : pRect->gameObject()->GetComponents<ILayoutElement>()) {
    // ILayoutElement is not itself a Component, hence the cross-cast; an element that is no
    // Component has no enabled state and takes part.
    if (auto* component = dynamic_cast<Component*>(element); component != nullptr && !component->isActiveAndEnabled()) {
      continue;
    }
    const int priority = element->layoutPriority();
    if (priority < maxPriority) continue;
    const float property = pProperty(*element);
    // Skipped before maxPriority is raised, so a component without an opinion does not hide lower
    // priorities. With (priority 1, 50), (2, -1), (1, 80) the result is 80; were the second (2,
    // 30), it would be 30.
    if (property < 0) continue;
    if (priority > maxPriority) {
      value = property;
      maxPriority = priority;
    } else if (property > value) {
      value = property;
    }
  }
  return value;
}

float LayoutUtility::GetMinSize(const RectTransform* pRect, int pAxis) {
  return pAxis == 0 ? GetLayoutProperty(pRect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                    : GetLayoutProperty(pRect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* pRect, int pAxis) {
  if (pAxis == 0) {
    // The two values are resolved separately and may come from different components. A minimum of
    // 100 with a preferred size of 60 gives 100.
    return std::max(GetLayoutProperty(pRect, [](const ILayoutElement& e) { return e.minWidth(); }, 0),
                    GetLayoutProperty(pRect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0));
  }
  return std::max(GetLayoutProperty(pRect, [](const ILayoutElement& e) { return e.minHeight(); }, 0),
                  GetLayoutProperty(pRect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* pRect, int pAxis) {
  return pAxis == 0 ? GetLayoutProperty(pRect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                    : GetLayoutProperty(pRect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

void AspectRatioFitter::SetAspectRatio(float pValue) {
  aspectRatio_ = pValue;
  // While disabled the value is only stored; OnEnable applies it later.
  if (isActiveAndEnabled()) Apply();
}

void AspectRatioFitter::SetAspectMode(AspectMode pValue) {
  aspectMode_ = pValue;
  if (isActiveAndEnabled()) Apply();
}

void AspectRatioFitter::Apply() {
  auto* rect = gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
  // A ratio of 0 or less is left alone, which also keeps the division below from dividing by 0.
  if (rect == nullptr || aspectRatio_ <= 0) return;
  const Rect now = rect->rect();
  // The controlling side is only read, so repeated calls settle: width 200 at ratio 2 gives height
  // 100 each time.
  if (aspectMode_ == AspectMode::WidthControlsHeight) {
    rect->SetSizeWithCurrentAnchors(1, now.width / aspectRatio_);
  } else if (aspectMode_ == AspectMode::HeightControlsWidth) {
    rect->SetSizeWithCurrentAnchors(0, now.height * aspectRatio_);
  } else {
    return;
  }
  // Reached only when a size was set; the early returns leave the count as it was.
  ++applies_;
}

}  // namespace vyk::engine
