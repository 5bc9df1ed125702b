/*
 * Keeps a registry of viewpoint cameras by name and moves a rig between them, at once with SetAs
 * or over time with DollyTo. Each jump or move goes through StopMove first, which raises
 * moveNumber; a running DollyToRoutine compares that number after every frame and gives up when it
 * has changed. Collections supply cameras to the registry and switch them off in their own Start,
 * since only their pose and field of view are used here.
 */
#include "assets/input/CameraDolly.h"

#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenFOV.h"
#include "platform/tween/TweenTransform.h"

namespace vyk::quillon {

CameraCollection::CameraCollection(const CameraCollection& pOther) : Cloneable(pOther), Collection(pOther.Collection) {
  // A plain C++ copy goes on naming the same cameras; they are redirected only during an engine
  // copy.
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup holds a raw this and runs later, when the copy may already be destroyed.
    if (self.expired()) return;
    for (auto& camera : Collection) camera = pMap.CopyOfAs(camera.Get());
  });
}

CameraDolly::CameraDolly(const CameraDolly& pOther)
    : Cloneable(pOther),
      Viewer(pOther.Viewer),
      DefaultCamera(pOther.DefaultCamera),
      ParentOnDollyComplete(pOther.ParentOnDollyComplete) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    Viewer = pMap.CopyOfAs(Viewer.Get());
    DefaultCamera = pMap.CopyOfAs(DefaultCamera.Get());
  });
}

// Keeps the length and order of Collection, so an entry whose camera is unset or gone comes back
// as null.
std::vector<engine::Camera*> CameraCollection::GetCameraReferences() const {
  std::vector<engine::Camera*> cameras;
  for (const auto& camera : Collection) cameras.push_back(camera.Get());
  return cameras;
}

void CameraCollection::CollectInChildren() {
  Collection.clear();
  for (engine::Camera* camera : gameObject()->GetComponentsInChildren<engine::Camera>(true)) Collection.emplace_back(camera);
}

void CameraCollection::Reset() {
  if (Collection.empty()) CollectInChildren();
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
  // The key is the object's name at registration; renaming the object later does not move the
  // entry.
  cameraReferencesByName.try_emplace(pCamera->gameObject()->name(), pCamera);
}

void CameraDolly::AddReference(const CameraCollection& pCollection) {
  for (auto it = pCollection.Collection.rbegin(); it != pCollection.Collection.rend(); ++it) AddReference(it->Get());
}

void CameraDolly::AddReference(const std::vector<engine::Camera*>& pCameras) {
  for (auto it = pCameras.rbegin(); it != pCameras.rend(); ++it) AddReference(*it);
}

void CameraDolly::RemoveReference(const CameraCollection& pCollection) {
  for (auto it = pCollection.Collection.rbegin(); it != pCollection.Collection.rend(); ++it) {
    // Removal goes by name alone, so an entry of that name goes even when it was registered from
    // elsewhere.
    if (const engine::Camera* camera = it->Get()) RemoveReference(camera->gameObject()->name());
  }
}

std::vector<std::string> CameraDolly::GetCameraReferenceNames() const {
  std::vector<std::string> names;
  // Names come in the map's sorted order, the same order in which GetCameraReferences lists the
  // cameras.
  for (const auto& entry : cameraReferencesByName) names.push_back(entry.first);
  return names;
}

std::vector<engine::Camera*> CameraDolly::GetCameraReferences() const {
  std::vector<engine::Camera*> cameras;
  for (const auto& entry : cameraReferencesByName) cameras.push_back(entry.second.Get());
  return cameras;
}

void CameraDolly::ClearReferences() {
  cameraReferencesByName.clear();
  if (engine::Camera* fallback = DefaultCamera.Get()) AddReference(fallback);
}

engine::Camera* CameraDolly::GetCameraByName(const std::string& pName) const {
  const auto found = cameraReferencesByName.find(pName);
  return found != cameraReferencesByName.end() ? found->second.Get() : nullptr;
}

