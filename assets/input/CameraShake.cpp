/*
 * Each shaking frame overwrites local x and y with a new random offset instead of adding to the
 * previous one, so the offsets never accumulate and the object cannot drift away.
 */
#include "assets/input/CameraShake.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void CameraShake::Update() {
  if (!isShaking) return;
  const engine::Vector2 r = engine::Random::insideUnitCircle();
  const float z = transform()->localPosition().z;
  transform()->SetLocalPosition({r.x * linearIntensity, r.y * linearIntensity, z});
}

void CameraShake::Disable() {
  isShaking = false;
  transform()->SetLocalPosition(engine::Vector3::zero());
  transform()->SetLocalRotation(engine::Quaternion::identity());
}

}  // namespace vyk::quillon
