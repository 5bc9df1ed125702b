/*
 * Opens the radar window from the map HUD, using the last cell stored through SetRadarLocation.
 * Awake resolves the services not already supplied and registers a listener for the mercenary
 * record, and OnDestroy takes that listener off again.
 */
#include "screens/map/RadarWidget.h"

#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "data/core/GameUtil.h"
#include "data/core/PlayerHoldings.h"
#include "logic/actions/MapWindowUIData.h"

namespace vyk::quillon {

// The copy keeps the scene references and the remembered cell. Services and listener start empty,
// so the copy's own Awake resolves and registers for itself.
RadarWidget::RadarWidget(const RadarWidget& pOther)
    : Cloneable(),
      ShowOnlyIfHasNoteAmounts(pOther.ShowOnlyIfHasNoteAmounts),
      RescueNoteRoot(pOther.RescueNoteRoot),
      RescueNoteText(pOther.RescueNoteText),
      hasPoint(pOther.hasPoint),
      radarPoint(pOther.radarPoint) {}

// Call before Awake, which fills in only what is still unset. OnDestroy unregisters from whichever
// data centre is held then, so it must be the one used to register.
void RadarWidget::SetServices(std::shared_ptr<IWindowUIManager> pWindows, std::shared_ptr<library::IDataCenter> pDataCenter) {
  windowUIManager = std::move(pWindows);
  dataCenter = std::move(pDataCenter);
}

void RadarWidget::Awake() {
  if (!windowUIManager) windowUIManager = library::GameContainer::Resolve<IWindowUIManager>();
  if (!dataCenter) dataCenter = library::GameContainer::Resolve<library::IDataCenter>();
  mercenaryListener = decltype(mercenaryListener)::From(this, &RadarWidget::OnMercenaryDataChanged);
  GameUtil::RegisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY, mercenaryListener, true, dataCenter.get());
}

// An empty listener means nothing is registered, so a second call does nothing.
void RadarWidget::OnDestroy() {
  if (!mercenaryListener) return;
  try {
    GameUtil::UnregisterOnDataChanged<MercenarySharedData>(MercenarySharedData::KEY, mercenaryListener, dataCenter.get());
  } catch (const std::logic_error&) {
    // The data centre was disposed first (the container's teardown): its listeners went with it.
  }
  mercenaryListener = nullptr;
}

void RadarWidget::OnRadarClicked() {
  auto data = hasPoint ? std::make_shared<RadarUIData>(radarPoint, false) : std::make_shared<RadarUIData>();
  if (!windowUIManager) windowUIManager = library::GameContainer::Resolve<IWindowUIManager>();
  // Without a window manager or a current stack the press is dropped.
  if (IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr) stack->OpenWindow(data);
}

}  // namespace vyk::quillon
