#pragma once
// AnimationToAnimatorEventSender: relays the events of a legacy animation clip on its own scene
// object to an animator, as a trigger (SetTrigger) or as the value of an integer parameter
// (SetInt). The integer parameter is named by integerParameterName, hashed once at start: a later
// change of the name has no effect. Without a target both relays do nothing. A copy made with its
// subtree relays to the copy of its target (a target outside the subtree stays the same).
//
// Main thread only.

#include <string>
#include <string_view>

#include "platform/engine/Animator.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class AnimationToAnimatorEventSender final : public engine::Cloneable<AnimationToAnimatorEventSender> {
 public:
  // A copy inside a copied subtree relays to the copy of its target.
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    if (engine::Animator* animator = target.Get()) target = engine::Ref<engine::Animator>(pMap.CopyOfAs(animator));
  }

  // Settings.
  engine::Ref<engine::Animator> target;
  std::string integerParameterName = "State";

  void SetTrigger(std::string_view pTriggerName) {
    if (engine::Animator* animator = target.Get()) animator->SetTrigger(pTriggerName);
  }
  void SetInt(int pValue) {
    if (engine::Animator* animator = target.Get()) animator->SetInteger(_integerParameterNameHash, pValue);
  }

 protected:
  void Start() override { _integerParameterNameHash = engine::Animator::StringToHash(integerParameterName); }

 private:
  int _integerParameterNameHash = 0;
};

}  // namespace vyk::quillon
