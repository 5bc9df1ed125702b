// The radial menu's actions that open windows over the base's buildings and slots and over the
// map's targets, and the free finish of a construction.
#include <memory>
#include <utility>
#include <vector>

#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/Value.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/SlotGameData.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/BaseWindowUIData.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/actions/MapWindowUIData.h"
#include "logic/actions/RadialMenuFunctionMap.h"

#include "logic/actions/IScanRecordLookup.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "logic/conditions/PlayerBaseSharedData.h"

namespace vyk::quillon {

namespace {
// Key of the localized carousel title, shared by the building and the march speed-up so that both
// carousels carry the same heading.
constexpr const char* SPEED_UP_TITLE = "SPEED_UP";
}  // namespace

// The stack is looked up on each call, so the window lands on whichever game stack is current at
// that moment. Without one the window data is dropped quietly, which spares the callers a stack
// check of their own.
void RadialMenuFunctionMap::OpenOnGameStack(std::shared_ptr<WindowUIData> pWindow) const {
  if (IWindowUIStack* stack = CurrentGameStack()) stack->OpenWindow(std::move(pWindow));
}

// Reads the published record anew on each call, so an action works on the base as it is now and
// not as it was when the menu opened. A missing data center or a base not yet published gives
// null, just like an unknown building, and callers must test for it.
std::shared_ptr<IPlayerBaseBuilding> RadialMenuFunctionMap::MenuBuilding(const RadialMenuData& pData) const {
  const auto base = dataCenter ? dataCenter->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
  return base ? base->GetBuilding(pData.DataID) : nullptr;
}

// ---- the base's buildings and slots ----------------------------------------------------------

void RadialMenuFunctionMap::RepairDamagedBuilding(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data || !gameData || !gameData->Slots() || !gameData->Building()) return;
  // For this action the menu's DataID is a slot id, while the other building actions pass it on as
  // a building id. The slot's type decides which buildings fit. If two types fit, allowed.size()
  // is 2 and nothing opens, because there would be no single type to describe; with exactly one,
  // its Type goes to the window along with the slot id.
  const int32_t slotId = static_cast<int32_t>(data->DataID);
  std::vector<const data::BuildingData*> allowed;
  gameData->Building()->GetBuildingsForSlot(gameData->Slots()->GetSlotType(slotId), allowed);
  if (allowed.size() != 1 || allowed.front() == nullptr) return;
  OpenOnGameStack(std::make_shared<InfoUIData>(slotId, allowed.front()->Type));
}

void RadialMenuFunctionMap::OpenInfoScreen(RadialMenu* pMenu) {
  // The last argument is all that separates this action from OpenUpgradeScreen, which passes false
  // for the same building id and type.
  if (const auto data = MenuData(pMenu)) OpenOnGameStack(std::make_shared<InfoUIData>(data->DataID, data->DataType, true));
}

void RadialMenuFunctionMap::OpenUpgradeScreen(RadialMenu* pMenu) {
  if (const auto data = MenuData(pMenu)) OpenOnGameStack(std::make_shared<InfoUIData>(data->DataID, data->DataType, false));
}

void RadialMenuFunctionMap::SpeedUpBuildingUpgrade(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data) return;
  // The target type tells the carousel how to read the id that follows: here a building id, in
  // SpeedupMarch an army id. The two must be changed together.
  OpenOnGameStack(std::make_shared<SpeedUpsCarouselUIData>(
      GameText::Get(SPEED_UP_TITLE), SpeedUpsCarouselUIData::SpeedUpTargetTypes::Building, data->DataID));
}

void RadialMenuFunctionMap::FinishConstructionNow(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data) return;
  // Tested after the menu data, so the warning appears only when there was a construction to
  // finish and no service to send it to.
  if (!playerBaseManager) {
    Debug::LogWarning(LOG_FILTER, "The free finish of a construction has no player base service; nothing is sent.");
    return;
  }
  // Sent and not awaited: the base service applies the reply.
  playerBaseManager->FinishFreeBuildingConstruction(data->DataID);
}

void RadialMenuFunctionMap::OpenMissionUI(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  // Asks for the player base stack by name instead of going through OpenOnGameStack, so the
  // mission window belongs to the base even while another game stack is current.
  IWindowUIStack* stack = windowUIManager ? windowUIManager->PlayerBaseGameStack() : nullptr;
  if (data && stack != nullptr) stack->OpenWindow(std::make_shared<MissionUIData>(data->DataID));
}

void RadialMenuFunctionMap::EditBase(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data) return;
  // The reset goes out before the builder opens, so listeners drop the old selection first. It is
  // sent even when there is no base stack, in which case the selection is cleared and no builder
  // follows.
  if (notificationCenter) notificationCenter->Notify(PlayerBaseNotifications::RESET_SELECTION);
  if (IWindowUIStack* stack = windowUIManager ? windowUIManager->PlayerBaseGameStack() : nullptr) {
    stack->ShuffleOpen(std::make_shared<BaseBuilderUIData>(data->DataID));
  }
}

