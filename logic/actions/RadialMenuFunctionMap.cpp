/*
 * Runs the buttons of the radial menu by name: a table of names bound to member functions is
 * registered once, and each action reads the menu's window data again to find the entity or cell
 * it works on. Costs are looked up first, and a gold cost may route the action through a
 * confirmation prompt, whose button resumes it later. Because of that delay, resumed actions check
 * lifetime tokens for both this object and the menu. The band reference that the latest scan
 * pricing stored in lastLogisticsRef is handed to the scan window, so ScanCost has to run before
 * that window opens.
 */
#include "logic/actions/RadialMenuFunctionMap.h"

#include <utility>
#include <vector>

#include "app/flow/MapNotifications.h"
#include "app/services/IGameData.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/IWindowUIManager.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/MapPlayerSharedData.h"
#include "core/SaturatingCast.h"
#include "core/UserSharedData.h"
#include "core/Value.h"
#include "data/core/CostsGenericGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/LogisticsGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/IAllianceRelations.h"
#include "logic/actions/IRallyWithdrawals.h"
#include "logic/actions/IScanRecordLookup.h"
#include "logic/actions/ITransactionTester.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/actions/ProfileUIData.h"

namespace vyk::quillon {

namespace {
// Row keys into the generic cost table. The quoted price (FirstCost) and the permission test
// (CanReturnMovingArmy) both select from these four, by rally membership and by normal or instant
// return, so a change to one choice must be mirrored in the other.
constexpr const char* MARCH_RETURN = "MarchReturn";
constexpr const char* WITHDRAW_FROM_RALLY = "WithdrawFromRally";
constexpr const char* INSTANT_MARCH_RETURN = "InstantMarchReturn";
constexpr const char* INSTANT_WITHDRAW_FROM_RALLY = "InstantWithdrawFromRally";
constexpr int32_t INVENTORY_ITEM = 0;
}  // namespace

RadialMenuFunctionMap::RadialMenuFunctionMap() = default;

// Services are resolved as optional: armyManager, rallyManager, scanManager, allianceRelations and
// transactions are each tested for null before use. A null one makes the dependent action a no-op
// or gives the negative answer, such as "not scanned" or "not an ally".
void RadialMenuFunctionMap::Inject(di::Container& pContainer) {
  armyManager = pContainer.TryResolve<IArmyReturns>();
  rallyManager = pContainer.TryResolve<IRallyWithdrawals>();
  scanManager = pContainer.TryResolve<IScanRecordLookup>();
  allianceRelations = pContainer.TryResolve<IAllianceRelations>();
  transactions = pContainer.TryResolve<ITransactionTester>();
  playerBaseManager = pContainer.TryResolve<IBuildingCommands>();
  GameFunctionMap::Inject(pContainer);
}

void RadialMenuFunctionMap::RegisterContextFunctions() {
  // Starts from an empty map, so registering a second time does not build on earlier entries.
  registeredContextFunctionMap = {};
  using Action = void (RadialMenuFunctionMap::*)(RadialMenu*);
  // The names are the lookup keys of the actions. Five of them (ReturnTroops, InstantReturnTroops,
  // Teleport, RandomTeleport and Scan) are also matched as strings in GetCost, so renaming one
  // here without the other would silently drop its price.
  const std::pair<const char*, Action> actions[] = {
      {"RepairDamagedBuilding", &RadialMenuFunctionMap::RepairDamagedBuilding},
      {"OpenVehicleRepair", &RadialMenuFunctionMap::OpenVehicleRepair},
      {"OpenVehicleProduction", &RadialMenuFunctionMap::OpenVehicleProduction},
      {"OpenInfoScreen", &RadialMenuFunctionMap::OpenInfoScreen},
      {"OpenUpgradeScreen", &RadialMenuFunctionMap::OpenUpgradeScreen},
      {"UpgradeSpeedUp", &RadialMenuFunctionMap::SpeedUpBuildingUpgrade},
      {"FinishConstructionNow", &RadialMenuFunctionMap::FinishConstructionNow},
      {"OpenMissionUI", &RadialMenuFunctionMap::OpenMissionUI},
      {"EditBase", &RadialMenuFunctionMap::EditBase},
      {"OpenLevelInfo", &RadialMenuFunctionMap::OpenLevelInfo},
      {"SendReinforcements", &RadialMenuFunctionMap::SendReinforcements},
      {"ReturnReinforcements", &RadialMenuFunctionMap::ReturnReinforcements},
      {"ConsumeResources", &RadialMenuFunctionMap::ConsumeResources},
      {"ReturnTroops", &RadialMenuFunctionMap::ReturnTroops},
      {"InstantReturnTroops", &RadialMenuFunctionMap::InstantReturnTroops},
      {"StartRally", &RadialMenuFunctionMap::StartRally},
      {"QuickSend", &RadialMenuFunctionMap::QuickSend},
      {"Attack", &RadialMenuFunctionMap::Attack},
      {"Encamp", &RadialMenuFunctionMap::Encamp},
      {"Rescue", &RadialMenuFunctionMap::Rescue},
      {"RandomTeleport", &RadialMenuFunctionMap::RandomTeleport},
      {"Teleport", &RadialMenuFunctionMap::Teleport},
      {"TeleportConfirm", &RadialMenuFunctionMap::TeleportConfirm},
      {"TeleportCancel", &RadialMenuFunctionMap::TeleportCancel},
      {"Radar", &RadialMenuFunctionMap::Radar},
      {"Scan", &RadialMenuFunctionMap::Scan},
      {"Bookmark", &RadialMenuFunctionMap::Bookmark},
      {"SpeedupMarch", &RadialMenuFunctionMap::SpeedupMarch},
      {"OpenProfile", &RadialMenuFunctionMap::OpenProfile},
      {"GoToOrigin", &RadialMenuFunctionMap::GoToOrigin},
      {"GoToDestination", &RadialMenuFunctionMap::GoToDestination},
      {"PopupRallyInfo", &RadialMenuFunctionMap::PopupRallyInfo},
      {"CollectGift", &RadialMenuFunctionMap::CollectGift},
  };
  for (const auto& [name, action] : actions) {
    // The member pointer is copied into the lambda because the array is local and is gone once
    // registration returns. The lambda also holds a bare this, so the registered functions must
    // not be called after this object is destroyed.
    AddContextFunction(name, [this, action = action](RadialMenu* pMenu) { (this->*action)(pMenu); });
  }
}

// ---- the menu --------------------------------------------------------------------------------

std::shared_ptr<RadialMenuData> RadialMenuFunctionMap::MenuData(RadialMenu* pMenu) {
  // A missing menu or one that is not set up yet gives null, which callers treat as nothing to do.
  // Window data of another type is a programming error instead and throws below, naming the scene
  // it came from.
  if (pMenu == nullptr) return nullptr;
  std::shared_ptr<WindowUIData> data = pMenu->WindowData();
  if (!data) return nullptr;
  auto menuData = std::dynamic_pointer_cast<RadialMenuData>(data);
  if (!menuData) {
    throw RadialMenuDataError("The radial menu's window data (scene \"" + data->WindowSceneName() +
                              "\") is not radial menu data.");
  }
  return menuData;
}

IRadialMenuTarget* RadialMenuFunctionMap::EntityOf(RadialMenu* pMenu) {
  // The result is a bare pointer into the entity owned by the window data. The local shared
  // pointer is released on return, so the entity must stay owned by the menu's data, or by someone
  // else, for as long as the caller uses it.
  const auto data = MenuData(pMenu);
  return data ? data->MapEntity.get() : nullptr;
}

std::weak_ptr<int> RadialMenuFunctionMap::MenuLifetime(RadialMenu* pMenu) {
  // For a null menu the token is empty and therefore already expired, so a resumed action is
  // dropped rather than run with a null menu.
  return pMenu != nullptr ? pMenu->Lifetime() : std::weak_ptr<int>();
}

void RadialMenuFunctionMap::CloseRadialMenu(RadialMenu* pMenu) {
  // The scene object can be destroyed while the menu object still exists, hence the second test.
  // It does not protect against a dangling pMenu; delayed callers check the lifetime token before
  // they get here.
  if (pMenu != nullptr && !pMenu->IsDestroyed()) pMenu->CloseWindow();
}

// ---- costs -----------------------------------------------------------------------------------

bool RadialMenuFunctionMap::IsInRally(int64_t pRallyId) { return static_cast<uint64_t>(pRallyId) + 1U >= 2U; }

RadialMenuFunctionMap::Cost RadialMenuFunctionMap::FirstCost(const char* pRow) const {
  if (!gameData || !gameData->CostsGeneric()) return std::nullopt;
  const std::vector<data::Obtainable>* costs = gameData->CostsGeneric()->Get(pRow);
  // A null row and an empty row both mean no price, which also keeps front() from being called on
  // an empty vector.
  if (costs == nullptr || costs->empty()) return std::nullopt;
  return costs->front();
}

RadialMenuFunctionMap::Cost RadialMenuFunctionMap::GetCost(const std::string& pName, IRadialMenuTarget* pEntity) {
  // Any name not listed has no price, which NeedsConfirmation in turn reads as no prompt needed.
  if (pName == "ReturnTroops") return ReturnTroopsCost(pEntity);
  if (pName == "InstantReturnTroops") return InstantReturnTroopsCost(pEntity);
  if (pName == "Teleport") return TeleportCost(pEntity);
  if (pName == "RandomTeleport") return RandomTeleportCost(pEntity);
  if (pName == "Scan") return ScanCost(pEntity);
  return std::nullopt;
}

RadialMenuFunctionMap::Cost RadialMenuFunctionMap::ReturnTroopsCost(IRadialMenuTarget* pEntity) const {
  if (pEntity == nullptr || !pEntity->IsMovingEntity()) return std::nullopt;
  // IsInRally counts both -1 and 0 as no rally. It adds one to the id as an unsigned number: -1
  // becomes 0 and 0 becomes 1, both under 2, while id 7 becomes 8 and passes.
  return FirstCost(IsInRally(GetRallyIdOfMapEntity(pEntity)) ? WITHDRAW_FROM_RALLY : MARCH_RETURN);
}

RadialMenuFunctionMap::Cost RadialMenuFunctionMap::InstantReturnTroopsCost(IRadialMenuTarget* pEntity) const {
  // Unlike the normal return, this has no test for a moving entity. Anything that is not a
  // marching army, null included, has rally id -1 and is quoted the instant march row.
  return FirstCost(IsInRally(GetRallyIdOfMapEntity(pEntity)) ? INSTANT_WITHDRAW_FROM_RALLY : INSTANT_MARCH_RETURN);
}

RadialMenuFunctionMap::Cost RadialMenuFunctionMap::TeleportCost(IRadialMenuTarget*) const {
  return data::Obtainable{INVENTORY_ITEM, GameUtil::GetItemForUseCase(data::ItemUseCase::Teleport, true, gameData.get(), dataCenter.get()), 1};
}

RadialMenuFunctionMap::Cost RadialMenuFunctionMap::RandomTeleportCost(IRadialMenuTarget*) const {
  return data::Obtainable{INVENTORY_ITEM,
                          GameUtil::GetItemForUseCase(data::ItemUseCase::RandomTeleport, true, gameData.get(), dataCenter.get()), 1};
}

RadialMenuFunctionMap::Cost RadialMenuFunctionMap::NoCost(IRadialMenuTarget*) const { return std::nullopt; }

RadialMenuFunctionMap::Cost RadialMenuFunctionMap::ScanCost(IRadialMenuTarget* pEntity) {
  if (pEntity == nullptr) return std::nullopt;
  // Own and allied targets have no scan price. For a relic city both tests compare alliances, not
  // players.
  if (IsSelf(pEntity) || IsAlly(pEntity)) return std::nullopt;
  library::Point2D target = pEntity->Location();
  bool scanned = false;
  if (pEntity->IdType() == RadialTargetType::MarchingArmy) {
    const engine::Vector2 focus = pEntity->Focus();
    // A marching army is priced from its focus point, rounded to a cell, rather than from
    // Location(). A focus of (10.6, 3.2) gives cell (11, 3).
    target = library::Point2D(library::RoundToInt<int32_t>(focus.x), library::RoundToInt<int32_t>(focus.y));
    // Marches are looked up by player and army id, whereas other targets are looked up by realm
    // and cell. Ids the view does not carry are passed as -1.
    if (scanManager) scanned = scanManager->IsMarchScanned(pEntity->PlayerId().value_or(-1), pEntity->ArmyId().value_or(-1));
  } else if (scanManager) {
    scanned = scanManager->IsTileScanned(pEntity->RealmId(), pEntity->Location());
  }
  if (scanned) {
    // Replaces the band left by a previously priced target, so that a scan window opened next does
    // not start with it.
    lastLogisticsRef = std::string();
    return std::nullopt;
  }
  // Without a known base location the scan is measured from the origin.
  std::optional<library::Point2D> start;
  if (dataCenter) {
    if (auto map = dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY)) start = map->GetPlayerBaseCell();
  }
  std::string reference;
  std::vector<data::Obtainable> costs;
  if (gameData && gameData->Logistics() && dataCenter) {
    // The band depends on the two cells, and the scan price is then read from that band. If game
    // data, the logistics table or the data centre is missing, the reference stays empty and the
    // cost list too, which reads as free.
    reference = gameData->Logistics()->GetLogisticsReferenceBetween(start.value_or(library::Point2D()), target, *dataCenter);
    gameData->Logistics()->GetScanCost(reference, costs);
  }
  // Stored before the price is examined, so the scan window receives the band even when the scan
  // turns out to be free.
  lastLogisticsRef = reference;
  // Only the first cost entry counts, and an amount of zero or less means free.
  if (costs.empty() || costs.front().Amount <= 0) return std::nullopt;
  return costs.front();
}

