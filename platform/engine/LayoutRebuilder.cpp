/*
 * Finds which layout root a changed element belongs to, queues it once in the current engine, and
 * runs the rebuild passes over a root's subtree. Both passes of an axis finish before the other
 * axis starts, so heights can depend on widths already placed. Input steps climb from the leaves
 * because a parent's totals need its children's sizes, and placement descends because a child
 * divides the size its parent gave it.
 */
#include "platform/engine/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineImpl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutElement.h"

namespace vyk::engine {
namespace {

// A depth rather than a flag, so a rebuild started from inside another does not end the outer
// one's state when it returns.
int gRebuildDepth = 0;

template <class T>
std::vector<T*> Enabled(const RectTransform* pRect) {
  std::vector<T*> out;
  for (T* item : pRect->gameObject()->GetComponents<T>()) {
    // An implementer that is not a Component has no enabled state and is accepted.
    auto* component = dynamic_cast<Component*>(item);
    if (component == nullptr || component->isActiveAndEnabled()) out.push_back(item);
  }
  return out;
}

bool HasEnabledGroup(const RectTransform* pRect) { return !Enabled<ILayoutGroup>(pRect).empty(); }

// The element itself needs no group to be the root. The climb ends at the first parent without an
// enabled group, even if there are groups further up.
RectTransform* LayoutRoot(RectTransform* pRect) {
  RectTransform* root = pRect;
  for (auto* parent = dynamic_cast<RectTransform*>(root->parent()); parent != nullptr;
       parent = dynamic_cast<RectTransform*>(parent->parent())) {
    if (!HasEnabledGroup(parent)) break;
    root = parent;
  }
  return root;
}

template <class F>
void Calculate(RectTransform* pRect, F&& pStep) {
  if (pRect == nullptr || !pRect->gameObject()->activeInHierarchy()) return;
  const std::vector<ILayoutElement*> elements = Enabled<ILayoutElement>(pRect);
  if (elements.empty() && !HasEnabledGroup(pRect)) return;
  for (int i = 0; i < pRect->childCount(); ++i) Calculate(dynamic_cast<RectTransform*>(pRect->GetChild(i)), pStep);
  for (ILayoutElement* element : elements) pStep(*element);
}

template <class F>
void Control(RectTransform* pRect, F&& pStep) {
  if (pRect == nullptr || !pRect->gameObject()->activeInHierarchy()) return;
  const std::vector<ILayoutController*> controllers = Enabled<ILayoutController>(pRect);
  if (controllers.empty()) return;
  // Self controllers go first because they may change this element's own size, which its group
  // then divides among the children.
  for (ILayoutController* controller : controllers) {
    if (dynamic_cast<ILayoutSelfController*>(controller) != nullptr) pStep(*controller);
  }
  for (ILayoutController* controller : controllers) {
    if (dynamic_cast<ILayoutSelfController*>(controller) == nullptr) pStep(*controller);
  }
  for (int i = 0; i < pRect->childCount(); ++i) Control(dynamic_cast<RectTransform*>(pRect->GetChild(i)), pStep);
}

}  // namespace

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* pRect) {
  if (pRect == nullptr || pRect->gameObject() == nullptr || pRect->IsDestroyed()) return;
  RectTransform* root = LayoutRoot(pRect);
  // With no group above it and no controller of its own, a rebuild from here would place nothing.
  if (root == pRect && Enabled<ILayoutController>(root).empty()) return;
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  auto& queue = detail::EngineImpl::Of(*engine).layoutRebuilds;
  if (std::find(queue.begin(), queue.end(), Ref<RectTransform>(root)) != queue.end()) return;
  queue.emplace_back(root);
}

bool LayoutRebuilder::IsMarked(const RectTransform* pRect) {
  Engine* engine = Engine::Current();
  if (engine == nullptr || pRect == nullptr) return false;
  RectTransform* root = LayoutRoot(const_cast<RectTransform*>(pRect));
  const auto& queue = detail::EngineImpl::Of(*engine).layoutRebuilds;
  return std::find(queue.begin(), queue.end(), Ref<RectTransform>(root)) != queue.end();
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* pRoot) {
  if (pRoot == nullptr) return;
  // A step can run code that destroys the root, so the reference is checked between passes before
  // the raw pointer is used again.
  Ref<RectTransform> keep(pRoot);
  ++gRebuildDepth;
  // Lowers the depth on the early returns as well; otherwise IsRebuilding would stay true and
  // groups would go on ignoring size changes.
  struct Leave {
    ~Leave() { --gRebuildDepth; }
  } leave;
  Calculate(pRoot, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  if (!keep.Get()) return;
  Control(pRoot, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  if (!keep.Get()) return;
  Calculate(pRoot, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  if (!keep.Get()) return;
  Control(pRoot, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

bool LayoutRebuilder::IsRebuilding() { return gRebuildDepth > 0; }

}  // namespace vyk::engine
