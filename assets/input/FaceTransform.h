#pragma once
// FaceTransformTarget and FaceTransform: keep objects (world-space windows) turned the way a
// target (a camera) faces.
//
// FaceTransformTarget publishes its facing: at the end of every frame in which its transform
// changed, LookAt = its rotation applied to (0, 0, 1), Up = applied to (0, 1, 0), then OnChange,
// and its changed flag is cleared. When it is destroyed it drops every subscriber.
//
// FaceTransform follows one target: it subscribes when it starts (once), turns its object to the
// target's orientation whenever the target announces a change, and in every late update in which
// its own transform changed (re-applying the same orientation); nothing is computed in frames
// where nothing moved. ChangeTarget unsubscribes from the old target, subscribes to the new one
// and faces it at once. A target destroyed meanwhile is read as missing through the engine's weak
// reference: the next FaceTarget leaves the orientation as it was.
//
// Main thread only.

#include "app/runtime/MulticastDelegate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::quillon {

class FaceTransformTarget final : public engine::Cloneable<FaceTransformTarget> {
 public:
  FaceTransformTarget() = default;
  FaceTransformTarget(const FaceTransformTarget& pOther)
      : engine::Cloneable<FaceTransformTarget>(pOther), LookAt(pOther.LookAt), Up(pOther.Up) {}

  engine::Vector3 LookAt = engine::Vector3::forward();
  engine::Vector3 Up = engine::Vector3::up();
  library::MulticastDelegate<> OnChange;

  // The orientation that looks along LookAt with Up as up (what its followers take); computed
  // once per change of the two.
  engine::Quaternion FacingRotation() const;
  // The same, normalised as a transform stores it.
  engine::Quaternion StoredFacingRotation() const {
    (void)FacingRotation();
    return facingStored;
  }

 protected:
  void LateUpdate() override;
  void OnDestroy() override { OnChange.Clear(); }

 private:
  mutable engine::Vector3 facingLookAt;
  mutable engine::Vector3 facingUp;
  mutable engine::Quaternion facing;
  mutable engine::Quaternion facingStored;
  mutable bool facingKnown = false;
};

class FaceTransform final : public engine::Cloneable<FaceTransform> {
 public:
  FaceTransform() = default;
  FaceTransform(const FaceTransform& pOther) : engine::Cloneable<FaceTransform>(pOther), target(pOther.target) {}
  // A target inside the copied subtree becomes its copy; one outside it (the camera) stays.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(target, pMap); }

  FaceTransformTarget* Target() const { return target.Get(); }
  // Set before the component starts (a scene field); later changes go through ChangeTarget.
  void SetTarget(FaceTransformTarget* pTarget) { target = pTarget; }
  bool HasAssignedListener() const { return hasAssignedListener; }

  void ChangeTarget(FaceTransformTarget* pTarget);
  void FaceTarget();

 protected:
  void Start() override { AddListener(); }
  void LateUpdate() override;
  void OnDestroy() override { RemoveListener(); }

 private:
  void AddListener();
  void RemoveListener();

  engine::Ref<FaceTransformTarget> target;
  bool hasAssignedListener = false;
};

}  // namespace vyk::quillon
