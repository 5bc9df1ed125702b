/*
 * Staggers tween delays by the object's place among its siblings, so that list items animate one
 * after another. Awake stores each target's own delay and adds the stagger; a later recalculation
 * starts from the stored delays and replays the tweens.
 */
#include "ui/game/animation/SetTweenDelayFromChildIndex.h"

#include "binding/lists/AssignedOrderChild.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

SetTweenDelayFromChildIndex::SetTweenDelayFromChildIndex(const SetTweenDelayFromChildIndex& pOther)
    : Cloneable(pOther),
      TweenTargets(pOther.TweenTargets),
      Delay(pOther.Delay),
      RecalculateWhenEnabled(pOther.RecalculateWhenEnabled),
      IgnoreDisabledSiblings(pOther.IgnoreDisabledSiblings) {
  if (!engine::CloneRemap::IsCopying() || TweenTargets.empty()) return;
  // The swap to copied tweens waits for the fixup, when the map can give the copy of each
  // original. The token makes it do nothing if this component has died by then.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (engine::Ref<tween::Tween>& entry : TweenTargets) {
      if (tween::Tween* original = entry.Get()) entry = engine::Ref<tween::Tween>(pMap.CopyOfAs(original));
    }
  });
}

void SetTweenDelayFromChildIndex::Reset() {
  if (!TweenTargets.empty()) return;
  for (tween::Tween* found : gameObject()->GetComponents<tween::Tween>()) TweenTargets.emplace_back(found);
}

int SetTweenDelayFromChildIndex::GetSiblingIndex() const {
  // An assigned list index wins and is returned as it is, with no hidden siblings taken off.
  if (const auto* assigned = GetComponent<AssignedOrderChild>()) return assigned->ListIndex();
  engine::Transform* own = transform();
  const int index = own->GetSiblingIndex();
  if (!IgnoreDisabledSiblings) return index;
  engine::Transform* parent = own->parent();
  if (parent == nullptr) return index;
  // Counts only inactive siblings placed before this one. With index 4 and two of them hidden the
  // result is 2, so a Delay of 0.1 gives a stagger of 0.2.
  int hidden = 0;
  for (int i = 0; i < index && i < parent->childCount(); ++i) {
    if (!parent->GetChild(i)->gameObject()->activeInHierarchy()) ++hidden;
  }
  return index - hidden;
}

void SetTweenDelayFromChildIndex::SetDelayOnTargets(bool pAdditive) {
  const float stagger = Delay * static_cast<float>(GetSiblingIndex());
  if (!pAdditive) {
    // A target added after creation is cached when first met: its delay was never staggered.
    while (cachedInitialDelays.size() < TweenTargets.size()) {
      // Slot i of the cache belongs to target i, so the list must keep its order once delays are
      // stored.
      const tween::Tween* target = TweenTargets[cachedInitialDelays.size()].Get();
      cachedInitialDelays.push_back(target ? target->delay : 0.0f);
    }
  }
  for (size_t i = TweenTargets.size(); i-- > 0;) {
    tween::Tween* target = TweenTargets[i].Get();
    if (target == nullptr) continue;
    // Starting from the stored delay keeps repeats from piling up: 0.3 with a stagger of 0.2 gives
    // 0.5 each time, not 0.7 on the second pass.
    target->delay = stagger + (pAdditive ? target->delay : cachedInitialDelays[i]);
  }
}

void SetTweenDelayFromChildIndex::Awake() {
  // Cached whatever the flag says, so that switching it on later still starts from the template.
  cachedInitialDelays.clear();
  for (const engine::Ref<tween::Tween>& entry : TweenTargets) {
    const tween::Tween* target = entry.Get();
    cachedInitialDelays.push_back(target ? target->delay : 0.0f);
  }
  SetDelayOnTargets(true);
}

void SetTweenDelayFromChildIndex::OnEnable() {
  if (RecalculateWhenEnabled) StartCoroutine(Recalculate());
}

engine::Routine SetTweenDelayFromChildIndex::Recalculate() {
  // Waiting a frame lets siblings that are activated or moved in the same frame count towards the
  // index.
  co_await engine::WaitForNextFrame{};
  SetDelayOnTargets(false);
  for (const engine::Ref<tween::Tween>& entry : TweenTargets) {
    if (tween::Tween* target = entry.Get()) {
      // Rewound before playing, so a tween that had already finished runs again with its new
      // delay.
      target->SetProgress(0.0f);
      target->PlayForward();
    }
  }
}

}  // namespace vyk::quillon
