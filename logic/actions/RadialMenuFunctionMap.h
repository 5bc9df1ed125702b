#pragma once
// RadialMenuFunctionMap: the named-action table of one radial selection menu (and of the scan
// window it opens): the general actions plus the menu's context actions, each reading what the
// menu was opened on from the menu's RadialMenuData (none: the action acts on nothing; a window
// data of another kind throws RadialMenuDataError). The table also prices the menu's buttons
// (GetCost).
//
// Costs (GetCost by the exact reference; a reference with arguments has no cost):
//   - "ReturnTroops": only for a moving entity, the first obtainable of the generic cost
//     "MarchReturn" ("WithdrawFromRally" in a rally: a rally id neither -1 nor 0).
//   - "InstantReturnTroops": "InstantMarchReturn" / "InstantWithdrawFromRally", moving or not.
//   - "Teleport" / "RandomTeleport": one of the first item of that use case in the item table.
//   - "Scan": none for the player's own or an allied target (a relic city held by the player's
//     alliance is both) and for a target already scanned; otherwise the first scan cost of the
//     logistics band between the player's base and the target, none when it is 0 or less. The band
//     found is remembered for the scan window.
//
// Paying actions: a cost in gold (a Resource cost of the Gold resource) above 0 that the store
// service wants confirmed asks first (kind PremiumCurrency; "CANCEL_TEXT" does nothing,
// "CONFIRM_TEXT" goes on); without a store service the confirmation is asked; a confirmation that
// cannot open sends nothing. A confirmed continuation re-reads the menu and does nothing once the
// table is gone.
//   - Returns: a moving army must afford its return (the insufficient-resources prompt otherwise;
//     a missing cost row fails without a prompt), except the march of a rally the player leads;
//     the request is sent and not awaited; the menu closes either way.
//   - "OpenProfile": the profile of the player of a base, marching or stationary army.
//
// Window actions (window data: BaseWindowUIData.h, MapWindowUIData.h), on the current game stack
// unless named otherwise; none closes the menu:
//   - buildings and slots: the information window (a slot's only allowed building type; several
//     or none: nothing), the speed-up carousel, the mission window and the base builder in edit
//     mode (base stack; the builder after the base selection is reset), the production and repair
//     carousels and the level details (the building must be in the base record and its level in
//     the table, else nothing opens); "FinishConstructionNow" sends the free finish, not awaited;
//   - map targets: the deployment window (Collect for a resource tile, Deploy, Encamp,
//     Reinforce), the rally start and quick send windows (the menu's stack), the radar, the
//     bookmark window and a march's speed-up carousel (nothing without an army);
//   - "RandomTeleport" runs the plain "RandomTeleportWithConfirmation" without a context.
//   - Scan: unaffordable opens the bundle store (the menu stays); otherwise the scan window opens
//     on the menu's stack and the menu closes.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "records/Obtainable.h"
#include "logic/actions/ContextGameFunctionMap.h"
#include "logic/actions/IArmyReturns.h"
#include "logic/actions/RadialMenu.h"

namespace vyk::quillon {

class IRallyWithdrawals;
class IScanRecordLookup;
class IBuildingCommands;
class IPlayerBaseBuilding;
class IAllianceRelations;
class ITransactionTester;

class RadialMenuFunctionMap : public ContextGameFunctionMap<RadialMenu> {
 public:
  using Cost = std::optional<data::Obtainable>;

  RadialMenuFunctionMap();
  void Inject(di::Container& pContainer);

  // --- costs -----------------------------------------------------------------------------------
  Cost GetCost(const std::string& pName, IRadialMenuTarget* pEntity);
  Cost ReturnTroopsCost(IRadialMenuTarget* pEntity) const;
  Cost InstantReturnTroopsCost(IRadialMenuTarget* pEntity) const;
  Cost TeleportCost(IRadialMenuTarget* pEntity) const;
  Cost RandomTeleportCost(IRadialMenuTarget* pEntity) const;
  Cost ScanCost(IRadialMenuTarget* pEntity);
  Cost NoCost(IRadialMenuTarget* pEntity) const;
  bool CanAffordScan(IRadialMenuTarget* pEntity);
  bool CanReturnMovingArmy(int64_t pRallyId, bool pInstant) const;

  // --- reading entities ------------------------------------------------------------------------
  int64_t GetArmyIdOfMapEntity(IRadialMenuTarget* pEntity) const;
  int64_t GetRallyIdOfMapEntity(IRadialMenuTarget* pEntity) const;
  std::optional<IArmyReturns::OutgoingReinforcement> GetLocationReinforcements(library::Point2D pCell) const;
  int64_t GetOwnerID(IRadialMenuTarget* pEntity) const;
  bool IsSelf(IRadialMenuTarget* pEntity) const;
  bool IsAlly(IRadialMenuTarget* pEntity) const;
  bool IsOwnRelicCity(IRadialMenuTarget* pEntity) const;
  static bool IsInRally(int64_t pRallyId);

