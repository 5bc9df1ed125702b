#pragma once
// WarUI: the war window (scene "WarUI", layer "HUD" of the current game stack): the player's and
// the alliance's marches and rallies, published into Context by the scene's war content loader,
// with the title "WAR_ICON_TEXT" whose back control closes the window.
//
//   - Setup starts the loader with Context, the data centre and the game data; TearDown ends it.
//   - OnGoToClicked(entry): with the entry's "ID" and a "CurrentLocation" that reads as a cell,
//     selects the march on the map (in the map context) or opens the transition to the map with the
//     march as its target on the system stack (elsewhere); either way closes the windows to the
//     HUD. An entry without them (a rally) does nothing.
//   - The scene holds one list per category of the loader (named after it) whose entries ("Entry")
//     each carry the go-to control ("GoToButton"), the counts' labels, and the filter controls
//     ("FilterAll", "FilterYou", "FilterAlliance") that show the entries of that filter tag.
//   - OpenWindow opens a new window on the current game stack (the "OpenWarUI" UI action, which
//     the map HUD's war control runs).
//
// Main thread only.

#include <memory>

#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "platform/engine/Object.h"
#include "screens/armies/RallyDetailsPopup.h"
#include "screens/armies/WarContentLoader.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"

namespace vyk::quillon {

namespace map {
class IMapManager;
}

struct WarUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "WarUI";
  static constexpr const char* LAYER_NAME = "HUD";
  WarUIData() {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
};

class WarUI final : public engine::Cloneable<WarUI, AshveldUI<WarUIData>> {
 public:
  static constexpr const char* WINDOW_TITLE_ID = "WAR_ICON_TEXT";
  static constexpr const char* ENTRY = "Entry";
  static constexpr const char* GO_TO_CONTROL = "GoToButton";
  // An entry's labels: a march's cell, owner and destination; a rally's target cell, leader and power.
  static constexpr const char* LOCATION = "Location";
  static constexpr const char* OWNER = "Owner";
  static constexpr const char* DESTINATION = "Destination";
  static constexpr const char* LEADER = "Leader";
  static constexpr const char* POWER = "Power";
  static constexpr const char* FILTER_ALL_CONTROL = "FilterAll";
  static constexpr const char* FILTER_SELF_CONTROL = "FilterYou";
  static constexpr const char* FILTER_ALLIANCE_CONTROL = "FilterAlliance";
  static constexpr const char* RALLY_POPUP = "RallyPopup";
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();
  // Opens a new window on the current game stack; false without one.
  static bool OpenWindow();

  WarUI() = default;
  // A copy (the window made from its scene) drives its own context, title bar, loader and parts.
  WarUI(const WarUI& pOther);
  WarUI& operator=(const WarUI&) = delete;

  void Setup(WarUIData& pData) override;
  void TearDown() override;
  void OnGoToClicked(UIModelContextBase* pDeploymentContext);

  engine::Ref<UIModelContextBase> Context;
  engine::Ref<TitleBar> Title;
  engine::Ref<WarContentLoader> ContentLoader;
  // Placed in the scene; the window does not drive them. The rally details view ("RallyPopup")
  // stays hidden and shows nothing until something hands its context a rally's "ID".
  engine::Ref<engine::GameObject> BattleReportFeed;
  engine::Ref<RallyDetailsPopup> RallyPopup;

  std::shared_ptr<map::IMapManager> mapManager;
};

}  // namespace vyk::quillon
