#pragma once
// EconomyScript: the local server's answers to the inventory, research and gift requests (test
// scaffolding), installed as handlers on a GameProtocol. It keeps a scripted inventory:
//   - "ConsumeItemsNetRequest": takes the counts off the held items and answers a
//     ConsumeItemsNetResponse with what each item gives (`itemGives`, one entry per use), then
//     pushes an UpdatePlayerInventoryNetResponse with the whole inventory;
//   - "GetPlayerInventoryNetRequest": the whole inventory;
//   - "UpgradeUserTechNetRequest": an UpgradeUserTechNetResponse for the technology at its held
//     level with `researchSeconds` to run (0 for an instant start, which also pushes an
//     UpgradeUserTechCompleteNetResponse and raises the held level);
//     "SpeedupTechNetRequest" answers `speedUpRemainingMs`; "InstantFinishUserTechNetRequest"
//     finishes at once; "PlayerDocFlushNetRequest" a SuccessNetResponse;
//   - "BuyStoreItemNetRequest": a BuyStoreItemNetResponse with an empty store map;
//   - "AcquireGiftsForBuildingNetRequest" / "AcquireGiftsForRelicCityNetRequest": the scripted
//     gift with a cooldown of `giftCooldownMs` for "building_slot_<id>_<tree>" (or the city's
//     id), and a GiftCooldownsUpdatedNetResponse push with the same cooldown;
//     "InstantBuildingGiftResetCooldownNetRequest" a reset reply;
//   - NotePlatformPurchase(goods): the account platform's purchase notice; the goods join the
//     inventory and go out with the next inventory push or reply;
//   - Grant(goods): a developer grant; the goods join the inventory and the answer is the
//     UpdatePlayerInventoryNetResponse push of the whole inventory;
//   - every class named in `failing` is answered with an ErrorNetResponse of code 500.
//
// Thread safety: the handlers run on the server's TCP thread; the state is under one lock.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

struct ScriptedHolding {
  int32_t type = 0;
  int32_t subType = 0;
  int64_t quantity = 0;
  float perHour = 0.0F;
};

struct EconomyOptions {
  std::vector<ScriptedHolding> inventory;
  // What one use of an item gives: item id -> (type, sub type, amount).
  std::map<int32_t, ScriptedHolding> itemGives;
  int64_t userId = 1;
  // Technology id -> held level.
  std::map<int32_t, int32_t> techLevels;
  int64_t researchSeconds = 3;
  int64_t speedUpRemainingMs = 0;
  ScriptedHolding gift{1, 0, 100, 0.0F};
  std::string giftTree = "daily";
  int64_t giftCooldownMs = 60'000;
  std::set<std::string> failing;
};

class EconomyScript {
 public:
  static constexpr int32_t ERROR_CODE = 500;

  explicit EconomyScript(EconomyOptions pOptions = {});
  void Install(GameProtocol& pProtocol) const;
  // The platform's notice of a completed purchase: the goods join the scripted inventory.
  void NotePlatformPurchase(const std::vector<ScriptedHolding>& pGoods) const;
  nlohmann::ordered_json Grant(const std::vector<ScriptedHolding>& pGoods) const;

 private:
  struct State {
    std::mutex lock;
    EconomyOptions options;
  };
  std::shared_ptr<State> state;
};

}  // namespace vyk::localserver
