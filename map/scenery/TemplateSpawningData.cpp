/*
 * Draws a random rotation and scale from the authored ranges and writes them to the object's
 * transform.
 */
#include "map/scenery/TemplateSpawningData.h"

#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

engine::Vector3 TemplateSpawningData::GetRandomVector3(const Vector3Range& pRange) {
  // One draw per axis, in this order.
  const float x = engine::Random::Range(pRange.minimum.x, pRange.maximum.x);
  const float y = engine::Random::Range(pRange.minimum.y, pRange.maximum.y);
  const float z = engine::Random::Range(pRange.minimum.z, pRange.maximum.z);
  return {x, y, z};
}

void TemplateSpawningData::RandomizeRotationAndScale() {
  // Rotation is drawn before scale. Swapping the two would give different results for the same
  // generator state.
  const engine::Vector3 rotation = GetRandomVector3(rotationRange);
  engine::Vector3 scale;
  if (useScaleScalar) {
    // One draw for three axes keeps the template's proportions and advances the generator once
    // instead of three times.
    const float scalar = engine::Random::Range(minScaleScalar, maxScaleScalar);
    scale = engine::Vector3{1.0F, 1.0F, 1.0F} * scalar;
  } else {
    scale = GetRandomVector3(scaleRange);
  }
  transform()->SetRotation(engine::Quaternion::Euler(rotation));
  transform()->SetLocalScale(scale);
}

}  // namespace vyk::quillon::map
