/*
 * Turns a click on a scene object into opening or closing one configured window. OpenMenu checks
 * the stack, the throttle and the configuration in turn, then either closes the window already
 * there or builds the menu's data and opens it. The camera is only notified after an opening.
 */
#include "screens/hud/OpenIndependentMenu.h"

#include "app/runtime/GameContainer.h"
#include "assets/loaders/CameraSharedData.h"
#include "base/scene/BaseCameraNotifications.h"
#include "data/core/GameUtil.h"
#include "logic/actions/IndependentMenuUI.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon {

// The notification centre and the throttle are left out, so a copy looks up its own centre and its
// taps are not held back by those on the original.
OpenIndependentMenu::OpenIndependentMenu(const OpenIndependentMenu& pOther)
    : Cloneable(pOther),
      WindowStack(pOther.WindowStack),
      SceneName(pOther.SceneName),
      StackLayer(pOther.StackLayer),
      Camera(pOther.Camera),
      OnClickClose(pOther.OnClickClose),
      MenuId(pOther.MenuId),
      PanCameraOnMenuOpen(pOther.PanCameraOnMenuOpen),
      MenuTitleLocID(pOther.MenuTitleLocID),
      MenuSubtitleLocID(pOther.MenuSubtitleLocID),
      MenuDescriptionLocID(pOther.MenuDescriptionLocID),
      MenuErrorLocID(pOther.MenuErrorLocID) {}

// Looked up on first use and then kept. A failed lookup stores null, so the next call tries again.
std::shared_ptr<library::INotificationCenter> OpenIndependentMenu::NotificationCenter() {
  if (!notificationCenter) {
    di::Container* container = library::GameContainer::Container();
    notificationCenter = container != nullptr ? container->TryResolve<library::INotificationCenter>() : nullptr;
  }
  return notificationCenter;
}

std::string OpenIndependentMenu::GetCameraSharedDataKey() const {
  switch (Camera) {
    case CameraTarget::Map:
      return CameraSharedData::MAP_KEY;
    // Decided at each call, so the same object can yield different keys as the player moves
    // between base and map.
    case CameraTarget::Context:
      return GameUtil::IsPlayerBaseContext() ? CameraSharedData::BASE_KEY : CameraSharedData::MAP_KEY;
    case CameraTarget::PlayerBase:
    default:
      return CameraSharedData::BASE_KEY;
  }
}

void OpenIndependentMenu::NotifyCamera() {
  const auto center = NotificationCenter();
  if (!center) return;
  center->Notify(BaseCameraNotifications::START_PANNING, transform()->position(), -1.0F, 1.0F);
  center->Notify(BaseCameraNotifications::STOP_FRAMING);
}

void OpenIndependentMenu::OpenMenu() {
  WindowUIStack* stack = WindowStack.Get();
  if (stack == nullptr) return;
  if (!stack->HasAssetProvider()) {
    di::Container* container = library::GameContainer::Container();
    // The cast is needed because Provider is called on the concrete manager. If the manager or its
    // provider is missing, the stack stays without one and the method still goes on.
    const auto manager = container != nullptr
                             ? std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>())
                             : nullptr;
    if (manager && manager->Provider() != nullptr) stack->Init(manager->Provider());
  }
  if (!throttle) throttle.emplace(THROTTLE_DELAY);
  if (!throttle->CanRun() || SceneName.empty() || StackLayer.empty()) return;
  if (!WindowUIStackHelper::LayerExists(StackLayer, stack->GetStackLayerIndexMap()) || MenuId.empty()) return;
  // The match is by SceneName, not MenuId: if two objects share a scene name, tapping the second
  // while the first one's menu is open closes that menu instead of opening its own.
  if (WindowUIStackHelper::HasWindow(SceneName, stack->GetStackLayers())) {
    switch (OnClickClose) {
      case CloseFunction::CloseAll:
        stack->CloseAll(StackLayer);
        break;
      case CloseFunction::Close:
        if (IWindowUI* open = WindowUIStackHelper::FindWindow(SceneName, stack->GetStackLayers())) stack->CloseWindow(open);
        break;
      case CloseFunction::None:
        break;
    }
    return;
  }
  auto data = std::make_shared<IndependentMenuUIData>(SceneName, StackLayer, GetCameraSharedDataKey(), MenuId);
  // Description goes before subtitle here, unlike the order of the fields. All four are strings,
  // so the compiler would not notice a swap.
  data->SetDisplayData(MenuTitleLocID, MenuDescriptionLocID, MenuSubtitleLocID, MenuErrorLocID);
  stack->ShuffleOpen(std::move(data));
  if (PanCameraOnMenuOpen) NotifyCamera();
}

void OpenIndependentMenu::OnPointerClick(const engine::PointerEventData&) { OpenMenu(); }

// Keeps a drag that begins on the object from opening its menu on release. The flag is written
// through a const reference, so it has to stay mutable in the event type.
void OpenIndependentMenu::OnDrag(const engine::PointerEventData& pEventData) { pEventData.eligibleForClick = false; }

}  // namespace vyk::quillon
