#pragma once
// VirtualCameraGroup: a set of virtual cameras arranged around a target group. After every
// frame's updates each camera looks at the group and its anchor (the camera's Follow target, else
// the camera's own node) turns toward the group and eases toward its place: the group's position
// plus direction x (cloudRadius x distanceFromCenter), a positionDampening share of the remaining
// way per frame; cloudRadius is then half the farthest distance between two targets (never below
// 0.5). One camera is focused at a time (all others disabled), by camera, by name or at random by
// weight; enabled groups are found by their tags.
//
// Guarantees:
//   - Editing mode aims the cameras but never moves them; SaveState records each camera's place
//     relative to the group so that the cameras keep it as the targets move.
//   - RandomFocusCamera draws from the engine's general generator (not the replay's seeded one),
//     from 0 to the sum of the weights, both ends included; when rounding leaves the draw above 0
//     after the last entry, nothing changes and none is returned.
//   - GetGroupsByTags returns the enabled groups with the highest match count above 0, in
//     Instances order, or none; the list lives until the next call.
//   - A debug target group that is active and enabled never steers the cameras in play: its root
//     object is switched off and targetGroup is used.
//
// Main thread only; the static instance list and match table are not locked.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/replay/TagReference.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CameraTargetGroup.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class VirtualCameraGroup final : public engine::Cloneable<VirtualCameraGroup> {
 public:
  struct CameraEntry {
    float randomWeighting = 1.0f;
    engine::Vector3 direction;
    float distanceFromCenter = 1.0f;
    engine::Ref<engine::VirtualCamera> camera;
  };

  engine::Ref<engine::VirtualCamera> defaultCamera;
  engine::Ref<engine::CameraTargetGroup> targetGroup;
  float positionDampening = 0.1f;
  std::shared_ptr<const engine::CameraBlenderSettings> blenderSettings;
  std::vector<CameraEntry> entries;
  std::shared_ptr<TagReference> tags;
  engine::Color debugColor{0.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<engine::Transform> debugRoot;
  engine::Ref<engine::CameraTargetGroup> debugGroup;
  bool isEditing = false;
  float cloudRadius = 1.0f;

  void FocusCamera(engine::VirtualCamera* pCamera);
  void FocusCamera(const std::string& cameraName);
  engine::VirtualCamera* RandomFocusCamera();
  // The weighted pick of RandomFocusCamera for a given draw pDraw in [0, sum of the weights].
  engine::VirtualCamera* FocusCameraForDraw(float pDraw);
  void DisableCameras();
  engine::VirtualCamera* GetActiveCamera() const;
  std::vector<CameraEntry>& GetEntries() { return entries; }
  void EnableEditing(bool enableEditing) { isEditing = enableEditing; }
  bool IsEditing() const { return isEditing; }
  void SaveState();
  void CollectCamerasFromChildren();
  engine::CameraTargetGroup* activeTargetGroup();
  // Half of this is cloudRadius: 1 without a group or with fewer than two targets, else the
  // largest distance between two present, different targets, never below 1.
  float FarthestDistanceBetweenTargets();

  static const std::vector<VirtualCameraGroup*>& Instances() { return instances; }
  static const std::vector<VirtualCameraGroup*>* GetGroupsByTags(const std::vector<std::string>& pTags);
  // The cached main camera brain, looked up again once it is gone.
  static engine::VirtualCameraBrain* brain();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void LateUpdate() override;
  void OnDrawGizmos() override;
  void OnDrawGizmosSelected() override;

 private:
  void AimCameras();
  void UpdatePositions();
  void DrawGroup();
  static engine::Transform* Anchor(engine::VirtualCamera* pCamera);

  static inline std::vector<VirtualCameraGroup*> instances = [] {
    std::vector<VirtualCameraGroup*> list;
    list.reserve(32);
    return list;
  }();
  static inline std::map<int32_t, std::vector<VirtualCameraGroup*>> groupsByMatchCount;
  static inline engine::Ref<engine::VirtualCameraBrain> cachedBrain;
};

}  // namespace vyk::quillon
