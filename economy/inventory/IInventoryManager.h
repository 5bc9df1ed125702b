#pragma once
// IInventoryManager: item use and recharging energies. Amounts themselves are read from the
// shared-data record InventorySharedData.
//
//   UseItem / UseItems   send one ConsumeItemsNetRequest (UseItems sums the counts given for one
//                        id); the task completes with the server's reply and fails on an error
//                        reply or a connection failure.
//   GetCurrentEnergyAmount   the held quantity plus what the energy's calendar ticks restored
//                        since its last recharge, capped by its (boosted) limit, never below the
//                        held quantity.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/NotificationKey.h"
#include "core/TypeName.h"
#include "records/ItemGameDataStorage.h"
#include "records/Obtainable.h"
#include "logic/actions/IInventoryCommands.h"
#include "net/NetCallbacks.h"

namespace vyk::quillon::data {
// The notification centre names the values a notification carries.
VYK_TYPE_NAME(ItemUseCase, "VYK.Quillon.Data.ItemUseCase")
}  // namespace vyk::quillon::data

namespace vyk::quillon {

struct InventoryNotifications {
  static constexpr const char* PREFIX = "VYK.Quillon.InventoryNotifications.";
  // Every resource-delta push, with its deltas.
  static const library::NotificationKey<std::vector<data::Obtainable>> DID_GET_DELTAS;
  // An item-use signal: the use case and a text parameter (listened to by the developer log).
  static const library::NotificationKey<data::ItemUseCase, std::string> SIGNAL_ITEM_USED;
};

class IInventoryManager : public IInventoryCommands {
 public:
  ~IInventoryManager() override = default;
  virtual int64_t GetCurrentEnergyAmount(int32_t pEnergyId) = 0;
};

}  // namespace vyk::quillon
