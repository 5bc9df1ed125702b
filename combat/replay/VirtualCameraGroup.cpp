/*
 * Aims a set of cameras at a target group, eases them onto places around it and chooses which of
 * them is enabled. LateUpdate aims, then moves, then measures the spread of the targets, so the
 * positions use the radius left by the previous frame. SaveState runs the placement formula
 * backwards, and the focus calls touch only the cameras' enabled flags and the brain's custom
 * blends. The enable and disable callbacks maintain the static instance list that the tag search
 * walks.
 */
#include "combat/replay/VirtualCameraGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

using engine::Vector3;

// Scans the cameras only when the cached reference comes back null, and takes the first one that
// carries a brain. A failed scan caches nothing, so the next call scans again.
engine::VirtualCameraBrain* VirtualCameraGroup::brain() {
  if (engine::VirtualCameraBrain* cached = cachedBrain.Get()) return cached;
  cachedBrain = nullptr;
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    if (auto* found = camera->GetComponent<engine::VirtualCameraBrain>()) {
      cachedBrain = found;
      return found;
    }
  }
  return nullptr;
}

// SaveState and UpdatePositions both go through this node, so a saved place and the later movement
// refer to the same transform. pCamera must not be null.
engine::Transform* VirtualCameraGroup::Anchor(engine::VirtualCamera* pCamera) {
  if (engine::Transform* follow = pCamera->Follow.Get()) return follow;
  return pCamera->transform();
}

// Not a plain getter: a call can deactivate the debug root, and the result may be null, which
// callers have to check.
engine::CameraTargetGroup* VirtualCameraGroup::activeTargetGroup() {
  engine::CameraTargetGroup* debug = debugGroup.Get();
  if (debug != nullptr && debug->isActiveAndEnabled()) {
    // In play the editor's stand-in group never steers the cameras.
    if (engine::Transform* root = debugRoot.Get()) root->gameObject()->SetActive(false);
  }
  return targetGroup.Get();
}

// The list holds raw pointers, so an instance may be in it only between its enable and disable
// callbacks.
void VirtualCameraGroup::OnEnable() { instances.push_back(this); }

void VirtualCameraGroup::OnDisable() { std::erase(instances, this); }

void VirtualCameraGroup::Start() {
  AimCameras();
  if (engine::VirtualCamera* first = defaultCamera.Get()) FocusCamera(first);
}

void VirtualCameraGroup::AimCameras() {
  engine::CameraTargetGroup* group = activeTargetGroup();
  if (group == nullptr) return;
  for (CameraEntry& entry : entries) {
    if (engine::VirtualCamera* camera = entry.camera.Get()) camera->LookAt = group->transform();
  }
}

void VirtualCameraGroup::LateUpdate() {
  AimCameras();
  UpdatePositions();
  cloudRadius = FarthestDistanceBetweenTargets() * 0.5f;
}

void VirtualCameraGroup::UpdatePositions() {
  engine::CameraTargetGroup* group = activeTargetGroup();
  if (group == nullptr) return;
  const Vector3 centre = group->transform()->position();
  for (CameraEntry& entry : entries) {
    engine::VirtualCamera* camera = entry.camera.Get();
    if (camera == nullptr) continue;
    engine::Transform* anchor = Anchor(camera);
    // The anchor turns before it moves, so it faces the centre from its old position. In editing
    // mode the turn is all that happens, which leaves hand-placed positions alone.
    anchor->LookAt(centre);
    if (isEditing) continue;
    // With cloudRadius 4 and distanceFromCenter 1.5 the goal lies 6 units from the centre along a
    // unit direction.
    const Vector3 goal = centre + entry.direction * (cloudRadius * entry.distanceFromCenter);
    // The share is taken of what remains on each call: at 0.1 an anchor 10 units from a resting
    // goal is 9 away after one step and 8.1 after two.
    anchor->SetPosition(Vector3::Lerp(anchor->position(), goal, positionDampening));
  }
}

// Compares squared distances and takes one root at the end: targets 3 apart on one axis and 4 on
// another give 25, hence 5. The starting value 1 is its own root and so acts as the floor. The
// inner loop starts at i + 1 to visit a pair once.
float VirtualCameraGroup::FarthestDistanceBetweenTargets() {
  engine::CameraTargetGroup* group = activeTargetGroup();
  if (group == nullptr || group->m_Targets.size() < 2) return 1.0f;
  float farthest = 1.0f;
  const auto& targets = group->m_Targets;
  for (size_t i = 0; i < targets.size(); ++i) {
    engine::Transform* a = targets[i].target.Get();
    if (a == nullptr) continue;
    for (size_t j = i + 1; j < targets.size(); ++j) {
      engine::Transform* b = targets[j].target.Get();
      if (b == nullptr || b == a) continue;
      farthest = std::max(farthest, (a->position() - b->position()).sqrMagnitude());
    }
  }
  return std::sqrt(farthest);
}

// Inverse of the goal in UpdatePositions: an offset 6 long at cloudRadius 4 is stored as 1.5 plus
// its direction. The division relies on a cloudRadius above 0; it starts at 1 and LateUpdate never
// sets it below 0.5.
void VirtualCameraGroup::SaveState() {
  engine::CameraTargetGroup* group = activeTargetGroup();
  if (group == nullptr) return;
  const Vector3 centre = group->transform()->position();
  for (CameraEntry& entry : entries) {
    engine::VirtualCamera* camera = entry.camera.Get();
    if (camera == nullptr) continue;
    const Vector3 offset = Anchor(camera)->position() - centre;
    entry.distanceFromCenter = offset.magnitude() / cloudRadius;
    entry.direction = offset.normalized();
  }
}

