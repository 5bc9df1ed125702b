/*
 * Plays the economy side of the server from one shared state: requests change the scripted
 * inventory, tech levels and store offers, and the replies and pushes are built from the result.
 * Install wraps each handler in a check that can silence it or make it fail, and the handlers then
 * take the state's lock themselves. Methods called from a test, such as Grant or AddGiftbarPoints,
 * work on the same state and return the push for the caller to send. The lock is not recursive, so
 * no code that holds it may call one of these methods.
 */
#include "tools/localserver/EconomyScript.h"

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// Absent, non-integer and non-object input all read as 0, so the handlers below can't tell a
// missing field from a zero.
int64_t Integer(const Json& pRequest, const char* pName) {
  return pRequest.is_object() && pRequest.contains(pName) && pRequest[pName].is_number_integer()
             ? pRequest[pName].get<int64_t>()
             : 0;
}

// One row is kept per type and sub type, and the quantity is multiplied by pTimes: 10 held plus
// goods of 5 taken 3 times makes 25. A negative quantity takes away, and nothing stops a row at
// zero. An existing row keeps its own hourly rate. The caller holds the lock.
void Add(std::vector<ScriptedHolding>& pInventory, const ScriptedHolding& pGoods, int64_t pTimes) {
  for (auto& held : pInventory) {
    if (held.type == pGoods.type && held.subType == pGoods.subType) {
      held.quantity += pGoods.quantity * pTimes;
      return;
    }
  }
  // A first holding becomes a new row, which takes the hourly rate of the goods along with the
  // multiplied quantity.
  ScriptedHolding added = pGoods;
  added.quantity *= pTimes;
  pInventory.push_back(added);
}

// Nested by type and then sub type, with the numbers as text keys: type 1, sub type 7, quantity 50
// becomes {"1": {"7": {"quantity": 50, ...}}}. Two rows with the same pair would overwrite each
// other here, which is why Add merges them. An empty inventory gives an empty object, not null.
Json InventoryJson(const std::vector<ScriptedHolding>& pInventory) {
  Json inventory = Json::object();
  for (const auto& held : pInventory) {
    inventory[std::to_string(held.type)][std::to_string(held.subType)] = {
        {"quantity", held.quantity}, {"productionSpeedPerHour", held.perHour}, {"elapsedTimeInMilliseconds", 0}};
  }
  return inventory;
}

// Carries the whole inventory rather than the change, so it has to be built after the last Add of
// a request.
Json InventoryPush(const std::vector<ScriptedHolding>& pInventory) {
  return {{"$type", Tag("UpdatePlayerInventoryNetResponse")},
          {"updatedInventory", InventoryJson(pInventory)},
          {"energyLastRechargeMap", Json::object()}};
}

Json Cooldown(const std::string& pId, const std::string& pTree, int64_t pMs) {
  return {{"giftingId", pId}, {"probabilityTreeId", pTree}, {"remainingTimeInMillisecs", pMs}, {"timerId", 7}};
}

}  // namespace

// The state sits behind a shared pointer so that the installed handlers can outlive this object
// and the const methods can still change it.
EconomyScript::EconomyScript(EconomyOptions pOptions) : state(std::make_shared<State>()) {
  state->options = std::move(pOptions);
}

// Adds the goods without returning a push, so they show up in the next inventory reply or push;
// Grant is the variant that returns one.
void EconomyScript::NotePlatformPurchase(const std::vector<ScriptedHolding>& pGoods) const {
  std::lock_guard<std::mutex> guard(state->lock);
  for (const auto& goods : pGoods) Add(state->options.inventory, goods, 1);
}

