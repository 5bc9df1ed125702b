#pragma once
// CoverContextUI: the window that can stand in for the live picture of a game context (the player
// base or the map) with a still image of it. It sits on the "ContextCover" layer of its context's
// stack; when a second window arrives on that stack's "HUD" layer while the stack is the current game
// stack, it renders the context's main camera (the camera record published under the data's camera
// key) once into a texture and shows it; when the "HUD" layer is back to one window it hides the
// image. Enable switches the whole cover on and off.
//
// A capture replaces the previous one, which is destroyed only then: without a camera record the
// image keeps showing the capture it has. The window owns its capture and destroys it at tear-down.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RenderTexture.h"
#include "ui/game/AshveldUI.h"
#include "ui/windows/stack/WindowUIStack.h"

namespace vyk::quillon {

struct CoverContextUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "CoverContextUI";
  static constexpr const char* LAYER_NAME = "ContextCover";
  CoverContextUIData(std::string pCameraKey, std::string pContextKey)
      : CameraKey(std::move(pCameraKey)), ContextKey(std::move(pContextKey)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  std::string CameraKey;
  std::string ContextKey;
};

class CoverContextUI final : public engine::Cloneable<CoverContextUI, AshveldUI<CoverContextUIData>> {
 public:
  static constexpr const char* COVER_TEXTURE = "CoverTexture";
  static constexpr const char* HUD_LAYER = "HUD";

  CoverContextUI() = default;
  // A copy takes the capture settings; it has no capture and no subscription of its own.
  CoverContextUI(const CoverContextUI& pOther);
  ~CoverContextUI() override;

  // Capture settings.
  float WidthScale = 1.0f;
  float HeightScale = 1.0f;
  engine::RenderTextureFormat format = engine::RenderTextureFormat::Default;
  int32_t Depth = 24;
  int32_t AntiAliasing = 2;
  int32_t AnisoLevel = 0;

  // The window's template: the window on a root with the cover image on a hidden child.
  static void BuildTemplate(engine::GameObject* pRoot);

  // What a game context does when it starts: opens a cover for its camera record on its own stack
  // unless a window "CoverContextUI" is already there. True when one was queued; nothing without a
  // manager or a stack.
  static bool OpenOnContextStack(IWindowUIManager* pWindows, IWindowUIStack* pStack, std::string pCameraKey,
                                 std::string pContextKey);

  void Enable(bool pEnable);
  // Renders the camera once into a new texture; the caller owns it.
  std::shared_ptr<engine::RenderTexture> GetRenderTextureFromCamera(engine::Camera* pCamera) const;
  engine::RawImage* CoverTexture() const;
  const std::shared_ptr<engine::RenderTexture>& Capture() const { return renderTexture; }

 protected:
  void Setup(CoverContextUIData& pData) override;
  void TearDown() override;

 private:
  void OnWindowStackChanged(std::string pLayer, CommandType pCommandType, std::string pWindowName);
  void CaptureScreen(const std::string& pCameraKey);
  void Unsubscribe();
  void DestroyCapture();

  std::shared_ptr<engine::RenderTexture> renderTexture;
  engine::Ref<WindowUIStack> subscribedStack;
  WindowUIStack::StackChangedEvent::SimpleDelegate stackChanged;
  std::vector<IWindowUI*> windowList;
};

}  // namespace vyk::quillon
