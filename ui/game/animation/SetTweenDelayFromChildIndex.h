#pragma once
// SetTweenDelayFromChildIndex: staggers the tweens of the items of a list. Each item's tweens get
// Delay x k on top of the delay they had in the template, k being the item's place: its
// assigned-order list index when it has an AssignedOrderChild, else its sibling index (without
// the inactive earlier siblings when IgnoreDisabledSiblings is set).
//
// Guarantees:
//   - At creation each target's own delay is cached, and Delay x k is added to it.
//   - With RecalculateWhenEnabled, one frame after every enabling (by a routine of this
//     component, dropped when the object is hidden first) the delays are set again from the
//     cached ones (never added twice) and every target is put at its start and played forward,
//     first to last.
//   - Empty target entries are passed over.
//
// Main thread only.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/tween/Tween.h"

namespace vyk::quillon {

class SetTweenDelayFromChildIndex final : public engine::Cloneable<SetTweenDelayFromChildIndex> {
 public:
  SetTweenDelayFromChildIndex() = default;
  SetTweenDelayFromChildIndex(const SetTweenDelayFromChildIndex& pOther);

  // Set in the scene.
  std::vector<engine::Ref<tween::Tween>> TweenTargets;
  float Delay = 1;
  bool RecalculateWhenEnabled = false;
  bool IgnoreDisabledSiblings = false;

  // Delay x k plus, when additive, each target's current delay, else its cached one.
  void SetDelayOnTargets(bool pAdditive);
  int GetSiblingIndex() const;
  const std::vector<float>& CachedInitialDelays() const { return cachedInitialDelays; }
  // The editor's reset: without targets, every tween on the component's own object.
  void Reset();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  engine::Routine Recalculate();

  std::vector<float> cachedInitialDelays;
};

}  // namespace vyk::quillon
