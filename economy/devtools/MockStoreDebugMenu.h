#pragma once
// MockStoreDebugMenu: the "MockStore" page of the developer debug menu. The page's object is
// active while the page is shown, so its OnEnable runs each time the page is chosen: the first
// enabling only marks it started; every later one asks the menu to hide and opens a store mock
// window on the current game stack, whose set-up calls StoreMockUICloseCallBack: that deactivates
// the page's object, so that choosing the page again opens another mock window.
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
  void StoreMockUICloseCallBack();

  bool hasStarted = false;

 protected:
  void OnEnable() override;

 private:
  std::weak_ptr<IWindowUIManager> windowUIManager;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
