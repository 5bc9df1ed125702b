#pragma once
// TemplateSpawningData: the authoring ranges of a decoration template's random rotation and scale.
// RandomizeRotationAndScale gives the object a world rotation from Euler angles drawn per axis
// (x, then y, then z) in rotationRange, and a local scale drawn per axis in scaleRange, or, with
// useScaleScalar, one draw between the two scalars on all three axes. Every draw comes from the
// engine's shared generator (Random::Range, both ends included). The defaults leave the rotation
// at zero and the scale at one. The running client never calls it.
//
// Main thread only.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::quillon::map {

class TemplateSpawningData final : public engine::Cloneable<TemplateSpawningData> {
 public:
  struct Vector3Range {
    engine::Vector3 minimum;
    engine::Vector3 maximum;
    engine::Vector3 Minimum() const { return minimum; }
    engine::Vector3 Maximum() const { return maximum; }
  };

  void RandomizeRotationAndScale();
  static engine::Vector3 GetRandomVector3(const Vector3Range& pRange);
  // Kept for the authoring tool; it checks nothing.
  static void ValidateRange(const Vector3Range&) {}

  float MinScaleScalar() const { return minScaleScalar; }
  void SetMinScaleScalar(float pValue) { minScaleScalar = pValue; }
  float MaxScaleScalar() const { return maxScaleScalar; }
  void SetMaxScaleScalar(float pValue) { maxScaleScalar = pValue; }

  // Authoring settings.
  Vector3Range scaleRange{{1.0F, 1.0F, 1.0F}, {1.0F, 1.0F, 1.0F}};
  bool useScaleScalar = false;
  float minScaleScalar = 1.0F;
  float maxScaleScalar = 1.0F;
  Vector3Range rotationRange{{0.0F, 0.0F, 0.0F}, {0.0F, 0.0F, 0.0F}};
};

}  // namespace vyk::quillon::map
