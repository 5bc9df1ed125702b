/*
 * Turns item-use signals into log lines: Start subscribes OnUseItem to the shared notification
 * centre, and OnDestroy takes it off again.
 */
#include "economy/devtools/InventoryNotificationsDebugger.h"

#include <stdexcept>

#if defined(VYK_DEBUG)

#include "core/NotificationCenter.h"
#include "economy/inventory/IInventoryManager.h"
#include "log/Debug.h"
#include "records/EnumerationNames.h"

namespace vyk::quillon {

std::string InventoryNotificationsDebugger::UseLine(data::ItemUseCase pUse, const std::string& pParameter) {
  return "Item Use: " + EnumMemberName<data::ItemUseCase>(static_cast<int64_t>(pUse)) + ", parameter: " + pParameter;
}

void InventoryNotificationsDebugger::OnUseItem(data::ItemUseCase pUse, std::string pParameter) {
  Debug::Log("Inventory", UseLine(pUse, pParameter));
}

void InventoryNotificationsDebugger::Start() {
  auto shared = library::NotificationCenter::Instance();
  if (!shared) return;
  // Held weakly, so this component does not keep the centre alive; OnDestroy finds out through
  // lock whether it still exists.
  center = shared;
  // Kept as a member because RemoveListener in OnDestroy needs the delegate that was added here.
  listener = library::NotifyDelegate<data::ItemUseCase, std::string>::From(this, &InventoryNotificationsDebugger::OnUseItem);
  shared->AddListener(InventoryNotifications::SIGNAL_ITEM_USED, listener);
}

void InventoryNotificationsDebugger::OnDestroy() {
  // The listener goes with the component; a centre disposed first (at exit) holds no listeners.
  if (auto shared = center.lock()) {
    // A logic_error from the removal is swallowed, so that tearing down the component still
    // reaches the reset below.
    try {
      shared->RemoveListener(InventoryNotifications::SIGNAL_ITEM_USED, listener);
    } catch (const std::logic_error&) {
    }
  }
  center.reset();
}

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
