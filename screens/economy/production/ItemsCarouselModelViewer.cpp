/*
 * Keeps a camera dolly in step with the model that an indirect template instantiates, and forwards
 * animation requests to that model. Enabling subscribes to the template's three events and runs
 * the framing step once; from then on a reference change or a destroyed instance sends the dolly
 * home, and a new instance frames it again. Disabling drops the subscriptions. The playback
 * methods look the instance up on every call, so they hold no pointer to a model that may be
 * replaced.
 */
#include "screens/economy/production/ItemsCarouselModelViewer.h"

#include "binding/context/UIModelContextBase.h"
#include "binding/views/TweenGroup.h"
#include "platform/engine/Animation.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon {

ItemsCarouselModelViewer::ItemsCarouselModelViewer(const ItemsCarouselModelViewer& pOther)
    : Cloneable(pOther), cameraDolly(pOther.cameraDolly), ModelRoot(pOther.ModelRoot) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The remapping waits in a fixup because the dolly and model root may be copied after this view;
  // the life token covers a copy destroyed before the fixup runs.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    cameraDolly = pMap.CopyOfAs(cameraDolly.Get());
    ModelRoot = pMap.CopyOfAs(ModelRoot.Get());
  });
}

void ItemsCarouselModelViewer::OnEnable() {
  UIModelKeySearchView::OnEnable();
  if (CameraDolly* dolly = cameraDolly.Get()) cameraParent = dolly->transform()->parent();
  UIIndirectTemplate* root = ModelRoot.Get();
  if (root == nullptr) return;
  // Remembered separately because ModelRoot is public and may be reassigned while enabled;
  // OnDisable must remove the listeners from the template they were added to.
  subscribedTo = root;
  changeId = root->OnReferenceChange.AddListener([this] { OnReferenceChanging(); });
  destroyedId = root->OnInstanceDestroyed.AddListener([this] { SaveCamera(); });
  createdId = root->OnInstanceInstantiated.AddListener([this] { OnModelChange(); });
  // A model instantiated before the listeners were added raises no further event, so it is framed
  // here.
  OnModelChange();
}

void ItemsCarouselModelViewer::OnDisable() {
  if (UIIndirectTemplate* root = subscribedTo.Get()) {
    root->OnReferenceChange.RemoveListener(changeId);
    root->OnInstanceDestroyed.RemoveListener(destroyedId);
    root->OnInstanceInstantiated.RemoveListener(createdId);
  }
  subscribedTo = nullptr;
  UIModelKeySearchView::OnDisable();
}

void ItemsCarouselModelViewer::OnModelChange() {
  UIIndirectTemplate* root = ModelRoot.Get();
  engine::GameObject* instance = root != nullptr ? root->ResourceInstance() : nullptr;
  CameraDolly* dolly = cameraDolly.Get();
  UIModelContextBase* context = GetModelBase();
  std::string name;
  // Any missing piece, including an entry without a name under Key, leaves the dolly's references
  // and position as they were.
  if (instance == nullptr || dolly == nullptr || context == nullptr || !context->SearchWithKey(Key, name, true)) return;
  const auto* collection = instance->GetComponentInChildren<CameraCollection>(true);
  if (collection == nullptr) return;
  // Clearing first keeps the previous model's cameras out of the lookup by name.
  dolly->ClearReferences();
  dolly->AddReference(*collection);
  dolly->SetAs(name);
}

void ItemsCarouselModelViewer::SaveCamera() {
  CameraDolly* dolly = cameraDolly.Get();
  // With no references the dolly has taken no model's cameras, so there is nothing to undo.
  if (dolly == nullptr || dolly->GetCameraReferenceCount() <= 0) return;
  dolly->transform()->SetParent(cameraParent.Get(), true);
  dolly->SetAsDefault();
}

engine::GameObject* ItemsCarouselModelViewer::ModelInstance() const {
  UIIndirectTemplate* root = ModelRoot.Get();
  return root != nullptr ? root->ResourceInstance() : nullptr;
}

engine::Animator* ItemsCarouselModelViewer::CachedAnimator() {
  UIIndirectTemplate* root = ModelRoot.Get();
  if (root == nullptr) return nullptr;
  // A model given back to the pools keeps its animator alive: only one under the root still counts.
  engine::Animator* cached = cachedAnimator.Get();
  if (cached == nullptr || !cached->transform()->IsChildOf(root->transform())) {
    cachedAnimator = root->GetComponentInChildren<engine::Animator>(true);
  }
  return cachedAnimator.Get();
}

void ItemsCarouselModelViewer::PlayModelAnimation(const std::string& pAnimationName) {
  engine::GameObject* instance = ModelInstance();
  if (instance == nullptr) return;
  if (auto* animation = instance->GetComponent<engine::Animation>()) animation->Play(pAnimationName);
}

void ItemsCarouselModelViewer::PlayTweenGroup(const std::string& pTweenGroupName) {
  engine::GameObject* instance = ModelInstance();
  if (instance == nullptr) return;
  TweenGroup* group = TweenSceneObjectExtensions::GetTweenGroup(instance, pTweenGroupName);
  // A group that is disabled or sits on an inactive object is skipped.
  if (group != nullptr && group->isActiveAndEnabled()) group->PlayTweens();
}

void ItemsCarouselModelViewer::ResetSequencer() {
  engine::GameObject* instance = ModelInstance();
  if (instance == nullptr) return;
  if (auto* driver = instance->GetComponent<SequenceDriver>()) driver->ResetToBeginning();
}

void ItemsCarouselModelViewer::PlaySequencer() {
  engine::GameObject* instance = ModelInstance();
  if (instance == nullptr) return;
  if (auto* driver = instance->GetComponent<SequenceDriver>()) driver->PlaySequence();
}

}  // namespace vyk::quillon
