/*
 * Holds one time position and pushes it into a list of tweens. Awake, OnEnable, Update and
 * UpdateTweens all change the position through SetTweens, which keeps tweenPoint and the tweens in
 * step. The length is measured in Awake alone and does not limit the position.
 */
#include "ui/game/animation/UITweenDriverBase.h"

#include <algorithm>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

// Position and length are not taken over; the copy starts with both at 0.
UITweenDriverBase::UITweenDriverBase(const UITweenDriverBase& pOther)
    : Cloneable(pOther), UITweens(pOther.UITweens), AutoPlay(pOther.AutoPlay) {
  if (!engine::CloneRemap::IsCopying() || UITweens.empty()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (engine::Ref<UITween>& entry : UITweens) {
      if (UITween* original = entry.Get()) entry = engine::Ref<UITween>(pMap.CopyOfAs(original));
    }
  });
}

void UITweenDriverBase::SetTweens(float pTime) {
  tweenPoint = pTime;
  for (const engine::Ref<UITween>& entry : UITweens) {
    if (UITween* tween = entry.Get()) tween->SetValue(pTime);
  }
}

// A tween added after Awake is not counted in tweenLength, and it takes on the position at the
// next SetTweens.
void UITweenDriverBase::RegisterTween(UITween* pTween) {
  if (pTween == nullptr) return;
  const bool present = std::any_of(UITweens.begin(), UITweens.end(),
                                   [pTween](const engine::Ref<UITween>& pEntry) { return pEntry.Get() == pTween; });
  if (!present) UITweens.emplace_back(pTween);
}

void UITweenDriverBase::Awake() {
  tweenLength = 0;
  for (const engine::Ref<UITween>& entry : UITweens) {
    if (const UITween* tween = entry.Get()) tweenLength = std::max(tweenLength, tween->GetLength());
  }
  SetTweens(0);
}

void UITweenDriverBase::OnEnable() {
  // Without AutoPlay, enabling keeps the position that was last set.
  if (AutoPlay) SetTweens(0);
}

void UITweenDriverBase::Update() {
  if (AutoPlay) SetTweens(tweenPoint + gameObject()->engine().time().deltaTime());
}

}  // namespace vyk::quillon
