#pragma once
// UIAssetsDefinition: the settings of the UI library's own UI root: the templates of the UI input
// event system, the UI camera and the overlay canvas, and the three UI shaders. CreateUI builds the
// root from them (the developer entry scenes and the library's UI tests do, through
// UIUtils::CreateUI); CreateShaders gives every shader left unset the engine's "UI/Default".
//
// The root: a scene object "UIRoot" holding a copy of the event system template and a copy of the
// camera template; a copy of the overlay canvas template under the camera (local placement kept)
// draws through that camera. A template left unset is skipped. The definition keeps the event
// system it made. The library's window manager (WindowManager) is then made over the camera and
// the overlay canvas.
//
// Main thread only.

#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/InputEventSystem.h"

namespace vyk::engine {
class Shader;
}

namespace vyk::quillon {

class UIAssetsDefinition {
 public:
  static constexpr const char* ROOT_NAME = "UIRoot";
  static constexpr const char* DEFAULT_SHADER = "UI/Default";

  // Templates (objects kept inactive by their owner) and shaders, set by the definition's author.
  const engine::InputEventSystem* UIEventSystemTemplate = nullptr;
  const engine::Camera* UICameraTemplate = nullptr;
  const engine::Canvas* UIOverlayCanvasTemplate = nullptr;
  const engine::Shader* UINormalShader = nullptr;
  const engine::Shader* UIGreyScaleShader = nullptr;
  const engine::Shader* UIColorDesaturationShader = nullptr;

  static void SetInstance(std::shared_ptr<UIAssetsDefinition> pAssetsDefinition) { instance() = std::move(pAssetsDefinition); }
  static const std::shared_ptr<UIAssetsDefinition>& Instance() { return instance(); }
  static bool Exists() { return instance() != nullptr; }

  // Builds the UI root; returns it.
  engine::GameObject* CreateUI();
  void CreateShaders();

  engine::InputEventSystem* EventSystem() const { return eventSystem.Get(); }
  engine::InputEventSystem* GetEventSystem() const { return EventSystem(); }
  const engine::Shader* GetNormalUIShader() const { return UINormalShader; }
  const engine::Shader* GetGreyscaleUIShader() const { return UIGreyScaleShader; }
  const engine::Shader* GetColorDesaturationShader() const { return UIColorDesaturationShader; }

 private:
  static std::shared_ptr<UIAssetsDefinition>& instance() {
    static std::shared_ptr<UIAssetsDefinition> value;
    return value;
  }
  engine::Ref<engine::InputEventSystem> eventSystem;
};

}  // namespace vyk::quillon
