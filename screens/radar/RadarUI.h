#pragma once
// RadarUI: the radar window (scene "RadarUI", layer "HUD"): the zoomable mini-map of the realm
// (RadarUIMap), the panel of the selected marker (RadarEntitySelected) and a side menu that slides
// in over the map with the player's, the allies' and the enemies' deployments, the resource tiles
// and raider camps, and the two drill-downs (a rally's members, a march's or rally army's
// mercenaries). It reads state only and sends nothing.
//
// Guarantees:
//   - Opening: centred on the data's cell unless either coordinate is -1 (then the player's base);
//     with SelectCoord it selects the marker there once started.
//   - Lists: own marches (not invalid); allied incoming marches (owner an ally, not invalid, no
//     reinforcement whose time ran out) then allied rallies; enemy incoming marches then enemy
//     rallies; each sorted by remaining time; rebuilt on every army or rally change.
//   - The slide toggle is ignored while the menu moves; it holds the radar gestures under
//     "Radar Slide List is Open" (DarkScreenRoot shown exactly while held) until the menu has slid
//     fully away. A marker selection slides the menu away.
//   - Slid away and still, the menu's panel ("MenuPanel", the part the tween moves) is switched
//     off, so that its tabs, rows and drill-down buttons take no press and no tap off the screen;
//     a slide in switches it on at once. The toggle, map and server buttons stay on the screen.
//   - Back (the title bar's, or the device back key) walks the drill-down stack one list at a time before it closes the window; choosing a
//     tab forgets every drill-down.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "binding/views/StatefulObject.h"
#include "core/DataContainer.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/RallySharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "screens/radar/RadarDrillDowns.h"
#include "screens/radar/RadarEntitySelected.h"
#include "screens/radar/RadarOffscreenArrows.h"
#include "screens/radar/RadarUIMap.h"
#include "screens/radar/RadarViewHandler.h"
#include "social/radar/DeploymentViews.h"
#include "ui/game/AshveldUI.h"
#include "ui/game/TitleBar.h"
#include "ui/game/animation/UITween.h"

namespace vyk::quillon {

class IFingerGesturesController;
class IRallyManager;

class RadarUI final : public engine::Cloneable<RadarUI, AshveldUI<RadarUIData>> {
 public:
  static constexpr const char* DISABLE_REASON = "Radar Slide List is Open";
  static constexpr const char* TITLE_TEXT_ID = "RADAR_TITLE";
  static constexpr const char* YOUR_DEPLOYMENT_LIST = "YourDeploymentList";
  static constexpr const char* RESOURCE_LIST = "ResourceList";
  static constexpr const char* ARMY_DETAILS_LIST = "ArmyDetailsList";
  // The parts of a mercenary item of the army details: its head shot ("HeadShot/Image"), name and
  // level (each "…/Text"), its skills (one "Skill" each, with "Icon/Image" and "Level/Text") and
  // its gear slots (one "Slot" each, with its "State" look, "Icon/Image" and "Level/Text").
  static constexpr const char* MERCENARY_HEAD_SHOT = "HeadShot";
  static constexpr const char* MERCENARY_NAME = "Name";
  static constexpr const char* MERCENARY_LEVEL = "Level";
  static constexpr const char* MERCENARY_SKILLS = "Skills";
  static constexpr const char* MERCENARY_GEAR = "Gear";
  static constexpr const char* RALLY_SUMMARY_LIST = "RallySummaryList";
  static constexpr const char* RALLY_MEMBERS_LIST = "RallyMembersList";
  static constexpr const char* ALLY_DEPLOYMENT_LIST = "AllyDeploymentList";
  static constexpr const char* ENEMY_DEPLOYMENT_LIST = "EnemyDeploymentList";
  static constexpr const char* RAIDER_LIST = "RaiderList";
  // The side menu's panel that the menu tween slides.
  static constexpr const char* MENU_PANEL = "MenuPanel";

  RadarUI() = default;
  RadarUI(const RadarUI& pOther);
  ~RadarUI() override;

