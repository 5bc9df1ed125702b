#pragma once
// AssignedOrderLayout<TGroup>: the part every assigned-order layout group shares: it is an
// IAssignedOrderLayout over one of the engine's layout groups, keeps the order list
// (childHeightOrder: entry k is the index in LayoutChildren of the child placed at layout
// position k) and coalesces recalculations of the child order.
//
// Scheduling (MarkContentsChanged):
//   - nothing once the layout is being destroyed;
//   - while editing (not playing), the order is recalculated at once;
//   - active: one recalculation at the end of the frame, however many children asked; the
//     completion marks the layout for rebuild. Should the end of the frame not come first, the
//     second per-frame update after scheduling completes it;
//   - inactive: remembered, and served when the layout is enabled: at once and once more at
//     the end of that frame.
// Immediate recalculations (Recalculate, enabling, the first placement pass) re-order the
// siblings and rewrite the order list but do not mark the layout for rebuild.
//
// A copy starts with an empty order list and nothing scheduled.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "binding/lists/AssignedOrderLayoutUtil.h"
#include "binding/lists/IAssignedOrderLayout.h"
#include "platform/engine/Application.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayoutRebuilder.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

template <class TGroup>
class AssignedOrderLayout : public TGroup, public IAssignedOrderLayout {
 public:
  AssignedOrderLayout() = default;
  AssignedOrderLayout(const AssignedOrderLayout& pOther) : TGroup(pOther) {}

  engine::Transform* LayoutTransfrom() override { return this->transform(); }
  std::vector<engine::RectTransform*> LayoutChildren() override { return this->rectChildren(); }

  void MarkContentsChanged() override {
    if (isDestroyed) return;
    if (!engine::Application::isPlaying()) {
      Recalculate();
      return;
    }
    if (this->gameObject()->activeInHierarchy()) {
      Schedule();
    } else {
      isWaitingForEnable = true;
    }
  }

  // Recalculates the child order now.
  void Recalculate() { AssignedOrderLayoutUtil::RecalculateChildOrder(*this, childHeightOrder); }

  // The completion of a scheduled recalculation.
  void EndofFrameRecalulateActions() {
    Recalculate();
    runningCount = 0;
    isRecalculating = false;
    EndOfFrameEnumerator = engine::Coroutine();
    engine::LayoutRebuilder::MarkLayoutForRebuild(this->rectTransform());
  }

  const std::vector<int32_t>& ChildHeightOrder() const { return childHeightOrder; }
  bool IsRecalculating() const { return isRecalculating; }
  bool IsWaitingForEnable() const { return isWaitingForEnable; }

 protected:
  void OnEnable() override {
    TGroup::OnEnable();
    if (!isWaitingForEnable) return;
    isWaitingForEnable = false;
    Recalculate();
    Schedule();
  }

  void Update() override {
    TGroup::Update();
    if (!isRecalculating) return;
    if (runningCount == 0) {
      runningCount = 1;
      return;
    }
    // The end of the frame did not complete it: done here instead.
    if (EndOfFrameEnumerator.IsRunning()) this->StopCoroutine(EndOfFrameEnumerator);
    EndofFrameRecalulateActions();
  }

  void OnDestroy() override {
    isDestroyed = true;
    this->StopAllCoroutines();
    TGroup::OnDestroy();
  }

  // Runs the placement's first-pass recalculation once.
  void NeedsInitStep(bool& pNeedsInit) {
    if (!pNeedsInit) return;
    Recalculate();
    pNeedsInit = false;
  }

  // The laid-out child at layout position k, or null for a stale entry.
  engine::RectTransform* ChildAtPosition(const std::vector<engine::RectTransform*>& pChildren, size_t pPosition) const {
    const int32_t entry = childHeightOrder[pPosition];
    if (entry < 0 || static_cast<size_t>(entry) >= pChildren.size()) return nullptr;
    return pChildren[static_cast<size_t>(entry)];
  }

  // Schedules a recalculation when the order list no longer matches the laid-out children.
  void CheckOrderLength(const std::vector<engine::RectTransform*>& pChildren) {
    if (childHeightOrder.size() != pChildren.size()) MarkContentsChanged();
  }

  bool isWaitingForEnable = false;
  bool isRecalculating = false;
  std::vector<int32_t> childHeightOrder;
  bool isDestroyed = false;
  engine::Coroutine EndOfFrameEnumerator;
  int32_t runningCount = 0;

 private:
  void Schedule() {
    if (isRecalculating) return;
    isRecalculating = true;
    EndOfFrameEnumerator = this->StartCoroutine(EndOfFrameRoutine());
  }

  engine::Routine EndOfFrameRoutine() {
    co_await engine::WaitForEndOfFrame{};
    EndofFrameRecalulateActions();
  }
};

}  // namespace vyk::quillon
