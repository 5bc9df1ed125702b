/*
 * Builds a small object tree in code and stores it under a name for later copying. Register guards
 * against a second build and keeps the finished root across scene changes; BuildTemplate adds the
 * parts and wires them together. The wiring uses references between the tree's own objects, which
 * the parts' copy constructors redirect in each clone.
 */
#include "map/camera/ContentCameraTemplate.h"

#include "assets/input/CameraShake.h"
#include "assets/input/RelativeCameraDepth.h"
#include "binding/context/SceneModelContext.h"
#include "map/camera/CameraViewportMatchToUI.h"
#include "map/camera/RuntimeCameraSettings.h"
#include "map/camera/VariableContentCamera.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {

namespace {
engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// Spans the parent's rectangle.
void Stretch(engine::GameObject* pObject) {
  // An object whose transform is not a rectangle is left as it is.
  if (auto* rect = dynamic_cast<engine::RectTransform*>(pObject->transform())) {
    rect->SetAnchorMin({0.0F, 0.0F});
    rect->SetAnchorMax({1.0F, 1.0F});
    rect->SetSizeDelta({0.0F, 0.0F});
  }
}
}  // namespace

void ContentCameraTemplate::Register() {
  if (engine::Resources::LoadTemplate(TEMPLATE_NAME) != nullptr) return;
  engine::GameObject* root = engine::GameObject::CreateUI(TEMPLATE_NAME);
  // The root is switched off before any part is added, so the parts are assembled and wired on an
  // inactive object.
  root->SetActive(false);
  BuildTemplate(root);
  engine::DontDestroyOnLoad(root);
  // Registered last, so a lookup by name finds only a complete tree.
  engine::Resources::RegisterTemplate(TEMPLATE_NAME, root);
}

void ContentCameraTemplate::BuildTemplate(engine::GameObject* pRoot) {
  Stretch(pRoot);
  auto* context = pRoot->AddComponent<SceneModelContext>();
  auto* contentCamera = Child(pRoot, CONTENT_CAMERA_NAME)->AddComponent<engine::Camera>();
  // The canvas is authored as an overlay; switched on, it is drawn through a camera.
  engine::GameObject* canvasObject = Child(pRoot, CANVAS_NAME);
  Stretch(canvasObject);
  canvasObject->AddComponent<engine::Canvas>();
  // Reset looks for a canvas on the same object, so the canvas has to be added first.
  canvasObject->AddComponent<RuntimeCameraSettings>()->Reset();
  // The model's picture fills the middle of the screen, above the content's bottom bar.
  auto* viewport = dynamic_cast<engine::RectTransform*>(Child(canvasObject, VIEWPORT_NAME)->transform());
  // The anchors are fractions of the canvas and the size delta is zero, so the area scales with
  // the screen: on 1000 by 1000 units it spans 200 to 800 across and 300 to 900 up.
  viewport->SetAnchorMin({0.2F, 0.3F});
  viewport->SetAnchorMax({0.8F, 0.9F});
  viewport->SetSizeDelta({0.0F, 0.0F});
  viewport->SetAnchoredPosition({0.0F, 0.0F});
  engine::GameObject* modelCameraObject = Child(pRoot, MODEL_CAMERA_NAME);
  modelCameraObject->AddComponent<engine::Camera>();
  auto* depth = modelCameraObject->AddComponent<RelativeCameraDepth>();
  // The model camera's depth is taken relative to the content camera, so it keeps its place in the
  // draw order when the window changes that camera's depth.
  depth->TargetCameraReference = contentCamera;
  depth->Offset = MODEL_CAMERA_DEPTH_OFFSET;
  modelCameraObject->AddComponent<CameraViewportMatchToUI>()->targetTransform = viewport;
  modelCameraObject->AddComponent<CameraShake>();
  // The window hands its camera reference's values to this context.
  auto* lender = pRoot->AddComponent<VariableContentCamera>();
  lender->ModelContext = context;
  lender->ContentCamera = contentCamera;
}

}  // namespace vyk::quillon::map