  // Parts of the window (found by name at set-up when unset).
  engine::Ref<TitleBar> Title;
  engine::Ref<RadarUIMap> radarMap;
  engine::Ref<RadarUIArmyDetailsGroup> ArmyDetailsGroup;
  engine::Ref<RadarUIRallyMembersList> RallyMembersList;
  engine::Ref<engine::GameObject> DarkScreenRoot;
  engine::Ref<StatefulObject> SlideTabStateObject;
  engine::Ref<StatefulObject> TabStateObject;
  engine::Ref<StatefulObject> ListStateObject;
  engine::Ref<UITween> MenuTween;
  engine::Ref<UIArray> yourDelpoymentItemCollection;
  engine::Ref<UIArray> allyDelpoymentItemCollection;
  engine::Ref<UIArray> enemyDelpoymentItemCollection;

  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  void CloseWindow() override;
  void OnMapButtonClicked();
  void OnServerButtonClicked() { CloseWindow(); }
  void TriggerMenuSlideTween();
  void TriggerMenuSlideTweenIfHidden();
  void HideMenu();
  void SetToDeploymentsMenu();
  void SetToLocationsMenu();
  void OnTabSelected(const std::string& pListState);
  void ShowMenuList(const std::string& pListState);
  void SetMenuState(const std::string& pSlideTabState, const std::string& pTabState);
  void PushMenuState();
  void PopMenuState();
  size_t GetMenuStateStackCount() const { return menuStateStack.size(); }
  void EnableGesture();
  void DisableGesture();
  void OnRadarEntitySelected(RadarBaseEntity*) { HideMenu(); }
  void OnViewArmyDetails(std::shared_ptr<army::IArmyData> pData);
  void OnViewRallyArmyDetails(std::shared_ptr<IRallyDetailedArmyData> pData);
  void OnViewRallyDetails(std::shared_ptr<IRallyData> pData);
  void OnViewRallySummary(std::shared_ptr<IRallyData> pData);
  void OnArmyDataChanged(const std::shared_ptr<army::ArmySharedData>& pData);
  void OnRallyDataChanged(const std::shared_ptr<RallySharedData>& pData);
  void MapDeploymentData(UIDeploymentModelView* pItem, const std::shared_ptr<IDeploymentContext>& pData, int32_t pIndex);
  // One frame of the side menu's slide.
  void StepMenu(float pDeltaTime);

  bool ListHidden() const { return listHidden; }
  bool ListMoving() const { return listMoving; }
  float MenuSlideTime() const { return menuSlideTime; }
  bool GestureIsDisabled() const { return gestureIsDisabled; }
  const std::vector<std::string>& MenuStateStack() const { return menuStateStack; }
  const std::vector<std::shared_ptr<IDeploymentContext>>& OwnRows() const { return ownRows; }
  const std::vector<std::shared_ptr<IDeploymentContext>>& AllyRows() const { return allyRows; }
  const std::vector<std::shared_ptr<IDeploymentContext>>& EnemyRows() const { return enemyRows; }
  library::Point2D CentreCell() const { return centreCell; }

 protected:
  void SelfInject() override;
  void Setup(RadarUIData& pData) override;
  void WindowStart() override;
  void TearDown() override;
  void Update() override;

 private:
  void BindParts();
  void WireButtons();
  void ResetMenu();
  void ShowMenuPanel(bool pShown);
  void RebuildLists(const std::shared_ptr<army::ArmySharedData>& pArmies, const std::shared_ptr<RallySharedData>& pRallies);
  void Unsubscribe();

  std::shared_ptr<IFingerGesturesController> gestureController;
  std::shared_ptr<IRallyManager> rallyManager;
  // The side menu's sliding panel, off while slid away and still.
  engine::Ref<engine::GameObject> menuPanel;
  library::Point2D requestedCoord{-1, -1};
  bool selectCoord = false;
  std::vector<std::string> menuStateStack;
  float menuSlideTime = 0;
  float menuSlideTimeLength = 0;
  bool listHidden = true;
  bool listMoving = false;
  bool gestureIsDisabled = false;
  bool isSetUp = false;
  bool backKeyWired = false;
  library::Point2D centreCell;
  std::function<void(UIDeploymentModelView*, const std::shared_ptr<IDeploymentContext>&, int32_t)> MapDeploymentDataProxy;
  std::vector<std::shared_ptr<IDeploymentContext>> ownRows, allyRows, enemyRows;
  library::DataContainer<army::ArmySharedData>::Callback armyListener;
  library::DataContainer<RallySharedData>::Callback rallyListener;
  std::shared_ptr<library::IDataCenter> subscribedCenter;
};

}  // namespace vyk::quillon
