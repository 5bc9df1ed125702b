#pragma once
// The two drill-down panels of the radar window's side menu.
//
// RadarUIRallyMembersList: one rally, its leader's army first, then every other army that joined,
// with the buttons that fit the player's relation to it ("ButtonState" of the state object):
//   "LeaderButtons"      allied rally the player leads
//   "AllyRallyButtons"   allied rally the player has an army in
//   "JoinButtons"        allied rally the player is not in (the join row shown, last)
//   "EnemyRallyButtons"  rally of a non-ally (title "ENEMY_RALLY_MEMBERS")
//   "NoButtons"          the rally is gone (no rows, no join row); it stays gone
// It follows the rally record from Init to Teardown, visible or not.
//
// RadarUIArmyDetailsGroup: the mercenaries of one march or one rally army (invalid ones left out),
// one item each ("occupiedState", "Context", "ContextInstance", "Display", "SkillDataList",
// "GearDataList", and for a march the level progress), the first selected; a tap on the selected
// one hides it ("ShowSelected" false, Context kept), on another selects it.
//
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UIArray.h"
#include "binding/views/StatefulObject.h"
#include "core/DataContainer.h"
#include "map/armies/RallySharedData.h"
#include "net/messages/ProfilesMessages.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "social/radar/DeploymentViews.h"
#include "ui/game/InjectedUIItem.h"

namespace vyk::quillon {

class IRallyWithdrawals;
class IWindowUIManager;
class NewMercenaryData;
namespace army {
class IArmyData;
}
namespace map {
class IMapManager;
}
namespace data {
struct MercenaryData;
}

// The deployment row of a list item: its model context, added on first use (a row template holds
// none, so that the list can copy it).
UIDeploymentModelView* RadarRow(engine::GameObject* pItem);

class RadarUIRallyMembersList final : public engine::Cloneable<RadarUIRallyMembersList> {
 public:
  static constexpr const char* LEADER_BUTTONS = "LeaderButtons";
  static constexpr const char* ALLY_RALLY_BUTTONS = "AllyRallyButtons";
  static constexpr const char* JOIN_BUTTONS = "JoinButtons";
  static constexpr const char* ENEMY_RALLY_BUTTONS = "EnemyRallyButtons";
  static constexpr const char* NO_BUTTONS = "NoButtons";

  RadarUIRallyMembersList() = default;
  RadarUIRallyMembersList(const RadarUIRallyMembersList& pOther);
  RadarUIRallyMembersList& operator=(const RadarUIRallyMembersList&) = delete;
  ~RadarUIRallyMembersList() override;

  // Set in the scene.
  engine::Ref<StatefulObject> ButtonStateObject;
  engine::Ref<engine::Text> TitleLabel;
  engine::Ref<engine::GameObject> JoinRoot;
  engine::Ref<UIArray> rallyMemberItemCollection;

  void Init(std::shared_ptr<IRallyWithdrawals> pRallyManager, std::shared_ptr<IWindowUIManager> pWindowUIManager);
  void Setup(const std::shared_ptr<IRallyData>& pData, int64_t pMyID, bool pIsAllyAlliance);
  void SetUI(const std::string& pTitleTextId, const std::string& pButtonState, bool pIsJoinable);
  void MapArmyData(UIDeploymentModelView* pItem, const std::shared_ptr<IRallyDetailedArmyData>& pData, int32_t pIndex);
  // Shows pArmy on pRow, and its owner's head shot once the owner's profile arrives.
  void ShowArmy(UIDeploymentModelView* pRow, const std::shared_ptr<IRallyDetailedArmyData>& pArmy);
  void OnJoin();
  void OnWithdraw();
  void OnDisband();
  void OnLeaveConfirm();
  void OnLocate() {}
  void OnCheckDefense() {}
  void OnRallyChanged(const std::shared_ptr<RallySharedData>& pData);
  void Teardown();

  int64_t RallyID() const { return rallyID; }
  UIDeploymentModelView* LeaderItem() const { return leaderItem.Get(); }
  const std::string& ButtonState() const { return buttonState; }

 protected:
  void OnDestroy() override { Teardown(); }

 private:
  void OpenPrompt(const std::string& pTitle, const std::string& pContent);

  engine::Ref<UIDeploymentModelView> leaderItem;
  std::shared_ptr<IRallyWithdrawals> rallyManager;
  std::shared_ptr<IWindowUIManager> windowUIManager;
  // The rally owners' profiles this list asked for, and those that arrived (their head shots).
  std::set<int64_t> askedOwners;
  std::map<int64_t, network::servermessages::PlayerProfileData> ownerProfiles;
  int64_t rallyID = -1;
  int64_t myId = 0;
  bool isAllyAlliance = false;
  IRallyData::Armies empty;
  std::string buttonState;
  library::DataContainer<RallySharedData>::Callback rallyListener;
  std::shared_ptr<library::IDataCenter> subscribedCenter;
};

class RadarUIArmyDetailsGroup final : public engine::Cloneable<RadarUIArmyDetailsGroup, InjectedUIItem> {
 public:
  static constexpr const char* SHOW_SELECTED_KEY = "ShowSelected";

  RadarUIArmyDetailsGroup() = default;
  RadarUIArmyDetailsGroup(const RadarUIArmyDetailsGroup& pOther);
  RadarUIArmyDetailsGroup& operator=(const RadarUIArmyDetailsGroup&) = delete;

  // Set in the scene.
  engine::Ref<UIArray> MercenaryArray;
  engine::Ref<UIModelContextBase> Context;

  // The services beyond the injected ones (the game container's when unset).
  std::shared_ptr<IWindowUIManager> windowUIManager;
  std::shared_ptr<map::IMapManager> mapManager;

  void Setup(std::shared_ptr<army::IArmyData> pArmyData);
  void Setup(std::shared_ptr<IRallyDetailedArmyData> pRallyArmyData);
  void MapMercenaryData(UIModelContextBase* pUI, const std::shared_ptr<NewMercenaryData>& pData, int32_t pIndex);
  void MapRallyMercenaryData(UIModelContextBase* pUI, const std::shared_ptr<IRallyMercenaryData>& pData, int32_t pIndex);
  void SetSelected(UIModelContextBase* pTarget);
  void SetSkills(UIModelContextBase* pUI, const data::MercenaryData& pDefinition, const std::map<int32_t, int32_t>& pSkillLevels);
  void SetGear(UIModelContextBase* pUI, const data::MercenaryData& pDefinition, int32_t pLevel,
               const std::map<int32_t, network::servermessages::DocumentGearData>& pGear);
  void OnLocateButtonPressed();
  void OnDefenseButtonPressed();

  const std::shared_ptr<army::IArmyData>& ArmyData() const { return armyData; }
  const std::shared_ptr<IRallyDetailedArmyData>& RallyArmyData() const { return rallyArmyData; }
  UIModelContextBase* Selected() const { return cachedSelected.Get(); }

 private:
  void ResolveServices();
  void SelectFirst();

  std::shared_ptr<army::IArmyData> armyData;
  std::shared_ptr<IRallyDetailedArmyData> rallyArmyData;
  engine::Ref<UIModelContextBase> cachedSelected;
};

}  // namespace vyk::quillon