bool RadialMenuFunctionMap::CanAffordScan(IRadialMenuTarget* pEntity) {
  const Cost cost = ScanCost(pEntity);
  // No price means affordable, whether the target is already scanned, friendly, or in a band
  // without a cost.
  if (!cost) return true;
  const auto inventory = dataCenter ? dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  // Holding exactly the amount is enough: 3 held against a cost of 3 passes, 2 does not. Without
  // inventory data a priced scan counts as unaffordable.
  return inventory != nullptr && inventory->GetObtainableQuantity(cost->Type, cost->SubType) >= cost->Amount;
}

bool RadialMenuFunctionMap::CanReturnMovingArmy(int64_t pRallyId, bool pInstant) const {
  const char* row = pInstant ? INSTANT_MARCH_RETURN : MARCH_RETURN;
  if (IsInRally(pRallyId)) {
    // The leader of a rally may recall it without the cost being tested; other members fall
    // through to the withdrawal row.
    if (rallyManager && rallyManager->IsLeaderOf(pRallyId)) return true;
    row = pInstant ? INSTANT_WITHDRAW_FROM_RALLY : WITHDRAW_FROM_RALLY;
  }
  const std::vector<data::Obtainable>* costs =
      gameData && gameData->CostsGeneric() ? gameData->CostsGeneric()->Get(row) : nullptr;
  // A row that cannot be found refuses the return, although FirstCost shows the same case as
  // having no price. The test below receives the whole cost list, not just the first entry that is
  // displayed.
  if (costs == nullptr || !transactions) return false;
  return transactions->TestTransaction(*costs, true);
}

