/*
 * Copies the UI templates under a new root object and passes the resulting camera and overlay
 * canvas on to the window manager, after filling in the shaders that were left unset.
 */
#include "ui/windows/library/UIAssetsDefinition.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Shader.h"
#include "platform/engine/Transform.h"
#include "ui/windows/library/WindowManager.h"

namespace vyk::quillon {

void UIAssetsDefinition::CreateShaders() {
  for (const engine::Shader** shader : {&UINormalShader, &UIGreyScaleShader, &UIColorDesaturationShader}) {
    // A shader already set is kept, so repeated calls change nothing further.
    if (*shader == nullptr) *shader = engine::Shader::Find(DEFAULT_SHADER);
  }
}

engine::GameObject* UIAssetsDefinition::CreateUI() {
  CreateShaders();
  engine::GameObject* root = engine::GameObject::Create(ROOT_NAME);
  if (UIEventSystemTemplate != nullptr) {
    engine::InputEventSystem* made = engine::Instantiate(UIEventSystemTemplate, root->transform(), false);
    if (made != nullptr) made->gameObject()->SetActive(true);
    eventSystem = made;
  }
  engine::Camera* camera = nullptr;
  if (UICameraTemplate != nullptr) {
    camera = engine::Instantiate(UICameraTemplate, root->transform(), false);
    if (camera != nullptr) camera->gameObject()->SetActive(true);
  }
  engine::Canvas* overlay = nullptr;
  if (UIOverlayCanvasTemplate != nullptr) {
    // Without a camera the overlay hangs directly under the root.
    overlay = engine::Instantiate(UIOverlayCanvasTemplate, camera != nullptr ? camera->transform() : root->transform(), false);
    if (overlay != nullptr) {
      overlay->SetWorldCamera(camera);
      overlay->gameObject()->SetActive(true);
    }
  }
  // Either argument may be null here. An earlier manager is replaced, and its queue and window
  // lists go with it.
  WindowManager::Create(camera, overlay);
  return root;
}

}  // namespace vyk::quillon
