#pragma once
// MockStoreDebugMenu: the "MockStore" page of the developer debug menu. The page counts as enabled
// when it is drawn after a frame in which it was not (or after its mock window was set up, which
// deactivates it): its first enabling only marks it started; every later one opens a store mock
// window on the current game stack.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>

#include "app/devtools/DebugMenuController.h"

namespace vyk::quillon {

class IWindowUIManager;

class MockStoreDebugMenu final : public DebugSubMenu {
 public:
  static constexpr const char* TITLE = "MockStore";

  explicit MockStoreDebugMenu(std::weak_ptr<IWindowUIManager> pWindows = {}) : windowUIManager(std::move(pWindows)) {}
  void Draw(float pScreenWidth) override;
  // The page's own enabling (the engine's OnEnable of its object is not used).
  void OnPageEnabled();
  void StoreMockUICloseCallBack() { active = false; }

  bool hasStarted = false;

 private:
  std::weak_ptr<IWindowUIManager> windowUIManager;
  bool active = false;
  int lastDrawnFrame = -2;
  // Shared with the mock windows' callbacks, which may outlive the page.
  std::shared_ptr<bool> deactivated = std::make_shared<bool>(false);
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