// ---- reading entities ------------------------------------------------------------------------

int64_t RadialMenuFunctionMap::GetRallyIdOfMapEntity(IRadialMenuTarget* pEntity) const {
  // Only marching armies carry a rally. The -1 given for everything else makes the callers take
  // the branch without a rally.
  if (pEntity == nullptr || pEntity->IdType() != RadialTargetType::MarchingArmy) return -1;
  return pEntity->RallyId().value_or(-1);
}

int64_t RadialMenuFunctionMap::GetArmyIdOfMapEntity(IRadialMenuTarget* pEntity) const {
  if (pEntity == nullptr) return -1;
  switch (pEntity->IdType()) {
    case RadialTargetType::PlayerBase:
    case RadialTargetType::RelicCity: {
      // For a base or relic city the army is the reinforcement sent to that cell, not an army of
      // the place's owner. With none under way there the result is -1 and the return actions send
      // nothing.
      const auto reinforcement = GetLocationReinforcements(pEntity->Location());
      return reinforcement ? reinforcement->ArmyId : -1;
    }
    case RadialTargetType::MarchingArmy:
    case RadialTargetType::StationaryArmy:
      return pEntity->ArmyId().value_or(-1);
    case RadialTargetType::Resource: {
      const auto occupant = pEntity->OccupyingArmy();
      return occupant ? occupant->ArmyId : -1;
    }
    default:
      return -1;
  }
}

