#pragma once
// InputBlockerManager: IInputBlockerManager over the input blocker window. The service owns no
// blocking state: the window (IInputBlockerWindow, on the system stack's "InputBlocker" layer,
// opened from InputBlockerUIData) registers itself with SetWindow from its Setup, and every
// operation but IsReady, SetWindow and Dispose does nothing while no live window is registered.
//
// StartBlocking shows the window's contents, blocks gestures and clears the focus; EndBlocking
// hides the contents and unblocks gestures (the focus and the forwarded targets stay until the
// next StartBlocking or NoFocus).
//
// Start-up: InitializeManager (level 1, no dependencies) marks the manager initialised; both resets
// return it to not initialised.
//
// Main thread only.

#include <string>
#include <vector>

#include "app/services/IInputBlockerManager.h"
#include "app/startup/BaseGameManager.h"
#include "core/TypeName.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Component.h"
#include "ui/windows/stack/WindowUITypes.h"

namespace vyk::quillon {

// The input blocker window as the service sees it (the window, InputBlockerUI, is a game window
// of ui/game). WindowComponent is the window's component: the service forgets a window whose
// component is gone or destroyed.
class IInputBlockerWindow {
 public:
  virtual ~IInputBlockerWindow() = default;
  virtual engine::Component* WindowComponent() = 0;
  virtual void SetModelContext(const library::ValueDictionary& pContext, bool pClear) = 0;
  virtual void ShowContents(bool pShown) = 0;
  virtual void BlockGestures() = 0;
  virtual void UnblockGestures() = 0;
  virtual void SetNoFocus() = 0;
  virtual void SetNoArrows() = 0;
  virtual void SetInteractionArea(engine::RectTransform* pInteractionArea, float pPadRight, float pPadTop,
                                  float pPadLeft, float pPadBottom) = 0;
  virtual void AddTargetButton(engine::Component* pButton, int32_t pClickCount) = 0;
  virtual void AddScrollRect(engine::Component* pRect) = 0;
  virtual bool IsBlocking() const = 0;
};

struct InputBlockerUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "InputBlockerUI";
  static constexpr const char* LAYER_NAME = "InputBlocker";
  InputBlockerUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

class InputBlockerManager final : public BaseGameManager, public IInputBlockerManager, public di::IDisposable {
 public:
  static const std::vector<MethodDeclaration<InputBlockerManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void SetWindow(IInputBlockerWindow* pWindow) {
    inputBlockerWindow = pWindow;
    windowComponent = pWindow != nullptr ? pWindow->WindowComponent() : nullptr;
  }

  void SetModelContext(const library::ValueDictionary& pContext, bool pClear) override;
  void StartBlocking() override;
  void NoFocus() override;
  void NoArrows() override;
  void SetFocus(engine::RectTransform* pInteractionArea, float pPadRight, float pPadTop, float pPadLeft,
                float pPadBottom) override;
  void AddButtonForward(engine::Component* pButton, int32_t pClickCount) override;
  void AddScrollRectForward(engine::Component* pRect) override;
  void EndBlocking() override;
  bool IsBlocking() const override;
  bool IsReady() const override;
  void Dispose() override {}

  void InitializeManager();
  void ResetManager() { ResetInitialization(); }

 private:
  IInputBlockerWindow* Window() const;

  IInputBlockerWindow* inputBlockerWindow = nullptr;
  engine::Ref<engine::Component> windowComponent;
};

VYK_TYPE_NAME(InputBlockerManager, "VYK.Quillon.InputBlockerManager")

}  // namespace vyk::quillon
