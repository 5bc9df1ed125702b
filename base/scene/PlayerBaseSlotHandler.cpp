/*
 * Answers taps on a slot on behalf of the building the manager has attached to it, and moves the
 * slot for the layout editor. Selection is passed on in order: menu, camera pan, shared selection,
 * then BUILDING_SELECTION. In editing, Move sets the snapped target and starts the glide; Save
 * finishes it and stores the pose through the manager.
 */
#include "base/scene/PlayerBaseSlotHandler.h"

#include "base/IPlayerBaseManager.h"
#include "base/PlayerBaseSelectionSharedData.h"
#include "base/scene/BaseCameraNotifications.h"
#include "base/scene/IConstructionAnimationHandler.h"
#include "logic/actions/RadialMenu.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

void PlayerBaseSlotHandler::ShowSlotGraphic(bool pShow) {
  if (engine::Transform* graphics = graphicsParent.Get()) graphics->gameObject()->SetActive(pShow);
}

IConstructionAnimationHandler* PlayerBaseSlotHandler::ConstructionAnimationHandler() const {
  // Searched afresh on each call, so visuals added or removed under the slot later are taken into
  // account.
  return GetComponentInChildren<IConstructionAnimationHandler>(true);
}

void PlayerBaseSlotHandler::OnSelected(const void* pInputData, bool pSelected) {
  library::INotificationCenter* notifications = NotificationCenter();
  // Handled before the building lookup, so an empty slot also raises RESET_SELECTION when
  // deselected.
  if (!pSelected) {
    if (notifications) notifications->Notify(PlayerBaseNotifications::RESET_SELECTION);
    return;
  }
  const auto& services = Services();
  const auto building = services.playerBaseManager ? services.playerBaseManager->GetBuildingAttachedToSlot(slotId) : nullptr;
  if (!building) return;
  if (services.windowUIManager) {
    if (IWindowUIStack* stack = services.windowUIManager->CurrentGameStack()) {
      auto menu = std::make_shared<RadialMenuData>();
      menu->DataID = building->UniqueId();
      menu->DataType = building->BuildingType();
      menu->InfoType = RadialMenuInfoType::Building;
      stack->OpenWindow(std::move(menu));
    }
  }
  if (notifications) {
    // A building without a model is panned to by the slot's own position.
    engine::GameObject* model = building->SceneObject();
    notifications->Notify(BaseCameraNotifications::START_PANNING,
                          model != nullptr ? model->transform()->position() : transform()->position(), -1.0F, 1.0F);
    notifications->Notify(BaseCameraNotifications::STOP_FRAMING);
  }
  const SceneObjectInputData input = pInputData != nullptr ? *static_cast<const SceneObjectInputData*>(pInputData)
                                                           : SceneObjectInputData::Empty();
  // Written before the notification below, so its listeners find the new building in the shared
  // selection.
  if (services.dataCenter) {
    if (auto selection = services.dataCenter->GetData<PlayerBaseSelectionSharedData>(PlayerBaseSelectionSharedData::DATA_KEY)) {
      selection->SetBuildingSelection(building, input, true);
    }
  }
  if (notifications) {
    notifications->Notify(PlayerBaseNotifications::BUILDING_SELECTION, input,
                          std::shared_ptr<const IPlayerBaseBuilding>(building), true);
  }
}

void PlayerBaseSlotHandler::Move(engine::Vector3 pPosition) {
  SetGridSnappedPosition(pPosition);
  // The coarser stop distance ends the glide sooner than for a building: from 1 unit away, 0.9 to
  // the power 44 is about 0.0097, below 0.01, so 44 steps are enough.
  StartGlide(transform(), GLIDE_STOP_DISTANCE);
}

// The snapped target stays as it was, and Save goes by that target, not by the position given
// here.
void PlayerBaseSlotHandler::SetPosition(engine::Vector3 pPosition) { transform()->SetPosition(pPosition); }

void PlayerBaseSlotHandler::Save(const std::string&) {
  StopGlide();
  transform()->SetPosition(GridSnappedPosition());
  if (const auto& manager = Services().playerBaseManager) manager->SaveBuildingPrefs(slotId, gameObject());
}

std::shared_ptr<MoveableObjectPrefs> PlayerBaseSlotHandler::GetPref() const {
  const auto& manager = Services().playerBaseManager;
  return manager ? manager->GetBuildingPref(slotId) : nullptr;
}

}  // namespace vyk::quillon