std::optional<IArmyReturns::OutgoingReinforcement> RadialMenuFunctionMap::GetLocationReinforcements(
    library::Point2D pCell) const {
  if (!armyManager) return std::nullopt;
  const std::vector<IArmyReturns::OutgoingReinforcement> armies = armyManager->GetOutgoingReinforcements();
  // Searched from the back, so when several reinforcements go to the same cell the last one in the
  // list is chosen. With armies 5, 8 and 9 all bound for one cell, 9 is returned.
  for (auto army = armies.rbegin(); army != armies.rend(); ++army) {
    if (army->ToLocation == pCell) return *army;
  }
  return std::nullopt;
}

// The meaning of the result depends on the entity: a player id for bases, armies and occupied
// resource tiles, but an alliance id for a relic city. Never compare it with a player id without
// checking for a relic city first, as IsSelf and IsAlly do. -1 stands for no owner.
int64_t RadialMenuFunctionMap::GetOwnerID(IRadialMenuTarget* pEntity) const {
  if (pEntity == nullptr) return -1;
  switch (pEntity->IdType()) {
    case RadialTargetType::PlayerBase:
    case RadialTargetType::MarchingArmy:
    case RadialTargetType::StationaryArmy:
      return pEntity->PlayerId().value_or(-1);
    case RadialTargetType::Resource: {
      if (!pEntity->IsOccupied()) return -1;
      const auto occupant = pEntity->OccupyingArmy();
      return occupant ? occupant->PlayerId : -1;
    }
    case RadialTargetType::RelicCity: {
      const auto alliance = pEntity->RelicCityAllianceId();
      return alliance ? static_cast<int64_t>(*alliance) : -1;
    }
    default:
      return -1;
  }
}

