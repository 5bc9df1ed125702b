/*
 * Turns taps on a building's model into selection, its radial menu and a camera pan, and lets the
 * layout editor move the building by moving the slot above it. The building record is held weakly,
 * so methods lock it and must cope with its absence. Editing runs from OnEdit through Move to
 * Save: the first two set the snapped target, and Save puts the slot there and hands the pose on.
 */
#include "base/scene/PlayerBaseBuildingInputHandler.h"

#include "base/IPlayerBaseManager.h"
#include "base/PlayerBaseSelectionSharedData.h"
#include "base/scene/BaseCameraNotifications.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "data/core/BuildingGameData.h"
#include "logic/actions/RadialMenu.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

// -1 stands for no building; a live record gives its slot's id, not the building's unique id.
int64_t PlayerBaseBuildingInputHandler::InstanceId() const {
  const auto record = Building();
  return record ? int64_t{record->SlotId()} : -1;
}

// Without a slot above it, as in a preview, the model itself is what moves.
engine::Transform* PlayerBaseBuildingInputHandler::MoveableRoot() const {
  const auto* slot = gameObject()->GetComponentInParent<PlayerBaseSlotHandler>(true);
  return slot != nullptr ? slot->transform() : transform();
}

void PlayerBaseBuildingInputHandler::OnSelected(const void* pInputData, bool pSelected) {
  if (gameObject()->GetComponentInParent<PlayerBaseSlotHandler>(true) == nullptr) return;
  const auto record = Building();
  if (record) record->SelectBuilding(pSelected);
  library::INotificationCenter* notifications = NotificationCenter();
  if (!pSelected) {
    if (notifications) notifications->Notify(PlayerBaseNotifications::RESET_SELECTION);
    return;
  }
  if (!record) return;
  const SceneObjectInputData input = pInputData != nullptr ? *static_cast<const SceneObjectInputData*>(pInputData)
                                                           : SceneObjectInputData::Empty();
  // The shared selection is written before BUILDING_SELECTION goes out, so a listener that reads
  // it finds this building and not the previous one.
  const auto& services = Services();
  if (services.dataCenter) {
    if (auto selection = services.dataCenter->GetData<PlayerBaseSelectionSharedData>(PlayerBaseSelectionSharedData::DATA_KEY)) {
      selection->SetBuildingSelection(record, input, true);
    }
  }
  if (notifications) {
    notifications->Notify(PlayerBaseNotifications::BUILDING_SELECTION, input, std::shared_ptr<const IPlayerBaseBuilding>(record),
                          true);
  }
  if (services.windowUIManager) {
    if (IWindowUIStack* stack = services.windowUIManager->CurrentGameStack()) {
      auto menu = std::make_shared<RadialMenuData>();
      menu->DataID = record->UniqueId();
      menu->DataType = record->BuildingType();
      menu->InfoType = RadialMenuInfoType::Building;
      stack->OpenWindow(std::move(menu));
    }
  }
  if (notifications) {
    notifications->Notify(BaseCameraNotifications::START_PANNING, transform()->position(), -1.0F, 1.0F);
    notifications->Notify(BaseCameraNotifications::STOP_FRAMING);
  }
}

// Takes the current position as target, so a Save without a Move does not jump to a target left
// from earlier editing.
void PlayerBaseBuildingInputHandler::OnEdit() { SetGridSnappedPosition(MoveableRoot()->position()); }

void PlayerBaseBuildingInputHandler::Move(engine::Vector3 pPosition) {
  SetGridSnappedPosition(pPosition);
  // With a tenth of the rest covered per step, a root 1 unit away is within 0.001 after 66 steps
  // and then lands on the target.
  StartGlide(MoveableRoot(), GLIDE_STOP_DISTANCE);
}

void PlayerBaseBuildingInputHandler::SetPosition(engine::Vector3 pPosition) { MoveableRoot()->SetPosition(pPosition); }

void PlayerBaseBuildingInputHandler::Save(const std::string&) {
  const auto record = Building();
  if (!record) return;
  StopGlide();
  // The manager gets the object and no position, so the root has to stand on its target before the
  // call; otherwise a pose from mid-glide could be stored.
  MoveableRoot()->SetPosition(GridSnappedPosition());
  if (const auto& manager = Services().playerBaseManager) manager->SaveBuildingPrefs(record->SlotId(), gameObject());
}

std::shared_ptr<MoveableObjectPrefs> PlayerBaseBuildingInputHandler::GetPref() const {
  const auto record = Building();
  const auto& manager = Services().playerBaseManager;
  return manager ? manager->GetBuildingPref(record ? record->SlotId() : -1) : nullptr;
}

bool PlayerBaseBuildingInputHandler::IsMoveable() const {
  const auto record = Building();
  const auto& gameData = Services().gameData;
  const auto table = gameData ? gameData->Building() : nullptr;
  // A gap on the way, be it no record, no table or no row, counts as not movable and so also rules
  // out deletion.
  const data::BuildingData* row = record && table ? table->GetBuildingByType(record->BuildingType()) : nullptr;
  return row != nullptr && row->Moveable;
}

bool PlayerBaseBuildingInputHandler::CanDelete() const { return IsMoveable(); }

void PlayerBaseBuildingInputHandler::Delete() {
  const auto record = Building();
  if (!record || !IsMoveable()) return;
  // The slot's layout entry goes when the server reports the building demolished.
  if (const auto& manager = Services().playerBaseManager) manager->DemolishBuilding(record->UniqueId(), true);
}

}  // namespace vyk::quillon
