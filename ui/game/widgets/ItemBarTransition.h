#pragma once
// ItemBarTransitionBase: the switch of an item bar between its select state (progress 0: the
// strip is usable) and its info state (progress 1), moved a step at a time towards its goal.
// BasicItemBarTransition slides the banner and the item strip aside by the screen width and
// moves the focus panels, each along its own curve of the progress.
//
// What holds:
// - progress stays within [0, 1]; IncrementProgress moves it towards the goal (up for goal 1,
//   down otherwise) and then places the elements (SetElements) at the new progress.
// - A curve is a list of points (x the value, y the progress at which it holds), in ascending y:
//   below the first point the first value, above the last the last value, between two points the
//   straight line. A curve of one point is that value everywhere; an empty curve reads 0.
// - screenWidth is the canvas width of a 1920-high canvas (screen width x 1920 / screen height),
//   taken at wake-up; a screen height of 0 keeps the width it had.
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace vyk::quillon {

class ItemBarTransitionBase : public engine::Component {
 public:
  float progress = 0;
  float goal = 0;

  virtual void Move() {}
  virtual void SetElements(float /*pProgress*/) {}

  void IncrementProgress(float pAmount);
  void SetToSelect() { goal = 0; }
  void SetToInfo() { goal = 1; }
  bool IsInProgress() const { return progress != goal; }
  bool IsInSelectState() const { return progress == 0 && goal == 0; }
  bool IsInInfoState() const { return progress == 1 && goal == 1; }

 protected:
  ItemBarTransitionBase() = default;
  ItemBarTransitionBase(const ItemBarTransitionBase&) = default;
};

class BasicItemBarTransition final : public engine::Cloneable<BasicItemBarTransition, ItemBarTransitionBase> {
 public:
  float TransitionSpeed = 1;
  engine::Ref<engine::RectTransform> BannerRoot;
  engine::Ref<engine::RectTransform> ItemPanel;
  engine::Ref<engine::RectTransform> FocusRoot;
  engine::Ref<engine::RectTransform> FocusInfoRoot;
  std::vector<engine::Vector2> BannerTween;
  std::vector<engine::Vector2> ItemTween;
  std::vector<engine::Vector2> FocusTween;
  std::vector<engine::Vector2> FocusInfoTween;
  float screenWidth = 0;

  BasicItemBarTransition() = default;
  BasicItemBarTransition(const BasicItemBarTransition& pOther);

  void Move() override;
  void SetElements(float pProgress) override;
  static float EvaluateCurve(const std::vector<engine::Vector2>& pCurve, float pProgress);

 protected:
  void Awake() override;
};

}  // namespace vyk::quillon