bool RadialMenuFunctionMap::IsOwnRelicCity(IRadialMenuTarget* pEntity) const {
  const std::optional<int64_t> own = allianceRelations ? allianceRelations->OwnAllianceId() : std::nullopt;
  // The has_value test matters because a city nobody holds has owner -1; a player without an
  // alliance must not match it.
  return own.has_value() && *own == GetOwnerID(pEntity);
}

bool RadialMenuFunctionMap::IsSelf(IRadialMenuTarget* pEntity) const {
  // A relic city's owner is an alliance id, which could coincide with the user's player id by
  // chance. A city held by alliance 42 must not count as belonging to player 42.
  if (pEntity != nullptr && pEntity->IdType() == RadialTargetType::RelicCity) return IsOwnRelicCity(pEntity);
  const auto users = dataCenter ? dataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  const auto user = users ? users->CurrentUserInfo() : nullptr;
  return user != nullptr && GetOwnerID(pEntity) == user->Id();
}

bool RadialMenuFunctionMap::IsAlly(IRadialMenuTarget* pEntity) const {
  if (pEntity != nullptr && pEntity->IdType() == RadialTargetType::RelicCity) return IsOwnRelicCity(pEntity);
  return allianceRelations != nullptr && allianceRelations->IsUserAnAlly(GetOwnerID(pEntity));
}

