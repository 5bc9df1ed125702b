// The server actions that spend or receive items: skill upgrades, item use and relic city gifts.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "app/services/ITelemetryManager.h"
#include "core/CollectionErrors.h"
#include "core/INotificationCenter.h"
#include "records/MercenariesData.h"
#include "records/SkillDataRoot.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "logic/actions/IInventoryCommands.h"
#include "logic/actions/IMercenarySkillUpgrades.h"
#include "logic/actions/IRelicCityGifts.h"
#include "logic/actions/ITransactionTester.h"
#include "logic/actions/ServerRelayFunctionMap.h"
#include "player/StandaloneLeaderboardManager.h"

namespace vyk::quillon {

namespace {

using TaskPtr = ServerRelayFunctionMap::TaskPtr;

// The request's task as the button waits for it: done with the reply, failed with the request.
TaskPtr Awaited(const std::shared_ptr<network::ResponseTask>& pSent) {
  // The continuation ignores the reply's content, so a caller learns only that the request ended
  // and whether it failed. pSent is dereferenced here and must not be null, which is why
  // UpgradeSkill tests its result before calling.
  return pSent->ThenRunInMainThread([](const std::shared_ptr<network::servermessages::BaseResponseMessage>&) {});
}

// The cost of learning (level 1) or raising a skill to pNextLevel; null when the tables have none.
const std::vector<data::Obtainable>* SkillCost(const IGameData* pGameData, const data::SkillData& pSkill,
                                               int32_t pMercenaryId, int32_t pNextLevel) {
  // Without game data there is no price, and UpgradeSkill treats that null like a missing table
  // entry: it sends nothing.
  if (pGameData == nullptr) return nullptr;
  // Levels above 1 are priced through the skill's progression reference and do not depend on the
  // mercenary. Level 1 falls through to the unlock cost, which is listed per mercenary, so the
  // same skill can cost two mercenaries different amounts to learn.
  if (pNextLevel > 1) {
    const auto skills = pGameData->Skills();
    return skills ? skills->GetSkillUpgradeCost(pSkill.ProgressionReference, pNextLevel) : nullptr;
  }
  const auto mercenaries = pGameData->Mercenaries();
  const data::MercenaryData* mercenary = mercenaries ? mercenaries->GetMercenaryFromId(pMercenaryId) : nullptr;
  if (mercenary == nullptr) return nullptr;
  for (const data::MercenarySkillData& entry : mercenary->skillData) {
    // The result points into the mercenary's own table entry and is not a copy, so a caller should
    // use it at once and not keep it.
    if (entry.SkillId == pSkill.Id) return &entry.unlockCost;
  }
  return nullptr;
}

}  // namespace

// UseItem and UseItems call this before they look at their context, so a table set up without the
// inventory service throws even when the context is null or incomplete.
IInventoryCommands& ServerRelayFunctionMap::Inventory() const {
  if (!inventoryManager) throw library::InvalidOperationError("The item actions need the inventory service.");
  return *inventoryManager;
}

// Learns or raises one skill of one mercenary. The level to ask for is worked out from the
// context, priced with SkillCost and put to the cost test; the request goes out only when that
// test passes. Input that is missing ends in a completed task, while a missing service throws.
TaskPtr ServerRelayFunctionMap::UpgradeSkill(UIModelContextBase* pContext) {
  if (!MercSkillManager || !transactionTester) {
    throw library::InvalidOperationError("The skill actions need the mercenary service and the cost test.");
  }
  if (pContext == nullptr) return Completed();
  const auto skill = pContext->GetContextData<std::shared_ptr<data::SkillData>>();
  if (!skill) return Completed();
  int32_t mercenaryId = 0;
  if (!pContext->SearchWithKey("Owner/ID", mercenaryId, true)) return Completed();
  // A learned skill carries its instance (with its level); an unlearned one is learned at 1.
  int32_t level = 0;
  // Both conditions must hold: instance data that is present but has no readable level counts as
  // unlearned. A level of 4 gives nextLevel 5 and the upgrade cost; without a level, nextLevel is
  // 1 and the unlock cost applies.
  const bool learned = !pContext->GetContextInstanceData().IsNull() &&
                       pContext->SearchWithKey("ContextInstance/level", level, false);
  const int32_t nextLevel = learned ? level + 1 : 1;
  // No cost in the tables: nothing is sent and no prompt opens.
  const std::vector<data::Obtainable>* cost = SkillCost(gameData.get(), *skill, mercenaryId, nextLevel);
  // The null test has to come first because the cost is dereferenced for the transaction test.
  if (cost == nullptr || !transactionTester->TestTransaction(*cost, true)) return Completed();
  auto sent = MercSkillManager->UpgradeMercenarySkill(mercenaryId, skill->Id, nextLevel);
  return sent ? Awaited(sent) : Completed();
}

TaskPtr ServerRelayFunctionMap::UseItem(UIModelContextBase* pContext) {
  auto& inventory = Inventory();
  int32_t id = 0;
  int32_t quantity = 0;
  // Both numbers must be read before anything is sent; if either is missing, the action completes
  // without a request.
  if (pContext == nullptr || !pContext->SearchWithKey("ID", id, true) || !pContext->SearchWithKey("quantity", quantity, true)) {
    return Completed();
  }
  return Awaited(inventory.UseItem(id, quantity));
}

// Turns the list found under pCollectionKey into item amounts and sends them as a single request,
// so the selection goes out whole or not at all.
TaskPtr ServerRelayFunctionMap::UseItems(UIModelContextBase* pContext, const std::string& pCollectionKey) {
  auto& inventory = Inventory();
  library::ValueListPtr list;
  if (pContext == nullptr || !pContext->SearchWithKey(pCollectionKey, list, true) || !list) return Completed();
  std::vector<data::ItemAmount> amounts;
  for (const library::Value& entry : *list) {
    const auto& item = entry.AsDictionary();
    const library::Value* id = nullptr;
    const library::Value* quantity = nullptr;
    // An entry that is not a dictionary leaves both pointers null and is then handled like one
    // with a missing key. With {ID 7, quantity 2} followed by {ID 9}, the second entry has no
    // quantity, so item 7 is not used either.
    if (item) {
      if (auto found = item->find("ID"); found != item->end()) id = &found->second;
      if (auto found = item->find("quantity"); found != item->end()) quantity = &found->second;
    }
    const auto idValue = id ? id->TryToInt32() : std::nullopt;
    const auto quantityValue = quantity ? quantity->TryToInt32() : std::nullopt;
    // One entry that does not read discards the whole selection.
    if (!idValue || !quantityValue) return Completed();
    amounts.emplace_back(*idValue, *quantityValue);
  }
  // An empty list is not an error, but it causes no request.
  if (amounts.empty()) return Completed();
  return Awaited(inventory.UseItems(amounts));
}

// Requests the gifts of one tree in one city, then shows and records what was received. The caller
// waits on a separate task, which FinishAfter ties to the request.
TaskPtr ServerRelayFunctionMap::CollectRelicCityGift(UIModelContextBase* pContext) {
  if (!GiftingManager || !TaskRunner) throw library::InvalidOperationError("The relic city actions need the gifting service.");
  int32_t cityId = 0;
  int32_t realmId = 0;
  std::string tree;
  if (pContext == nullptr || !pContext->SearchWithKey("cityId", cityId, true) ||
      !pContext->SearchWithKey("realmId", realmId, true) || !pContext->SearchWithKey("Tree", tree, true)) {
    // Missing keys give a failed task here, unlike the item use actions above, which complete
    // quietly.
    return FailedWith("CollectRelicCityGift needs the [cityId], [realmId] and [Tree] Model Context Keys");
  }
  auto task = TaskRunner->CreateDummyTask();
  const network::servermessages::RelicCityId city(cityId, realmId);
  auto sent = GiftingManager->CollectRelicCityGifts(city, {tree});
  // The two services are captured by value, so the callback does not reach back into this table
  // when the reply arrives.
  FinishAfter(sent, task, [notifications = notificationCenter,
                           telemetry = telemetryManager](const std::vector<data::Obtainable>& pAcquired) {
    // A reply without rewards opens no reward window and records no event.
    if (pAcquired.empty()) return;
    if (notifications) notifications->Notify(GameNotifications::SHOW_IMPORTANT_REWARDS, std::string("RelicCityGift"), pAcquired);
    // Tested only after the notification, so a missing telemetry service costs the event but not
    // the player's reward display.
    if (!telemetry) return;
    auto rewards = std::make_shared<library::ValueList>();
    for (const auto& obtainable : pAcquired) {
      // Each reward is copied into a record of its own, because pAcquired is only a reference lent
      // to the callback.
      rewards->push_back(library::Value::Record(std::make_shared<data::Obtainable>(obtainable)));
    }
    ITelemetryManager::EventData event;
    event.insert_or_assign("Source", library::Value(std::string("Relic City")));
    event.insert_or_assign("Reward", library::Value(rewards));
    telemetry->SendData("GiftCollected", event);
  });
  return task;
}

}  // namespace vyk::quillon
