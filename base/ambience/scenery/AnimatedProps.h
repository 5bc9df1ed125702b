#pragma once
// Animated props of the base's scenery, each driven by the engine's frames or its own routines:
//
//   CraneMovement               waits waitTime, swings its yaw toward rotationAngle then back to
//                               0, each frame covering min(frame time x rotSpeed, 1) of the
//                               remaining angle (plain linear), until within threshold; repeats
//                               while enabled
//   GoldCitySpotlightMovement   the crane's swing along the shorter way round, plus its lens
//                               raised to rotationAngleLens and lowered to 10 degrees
//   RotationAlongMovement       turns its right axis onto its direction of travel
//   RottenFlagController        each parameter's material float runs from 1 to 0 after its delay
//   SmoothMoveRandomly          drifts Target around random points within MovementRadius
//   BouncyObject                a UI piece that jumps out and falls
//   PositionFollow              follows a target's x and z, keeping its own y
//   PointToPointWalk            walks between two points for ever
//   AnimationPlayDelay          plays "Start" once its timer runs out (keys 1 and 3 replay / end)
//   RelativeConnections         strings its entries along the line between two points
//   RandomizeAnimationPosition  no behaviour
//
// A missing next target (a gone transform) leaves a rotation as it is.
//
// Main thread only.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/NavMesh.h"
#include "platform/engine/Object.h"
#include "platform/engine/Particles.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

class CraneMovement final : public engine::Cloneable<CraneMovement> {
 public:
  float rotSpeed = 0.6F;
  float rotationAngle = 40;
  float threshold = 1;
  float currentAngle = 0;
  float valueDiff = std::numeric_limits<float>::infinity();
  bool continueRoutine = false;
  float waitTime = 1;

 protected:
  void Start() override;
  void OnDisable() override { continueRoutine = false; }

 private:
  engine::Routine Loop();
  engine::Routine Swing(float pTarget);
};

class GoldCitySpotlightMovement final : public engine::Cloneable<GoldCitySpotlightMovement> {
 public:
  static constexpr float LENS_LOWERED = 10;
  float rotSpeed = 0.6F;
  float rotationAngle = 40;
  float threshold = 1;
  float currentAngle = 0;
  float valueDiff = std::numeric_limits<float>::infinity();
  float rotSpeedLens = 0.6F;
  float rotationAngleLens = 50;
  float thresholdLens = 2;
  float currentAngleLens = 0;
  float valueDiffLens = std::numeric_limits<float>::infinity();
  bool continueRoutine = false;
  float waitTime = 1;
  engine::Ref<engine::GameObject> spotlightLens;

  // The interpolation from a toward b by t along the shorter way round (degrees).
  static float LerpAngle(float a, float b, float t);

 protected:
  void Start() override;
  void OnDisable() override { continueRoutine = false; }

 private:
  engine::Routine BodyLoop();
  engine::Routine LensLoop();
  engine::Routine BodySwing(float pTarget);
  engine::Routine LensSwing(float pTarget);
};

class RotationAlongMovement final : public engine::Cloneable<RotationAlongMovement> {
 protected:
  void Start() override { oldPos = transform()->position(); }
  void Update() override;

 private:
  engine::Vector3 oldPos;
};

struct TargetParameter {
  float mAnimationSpeed = 1;
  bool mAnimated = true;
  std::string mPName = "_Progress";
  float mDelayTime = 0;
  float mInitTime = 0;
  float mProgress = 1;
  engine::Material* mMat = nullptr;

  void ResetParameter(engine::Material* pMaterial, float pNow);
  void UpdateProgress(float pNow, float pDeltaTime);
};

class RottenFlagController final : public engine::Cloneable<RottenFlagController> {
 public:
  std::vector<TargetParameter> parameterList;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void ResetAll();
  engine::Material* targetMat = nullptr;
};

class SmoothMoveRandomly final : public engine::Cloneable<SmoothMoveRandomly> {
 public:
  engine::Ref<engine::Transform> Target;
  bool MoveInX = false;
  bool MoveInY = false;
  bool MoveInZ = false;
  engine::Vector3 MovementRadius;
  engine::Vector3 StoppingDistance;
  float Acceleration = 1;
  float Speed = 0;
  float MinSpeed = 0;
  engine::Vector3 NextTargetPosition;
  engine::Vector3 Velocity;

  bool Arrived() const;
  void Step(float pDeltaTime);

 protected:
  void OnEnable() override;
  // The drift stops with the component: a disabled drifter leaves its target where it is, and
  // enabling it again runs one drift, not a second beside the first.
  void OnDisable() override;

 private:
  engine::Routine Drift();
  void Pick();

  engine::Coroutine drift;
};

class BouncyObject final : public engine::Cloneable<BouncyObject> {
 public:
  engine::Vector2 MaxDistanceVariance{200, 200};
  engine::Vector2 MinDistanceVariance{-200, 150};
  float Gravity = 100;
  float Drag = 0.9F;
  float SpeedModifier = 1;
  engine::Vector3 force;
  float fallTimer = 0;

  BouncyObject() = default;
  // A copy keeps the scene values and looks up its own rectangle.
  BouncyObject(const BouncyObject& pOther)
      : Cloneable(pOther),
        MaxDistanceVariance(pOther.MaxDistanceVariance),
        MinDistanceVariance(pOther.MinDistanceVariance),
        Gravity(pOther.Gravity),
        Drag(pOther.Drag),
        SpeedModifier(pOther.SpeedModifier),
        force(pOther.force),
        fallTimer(pOther.fallTimer) {}

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  // The element's own rectangle, looked up at its first frame and kept.
  engine::Ref<engine::RectTransform> rect;
  bool rectLookedUp = false;
};

class PositionFollow final : public engine::Cloneable<PositionFollow> {
 public:
  engine::Ref<engine::Transform> target;
  engine::Vector3 offset;

 protected:
  void Update() override;
};

class PointToPointWalk final : public engine::Cloneable<PointToPointWalk> {
 public:
  float m_Range = 25;
  engine::Ref<engine::Transform> pointA;
  engine::Ref<engine::Transform> pointB;
  engine::Ref<engine::Transform> pointToGo;

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::NavMeshAgent> m_agent;
};

class RandomizeAnimationPosition final : public engine::Cloneable<RandomizeAnimationPosition> {};

class AnimationPlayDelay final : public engine::Cloneable<AnimationPlayDelay> {
 public:
  engine::Ref<engine::ParticleSystem> theParticle;
  float timer = 0;
  bool played = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  float timerSaver = 0;
};

struct ConnectionData {
  engine::Ref<engine::Transform> target;
  float t = 0.5F;
  bool lockXPosition = false;
  bool lockYPosition = false;
  bool lockZPosition = false;
  bool lockXRotation = false;
  bool lockYRotation = false;
  bool lockZRotation = false;
};

class RelativeConnections final : public engine::Cloneable<RelativeConnections> {
 public:
  engine::Ref<engine::Transform> FromPoint;
  engine::Ref<engine::Transform> ToPoint;
  std::vector<ConnectionData> ConnectionDataArray;

  void QuickSetup();

 protected:
  void Update() override;
};

}  // namespace vyk::quillon
