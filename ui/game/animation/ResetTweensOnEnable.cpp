/*
 * Rewinds and disables a list of tweens at creation, on enabling and on disabling, and plays them
 * when autoplay is on. The three life-cycle methods and PlayTargets share TweenTargets, which the
 * copy constructor redirects when a whole object is cloned.
 */
#include "ui/game/animation/ResetTweensOnEnable.h"

#include "app/runtime/FrameRoutines.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

namespace {

void PutAtStart(tween::Tween& pTween) { pTween.SetProgress(0.0f); }

}  // namespace

ResetTweensOnEnable::ResetTweensOnEnable(const ResetTweensOnEnable& pOther)
    : Cloneable(pOther),
      TweenTargets(pOther.TweenTargets),
      DelayBeforeAutoplay(pOther.DelayBeforeAutoplay),
      Autoplay(pOther.Autoplay) {
  // Outside an engine clone the copied references stay as they are and point to the same tweens as
  // the original's.
  if (!engine::CloneRemap::IsCopying() || TweenTargets.empty()) return;
  // The tween copies may not exist yet while this constructor runs, so the exchange is left to a
  // fixup. The token tells whether this copy is still alive by then.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (engine::Ref<tween::Tween>& entry : TweenTargets) {
      if (tween::Tween* original = entry.Get()) entry = engine::Ref<tween::Tween>(pMap.CopyOfAs(original));
    }
  });
}

void ResetTweensOnEnable::Reset() {
  if (!TweenTargets.empty()) return;
  for (tween::Tween* found : gameObject()->GetComponents<tween::Tween>()) TweenTargets.emplace_back(found);
}

void ResetTweensOnEnable::Awake() {
  for (size_t i = TweenTargets.size(); i-- > 0;) {
    if (tween::Tween* target = TweenTargets[i].Get()) {
      target->SetEnabled(false);
      PutAtStart(*target);
    }
  }
}

void ResetTweensOnEnable::OnEnable() {
  for (size_t i = TweenTargets.size(); i-- > 0;) {
    if (tween::Tween* target = TweenTargets[i].Get()) {
      PutAtStart(*target);
      target->SetEnabled(false);
    }
  }
  if (!Autoplay) return;
  // A delay of zero or less plays within this call, without starting a routine.
  if (DelayBeforeAutoplay > 0) {
    StartCoroutine(library::FrameRoutines::DelayAfterTime(DelayBeforeAutoplay, [this] { PlayTargets(); }));
  } else {
    PlayTargets();
  }
}

void ResetTweensOnEnable::OnDisable() {
  for (const engine::Ref<tween::Tween>& entry : TweenTargets) {
    if (tween::Tween* target = entry.Get()) {
      PutAtStart(*target);
      target->SetEnabled(false);
    }
  }
}

void ResetTweensOnEnable::PlayTargets() {
  for (size_t i = TweenTargets.size(); i-- > 0;) {
    if (tween::Tween* target = TweenTargets[i].Get()) target->PlayForward();
  }
}

}  // namespace vyk::quillon
