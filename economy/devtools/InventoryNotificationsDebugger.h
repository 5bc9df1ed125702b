#pragma once
// InventoryNotificationsDebugger: writes every item-use signal of the inventory to the log, as
// "Item Use: <use case>, parameter: <parameter>". It listens on the process-wide notification
// centre from its start until it is destroyed.
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <memory>
#include <string>

#include "core/INotificationCenter.h"
#include "economy/inventory/IInventoryManager.h"
#include "platform/engine/Component.h"
#include "records/ItemGameDataStorage.h"

namespace vyk::quillon {

class InventoryNotificationsDebugger final : public engine::Cloneable<InventoryNotificationsDebugger> {
 public:
  InventoryNotificationsDebugger() = default;
  InventoryNotificationsDebugger(const InventoryNotificationsDebugger& pOther) : Cloneable(pOther) {}
  void OnUseItem(data::ItemUseCase pUse, std::string pParameter);
  // The line OnUseItem writes.
  static std::string UseLine(data::ItemUseCase pUse, const std::string& pParameter);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::weak_ptr<library::INotificationCenter> center;
  library::NotifyDelegate<data::ItemUseCase, std::string> listener;
};

}  // namespace vyk::quillon

#endif  // VYK_DEBUG