void EconomyScript::Install(GameProtocol& pProtocol) const {
  auto s = state;
  // Registers a handler behind the scripted faults. The sets are consulted on each request, and a
  // stalled class is tested first, so a class in both sets gets no answer instead of an error.
  const auto handle = [&pProtocol, s](const std::string& pClass, GameProtocol::Handler pHandler) {
    pProtocol.SetHandler(pClass, [s, pClass, pHandler](const Json& pRequest) {
      {
        std::lock_guard<std::mutex> guard(s->lock);
        // An empty action list means that no reply is sent.
        if (s->options.stalled.count(pClass) > 0) return std::vector<ScriptedAction>{};
        if (s->options.failing.count(pClass) > 0) {
          return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                                    {"errorCode", ERROR_CODE},
                                                                    {"errorMsg", "SCRIPTED_FAILURE"},
                                                                    {"clazz", pClass}})};
        }
      }
      // Called outside the block above, so the lock is free again: most handlers lock it
      // themselves and would otherwise deadlock.
      return pHandler(pRequest);
    });
  };
  handle("ConsumeItemsNetRequest", [s](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    auto& o = s->options;
    Json gained = Json::object();
    std::vector<std::pair<int32_t, int64_t>> used;
    if (pRequest.is_object() && pRequest.contains("consumeItems") && pRequest["consumeItems"].is_object()) {
      for (const auto& [key, count] : pRequest["consumeItems"].items()) {
        // A bad count or key skips just that entry; the remaining items are still used.
        if (!count.is_number_integer()) continue;
        int32_t item = 0;
        try {
          item = std::stoi(key);
        } catch (const std::exception&) {
          continue;
        }
        const int64_t times = count.get<int64_t>();
        // Items are holdings of type 0. The amount held is not compared with the count, so using 3
        // with 1 held leaves -2.
        Add(o.inventory, ScriptedHolding{0, item, -times, 0.0F}, 1);
        // Noted before the lookup of what the item gives, so that the hook below also hears of
        // items that give nothing.
        used.emplace_back(item, times);
        auto gives = o.itemGives.find(item);
        if (gives == o.itemGives.end()) continue;
        Add(o.inventory, gives->second, times);
        auto& slot = gained[std::to_string(gives->second.type)][std::to_string(gives->second.subType)];
        // The slot is null on first use and then counts as 0. Items that give the same obtainable
        // add up: two uses giving 100 each and one giving 500 report 700.
        slot = (slot.is_number_integer() ? slot.get<int64_t>() : 0) + gives->second.quantity * times;
      }
    }
    // The reply lists only what was gained, while the push shows the inventory after both the use
    // and the gains.
    std::vector<ScriptedAction> actions{
        ScriptedAction::Reply({{"$type", Tag("ConsumeItemsNetResponse")}, {"inventories", gained}, {"instances", Json::array()}}),
        ScriptedAction::Push(InventoryPush(o.inventory))};
    // The resources the use gave, as the server's resource transaction (type -> sub type -> change).
    if (gained.contains("1")) {
      actions.push_back(ScriptedAction::Push({{"$type", Tag("ResourceTransactionNetPush")}, {"deltas", {{"1", gained["1"]}}}}));
    }
    // What the used items begin beside (a timed boost).
    if (s->onItemUsed) {
      for (const auto& [item, times] : used) {
        for (auto& push : s->onItemUsed(item, times)) actions.push_back(ScriptedAction::Push(std::move(push)));
      }
    }
    return actions;
  });
  handle("GetPlayerInventoryNetRequest", [s](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("GetPlayerInventoryNetResponse")},
                                                              {"userInventory", InventoryJson(s->options.inventory)},
                                                              {"energyLastRechargeMap", Json::object()}})};
  });
  handle("UpgradeUserTechNetRequest", [s](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    auto& o = s->options;
    const auto id = static_cast<int32_t>(Integer(pRequest, "techId"));
    // The object test comes first because value() throws on anything else.
    const bool instant = pRequest.is_object() && pRequest.value("isInstant", false);
    const int32_t level = o.techLevels[id];
    std::vector<ScriptedAction> actions;
    // The reply gives the level before the upgrade together with the time left in milliseconds: 60
    // research seconds become 60000, and -1 marks an instant upgrade.
    actions.push_back(ScriptedAction::Reply(
        {{"$type", Tag("UpgradeUserTechNetResponse")},
         {"updatedTech",
          {{"userId", o.userId}, {"techId", id}, {"level", level}, {"timeUntilCompletion", instant ? -1 : o.researchSeconds * 1000}}}}));
    // Both branches store the raised level at once, but only an instant upgrade announces it: from
    // level 2, the reply says 2 and the push says 3.
    if (instant) {
      o.techLevels[id] = level + 1;
      actions.push_back(ScriptedAction::Push({{"$type", Tag("UpgradeUserTechCompleteNetResponse")},
                                              {"techs", Json::array({{{"id", id}, {"level", level + 1}}})}}));
    } else {
      o.techLevels[id] = level + 1;  // the server's own clock completes it
    }
    return actions;
  });
  // The time left is a scripted constant; the request's content has no influence on it.
  handle("SpeedupTechNetRequest", [s](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("SpeedupTechNetResponse")}, {"timeToComplete", s->options.speedUpRemainingMs}})};
  });
  handle("InstantFinishUserTechNetRequest", [s](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    const auto id = static_cast<int32_t>(Integer(pRequest, "techId"));
    // Reports the stored level as it is, since the upgrade request has already raised it; adding
    // one here would count the upgrade twice.
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("InstantFinishUserTechNetResponse")},
         {"updatedTech", {{"userId", s->options.userId}, {"techId", id}, {"level", s->options.techLevels[id]}, {"timeUntilCompletion", -1}}}})};
  });
  // Needs no state of its own, yet the wrapper can still stall it or make it fail.
  handle("PlayerDocFlushNetRequest", [](const Json&) {
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}})};
  });
  handle("GetStoreItemsNetRequest", [s](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    Json map = Json::object();
    for (const auto& [key, ids] : s->options.storeItems) map[std::to_string(key)] = ids;
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("GetStoreItemsNetResponse")}, {"storeItemMap", map}})};
  });
  handle("BuyItemNetRequest", [s](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    auto& o = s->options;
    const auto item = static_cast<int32_t>(Integer(pRequest, "itemId"));
    const int64_t quantity = Integer(pRequest, "quantity");
    const auto price = o.itemPrices.find(item);
    // Gold is a holding of type 1 and goes down by price times quantity: 3 items at 50 take 150.
    // An item without a price costs nothing, and the gold held is not checked. Both changes come
    // before the push, so it shows them together.
    Add(o.inventory, ScriptedHolding{1, o.goldId, -(price != o.itemPrices.end() ? price->second : 0) * quantity, 0.0F}, 1);
    Add(o.inventory, ScriptedHolding{0, item, quantity, 0.0F}, 1);
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}),
                                       ScriptedAction::Push(InventoryPush(o.inventory))};
  });
  // Numbers the offers within each store in list order: offers of stores 1, 2 and 1 get the
  // indexes 0, 0 and 1. It takes no lock, so its callers must hold it.
  const auto storeMap = [](const EconomyOptions& pOptions) {
    Json map = Json::object();
    std::map<int32_t, int32_t> numbers;
    for (const auto& offer : pOptions.storeOffers) {
      auto& list = map[std::to_string(offer.storeId)];
      if (!list.is_array()) list = Json::array();
      list.push_back({{"purchaseId", offer.purchaseId},
                      {"dynamicIndex", offer.dynamicIndex},
                      {"storeItemIndex", numbers[offer.storeId]++},
                      {"amount", offer.amount}});
    }
    return map;
  };
  handle("GetStoresNetRequest", [s, storeMap](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("GetStoresNetResponse")}, {"storeMap", storeMap(s->options)}})};
  });
  handle("BuyStoreItemNetRequest", [s, storeMap](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    auto& o = s->options;
    const int64_t store = Integer(pRequest, "storeId");
    const int64_t slot = Integer(pRequest, "dynamicIndex");
    const int64_t number = Integer(pRequest, "storeItemIndex");
    // Counts the offers of the asked store the same way storeMap numbers them; the two must stay
    // in step, or a purchase would hit another offer.
    int64_t seen = 0;
    for (auto& offer : o.storeOffers) {
      if (offer.storeId != store) continue;
      // The position is compared first so that the counter moves on for each offer of the store,
      // whatever its dynamicIndex. Both values must match for the amount to rise; if none does,
      // the reply is the unchanged map.
      if (seen++ == number && offer.dynamicIndex == slot) offer.amount += Integer(pRequest, "amount");
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("BuyStoreItemNetResponse")}, {"storeMap", storeMap(o)}})};
  });
  handle("GachaNetRequest", [s](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    Json reply = {{"$type", Tag("GachaNetResponse")}};
    // Rewards by key take precedence over the single gachaItems set. Once there are any, a request
    // must name a known key, and a missing, non-text or unknown name is answered with an error.
    if (!s->options.gachaRewardsByKey.empty()) {
      const Json name = pRequest.is_object() && pRequest.contains("gachaByName") ? pRequest["gachaByName"] : Json();
      const auto found = name.is_string() ? s->options.gachaRewardsByKey.find(name.get<std::string>()) : s->options.gachaRewardsByKey.end();
      if (found == s->options.gachaRewardsByKey.end()) {
        return std::vector<ScriptedAction>{ScriptedAction::Reply(
            {{"$type", Tag("ErrorNetResponse")}, {"errorCode", ERROR_CODE}, {"errorMsg", "UNKNOWN_GACHA"}, {"clazz", "GachaNetRequest"}})};
      }
      Json items = Json::object();
      for (const auto& [type, subs] : found->second) {
        for (const auto& [sub, amount] : subs) items[std::to_string(type)][std::to_string(sub)] = amount;
      }
      reply["items"] = items;
      return std::vector<ScriptedAction>{ScriptedAction::Reply(reply)};
    }
    // Without a scripted set the reply has no "items" member at all, which differs from an empty
    // set, sent as an empty object.
    if (s->options.gachaItems) {
      Json items = Json::object();
      for (const auto& [type, subs] : *s->options.gachaItems) {
        for (const auto& [sub, amount] : subs) items[std::to_string(type)][std::to_string(sub)] = amount;
      }
      reply["items"] = items;
    }
    return std::vector<ScriptedAction>{ScriptedAction::Reply(reply)};
  });
  handle("GetCurrentGiftbarsNetRequest", [s](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    Json bars = Json::array();
    for (const auto& bar : s->options.giftbars) {
      bars.push_back({{"timestamp", bar.timestamp},
                      {"calendarTick", bar.calendarTick},
                      {"giftbarReference", bar.reference},
                      {"playerPoints", bar.points},
                      {"rewards", Json::array()}});
    }
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("GetCurrentGiftbarsNetResponse")}, {"giftbars", bars}})};
  });
  // Shared by both gift requests, which differ in reply class and gifting id. It takes the lock
  // itself, so callers must have released it. The same cooldown goes into the reply and into its
  // own push, and the inventory push follows with the gift already added. No earlier cooldown is
  // checked, so each request yields the gift.
  const auto gifts = [s](const std::string& pReply, const std::string& pId, const std::string& pTree) {
    std::lock_guard<std::mutex> guard(s->lock);
    auto& o = s->options;
    Add(o.inventory, o.gift, 1);
    const Json cooldown = Cooldown(pId, pTree, o.giftCooldownMs);
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag(pReply)},
                               {"acquiredObtainables",
                                Json::array({{{"type", o.gift.type}, {"subType", o.gift.subType}, {"amount", o.gift.quantity}}})},
                               {"giftCooldowns", Json::array({cooldown})}}),
        ScriptedAction::Push({{"$type", Tag("GiftCooldownsUpdatedNetResponse")}, {"giftCooldowns", Json::array({cooldown})}}),
        ScriptedAction::Push(InventoryPush(o.inventory))};
  };
  handle("AcquireGiftsForBuildingNetRequest", [s, gifts](const Json& pRequest) {
    std::string tree;
    {
      // Locked only for this copy, because the gifts call below locks again.
      std::lock_guard<std::mutex> guard(s->lock);
      tree = s->options.giftTree;
    }
    // Building 12 with a tree named "daily" gets the gifting id "building_slot_12_daily".
    return gifts("AcquireGiftsForBuildingNetResponse",
                 "building_slot_" + std::to_string(Integer(pRequest, "uniqueBuildingId")) + "_" + tree, tree);
  });
  handle("AcquireGiftsForRelicCityNetRequest", [s, gifts](const Json& pRequest) {
    // Without a city the empty object makes both ids 0, so the gifting id starts with
    // "relic_city_0-0_".
    const Json city = pRequest.is_object() && pRequest.contains("relicCityId") ? pRequest["relicCityId"] : Json::object();
    std::string tree;
    {
      std::lock_guard<std::mutex> guard(s->lock);
      tree = s->options.giftTree;
    }
    // The gift tree asked for (a relic city offers one gift per tree), when the request names one.
    if (pRequest.is_object() && pRequest.contains("giftTreeNames") && pRequest["giftTreeNames"].is_array() &&
        !pRequest["giftTreeNames"].empty() && pRequest["giftTreeNames"].front().is_string()) {
      // Only the first name counts. It changes the tree and the gifting id in the answer, while
      // the gift added is the same for any tree.
      tree = pRequest["giftTreeNames"].front().get<std::string>();
    }
    return gifts("AcquireGiftsNetResponse", "relic_city_" + std::to_string(Integer(city, "realmId")) + "-" +
                                                std::to_string(Integer(city, "referenceId")) + "_" + tree,
                 tree);
  });
  // Answers with no items and changes no state; there is no stored cooldown to reset.
  handle("InstantBuildingGiftResetCooldownNetRequest", [](const Json&) {
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("InstantBuildingGiftResetCooldownNetResponse")}, {"items", Json::object()}})};
  });
}

