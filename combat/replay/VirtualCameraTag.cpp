/*
 * Keeps a static map from tag type to the enabled tags and switches each tag's camera and
 * animation flag. Awake finds the camera and sets its first state from the active type; the enable
 * callback registers the tag. Changing the active type affects only later lookups and tags created
 * afterwards, while existing cameras are switched through TurnOnOff.
 */
#include "combat/replay/VirtualCameraTag.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace vyk::quillon {

const std::vector<VirtualCameraTag*>* VirtualCameraTag::GetActiveTagVCList() {
  auto found = cameraTagDict.find(activeType);
  return found == cameraTagDict.end() ? nullptr : &found->second;
}

bool VirtualCameraTag::SwitchActiveType(TagType targetType) {
  if (cameraTagDict.find(targetType) == cameraTagDict.end()) return false;
  activeType = targetType;
  return true;
}

void VirtualCameraTag::ResetStatics() {
  cameraTagDict.clear();
  activeType = TagType::Idle;
  activeVC = nullptr;
}

void VirtualCameraTag::Awake() {
  engine::VirtualCamera* camera = GetComponent<engine::VirtualCamera>();
  if (camera == nullptr) camera = GetComponentInChildren<engine::VirtualCamera>(true);
  myVC = camera;
  if (camera == nullptr) return;
  camera->SetEnabled(std::find(tagList.begin(), tagList.end(), activeType) != tagList.end());
  myAC = camera->GetComponent<engine::Animator>();
}

void VirtualCameraTag::OnEnable() {
  if (registered) return;
  registered = true;
  for (TagType type : tagList) cameraTagDict[type].push_back(this);
}

// Called from both the disable and the destroy callback; the flag makes the second call do
// nothing.
void VirtualCameraTag::Unregister() {
  if (!registered) return;
  registered = false;
  // Takes out one entry per listed type, mirroring OnEnable. tagList must not change while
  // registered, or a pointer to this tag could stay behind in the map.
  for (TagType type : tagList) {
    auto found = cameraTagDict.find(type);
    if (found == cameraTagDict.end()) continue;
    auto& list = found->second;
    if (auto at = std::find(list.begin(), list.end(), this); at != list.end()) list.erase(at);
  }
}

void VirtualCameraTag::OnDisable() { Unregister(); }

void VirtualCameraTag::OnDestroy() { Unregister(); }

void VirtualCameraTag::TurnOnOff(bool pFlag) {
  enableAnimation(pFlag);
  engine::VirtualCamera* camera = myVC.Get();
  if (camera == nullptr) return;
  camera->SetEnabled(pFlag);
  if (pFlag) activeVC = this;
}

void VirtualCameraTag::enableAnimation(bool pFlag) {
  if (engine::Animator* animator = myAC.Get()) animator->SetBool(PLAY_ANIMATION_PARAMETER, pFlag);
}

}  // namespace vyk::quillon
