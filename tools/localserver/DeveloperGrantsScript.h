#pragma once
// DeveloperGrantsScript: the local server's answers to the developer grants the game scripts send
// (test scaffolding): "DebugGrantResourcesNetRequest" is answered with its resources as granted
// ("DebugGrantResourcesNetResponse"), "DebugGiveItemsNetRequest" with the player's totals of the
// items given so far ("DebugGiveItemsNetResponse", per obtainable type and sub type). A request
// whose list or map is missing or malformed is answered with an ErrorNetResponse of code 400
// "BAD_REQUEST". With an inventory (SetInventory) both grants also join the held inventory, and
// its push (UpdatePlayerInventoryNetResponse) follows the answer. "DebugAddGearNetRequest" adds
// the gear piece of its positive "gearId" (SuccessNetResponse; any other id is a bad request).
//
// Thread safety: the handlers run on the server's TCP thread; the totals are guarded by a lock.

#include <cstdint>
#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <mutex>

#include "tools/localserver/EconomyScript.h"
#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

class DeveloperGrantsScript {
 public:
  static constexpr int32_t BAD_REQUEST_CODE = 400;

  void Install(GameProtocol& pProtocol);
  // The held inventory the grants join: given the goods, it answers the inventory push.
  using Inventory = std::function<nlohmann::ordered_json(const std::vector<ScriptedHolding>&)>;
  void SetInventory(Inventory pInventory) { inventory = std::make_shared<Inventory>(std::move(pInventory)); }
  // The amount given so far of one obtainable.
  int64_t GivenItems(int32_t pType, int32_t pSubType) const;
  // The gear ids added so far, in order.
  std::vector<int32_t> AddedGear() const;

 private:
  struct Totals {
    mutable std::mutex lock;
    std::map<int32_t, std::map<int32_t, int64_t>> items;
    std::vector<int32_t> gear;
  };
  std::shared_ptr<Totals> totals = std::make_shared<Totals>();
  std::shared_ptr<Inventory> inventory;
};

}  // namespace vyk::localserver
