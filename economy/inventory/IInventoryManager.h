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
#include <vector>

#include "core/NotificationKey.h"
#include "records/Obtainable.h"
#include "logic/actions/IInventoryCommands.h"
#include "net/NetCallbacks.h"

namespace vyk::quillon {

struct InventoryNotifications {
  static constexpr const char* PREFIX = "VYK.Quillon.InventoryNotifications.";
  // Every resource-delta push, with its deltas.
  static const library::NotificationKey<std::vector<data::Obtainable>> DID_GET_DELTAS;
};

class IInventoryManager : public IInventoryCommands {
 public:
  ~IInventoryManager() override = default;
  virtual int64_t GetCurrentEnergyAmount(int32_t pEnergyId) = 0;
};

}  // namespace vyk::quillon
