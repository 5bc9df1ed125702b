#include "platform/tween/TweenTransform.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::tween {

void TweenPosition::Sample(float pProgress) {
  engine::Transform* target = transform();
  if (target == nullptr) return;
  if (worldSpace) {
    target->SetPosition(ValueAt(pProgress));
  } else {
    target->SetLocalPosition(ValueAt(pProgress));
  }
}

void TweenRotation::Sample(float pProgress) {
  if (engine::Transform* target = transform()) target->SetLocalRotation(engine::Quaternion::Euler(ValueAt(pProgress)));
}

}  // namespace vyk::tween
