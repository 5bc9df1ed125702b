#pragma once
// TitleBar: the bar at the top of full-screen windows and content popups: the window's title, a
// back button and either the gold area or a close button. Windows configure it in their set-up.
//
// Its parts are found by name below it: "Gold", "Close" and "Back" (the areas; a missing one is
// skipped). The title goes under the key "Title" of the model context on the bar's own object,
// when it has one. Title() is the last title given to any bar.
//
// Main thread only.

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace vyk::quillon {

class TitleBar final : public engine::Cloneable<TitleBar> {
 public:
  static const std::string& Title() { return currentTitle; }

  void SetTitle(const std::string& pTitle);
  // Back callback; the gold area shown, the close area hidden.
  void SetData(const std::string& pTitle, std::function<void()> pBack);
  // Both callbacks; the gold area hidden, the close area shown.
  void SetData(const std::string& pTitle, std::function<void()> pBack, std::function<void()> pClose);
  void SetBackCallback(std::function<void()> pBack) { backCallback = std::move(pBack); }
  void SetCloseCallback(std::function<void()> pClose) { closeCallback = std::move(pClose); }
  void OnBackClicked();
  void OnCloseClicked();

 private:
  void ShowAreas(bool pGold);

  std::function<void()> backCallback;
  std::function<void()> closeCallback;
  static inline std::string currentTitle;
};

}  // namespace vyk::quillon
