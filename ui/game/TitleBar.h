#pragma once
// TitleBar: the bar at the top of full-screen windows and content popups: the window's title, a
// back button, either the gold area (a shortcut to the bundle store) or a close button, and
// optionally the mini chat. Windows configure it in their set-up.
//
// Its parts are scene references; a copy's references become the copies. Left empty, they are
// found by name below the bar when it is created: "Gold", "Close", "Back" and "MiniChat" (a
// missing part is skipped), and the model context on the bar's own object. The title goes under
// the key "Title" of that context, when there is one; the bar BuildInto makes has one, and its
// label "TitleLabel" shows it. Title() is the last title given to any bar; it cannot be set from
// outside.
//
//   - OnGoldClicked(doCloseToHUD): every popup of the current game stack is closed first, then
//     (when asked) the stack is closed back to its HUD, then the bundle store opens on it.
//   - ShowChat(shouldShow): the mini chat's canvas group (added when missing) turns opaque and
//     blocking, or transparent and letting touches through; the chat object stays active.
//
// Main thread only.

#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIModelContextBase;

class TitleBar final : public engine::Cloneable<TitleBar> {
 public:
  TitleBar() = default;
  TitleBar(const TitleBar& pOther);

  static const std::string& Title() { return currentTitle; }
  // The label that shows the title on a bar BuildInto makes.
  static constexpr const char* TITLE_LABEL = "TitleLabel";

  // Scene references.
  engine::Ref<UIModelContextBase> MainContext;
  engine::Ref<engine::GameObject> GoldRoot;
  engine::Ref<engine::GameObject> CloseRoot;
  engine::Ref<engine::GameObject> BackRoot;
  engine::Ref<engine::GameObject> MiniChatRoot;

  // Scene building: the bar's "Back", "Close" and "Gold" children (made when missing) get game
  // buttons wired to OnBackClicked, OnCloseClicked and OnGoldClicked (once, however often it
  // runs); a copy of the bar's scene runs the copy's callbacks. The bar gets a model context of
  // its own when it has none, and the label TITLE_LABEL bound to its "Title" (once).
  static TitleBar* BuildInto(engine::GameObject* pBarObject);

  void SetTitle(const std::string& pTitle);
  // Back callback; the gold area shown, the close area hidden.
  void SetData(const std::string& pTitle, std::function<void()> pBack);
  // Both callbacks; the gold area hidden, the close area shown.
  void SetData(const std::string& pTitle, std::function<void()> pBack, std::function<void()> pClose);
  void SetBackCallback(std::function<void()> pBack) { backCallback = std::move(pBack); }
  void SetCloseCallback(std::function<void()> pClose) { closeCallback = std::move(pClose); }
  void OnBackClicked();
  void OnCloseClicked();
  void OnGoldClicked() { OnGoldClicked(false); }
  void OnGoldClicked(bool doCloseToHUD);
  void ShowChat(bool shouldShow);

 protected:
  void Awake() override;

 private:
  void FindParts();
  void ShowAreas(bool pGold);

  std::function<void()> backCallback;
  std::function<void()> closeCallback;
  static inline std::string currentTitle;
};

}  // namespace vyk::quillon