// ---- the gold confirmation -------------------------------------------------------------------

int32_t RadialMenuFunctionMap::GoldResourceId() const {
  if (!gameData || !gameData->GlobalTypeGameData()) return -1;
  return gameData->GlobalTypeGameData()->GetResourceIdFromTypeName("Gold");
}

bool RadialMenuFunctionMap::NeedsConfirmation(const Cost& pCost) const {
  // A gold cost is one of the Gold resource's sub type, whatever its type.
  if (!pCost || pCost->SubType != GoldResourceId() || pCost->Amount <= 0) return false;
  // Without the store manager the prompt is shown, so gold is not spent unasked.
  return storeGenericManager ? storeGenericManager->ShowPremiumCurrencyPrompt(pCost->Amount) : true;
}

void RadialMenuFunctionMap::OpenPremiumConfirmation(IWindowUIStack* pStack, std::function<void()> pContinue) {
  // With nowhere to show the prompt the continuation is discarded rather than run, so the action
  // never proceeds unconfirmed.
  if (pStack == nullptr) {
    Debug::LogWarning(LOG_FILTER, "The gold confirmation has no window stack to open on; nothing is sent.");
    return;
  }
  auto config = std::make_shared<PromptConfig>(PromptType::PremiumCurrency, GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_TITLE"),
                                               GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT"), true);
  // The cancel button has no callback, so declining runs nothing.
  config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"),
                                     [alive = std::weak_ptr<int>(lifetime), next = std::move(pContinue)] {
                                       // The prompt can outlive this object, and the continuations
                                       // hold a bare this, so the token is tested before calling
                                       // them. The menu's own lifetime is a separate matter that
                                       // each continuation checks itself.
                                       if (!alive.expired()) next();
                                     }));
  pStack->OpenWindow(std::make_shared<PromptUIData>(config));
}

void RadialMenuFunctionMap::Confirmed(RadialMenu* pMenu, const Cost& pCost, void (RadialMenuFunctionMap::*pFlow)(RadialMenu*)) {
  // Without a prompt the flow runs at once, even for a null menu; the flows cope because a null
  // entity yields army id -1.
  if (!NeedsConfirmation(pCost)) {
    (this->*pFlow)(pMenu);
    return;
  }
  // The flow is resumed with the menu, not with the entity read earlier, so it looks up the army
  // and tests the cost again at the moment of confirmation.
  OpenPremiumConfirmation(CurrentGameStack(), [this, pMenu, menuAlive = MenuLifetime(pMenu), pFlow] {
    if (!menuAlive.expired()) (this->*pFlow)(pMenu);
  });
}

// ---- returns ---------------------------------------------------------------------------------

void RadialMenuFunctionMap::ReturnTroops(RadialMenu* pMenu) {
  Confirmed(pMenu, ReturnTroopsCost(EntityOf(pMenu)), &RadialMenuFunctionMap::DoReturnTroopsFlow);
}

void RadialMenuFunctionMap::InstantReturnTroops(RadialMenu* pMenu) {
  Confirmed(pMenu, InstantReturnTroopsCost(EntityOf(pMenu)), &RadialMenuFunctionMap::DoInstantReturnTroopsFlow);
}

void RadialMenuFunctionMap::DoReturnTroopsFlow(RadialMenu* pMenu) {
  IRadialMenuTarget* entity = EntityOf(pMenu);
  const int64_t armyId = GetArmyIdOfMapEntity(entity);
  const int64_t rallyId = GetRallyIdOfMapEntity(entity);
  // The army test comes first because it also rules out a null entity, which makes the
  // dereferences after it valid. The cost or leadership test applies only to moving entities; a
  // stationary army or a resource occupant is returned without it.
  if (armyId != -1 && !(entity->IsMovingEntity() && !CanReturnMovingArmy(rallyId, false))) {
    // The result is ignored on purpose of flow: entities other than marching armies answer false,
    // and the return request is still sent for them.
    entity->MarkForReturn();
    if (!IsInRally(rallyId)) {
      if (armyManager) armyManager->ReturnArmy(armyId);
    } else if (rallyManager) {
      rallyManager->WithdrawRally(rallyId);
    }
  }
  CloseRadialMenu(pMenu);
}

