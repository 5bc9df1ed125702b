#pragma once
// Scene pieces beside the dynamic agents:
//
//   DynamicGateController  opens an animated gate (animator bool "OpenGate") while anything is
//                          inside the trigger volume of its object; enabling or disabling it
//                          closes it and forgets the count; a count never drops below 0
//   DynamicTrail           a rising smoke trail behind a moving object on its line renderer:
//                          starts with 2 points, emits one point every updateSpeed seconds (at
//                          most one a frame) until numberOfPoints (at least 3), the points
//                          drifting up and apart; once full, the texture slides one segment per
//                          emission
//   DynamicTransformObject a marker shown only in the scene editor; nothing while the game runs
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Renderer.h"

namespace vyk::quillon {

class DynamicGateController final : public engine::Cloneable<DynamicGateController>, public engine::ITriggerListener {
 public:
  static constexpr const char* OPEN_GATE = "OpenGate";
  engine::Ref<engine::Animator> animator;
  int32_t amountOfVehicles = 0;

  void OnTriggerEnter(engine::SphereCollider* pOther) override;
  void OnTriggerExit(engine::SphereCollider* pOther) override;

 protected:
  void OnEnable() override { Close(); }
  void OnDisable() override { Close(); }

 private:
  void Close();
};

class DynamicTrail final : public engine::Cloneable<DynamicTrail> {
 public:
  int numberOfPoints = 10;
  float updateSpeed = 0.25F;
  float riseSpeed = 0.25F;
  float spread = 0.2F;

  int CurrentNumberOfPoints() const { return currentNumberOfPoints; }
  bool AllPointsAdded() const { return allPointsAdded; }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Vector3 NewDirection() const;

  engine::Ref<engine::LineRenderer> line;
  std::vector<engine::Vector3> positions;
  std::vector<engine::Vector3> directions;
  float timeSinceUpdate = 0;
  engine::Material* lineMaterial = nullptr;
  float lineSegment = 0;
  int currentNumberOfPoints = 2;
  bool allPointsAdded = false;
};

class DynamicTransformObject final : public engine::Cloneable<DynamicTransformObject> {
 public:
  enum class Form : int32_t { Sphere = 0, Cube = 1 };
  float scale = 0.6F;
  Form myForm = Form::Sphere;
};

}  // namespace vyk::quillon
