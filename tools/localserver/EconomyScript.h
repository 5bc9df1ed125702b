#pragma once
// EconomyScript: the local server's answers to the inventory, research and gift requests (test
// scaffolding), installed as handlers on a GameProtocol. It keeps a scripted inventory:
//   - "ConsumeItemsNetRequest": takes the counts off the held items and answers a
//     ConsumeItemsNetResponse with what each item gives (`itemGives`, one entry per use), then
//     pushes an UpdatePlayerInventoryNetResponse with the whole inventory and, when the use gave
//     resources (type 1), a ResourceTransactionNetPush of them;
//   - "GetPlayerInventoryNetRequest": the whole inventory;
//   - "UpgradeUserTechNetRequest": an UpgradeUserTechNetResponse for the technology at its held
//     level with `researchSeconds` to run (0 for an instant start, which also pushes an
//     UpgradeUserTechCompleteNetResponse and raises the held level);
//     "SpeedupTechNetRequest" answers `speedUpRemainingMs`; "InstantFinishUserTechNetRequest"
//     finishes at once; "PlayerDocFlushNetRequest" a SuccessNetResponse;
//   - "GetStoreItemsNetRequest": the item store's goods (`storeItems`, category key -> ids);
//     "BuyItemNetRequest": a SuccessNetResponse, the gold (`goldId`) taken off by the price
//     times the quantity (`itemPrices`) and an inventory push;
//   - "GetStoresNetRequest": the store map, one offer per scripted random slot (`storeOffers`,
//     numbered by their order within their store); "BuyStoreItemNetRequest": the offer of that
//     store, slot and number counts the amount bought (a static offer, slot -1, counts
//     nothing) and the answer is the whole new store map;
//   - "GachaNetRequest": the scripted draw (`gachaItems`; none answers a reply without items);
//     with `gachaRewardsByKey` set, a draw of a listed name answers that name's items and any
//     other name an ErrorNetResponse of code 500;
//   - "GetCurrentGiftbarsNetRequest": the scripted gift bars (`giftbars`); PointsPush(ref, n)
//     is the server's UpdatePlayerPointsNetResponse push; AddGiftbarPoints(ref, n) adds n to
//     the scripted bar's points (later lists show them) and answers that push of its new total
//     (none for a bar it does not script);
//   - SetOnItemUsed(make): the pushes that follow the use of items ("ConsumeItemsNetRequest"),
//     made per used item id and count after the inventory push (a timed boost begun);
//   - "AcquireGiftsForBuildingNetRequest" / "AcquireGiftsForRelicCityNetRequest": the scripted
//     gift with a cooldown of `giftCooldownMs` for "building_slot_<id>_<tree>" (or the city's
//     id and the first gift tree the request names), and a GiftCooldownsUpdatedNetResponse push
//     with the same cooldown;
//     "InstantBuildingGiftResetCooldownNetRequest" a reset reply;
//   - NotePlatformPurchase(goods): the account platform's purchase notice; the goods join the
//     inventory and go out with the next inventory push or reply;
//   - Grant(goods): a developer grant; the goods join the inventory and the answer is the
//     UpdatePlayerInventoryNetResponse push of the whole inventory;
//   - every class named in `failing` is answered with an ErrorNetResponse of code 500, and every
//     class named in `stalled` is never answered.
//
// Thread safety: the handlers run on the server's TCP thread; the state is under one lock.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

struct ScriptedStoreOffer {
  int32_t storeId = 0;
  std::string purchaseId;
  int32_t dynamicIndex = 0;
  int64_t amount = 0;
};

struct ScriptedGiftbar {
  std::string reference = "SpringBar";
  int64_t timestamp = 0;
  int64_t calendarTick = 0;
  int64_t points = 0;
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
  // The item store: category key -> item ids; item id -> gold price.
  std::map<int32_t, std::vector<int32_t>> storeItems;
  std::map<int32_t, int64_t> itemPrices;
  int32_t goldId = 1;
  std::vector<ScriptedStoreOffer> storeOffers;
  // A gacha draw's gains: type -> sub type -> amount; null answers no items at all.
  std::optional<std::map<int32_t, std::map<int32_t, int64_t>>> gachaItems;
  std::vector<ScriptedGiftbar> giftbars;
  std::set<std::string> failing;
  // The draws by name ("GachaByName"): type -> sub type -> amount; empty: every draw answers gachaItems.
  std::map<std::string, std::map<int32_t, std::map<int32_t, int64_t>>> gachaRewardsByKey;
  std::set<std::string> stalled;
};

class EconomyScript {
 public:
  static constexpr int32_t ERROR_CODE = 500;

  explicit EconomyScript(EconomyOptions pOptions = {});
  void Install(GameProtocol& pProtocol) const;
  // The platform's notice of a completed purchase: the goods join the scripted inventory.
  void NotePlatformPurchase(const std::vector<ScriptedHolding>& pGoods) const;
  nlohmann::ordered_json Grant(const std::vector<ScriptedHolding>& pGoods) const;
  // The server's push of a gift bar's new points.
  static nlohmann::ordered_json PointsPush(const std::string& pReference, int64_t pPoints);
  std::optional<nlohmann::ordered_json> AddGiftbarPoints(const std::string& pReference, int64_t pPoints) const;
  using ItemUsedHook = std::function<std::vector<nlohmann::ordered_json>(int32_t pItemId, int64_t pCount)>;
  void SetOnItemUsed(ItemUsedHook pMake) const;

 private:
  struct State {
    std::mutex lock;
    EconomyOptions options;
    ItemUsedHook onItemUsed;
  };
  std::shared_ptr<State> state;
};

}  // namespace vyk::localserver
