/*
 * Turns drags into a goal page and moves the scroll position towards it. Setup derives the snap
 * positions, and every index is checked against them. OnEndDrag either picks a goal at once or
 * leaves the content coasting, in which case Update picks one when it slows down and then eases to
 * it.
 */
#include "ui/windows/layout/HorizontalSnappingScrollRect.h"

#include <algorithm>
#include <cmath>

#include "app/runtime/Time.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void HorizontalSnappingScrollRect::Setup() {
  if (Items.empty()) FindItemsInChildren();
  const size_t count = Items.size();
  snapPositions.clear();
  if (count <= 1) {
    snapPositions.push_back(0);
  } else {
    // Five pages give 0, 0.25, 0.5, 0.75 and 1; the branch above keeps a single page from dividing
    // by zero.
    for (size_t i = 0; i < count; ++i) snapPositions.push_back(static_cast<float>(i) / static_cast<float>(count - 1));
  }
  goal = -1;
}

void HorizontalSnappingScrollRect::FindItemsInChildren() {
  Items.clear();
  if (engine::RectTransform* inner = content()) {
    for (int i = 0; i < inner->childCount(); ++i) Items.emplace_back(inner->GetChild(i));
  }
}

void HorizontalSnappingScrollRect::SetGoal(int32_t pGoalIndex) {
  goal = pGoalIndex >= 0 && static_cast<size_t>(pGoalIndex) < snapPositions.size() ? pGoalIndex : -1;
  if (OnGoalSetCallback) OnGoalSetCallback(goal);
}

void HorizontalSnappingScrollRect::Set(int32_t pIndex) {
  // Dropping the goal keeps Update from pulling the content away from the page set here.
  goal = -1;
  if (pIndex >= 0 && static_cast<size_t>(pIndex) < snapPositions.size()) {
    SetHorizontalNormalizedPosition(snapPositions[static_cast<size_t>(pIndex)]);
  }
  if (OnGoalSetCallback) OnGoalSetCallback(pIndex);
}

int32_t HorizontalSnappingScrollRect::GetCurrentNearestIndex() const {
  int32_t nearest = -1;
  float best = 0;
  const float at = horizontalNormalizedPosition();
  for (size_t i = 0; i < snapPositions.size(); ++i) {
    const float distance = std::abs(snapPositions[i] - at);
    // The first page is taken unconditionally, so the initial best is never compared. Without snap
    // positions the result is -1.
    if (nearest < 0 || distance < best) {
      nearest = static_cast<int32_t>(i);
      best = distance;
    }
  }
  return nearest;
}

void HorizontalSnappingScrollRect::OnBeginDrag(const engine::PointerEventData& pEventData) {
  // A goal already set is kept, but Update does not move towards it during the drag.
  isDragging = true;
  momentum = false;
  cachedBeginPosition = pEventData.position;
  cachedBeginTimeStamp = library::Time::Default().RealTime();
  engine::ScrollRect::OnBeginDrag(pEventData);
}

void HorizontalSnappingScrollRect::OnEndDrag(const engine::PointerEventData& pEventData) {
  isDragging = false;
  momentum = true;
  if (library::Time::Default().RealTime() - cachedBeginTimeStamp < AutosnapTimeThreshold) {
    const engine::Vector2 moved = pEventData.position - cachedBeginPosition;
    const float length = moved.magnitude();
    const float dirX = length > 0 ? moved.x / length : 0;
    momentum = false;
    // From page 2, a move of (-30, 5) has a direction x of about -0.99, rounded to -1, so the goal
    // is page 3.
    SetGoal(GetCurrentNearestIndex() - static_cast<int32_t>(std::nearbyint(dirX)));
  }
  engine::ScrollRect::OnEndDrag(pEventData);
}

void HorizontalSnappingScrollRect::Update() {
  if (momentum && velocity().sqrMagnitude() < MovementSnapThreshold * MovementSnapThreshold) {
    momentum = false;
    if (goal < 0) SetGoal(GetCurrentNearestIndex());
    return;
  }
  if (isDragging || snapPositions.empty() || goal < 0) return;
  const float target = snapPositions[static_cast<size_t>(goal)];
  // Speed 7.5 and a frame of 0.02 s give 0.15, so from 0 towards 0.5 the step is 0.075. The cap
  // prevents overshooting on a long frame.
  const float factor = std::min(1.0f, Speed * library::Time::Default().DeltaTime());
  const float at = horizontalNormalizedPosition();
  const float next = at + (target - at) * factor;
  if (std::abs(next - target) < 0.001f) {
    SetHorizontalNormalizedPosition(target);
    goal = -1;
  } else {
    SetHorizontalNormalizedPosition(next);
  }
}

}  // namespace vyk::quillon