void RadialMenuFunctionMap::DoInstantReturnTroopsFlow(RadialMenu* pMenu) {
  IRadialMenuTarget* entity = EntityOf(pMenu);
  const int64_t armyId = GetArmyIdOfMapEntity(entity);
  const int64_t rallyId = GetRallyIdOfMapEntity(entity);
  if (armyId != -1 && !(entity->IsMovingEntity() && !CanReturnMovingArmy(rallyId, true))) {
    if (!IsInRally(rallyId)) {
      if (armyManager) armyManager->InstantReturnArmy(armyId);
    } else if (rallyManager) {
      rallyManager->InstantWithdrawRally(armyId, rallyId);
    }
  }
  // The menu closes whether or not a request was sent, so a refused return looks the same to the
  // player as an accepted one.
  CloseRadialMenu(pMenu);
}

void RadialMenuFunctionMap::ReturnReinforcements(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data) return;
  // Matched on the menu's cell rather than its entity, so the menu works for an empty tile too if
  // a reinforcement is bound for it.
  const auto reinforcement = GetLocationReinforcements(data->Coord);
  if (reinforcement && armyManager) armyManager->ReturnReinforcement(reinforcement->ArmyId);
}

// ---- scans -----------------------------------------------------------------------------------

void RadialMenuFunctionMap::Scan(RadialMenu* pMenu) {
  IRadialMenuTarget* entity = EntityOf(pMenu);
  const Cost cost = ScanCost(entity);
  // CanAffordScan prices the target again, which rewrites lastLogisticsRef from the same inputs.
  // An unaffordable scan leads to the bundle window and leaves the menu open.
  if (!CanAffordScan(entity)) {
    ShuffleOpenOnCurrent(std::make_shared<BundleUIData>());
    return;
  }
  // Kept as one lambda so that the direct and the confirmed path behave alike. The menu data is
  // fetched inside it, after the lifetime check, because the prompt may be answered after the menu
  // has gone.
  auto openScan = [this, pMenu, menuAlive = MenuLifetime(pMenu)] {
    if (menuAlive.expired()) return;
    const auto data = MenuData(pMenu);
    if (!data) return;
    if (IWindowUIStack* stack = data->WindowStack()) {
      // The scan window goes on the stack the menu was opened on, while the gold prompt goes on
      // the map stack. It must be opened before the menu is closed, while the menu's data and
      // stack are still at hand.
      stack->OpenWindow(std::make_shared<ScanUIData>(data->RealmID, data->MapEntity, lastLogisticsRef, pMenu));
    }
    CloseRadialMenu(pMenu);
  };
  if (NeedsConfirmation(cost)) {
    OpenPremiumConfirmation(windowUIManager ? windowUIManager->MapStack() : nullptr, std::move(openScan));
  } else {
    openScan();
  }
}

// ---- teleports and the camera ----------------------------------------------------------------

// The plain action of that name, run without a context.
void RadialMenuFunctionMap::RandomTeleport(RadialMenu*) { Call("RandomTeleportWithConfirmation", nullptr); }

void RadialMenuFunctionMap::Teleport(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  // Only shows the placement at the menu's cell; no item is looked up or used until
  // TeleportConfirm.
  if (data && notificationCenter) notificationCenter->Notify(MapNotifications::MAP_SHOW_TELEPORT_AT_POSITION, data->Coord);
}

