#pragma once
// WarTrackerPopupUI: the war tracker's lists in a popup window (scene "WarTrackerPopup", layer
// "Popup" of the current game stack), opened from the HUD tracker's popup control. The window
// carries the WarTrackerPopup component with its own war content loader (the default
// definitions) and model context: one list per category, each row with its cell ("Location",
// the march's current cell or the rally's target) whose press goes to that cell on the map
// (WarTrackerPopup::OnMapLocationClicked, which closes the popups first), and a march row's
// go-to control (WarTrackerPopup::OnGoToClicked). The title bar's back control closes it.
//
// Main thread only.

#include "app/services/IWindowUIStack.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

class WarTrackerPopup;

struct WarTrackerPopupUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "WarTrackerPopup";
  static constexpr const char* LAYER_NAME = "Popup";
  WarTrackerPopupUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

class WarTrackerPopupUI final : public engine::Cloneable<WarTrackerPopupUI, AshveldUI<WarTrackerPopupUIData>> {
 public:
  static constexpr const char* WINDOW_TITLE_ID = "WAR_ICON_TEXT";
  static constexpr const char* ROW = "Row";
  static constexpr const char* LOCATION = "Location";
  static constexpr const char* GO_TO_BUTTON = "GoToButton";
  static constexpr const char* OWNER = "Owner";
  static constexpr const char* DESTINATION = "Destination";
  static constexpr const char* LEADER = "Leader";
  static constexpr const char* POWER = "Power";

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();
  // Opens the popup on pStack (nothing without one).
  static void OpenOn(IWindowUIStack* pStack);

  WarTrackerPopupUI() = default;
  // A copy (the window made from its scene) drives its own title bar and tracker popup.
  WarTrackerPopupUI(const WarTrackerPopupUI& pOther);
  WarTrackerPopupUI& operator=(const WarTrackerPopupUI&) = delete;

  void Setup(WarTrackerPopupUIData& pData) override;

  engine::Ref<TitleBar> Title;
  engine::Ref<WarTrackerPopup> Popup;
};

}  // namespace vyk::quillon