void CameraDolly::StopMove() {
  // A DollyToRoutine run by a caller is not in currentRoutine, so StopCoroutine cannot reach it;
  // the changed number is what ends it.
  ++moveNumber;
  if (currentRoutine) StopCoroutine(currentRoutine);
  currentRoutine = {};
  // A stopped move's tweens would otherwise go on pulling the rig towards the old target.
  if (auto* pose = GetComponent<tween::TweenTransform>()) pose->SetEnabled(false);
  if (auto* fieldOfView = GetComponent<tween::TweenFOV>()) fieldOfView->SetEnabled(false);
}

void CameraDolly::SetAs(const std::string& pName) {
  // Runs before the name is looked up, so even an unknown name ends a running move and leaves the
  // rig where it had got to.
  StopMove();
  isTransitioning = true;
  if (engine::Camera* target = GetCameraByName(pName)) {
    nextCameraReference = target;
    engine::Transform* rig = transform();
    rig->SetPosition(target->transform()->position());
    rig->SetRotation(target->transform()->rotation());
    nextCameraReference = nullptr;
    if (ParentOnDollyComplete) rig->SetParent(target->transform(), true);
    currentCameraReference = target;
  }
  isTransitioning = false;
}

void CameraDolly::DollyTo(const std::string& pName, float pSeconds) {
  StopMove();
  // The handle is stored only once StartCoroutine returns, so a StopMove made by the routine
  // during that call finds no handle and cannot stop its own routine.
  currentRoutine = StartCoroutine(DollyToRoutine(pName, pSeconds));
}

engine::Routine CameraDolly::DollyToRoutine(std::string pName, float pSeconds) {
  // Run on its own, the routine stops any earlier move (from DollyTo that is already done).
  StopMove();
  // Read after StopMove has raised it. From 4, DollyTo makes it 5 and the routine 6, which is kept
  // here; a later SetAs makes it 7 and this move ends.
  const uint32_t thisMove = moveNumber;
  isTransitioning = true;
  engine::Ref<engine::Camera> target(GetCameraByName(pName));
  nextCameraReference = target;
  if (target.Get() == nullptr) {
    isTransitioning = false;
    co_return;
  }
  engine::Camera* current = currentCameraReference.Get();
  // Null when the rig is at no reference and has no parent.
  engine::Transform* start = current != nullptr ? current->transform() : transform()->parent();
  std::vector<engine::Ref<tween::Tween>> tweens;
  tweens.emplace_back(tween::TweenTransform::Begin(gameObject(), pSeconds, start, target->transform()));
  if (current != nullptr) {
    engine::Camera* viewer = Viewer.Get() != nullptr ? Viewer.Get() : GetComponent<engine::Camera>();
    tweens.emplace_back(tween::TweenFOV::Begin(gameObject(), pSeconds, current->fieldOfView, target->fieldOfView, viewer));
  }
  while (!tweens.empty()) {
    const tween::Tween* first = tweens.front().Get();
    // A tween that is gone or switched off counts as finished. One is dropped per pass, so when
    // both end in the same frame the second is dropped a frame later.
    if (first == nullptr || !first->isActiveAndEnabled()) tweens.erase(tweens.begin());
    if (tweens.empty()) break;
    co_await engine::WaitForNextFrame{};
    // StopMove switches the tweens off, which looks like a normal finish to this loop. Without
    // this check a stopped move would attach the rig to its old target and overwrite the state of
    // the newer move.
    if (moveNumber != thisMove) co_return;
  }
  // Read again because the camera may have been destroyed during the move; the transition then
  // ends with the current reference unchanged.
  engine::Camera* reached = target.Get();
  if (reached != nullptr && ParentOnDollyComplete) transform()->SetParent(reached->transform(), true);
  nextCameraReference = nullptr;
  if (reached != nullptr) currentCameraReference = reached;
  isTransitioning = false;
}

void CameraDolly::SetAsDefault() {
  // Goes through the registry by name, so if another camera holds that name, the rig goes to that
  // one.
  if (engine::Camera* fallback = DefaultCamera.Get()) SetAs(fallback->gameObject()->name());
}

void CameraDolly::Start() {
  if (engine::Camera* fallback = DefaultCamera.Get(); fallback != nullptr && !GetCameraByName(fallback->gameObject()->name())) {
    AddReference(fallback);
  }
  // A reference set before Start is kept.
  if (!currentCameraReference) SetAsDefault();
}

}  // namespace vyk::quillon