void RadialMenuFunctionMap::TeleportConfirm(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data || !data->MapEntity || data->MapEntity->IdType() != RadialTargetType::TeleportPlacement) return;
  // An entity that does not state its availability is treated as blocked.
  if (!data->MapEntity->IsAvailableToTeleport().value_or(false)) {
    if (IWindowUIStack* stack = CurrentGameStack()) {
      auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("MOVE_BLOCKED_TITLE"),
                                                   GameText::Get("MOVE_BLOCKED_CONTENT"), true);
      stack->OpenWindow(std::make_shared<PromptUIData>(config));
    }
    return;
  }
  // This lookup, made with false, can answer -1, and then the purchase prompt is offered instead.
  // The item to buy comes from the lookup made with true, the same one TeleportCost uses for its
  // quote.
  const int32_t item = GameUtil::GetItemForUseCase(data::ItemUseCase::Teleport, false, gameData.get(), dataCenter.get());
  if (item == -1) {
    GameUtil::PromptBuyItem(GameUtil::GetItemForUseCase(data::ItemUseCase::Teleport, true, gameData.get(), dataCenter.get()),
                            gameData.get());
    return;
  }
  if (!notificationCenter) return;
  // The teleport is announced before the selection is reset. The local shared pointer keeps the
  // placement's realm and cell readable throughout, whatever the listeners do to the menu.
  notificationCenter->Notify(MapNotifications::MAP_TELEPORT_TO_POSITION, data->RealmID, data->MapEntity->Location(), item);
  notificationCenter->Notify(MapNotifications::RESET_SELECTION);
}

void RadialMenuFunctionMap::TeleportCancel(RadialMenu*) {
  if (notificationCenter) notificationCenter->Notify(MapNotifications::RESET_SELECTION);
}

void RadialMenuFunctionMap::GoToOrigin(RadialMenu* pMenu) {
  IRadialMenuTarget* entity = EntityOf(pMenu);
  if (entity == nullptr || entity->IdType() != RadialTargetType::MarchingArmy || !notificationCenter) return;
  // A view without an origin leaves the camera where it is; GoToDestination treats a missing
  // destination the same way.
  if (const auto origin = entity->Origin()) notificationCenter->Notify(MapNotifications::MAP_CAMERA_MOVE_TO_CELL, *origin);
}

void RadialMenuFunctionMap::GoToDestination(RadialMenu* pMenu) {
  IRadialMenuTarget* entity = EntityOf(pMenu);
  if (entity == nullptr || entity->IdType() != RadialTargetType::MarchingArmy || !notificationCenter) return;
  if (const auto destination = entity->Destination()) {
    notificationCenter->Notify(MapNotifications::MAP_CAMERA_MOVE_TO_CELL, *destination);
  }
}

void RadialMenuFunctionMap::OpenProfile(RadialMenu* pMenu) {
  IRadialMenuTarget* entity = EntityOf(pMenu);
  if (entity == nullptr) return;
  const RadialTargetType type = entity->IdType();
  // Resource tiles and relic cities are left out: the first has only an occupant, and the second
  // belongs to an alliance, whose id must not be opened as a player.
  if (type != RadialTargetType::PlayerBase && type != RadialTargetType::MarchingArmy &&
      type != RadialTargetType::StationaryArmy) {
    return;
  }
  const std::optional<int64_t> player = entity->PlayerId();
  if (!player) return;
  ShuffleOpenOnCurrent(std::make_shared<PlayerProfileUIData>(*player));
}

void RadialMenuFunctionMap::PopupRallyInfo(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data || data->WindowStack() == nullptr) return;
  // The rally of the menu's marching army; a menu on anything else (a slot or a building, whose
  // DataID is no rally id) names no rally.
  int64_t rallyId = GetRallyIdOfMapEntity(data->MapEntity.get());
  // Zero and every negative id become -1, so the popup's context has a single value for no rally:
  // 0 turns into -1, while 12 stays 12.
  if (rallyId <= 0) rallyId = -1;
  auto context = std::make_shared<library::ValueDictionary>();
  (*context)["ID"] = library::Value(rallyId);
  // The popup opens even when no rally was found, and it goes on the menu's own stack, which was
  // checked for null at the top.
  data->WindowStack()->OpenWindow(std::make_shared<VariableContentUIData>("Popup", true, "RallyDetailsPopup", context));
}

}  // namespace vyk::quillon
