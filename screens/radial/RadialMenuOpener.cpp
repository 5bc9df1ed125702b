/*
 * Turns map selections into radial menu windows. A changed selection reaches OnMapSelectionChanged
 * directly; a switch to the map reaches it through OnTransitionToMap and the delayed ReapplyLater,
 * which reads the stored selection afresh. Start resolves the services and subscribes, and Stop
 * undoes both; the handlers return early if a service they cannot do without is absent. The
 * subscriptions are bound to this object, so the destructor calls Stop.
 */
#include "screens/radial/RadialMenuOpener.h"

#include <stdexcept>

#include "app/flow/TransitionNotifications.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "core/MapPlayerSharedData.h"
#include "logic/actions/RadialMenu.h"
#include "map/model/MapEntityRadialTarget.h"

namespace vyk::quillon::radial {

namespace {
using SelectionCallback = library::DataContainer<map::MapSelectionSharedData>::Callback;
}  // namespace

RadialMenuOpener::~RadialMenuOpener() { Stop(); }

// Without a container started stays false, so a later call can still succeed. A single missing
// service only skips its own subscription.
void RadialMenuOpener::Start() {
  if (started) return;
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  dataCenter = container->TryResolve<library::IDataCenter>();
  notificationCenter = container->TryResolve<library::INotificationCenter>();
  windowUIManager = container->TryResolve<IWindowUIManager>();
  mainLoop = container->TryResolve<library::IMainLoopUtility>();
  if (dataCenter) {
    dataCenter->RegisterOnDataChanged<map::MapSelectionSharedData>(
        map::MapSelectionSharedData::KEY, SelectionCallback::From(this, &RadialMenuOpener::OnMapSelectionChanged));
  }
  if (notificationCenter) {
    notificationCenter->AddListener(TransitionNotifications::TRANSITION_TO_MAP,
                                    library::NotifyDelegate<>::From(this, &RadialMenuOpener::OnTransitionToMap));
  }
  started = true;
}

void RadialMenuOpener::Stop() {
  if (!started) return;
  started = false;
  // The routine has to be stopped while mainLoop is still held; it is released at the end.
  if (mainLoop && reapply.IsRunning()) mainLoop->StopRoutine(reapply);
  reapply = engine::Coroutine();
  // The move empties the member before the listener is removed. The callback is built from the
  // same object and method as in Start, to name the same listener.
  if (const auto center = std::move(dataCenter)) {
    try {
      center->UnregisterOnDataChanged<map::MapSelectionSharedData>(
          map::MapSelectionSharedData::KEY, SelectionCallback::From(this, &RadialMenuOpener::OnMapSelectionChanged));
    } catch (const std::logic_error&) {
      // The data centre was disposed first: its listeners went with it.
    }
  }
  if (const auto bus = std::move(notificationCenter)) {
    try {
      bus->RemoveListener(TransitionNotifications::TRANSITION_TO_MAP,
                          library::NotifyDelegate<>::From(this, &RadialMenuOpener::OnTransitionToMap));
    } catch (const std::logic_error&) {
      // The bus was disposed first (the container's teardown): its listeners went with it.
    }
  }
  dataCenter.reset();
  notificationCenter.reset();
  windowUIManager.reset();
  mainLoop.reset();
}

void RadialMenuOpener::OnMapSelectionChanged(const std::shared_ptr<map::MapSelectionSharedData>& pSelection) {
  if (!pSelection || !windowUIManager) return;
  IWindowUIStack* stack = windowUIManager->CurrentGameStack();
  if (stack == nullptr) return;
  if (pSelection->IsGroundSelected()) {
    const auto player = dataCenter ? dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
    stack->OpenWindow(std::make_shared<RadialMenuData>(pSelection->SelectedCell(), player ? player->GetPlayerCurrentRealm() : 0));
    return;
  }
  const map::MapEntityPtr entity = pSelection->SelectedEntity();
  if (!entity) return;
  const library::Point2D cell = pSelection->SelectedCell();
  // Tested before CloseAll, so a selection turned away here leaves the open menus alone.
  if ((cell.x < 0 || cell.y < 0) && entity->Id().Type != map::MapEntityType::TeleportPlacement) return;
  stack->CloseAll(RadialMenuData::LAYER_NAME);
  stack->OpenWindow(std::make_shared<RadialMenuData>(std::make_shared<map::MapEntityRadialTarget>(entity)));
}

void RadialMenuOpener::OnTransitionToMap() {
  if (!mainLoop) return;
  // Restarting the wait means two quick switches give one re-apply, timed from the second.
  if (reapply.IsRunning()) mainLoop->StopRoutine(reapply);
  reapply = mainLoop->StartRoutine(ReapplyLater());
}

engine::Routine RadialMenuOpener::ReapplyLater() {
  co_await engine::WaitForSeconds{REAPPLY_DELAY_SECONDS};
  // Stop may have run during the wait, so the state is tested again before the data is read.
  if (!started || !dataCenter) co_return;
  OnMapSelectionChanged(dataCenter->GetData<map::MapSelectionSharedData>(map::MapSelectionSharedData::KEY));
}

}  // namespace vyk::quillon::radial
