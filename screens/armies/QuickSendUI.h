#pragma once
// QuickSendUI: the world-space window over a map target (QuickSendUIData, scene "QuickSendUI",
// layer "RadialMenu") that sends one of the saved squads there in one tap.
//
//   - Setup writes "Allegiance", "AllegianceColor", "Location" ("COORD_TEXT", three digits) and
//     follows the roster: every change rebuilds "SquadList" (one row per squad with members) and
//     the four deployment values ("DeploymentsMax" = player variable "MaxMarches", "Used", "Open",
//     "DeploymentAvailable": a slot free and no idle march out).
//   - OnItemClicked(row): checks in this order, each failure a prompt ("QUICK_SEND_SQUAD_FAILED_
//     TITLE") and the window closed: a busy member ("..._DESCRIPTION"), a mercenary with no troops
//     ("DEPLOY_ERROR_NO_TROOPS"; also when the script gives no assignment), an empty tapped squad
//     ("..._DESCRIPTION2"), no march slot ("..._DESCRIPTION3"), an idle march ("..._DESCRIPTION4").
//     A mercenary the mercenary table lacks stops the send the same way ("DEPLOY_ERROR_NO_TROOPS":
//     its troops cannot be capped), logged; its row shows fullness 0.
//     Then one army per mercenary, in the reverse of the assignment's order, troops capped at the
//     mercenary's capacity, is sent: Encamp (an empty cell) through OccupyTile, any other reason
//     through HandleDeploymentOnMapEntity; the window closes without waiting.
//   - A switch between map and base closes the window.
//   - The scene lists one row per entry of "SquadList" (its march time, busy and empty marks); a
//     press on a row runs OnItemClicked with that row's context.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "core/Value.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SimMercenary.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/armies/IArmyManager.h"
#include "net/messages/SharedMessages.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Object.h"
#include "ui/game/AshveldWorldUI.h"

namespace vyk::quillon {

class ISharedScriptingManager;
class IPlayerSquad;
class IPlayerMercenary;

class QuickSendUI final : public engine::Cloneable<QuickSendUI, AshveldWorldUI<QuickSendUIData>> {
 public:
  static constexpr const char* DEPLOYMENT_MARCH_TIME = "MarchTime";
  static constexpr const char* FAILED_TITLE = "QUICK_SEND_SQUAD_FAILED_TITLE";
  // The scene's parts: the squad list, its row (a press sends that squad) and the row's and
  // window's labels.
  static constexpr const char* SQUAD_LIST = "SquadList";
  static constexpr const char* SQUAD_ROW = "SquadRow";
  static constexpr const char* MARCH_TIME_LABEL = "MarchTime";
  static constexpr const char* SQUAD_ICON = "Icon";
  // A row's members (each "Member" with its head shot, "HeadShot/Image", and level) and the
  // vehicles they would take (each "Vehicle" with its icon, "Icon/Image", and how full it would
  // march).
  static constexpr const char* MEMBERS_LIST = "Members";
  static constexpr const char* MEMBER_ROW = "Member";
  static constexpr const char* VEHICLES_LIST = "Vehicles";
  static constexpr const char* VEHICLE_ROW = "Vehicle";
  static constexpr const char* HEAD_SHOT = "HeadShot";
  static constexpr const char* MEMBER_LEVEL = "Level";
  static constexpr const char* VEHICLE_ICON = "Icon";
  static constexpr const char* VEHICLE_FULLNESS = "Fullness";
  static constexpr const char* FULLNESS_FORMAT = "{0}%";
  static constexpr const char* LOCATION_LABEL = "Location";
  static void BuildTemplate(engine::GameObject* pRoot);
  static void RegisterScene();

  QuickSendUI() = default;
  // A copy (the window made from its scene) writes into its own context and canvas.
  QuickSendUI(const QuickSendUI& pOther);
  QuickSendUI& operator=(const QuickSendUI&) = delete;

  void Setup(QuickSendUIData& pData) override;
  void TearDown() override;
  void OnMercsChanged(const std::shared_ptr<MercenarySharedData>& pData);
  void OnItemClicked(UIModelContextBase* pContext);
  void HaltSend(const std::string& pTitle, const std::string& pReason);
  void OnSwitchMapBaseContext() { CloseWindow(); }

  engine::Ref<engine::Canvas> ScreenSpaceCanvas;
  engine::Ref<UIModelContextBase> MainContext;
  // Resolved from the service container at set-up when not set.
  std::shared_ptr<ISharedScriptingManager> scriptingManager;
  std::shared_ptr<army::IArmyManager> armyManager;

 private:
  void Listen(bool pOn);
  SimMercenary MakeSim(const IPlayerMercenary& pMercenary, const IPlayerSquad& pSquad) const;
  // The mercenary's troop capacity at its level: 0 (no cap) without a mercenary table, none
  // (logged) when the table lacks the mercenary.
  std::optional<int64_t> CapacityOf(const SimMercenary& pMercenary) const;
  int32_t MaxMarches() const;
  bool IsIdleMarching() const;

  library::Point2D coord;
  int32_t realmId = 0;
  std::shared_ptr<IRadialMenuTarget> mapEntity;
  std::vector<std::shared_ptr<const IPlayerSquad>> squadList;
  std::vector<std::shared_ptr<const IPlayerMercenary>> squadMercList;
  library::ValueListPtr squadContextList;
  library::ValueDictionaryPtr squadContext;
  std::vector<SimMercenary> squadMercsList;
  std::vector<network::servermessages::HeroArmy> heroArmies;
  std::shared_ptr<library::IDataCenter> followedCenter;
  std::shared_ptr<library::INotificationCenter> listenedBus;
};

}  // namespace vyk::quillon
