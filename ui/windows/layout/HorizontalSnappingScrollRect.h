#pragma once
// HorizontalSnappingScrollRect: a horizontal scroll rect that comes to rest on one of its pages
// (Items: the content's direct children in sibling order when none are set when it is enabled).
// With n pages the snap positions are i / (n - 1) (a single 0 for one page or none).
//
// What holds:
// - A drag released within AutosnapTimeThreshold seconds of real time (a flick) asks for the page
//   beside the nearest one in the flick's direction: the nearest index minus round(dir.x) of the
//   flick's unit direction, halves to even (a flick to the left moves one page on, to the right one
//   page back, a mostly vertical flick stays). A page outside the pages sets no goal.
// - A slower release coasts; once the content's speed falls below MovementSnapThreshold the
//   nearest page (the lower on ties) becomes the goal when none is set.
// - Without a drag, the position approaches the goal each frame by linear interpolation with
//   factor Speed x the frame's duration (at most 1); within 0.001 it lands exactly and the goal
//   is cleared. Set jumps to a page at once. Every goal set (SetGoal, Set) raises OnGoalSetCallback
//   with the index stored (-1: none; Set passes its argument).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class HorizontalSnappingScrollRect final : public engine::Cloneable<HorizontalSnappingScrollRect, engine::ScrollRect> {
 public:
  HorizontalSnappingScrollRect() = default;
  // A copy takes the settings and its own pages; a drag, coast or goal in progress and the
  // goal listener stay with the original.
  HorizontalSnappingScrollRect(const HorizontalSnappingScrollRect& pOther)
      : engine::Cloneable<HorizontalSnappingScrollRect, engine::ScrollRect>(pOther), Speed(pOther.Speed), MovementSnapThreshold(pOther.MovementSnapThreshold),
        AutosnapTimeThreshold(pOther.AutosnapTimeThreshold), Items(pOther.Items) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    for (auto& item : Items) engine::RemapToCopy(item, pMap);
  }

  float Speed = 7.5f;
  float MovementSnapThreshold = 10;
  float AutosnapTimeThreshold = 0.3f;
  std::vector<engine::Ref<engine::Transform>> Items;
  std::function<void(int32_t)> OnGoalSetCallback;

  const std::vector<float>& snapPositionList() const { return snapPositions; }
  int32_t goalIndex() const { return goal; }
  bool isMomentum() const { return momentum; }

  void Setup();
  void FindItemsInChildren();
  void SetGoal(int32_t pGoalIndex);
  void Set(int32_t pIndex);
  int32_t GetCurrentNearestIndex() const;

  void OnBeginDrag(const engine::PointerEventData& pEventData) override;
  void OnEndDrag(const engine::PointerEventData& pEventData) override;

 protected:
  void OnEnable() override {
    engine::ScrollRect::OnEnable();
    Setup();
  }
  void Update() override;

 private:
  std::vector<float> snapPositions;
  bool isDragging = false;
  bool momentum = false;
  int32_t goal = -1;
  engine::Vector2 cachedBeginPosition;
  float cachedBeginTimeStamp = 0;
};

}  // namespace vyk::quillon
