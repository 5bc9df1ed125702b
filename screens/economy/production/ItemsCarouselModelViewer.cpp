#include "screens/economy/production/ItemsCarouselModelViewer.h"

#include "binding/context/UIModelContextBase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void ItemsCarouselModelViewer::OnEnable() {
  UIModelKeySearchView::OnEnable();
  if (CameraDolly* dolly = cameraDolly.Get()) cameraParent = dolly->transform()->parent();
  UIIndirectTemplate* root = ModelRoot.Get();
  if (root == nullptr) return;
  subscribedTo = root;
  changeId = root->OnReferenceChange.AddListener([this] { SaveCamera(); });
  destroyedId = root->OnInstanceDestroyed.AddListener([this] { SaveCamera(); });
  createdId = root->OnInstanceInstantiated.AddListener([this] { OnModelChange(); });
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
  if (instance == nullptr || dolly == nullptr || context == nullptr || !context->SearchWithKey(Key, name, true)) return;
  const auto* collection = instance->GetComponentInChildren<CameraCollection>(true);
  if (collection == nullptr) return;
  dolly->ClearReferences();
  dolly->AddReference(*collection);
  dolly->SetAs(name);
}

void ItemsCarouselModelViewer::SaveCamera() {
  CameraDolly* dolly = cameraDolly.Get();
  if (dolly == nullptr || dolly->GetCameraReferenceCount() <= 0) return;
  dolly->transform()->SetParent(cameraParent.Get(), true);
  dolly->SetAsDefault();
}

}  // namespace vyk::quillon