  // The band the last scan cost came from; none before the first.
  const std::optional<std::string>& LastLogisticsRef() const { return lastLogisticsRef; }

  // --- the menu's actions ----------------------------------------------------------------------
  // The base's buildings and slots.
  void RepairDamagedBuilding(RadialMenu* pMenu);
  void OpenVehicleRepair(RadialMenu* pMenu);
  void OpenVehicleProduction(RadialMenu* pMenu);
  void OpenInfoScreen(RadialMenu* pMenu);
  void OpenUpgradeScreen(RadialMenu* pMenu);
  void SpeedUpBuildingUpgrade(RadialMenu* pMenu);
  void FinishConstructionNow(RadialMenu* pMenu);
  void OpenMissionUI(RadialMenu* pMenu);
  void EditBase(RadialMenu* pMenu);
  void OpenLevelInfo(RadialMenu* pMenu);
  // The map's deployments, rallies and windows.
  void SendReinforcements(RadialMenu* pMenu);
  void ConsumeResources(RadialMenu* pMenu);
  void Attack(RadialMenu* pMenu);
  void Encamp(RadialMenu* pMenu);
  void StartRally(RadialMenu* pMenu);
  void QuickSend(RadialMenu* pMenu);
  void Radar(RadialMenu* pMenu);
  void Bookmark(RadialMenu* pMenu);
  void SpeedupMarch(RadialMenu* pMenu);
  void ReturnReinforcements(RadialMenu* pMenu);
  void ReturnTroops(RadialMenu* pMenu);
  void InstantReturnTroops(RadialMenu* pMenu);
  void DoReturnTroopsFlow(RadialMenu* pMenu);
  void DoInstantReturnTroopsFlow(RadialMenu* pMenu);
  void Scan(RadialMenu* pMenu);
  void Rescue(RadialMenu*) {}
  void CollectGift(RadialMenu*) {}
  void RandomTeleport(RadialMenu* pMenu);
  void Teleport(RadialMenu* pMenu);
  void TeleportConfirm(RadialMenu* pMenu);
  void TeleportCancel(RadialMenu* pMenu);
  void GoToOrigin(RadialMenu* pMenu);
  void GoToDestination(RadialMenu* pMenu);
  void PopupRallyInfo(RadialMenu* pMenu);
  void OpenProfile(RadialMenu* pMenu);
  void CloseRadialMenu(RadialMenu* pMenu);

 protected:
  void RegisterContextFunctions() override;

 private:
  // The menu's data; null for no menu or no data; throws for data of another kind.
  static std::shared_ptr<RadialMenuData> MenuData(RadialMenu* pMenu);
  static IRadialMenuTarget* EntityOf(RadialMenu* pMenu);
  // The building of the menu's DataID in the published base record; null when the base has none.
  std::shared_ptr<IPlayerBaseBuilding> MenuBuilding(const RadialMenuData& pData) const;
  void OpenManufacturing(RadialMenu* pMenu, bool pRepair);
  void OpenOnGameStack(std::shared_ptr<WindowUIData> pWindow) const;
  // Expires with the menu object (a confirmation outliving its menu does nothing).
  static std::weak_ptr<int> MenuLifetime(RadialMenu* pMenu);
  Cost FirstCost(const char* pRow) const;
  int32_t GoldResourceId() const;
  // Whether paying pCost needs the gold confirmation.
  bool NeedsConfirmation(const Cost& pCost) const;
  // Opens the gold confirmation on pStack with pContinue behind "CONFIRM_TEXT"; the continuation
  // runs only while this table lives.
  void OpenPremiumConfirmation(IWindowUIStack* pStack, std::function<void()> pContinue);
  void Confirmed(RadialMenu* pMenu, const Cost& pCost, void (RadialMenuFunctionMap::*pFlow)(RadialMenu*));

  std::shared_ptr<IArmyReturns> armyManager;
  std::shared_ptr<IRallyWithdrawals> rallyManager;
  std::shared_ptr<IScanRecordLookup> scanManager;
  std::shared_ptr<IAllianceRelations> allianceRelations;
  std::shared_ptr<ITransactionTester> transactions;
  std::shared_ptr<IBuildingCommands> playerBaseManager;
  std::optional<std::string> lastLogisticsRef;
  std::shared_ptr<int> lifetime = std::make_shared<int>(0);
};

}  // namespace vyk::quillon