Json EconomyScript::PointsPush(const std::string& pReference, int64_t pPoints) {
  return {{"$type", Tag("UpdatePlayerPointsNetResponse")}, {"giftbarReference", pReference}, {"playerPoints", pPoints}};
}

// Changes the first giftbar with this reference and returns a push with its new total, not the
// step: 40 points plus 10 gives 50. An unknown reference changes nothing and gives no push.
std::optional<Json> EconomyScript::AddGiftbarPoints(const std::string& pReference, int64_t pPoints) const {
  std::lock_guard<std::mutex> guard(state->lock);
  for (auto& bar : state->options.giftbars) {
    if (bar.reference != pReference) continue;
    bar.points += pPoints;
    return PointsPush(bar.reference, bar.points);
  }
  return std::nullopt;
}

// Handlers read the hook from the shared state on each use, so it can be set or replaced after
// Install.
void EconomyScript::SetOnItemUsed(ItemUsedHook pMake) const {
  std::lock_guard<std::mutex> guard(state->lock);
  state->onItemUsed = std::move(pMake);
}

// Adds the goods and builds the push under one lock, so no other request's change can slip in
// between. Its signature fits DeveloperGrantsScript::Inventory, through which developer grants can
// reach this inventory.
Json EconomyScript::Grant(const std::vector<ScriptedHolding>& pGoods) const {
  std::lock_guard<std::mutex> guard(state->lock);
  for (const ScriptedHolding& goods : pGoods) Add(state->options.inventory, goods, 1);
  return InventoryPush(state->options.inventory);
}

}  // namespace vyk::localserver
