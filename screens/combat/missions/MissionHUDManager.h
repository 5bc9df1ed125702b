#pragma once
// MissionHUDManager: the scene panel offering the bounty missions as plain scene objects: one
// button (a copy of missionSceneObject under missionCanvas, with its MissionInfo) per mission,
// the selected mission's name, troop spots (" merc job!"), up to five rewards and up to five
// enemies, the join button, and, without missions, the countdown to more missions on its own
// timer (7200 s at the start). MissionInfo: the component of one mission button; a press shows
// its mission in the panel of its scene. A row of the mission window carries one too (listed in
// the window's missionButtonList, missionWindow set by the window's list); such a row is selected
// through the window's own row binding (MissionUI::OnMissionSelect), not through its MissionInfo.
//
// The base places the panel beside its local mission manager (BuildPanel, under the name
// PANEL_NAME), on a screen canvas of its own: at start it lists the manager's missions; its join button makes the selected
// button's mission the manager's current mission and opens the deployment window for it, as the
// mission window's join button does.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "combat/missions/MarchlessSim.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace vyk::engine {
class Button;
class Text;
}  // namespace vyk::engine

namespace vyk::quillon {

class IGameData;
class MissionHUDManager;
class MissionUI;
class UIModelContextBase;

class MissionInfo final : public engine::Cloneable<MissionInfo, engine::Component> {
 public:
  void Start() override;
  void OnButtonSelected();
  MissionHUDManager* missionUI = nullptr;
  // The mission window whose list holds this button (its items are its children).
  MissionUI* missionWindow = nullptr;
  MarchlessSim::Mission myMarchlessInfo;
};

class MissionHUDManager final : public engine::Cloneable<MissionHUDManager, engine::Component> {
 public:
  static constexpr size_t MAX_PANELS = 5;
  static constexpr const char* PANEL_NAME = "MissionHUD";
  // The panel's parts: "Buttons" (the copies of "ButtonTemplate"), "Info" (the selected mission's
  // display, "Name", "MercJobs", "Mercs/Merc<i>", "Rewards/Reward<i>"), "JoinButton", "Countdown", "Block".
  static constexpr const char* JOIN_BUTTON_NAME = "JoinButton";
  // The panel's screen canvas draws under every window; its buttons stand in a column at the
  // screen's right edge, the join button below them.
  static constexpr int SORTING_ORDER = -100;
  static constexpr engine::Vector2 BUTTON_SIZE{200.0F, 60.0F};
  static constexpr float BUTTON_SPACING = 10.0F;
  static constexpr float EDGE_MARGIN = 20.0F;

  // Builds the panel with its parts under pParent; answers the panel's component.
  static MissionHUDManager* BuildPanel(engine::Transform* pParent);

  void Start() override;
  void OnEnable() override;
  void Update() override;

  void CreateMissionsUI(const std::vector<MarchlessSim::Mission>& pMissions);
  void UpdateMissionInfo(const MarchlessSim::Mission& pMission, MissionInfo* pButton);
  void CurrentMissionCompleted();
  void ShowMissionCountdown(float pDelta);
  void OnJoinPressed();

  const std::vector<engine::Ref<MissionInfo>>& Buttons() const { return listOfMissionInfo; }
  MissionInfo* CurrentMissionClicked() const { return currentMissionClicked.Get(); }
  bool NoMissions() const { return noMissions; }
  float TimerInSeconds() const { return timerInSeconds; }

  engine::Ref<engine::Text> missionNameText;
  engine::Ref<engine::Text> mercJobAmount;
  std::vector<engine::Ref<UIModelContextBase>> mercPanels;
  std::vector<engine::Ref<UIModelContextBase>> rewardPanels;
  // A sample obtainable the scene shows while it is edited.
  engine::Ref<UIModelContextBase> obtainableTest;
  engine::Ref<engine::GameObject> missionSceneObject;
  engine::Ref<engine::Transform> missionCanvas;
  engine::Ref<UIModelContextBase> missionInfoContext;
  engine::Ref<engine::GameObject> blockImage;
  engine::Ref<engine::Button> joinButton;
  engine::Ref<engine::Text> missionTimeCountdownText;

 private:
  void ShowCountdown(bool pShown);

  std::vector<engine::Ref<MissionInfo>> listOfMissionInfo;
  engine::Ref<MissionInfo> currentMissionClicked;
  bool noMissions = false;
  float timerInSeconds = 7200.0F;
};

}  // namespace vyk::quillon
