#include "assets/input/CameraDolly.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

std::vector<engine::Camera*> CameraCollection::GetCameraReferences() const {
  std::vector<engine::Camera*> cameras;
  for (const auto& camera : Collection) cameras.push_back(camera.Get());
  return cameras;
}

void CameraCollection::Start() {
  for (auto it = Collection.rbegin(); it != Collection.rend(); ++it) {
    engine::Camera* camera = it->Get();
    if (camera == nullptr) continue;
    camera->SetEnabled(false);
    camera->gameObject()->SetActive(false);
  }
}

void CameraDolly::AddReference(engine::Camera* pCamera) {
  if (pCamera == nullptr) return;
  cameraReferencesByName.try_emplace(pCamera->gameObject()->name(), pCamera);
}

void CameraDolly::AddReference(const CameraCollection& pCollection) {
  for (auto it = pCollection.Collection.rbegin(); it != pCollection.Collection.rend(); ++it) AddReference(it->Get());
}

void CameraDolly::ClearReferences() {
  cameraReferencesByName.clear();
  if (engine::Camera* fallback = DefaultCamera.Get()) AddReference(fallback);
}

engine::Camera* CameraDolly::GetCameraByName(const std::string& pName) const {
  const auto found = cameraReferencesByName.find(pName);
  return found != cameraReferencesByName.end() ? found->second.Get() : nullptr;
}

void CameraDolly::SetAs(const std::string& pName) {
  isTransitioning = true;
  if (engine::Camera* target = GetCameraByName(pName)) {
    engine::Transform* rig = transform();
    rig->SetPosition(target->transform()->position());
    rig->SetRotation(target->transform()->rotation());
    if (ParentOnDollyComplete) rig->SetParent(target->transform(), true);
    currentCameraReference = target;
  }
  isTransitioning = false;
}

void CameraDolly::SetAsDefault() {
  if (engine::Camera* fallback = DefaultCamera.Get()) SetAs(fallback->gameObject()->name());
}

void CameraDolly::Start() {
  if (engine::Camera* fallback = DefaultCamera.Get(); fallback != nullptr && !GetCameraByName(fallback->gameObject()->name())) {
    AddReference(fallback);
  }
  if (!currentCameraReference) SetAsDefault();
}

}  // namespace vyk::quillon