// Entries whose camera still exists keep their weight and place, while newly found cameras start
// with the entry defaults. Calling it again without changes to the children adds nothing.
void VirtualCameraGroup::CollectCamerasFromChildren() {
  std::erase_if(entries, [](const CameraEntry& pEntry) { return pEntry.camera.Get() == nullptr; });
  for (engine::VirtualCamera* camera : gameObject()->GetComponentsInChildren<engine::VirtualCamera>()) {
    const bool held = std::any_of(entries.begin(), entries.end(),
                                  [camera](const CameraEntry& pEntry) { return pEntry.camera.Get() == camera; });
    if (held) continue;
    CameraEntry entry;
    entry.camera = camera;
    entries.push_back(entry);
  }
}

// The blends are handed to the brain before the enabled camera changes, so they are in place for
// that switch. Null, or a camera outside the entries, matches no entry and leaves all of the
// group's cameras disabled.
void VirtualCameraGroup::FocusCamera(engine::VirtualCamera* pCamera) {
  if (blenderSettings) {
    if (engine::VirtualCameraBrain* found = brain()) found->CustomBlends = blenderSettings;
  }
  for (CameraEntry& entry : entries) {
    if (engine::VirtualCamera* camera = entry.camera.Get()) camera->SetEnabled(camera == pCamera);
  }
}

// Matches the name of the camera's object, so entries sharing a name are enabled together and an
// unknown name disables them all.
void VirtualCameraGroup::FocusCamera(const std::string& cameraName) {
  if (blenderSettings) {
    if (engine::VirtualCameraBrain* found = brain()) found->CustomBlends = blenderSettings;
  }
  for (CameraEntry& entry : entries) {
    if (engine::VirtualCamera* camera = entry.camera.Get()) camera->SetEnabled(camera->gameObject()->name() == cameraName);
  }
}

engine::VirtualCamera* VirtualCameraGroup::RandomFocusCamera() {
  float sum = 0.0f;
  for (const CameraEntry& entry : entries) sum += entry.randomWeighting;
  return FocusCameraForDraw(engine::Random::Range(0.0f, sum));
}

// Subtracts weights until the draw is used up: with weights 1, 2 and 3, a draw of 2.5 leaves 1.5,
// then -0.5, and picks the second entry. A draw equal to a running sum picks the earlier entry. If
// the picked entry has lost its camera, FocusCamera receives null, so the whole group is disabled
// and null is returned.
engine::VirtualCamera* VirtualCameraGroup::FocusCameraForDraw(float pDraw) {
  float rest = pDraw;
  for (CameraEntry& entry : entries) {
    rest -= entry.randomWeighting;
    if (rest <= 0.0f) {
      engine::VirtualCamera* camera = entry.camera.Get();
      FocusCamera(camera);
      return camera;
    }
  }
  return nullptr;
}

void VirtualCameraGroup::DisableCameras() {
  for (CameraEntry& entry : entries) {
    if (engine::VirtualCamera* camera = entry.camera.Get()) camera->SetEnabled(false);
  }
}

engine::VirtualCamera* VirtualCameraGroup::GetActiveCamera() const {
  for (const CameraEntry& entry : entries) {
    engine::VirtualCamera* camera = entry.camera.Get();
    if (camera != nullptr && camera->isActiveAndEnabled()) return camera;
  }
  return nullptr;
}

const std::vector<VirtualCameraGroup*>* VirtualCameraGroup::GetGroupsByTags(const std::vector<std::string>& pTags) {
  groupsByMatchCount.clear();
  for (VirtualCameraGroup* group : instances) {
    if (!group->isActiveAndEnabled() || !group->tags) continue;
    const int32_t count = group->tags->GetMatchCount(pTags);
    if (count <= 0) continue;
    auto [slot, added] = groupsByMatchCount.try_emplace(count);
    if (added) slot->second.reserve(4);
    slot->second.push_back(group);
  }
  // The map is sorted by match count, so its last list is the best one: counts 1, 3 and 3 return
  // the two groups with 3.
  if (groupsByMatchCount.empty()) return nullptr;
  return &groupsByMatchCount.rbegin()->second;
}

// Reads the two group references directly, because activeTargetGroup would switch the debug root
// off while it is being drawn.
void VirtualCameraGroup::DrawGroup() {
  engine::CameraTargetGroup* group = targetGroup.Get();
  if (engine::CameraTargetGroup* debug = debugGroup.Get(); debug != nullptr && debug->isActiveAndEnabled()) group = debug;
  if (group == nullptr) return;
  engine::Color colour = debugColor;
  colour.a *= 0.5f;
  engine::Gizmos::SetColor(colour);
  const Vector3 centre = group->transform()->position();
  for (const CameraEntry& entry : entries) {
    if (engine::VirtualCamera* camera = entry.camera.Get()) engine::Gizmos::DrawLine(centre, camera->transform()->position());
  }
  engine::Gizmos::DrawWireSphere(centre, cloudRadius);
}

// The opposite tests in the two gizmo callbacks keep a selected group from being drawn twice:
// while editing it is drawn regardless of selection, otherwise only when selected.
void VirtualCameraGroup::OnDrawGizmos() {
  if (isEditing) DrawGroup();
}

void VirtualCameraGroup::OnDrawGizmosSelected() {
  if (!isEditing) DrawGroup();
}

}  // namespace vyk::quillon