void RadialMenuFunctionMap::OpenManufacturing(RadialMenu* pMenu, bool pRepair) {
  const auto data = MenuData(pMenu);
  if (!data) return;
  const auto building = MenuBuilding(*data);
  // Each lookup depends on the one before: building, then its row by type, then the row's data for
  // the current level. A non-null level therefore proves that row and building exist too, and the
  // single test below covers a missing building, game data, type or level.
  const data::BuildingData* row =
      building && gameData && gameData->Building() ? gameData->Building()->GetBuildingByType(building->BuildingType()) : nullptr;
  const data::BuildingLevelData* level = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
  if (level == nullptr) {
    // A building no longer in the base, or a level the table lacks: there is no list to show.
    Debug::LogWarning(LOG_FILTER, "The manufacturing list of building " + std::to_string(data->DataID) + " is unknown.");
    return;
  }
  // The display package is optional. A building without one still opens its list, only with an
  // empty title.
  const std::string title = row->DisplayPackage ? GameText::Get(row->DisplayPackage->Get("LocNameReference")) : std::string();
  OpenOnGameStack(std::make_shared<ConstructionCarouselUIData>(
      title, pRepair ? ConstructionCarouselUIData::ListKind::Repair : ConstructionCarouselUIData::ListKind::Production,
      level->ManufacturingReference.value_or(""), building->UniqueId(), building->SlotId()));
}

void RadialMenuFunctionMap::OpenVehicleProduction(RadialMenu* pMenu) { OpenManufacturing(pMenu, false); }

void RadialMenuFunctionMap::OpenVehicleRepair(RadialMenu* pMenu) { OpenManufacturing(pMenu, true); }

void RadialMenuFunctionMap::OpenLevelInfo(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data) return;
  const auto building = MenuBuilding(*data);
  // Held as a shared pointer because the value built below shares its ownership: that pointer aims
  // at the row but counts as a reference to the whole table. A plain row pointer would dangle if
  // the table were replaced while the popup is open.
  const auto table = gameData ? gameData->Building() : nullptr;
  const data::BuildingData* row = building && table ? table->GetBuildingByType(building->BuildingType()) : nullptr;
  if (row == nullptr) {
    Debug::LogWarning(LOG_FILTER, "The level details of building " + std::to_string(data->DataID) + " are unknown.");
    return;
  }
  auto context = std::make_shared<library::ValueDictionary>();
  // The row stays owned by the table, which the value keeps alive.
  GameUtil::SetLevelupTableContext(building->BuildingLevel(),
                                   library::Value::Record(std::shared_ptr<const data::BuildingData>(table, row)), *context);
  OpenOnGameStack(std::make_shared<VariableContentUIData>("StackablePopup", true, "LvlUpDetailsPopup", context,
                                                          engine::Vector2{0.0F, 0.0F}));
}

// ---- the map's deployments, rallies and windows ----------------------------------------------

void RadialMenuFunctionMap::Attack(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data) return;
  auto deployment = std::make_shared<NewDeploymentUIData>();
  // The target is the map entity and not its cell. No mission kind is chosen here, which lets
  // ConsumeResources use the same path for a resource tile.
  deployment->SetDeploy(data->RealmID, data->MapEntity);
  OpenOnGameStack(std::move(deployment));
}

void RadialMenuFunctionMap::ConsumeResources(RadialMenu* pMenu) { Attack(pMenu); }

void RadialMenuFunctionMap::Encamp(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data) return;
  auto deployment = std::make_shared<NewDeploymentUIData>();
  // An encampment is aimed at a cell, so the menu's coordinate is passed and any map entity on it
  // is left out.
  deployment->SetEncamp(data->RealmID, data->Coord);
  OpenOnGameStack(std::move(deployment));
}

void RadialMenuFunctionMap::SendReinforcements(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data) return;
  auto deployment = std::make_shared<NewDeploymentUIData>();
  // The services go in as plain pointers, which are null if they were not injected. This table
  // keeps its own references, so the pointers hold at least for the length of the call.
  deployment->SetReinforce(data->RealmID, data->Coord, gameData.get(), dataCenter.get(), scanManager.get());
  OpenOnGameStack(std::move(deployment));
}

void RadialMenuFunctionMap::StartRally(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  // Rally windows go to the stack that the menu itself was opened on. The null test is needed here
  // because this path does not use OpenOnGameStack.
  if (data && data->WindowStack() != nullptr) {
    data->WindowStack()->OpenWindow(std::make_shared<RallyStartUIData>(data->RealmID, data->Coord, data->MapEntity));
  }
}

void RadialMenuFunctionMap::QuickSend(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (data && data->WindowStack() != nullptr) {
    data->WindowStack()->OpenWindow(std::make_shared<QuickSendUIData>(data->RealmID, data->Coord, data->MapEntity));
  }
}

void RadialMenuFunctionMap::Radar(RadialMenu* pMenu) {
  if (const auto data = MenuData(pMenu)) OpenOnGameStack(std::make_shared<RadarUIData>(data->Coord, false));
}

void RadialMenuFunctionMap::Bookmark(RadialMenu* pMenu) {
  const auto data = MenuData(pMenu);
  if (!data) return;
  // An entity is preferred as the bookmark's subject; the bare cell is used only when the menu was
  // opened on empty ground.
  OpenOnGameStack(data->MapEntity ? std::make_shared<BookmarkCreateUIData>(data->MapEntity)
                                  : std::make_shared<BookmarkCreateUIData>(data->Coord));
}

void RadialMenuFunctionMap::SpeedupMarch(RadialMenu* pMenu) {
  // The id -1 means that the entity carries no army. The menu data is not read directly here,
  // since EntityOf already goes through it.
  const int64_t armyId = GetArmyIdOfMapEntity(EntityOf(pMenu));
  if (armyId == -1) return;
  OpenOnGameStack(std::make_shared<SpeedUpsCarouselUIData>(GameText::Get(SPEED_UP_TITLE),
                                                           SpeedUpsCarouselUIData::SpeedUpTargetTypes::March, armyId));
}

}  // namespace vyk::quillon
