/*
 * Turns named panel actions into calls on the alliance, research, manufacturing, march and other
 * services. RegisterContextFunctions and RegisterFunctions bind the names to methods; a context
 * action reads its arguments from the panel by key and returns the task of the request. A missing
 * service throws, while missing panel values mostly give a task that is already finished, so
 * nothing is sent. Instant actions pass through ConfirmPremium, which may hold the request back
 * until the player agrees in a prompt. What runs after a prompt or a reply captures copies of the
 * services and not the table, so it does not depend on the table's lifetime.
 */
#include "logic/actions/ServerRelayFunctionMap.h"

#include <charconv>
#include <limits>
#include <utility>

#include <fmt/format.h>

#include "app/runtime/ITaskRunner.h"
#include "app/services/IStoreGenericManager.h"
#include "app/services/ITelemetryManager.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/CollectionErrors.h"
#include "core/IDataCenter.h"
#include "core/UserSharedData.h"
#include "core/IMainLoopUtility.h"
#include "records/MercenariesData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/ILevelConditionEvaluator.h"
#include "data/text/GameText.h"
#include "log/Debug.h"
#include "logic/actions/IAllianceCommands.h"
#include "logic/actions/IBuildingCommands.h"
#include "logic/actions/IAllianceDonations.h"
#include "logic/actions/IGearUpgrades.h"
#include "logic/actions/IRealmTransfers.h"
#include "logic/actions/IIdleMarchCommands.h"
#include "logic/actions/IManufactureOrders.h"
#include "logic/actions/IMercenaryRescuer.h"
#include "logic/actions/IReinforcementKicker.h"
#include "logic/actions/ITechManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "binding/context/UIModelViewUtils.h"

namespace vyk::quillon {

namespace {

using TaskPtr = ServerRelayFunctionMap::TaskPtr;

// A free function, since the bodies run after a confirmation have no table to ask. The task is
// finished before it is returned, so anyone waiting on it continues at once.
TaskPtr CompletedBy(const std::shared_ptr<library::ITaskRunner>& pRunner) {
  if (!pRunner) throw library::InvalidOperationError("The server actions need the task runner.");
  auto task = pRunner->CreateDummyTask();
  task->Done();
  return task;
}

// Body of both research actions. Everything it uses comes in as an argument, so a confirmation can
// call it later with its own copies.
TaskPtr UpgradeTechWith(const std::shared_ptr<library::ITaskRunner>& pRunner, const std::shared_ptr<ITechManager>& pTech,
                        UIModelContextBase* pContext, bool pInstant) {
  if (!pTech) throw library::InvalidOperationError("The research actions need the research service.");
  // Only regular research needs a free queue. The instant one finishes at once and is therefore
  // let through while other research is running.
  if (!pInstant && pTech->IsTechQueueBusy()) return CompletedBy(pRunner);
  int32_t techId = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("TechID", techId, true)) return CompletedBy(pRunner);
  return pInstant ? pTech->UpgradeTechNow(techId) : pTech->UpgradeTech(techId);
}

TaskPtr BuildManufactureWith(const std::shared_ptr<library::ITaskRunner>& pRunner,
                             const std::shared_ptr<IManufactureOrders>& pOrders, UIModelContextBase* pContext,
                             bool pInstant) {
  if (!pOrders) throw library::InvalidOperationError("The manufacturing actions need the manufacturing service.");
  int64_t buildingId = 0;
  int32_t index = 0;
  int32_t quantity = 0;
  // All three values must be found. The chain stops at the first missing key, and an order is
  // never sent with a default of 0 standing in for a value that was not read.
  if (pContext == nullptr || !pContext->SearchWithKey("BuildingID", buildingId, true) ||
      !pContext->SearchWithKey("MerchandiseIndex", index, true) ||
      !pContext->SearchWithKey("SelectedQuantity", quantity, true)) {
    return CompletedBy(pRunner);
  }
  return pInstant ? pOrders->OrderInstantManufacture(buildingId, index, quantity)
                  : pOrders->OrderManufacture(buildingId, index, quantity);
}

// A contribution table as a panel holds it: the map itself, or a dictionary of item id texts to
// amounts. Anything else, or an entry that does not read, is no table.
std::optional<library::OrderedMap<int32_t, int32_t>> ContributionsOf(const library::Value& pValue) {
  // The typed map is tried first, as it needs no parsing; the copy returned is independent of the
  // panel's value.
  if (const auto* map = pValue.Unbox<library::OrderedMap<int32_t, int32_t>>()) return *map;
  const auto& dictionary = pValue.AsDictionary();
  if (!dictionary) return std::nullopt;
  library::OrderedMap<int32_t, int32_t> contributions;
  for (const auto& [key, amount] : *dictionary) {
    int32_t id = 0;
    // The whole key must be a number: "12" gives 12, while "12a" stops at the letter, leaves end
    // short of the key's end and rejects the entire table. An empty key or one too large for 32
    // bits comes back as an error. One bad entry is enough, so that a partial contribution is
    // never sent.
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
    const auto value = amount.TryToInt32();
    if (error != std::errc() || end != key.data() + key.size() || !value) return std::nullopt;
    // Two spellings of one id, such as "7" and "07", fall on the same entry; the later amount
    // replaces the earlier one and is not added to it.
    contributions.insert_or_assign(id, *value);
  }
  return contributions;
}

// An empty result means that the price is unknown, which ConfirmPremium treats quite differently
// from a price of 0.
std::optional<int64_t> ReadCost(UIModelContextBase* pContext, const char* pKey) {
  int64_t cost = 0;
  if (pContext != nullptr && pContext->SearchWithKey(pKey, cost, true)) return cost;
  return std::nullopt;
}

}  // namespace

void ServerRelayFunctionMap::Inject(di::Container& pContainer) {
  // Services are optional at this point: one that the container lacks stays null, and the action
  // that needs it complains when it is run. A table can therefore be set up where only some of the
  // services exist.
  TaskRunner = pContainer.TryResolve<library::ITaskRunner>();
  mainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
  TechManager = pContainer.TryResolve<ITechManager>();
  ArmyManager = pContainer.TryResolve<IReinforcementKicker>();
  ManufactureManager = pContainer.TryResolve<IManufactureOrders>();
  AllianceManager = pContainer.TryResolve<IAllianceCommands>();
  MercManager = pContainer.TryResolve<IMercenaryRescuer>();
  AllianceDonationRequestManager = pContainer.TryResolve<IAllianceDonations>();
  telemetryManager = pContainer.TryResolve<ITelemetryManager>();
  IdleMarchManager = pContainer.TryResolve<IIdleMarchCommands>();
  inventoryManager = pContainer.TryResolve<IInventoryCommands>();
  GiftingManager = pContainer.TryResolve<IRelicCityGifts>();
  MercSkillManager = pContainer.TryResolve<IMercenarySkillUpgrades>();
  transactionTester = pContainer.TryResolve<ITransactionTester>();
  StorePurchaseManager = pContainer.TryResolve<IStorePurchases>();
  PlayerBaseManager = pContainer.TryResolve<IBuildingCommands>();
  GearManager = pContainer.TryResolve<IGearUpgrades>();
  RealmManager = pContainer.TryResolve<IRealmTransfers>();
  levelConditions = pContainer.TryResolve<ILevelConditionEvaluator>();
  GameFunctionMap::Inject(pContainer);
}

// Describes, for each context action, the panel keys it works with and their types. The texts are
// built once, on the first call. The actions do not consult this list but name their keys
// themselves, so a renamed key has to be changed in both places.
const library::OrderedMap<std::string, std::vector<std::string>>& ServerRelayFunctionMap::ExpectedKeys() {
  static const library::OrderedMap<std::string, std::vector<std::string>> keys = [] {
    library::OrderedMap<std::string, std::vector<std::string>> made;
    const auto add = [&made](const char* pName, std::vector<std::string> pKeys) {
      made.insert_or_assign(pName, std::move(pKeys));
    };
    const std::vector<std::string> manufacture = {"BuildingID:long", "MerchandiseIndex:int", "SelectedQuantity:int"};
    add("BuyGeneralStoreItem", {"StoreId :int", "DynamicIndex :int", "StoreItemIndex :int", "IsPremiumPurchase :bool"});
    add("BuildManufacture", manufacture);
    add("BuildManufactureInstant", manufacture);
    add("UpgradeBuilding", {"ContextInstance :IPlayerBaseBuilding", "CostsList :List<ObtainableContext>"});
    add("UpgradeBuildingInstant",
        {"ContextInstance :IPlayerBaseBuilding", "PremiumCostsList :List<ObtainableContext>", "Cost:long"});
    add("ResearchTech", {"TechID:long"});
    add("ResearchTechInstant", {"TechID:long", "TechPremiumCost:long"});
    add("UpgradeGear", {"ContextInstance :IGearData", "JunkMap :Dict<int, long>"});
    add("UpgradeSkill", {"Owner/ID :int", "Context :SkillData", "ContextInstance :SkillInstance"});
    add("KickReinforcingPlayer", {"ArmyID :long"});
    add("KickAllianceMember", {"AllianceID :long", "Context :AllianceMemberInfo"});
    add("DisbandAlliance", {"AllianceID :long"});
    add("TransferAllianceLeadership", {"AllianceID :long", "Context :AllianceMemberInfo"});
    add("RequestAllianceDonation", {"RequestID :int", "RequestIndex :int"});
    add("DonateToAllianceMember", {"RequestID :int", "RequestIndex :int", "PlayerID :long", "CreateTime :long"});
    add("ContributeToAllianceResearch", {"SelectedResearch/ID :int", "CurrentContributions :Dict<int,int>"});
    add("SetIdleMarchRewards", {"ObtainableReference :string"});
    add("CollectRelicCityGift", {"cityId :int", "realmId :int", "Tree :string"});
    add("TransferRealm", {"Id :int"});
    add("RescueMerc", {"Context :MercenaryData"});
    return made;
  }();
  return keys;
}

void ServerRelayFunctionMap::RegisterContextFunctions() {
  // Starts from an empty map, so registering again leaves no entry from an earlier round. The
  // functions capture this and look up the services when they are run, so they see what Inject has
  // set by then.
  registeredContextFunctionMap = {};
  AddContextFunction("BuyGeneralStoreItem", [this](UIModelContextBase* pContext) { return BuyGeneralStoreItem(pContext); });
  AddContextFunction("BuildManufacture", [this](UIModelContextBase* pContext) { return BuildManufactureRegular(pContext); });
  AddContextFunction("BuildManufactureInstant",
                     [this](UIModelContextBase* pContext) { return BuildManufactureInstant(pContext); });
  AddContextFunction("UpgradeBuilding", [this](UIModelContextBase* pContext) { return UpgradeBuildingRegular(pContext); });
  // The instant names of building, manufacturing and research lead to the methods that ask for
  // confirmation; their regular counterparts send directly.
  AddContextFunction("UpgradeBuildingInstant",
                     [this](UIModelContextBase* pContext) { return UpgradeBuildingPremium(pContext); });
  AddContextFunction("ResearchTech", [this](UIModelContextBase* pContext) { return ResearchTech(pContext); });
  AddContextFunction("ResearchTechInstant", [this](UIModelContextBase* pContext) { return ResearchTechPremium(pContext); });
  AddContextFunction("UpgradeGear", [this](UIModelContextBase* pContext) { return UpgradeGear(pContext); });
  AddContextFunction("UpgradeSkill", [this](UIModelContextBase* pContext) { return UpgradeSkill(pContext); });
  AddContextFunction("KickReinforcingPlayer", [this](UIModelContextBase* pContext) { return KickReinforcement(pContext); });
  AddContextFunction("KickAllianceMember", [this](UIModelContextBase* pContext) { return KickAllianceMember(pContext); });
  AddContextFunction("DisbandAlliance", [this](UIModelContextBase* pContext) { return DisbandAlliance(pContext); });
  AddContextFunction("TransferAllianceLeadership",
                     [this](UIModelContextBase* pContext) { return TransferAllianceLeadership(pContext); });
  AddContextFunction("RequestAllianceDonation",
                     [this](UIModelContextBase* pContext) { return RequestAllianceDonation(pContext); });
  AddContextFunction("DonateToAllianceMember",
                     [this](UIModelContextBase* pContext) { return DonateToAllianceMember(pContext); });
  AddContextFunction("ContributeToAllianceResearch",
                     [this](UIModelContextBase* pContext) { return ContributeToAllianceResearch(pContext); });
  AddContextFunction("SetIdleMarchRewards", [this](UIModelContextBase* pContext) { return SetIdleMarchRewards(pContext); });
  AddContextFunction("CollectRelicCityGift",
                     [this](UIModelContextBase* pContext) { return CollectRelicCityGift(pContext); });
  AddContextFunction("TransferRealm", [this](UIModelContextBase* pContext) { return TransferRealm(pContext); });
  AddContextFunction("RescueMerc", [this](UIModelContextBase* pContext) { return RescueMerc(pContext); });
}

void ServerRelayFunctionMap::RegisterFunctions() {
  // Holds the actions that take no panel. They live in a map of their own, which is emptied before
  // it is filled for the same reason as the context map.
  registeredValueFunctionMap = {};
  AddValueFunction("Test", [this] { return TestCase(); });
  AddValueFunction("Test2", [this] { return TestCase2(); });
  AddValueFunction("EndIdleMarch", [this] { return EndIdleMarch(); });
  AddValueFunction("QuitAlliance", [this] { return QuitAlliance(); });
}

TaskPtr ServerRelayFunctionMap::Completed() const { return CompletedBy(TaskRunner); }

// Reports a failure through the task and does not throw, so the caller handles it where it waits.
// The error type is PurchaseCancelledError for each use, including a missing prompt stack and a
// missing idle march reward; only the message tells them apart.
TaskPtr ServerRelayFunctionMap::FailedWith(const std::string& pMessage) const {
  if (!TaskRunner) throw library::InvalidOperationError("The server actions need the task runner.");
  auto task = TaskRunner->CreateDummyTask();
  task->Done(std::make_exception_ptr(PurchaseCancelledError(pMessage)));
  return task;
}

// Has three ways out: pConfirm runs at once when no prompt is wanted, a failed task comes back
// when the prompt has no stack to open on, and otherwise an open task is returned that one of the
// two buttons finishes later.
TaskPtr ServerRelayFunctionMap::ConfirmPremium(std::optional<int64_t> pCost, std::function<TaskPtr()> pConfirm,
                                               const std::string& pCancelMessage) {
  if (!TaskRunner) throw library::InvalidOperationError("The server actions need the task runner.");
  // Resolved from the game container on each call and not kept from Inject. Without a store
  // service the player is asked, so that missing settings never lead to spending without a
  // question.
  auto store = library::GameContainer::Resolve<IStoreGenericManager>();
  // An unknown cost counts as above every threshold: only a switched-off confirmation skips it.
  const int64_t asked = pCost.value_or(std::numeric_limits<int64_t>::max());
  const bool prompt = store ? store->ShowPremiumCurrencyPrompt(asked) : true;
  // The request's own task goes straight to the caller here, and an exception from pConfirm
  // reaches the caller too, unlike on the prompt path.
  if (!prompt) return pConfirm();

  // Without a stack the player cannot agree, so the purchase fails instead of going through
  // unasked.
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  if (stack == nullptr) return FailedWith(PROMPT_UNAVAILABLE);

  // Both buttons share this task. It is returned while the prompt is still open, so the caller
  // waits for the player's choice and then for the request.
  auto task = TaskRunner->CreateDummyTask();
  auto config = std::make_shared<PromptConfig>(PromptType::PremiumCurrency, GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_TITLE", true),
                                               GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT", true), true);
  config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT", true), [task, pCancelMessage] {
    // The caller's message decides how a refusal looks: without one the task ends normally, with
    // one it ends in an error that carries the message.
    if (pCancelMessage.empty()) {
      task->Done();
    } else {
      task->Done(std::make_exception_ptr(PurchaseCancelledError(pCancelMessage)));
    }
  }));
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT", true),
                                     [task, confirm = std::move(pConfirm)] {
                                       if (task->IsFinished()) return;  // already declined
                                       TaskPtr sent;
                                       // This runs inside a button callback, long after the caller
                                       // has left ConfirmPremium. An exception is therefore stored
                                       // in the task, the only thing the caller still holds;
                                       // otherwise the caller would wait forever.
                                       try {
                                         sent = confirm();
                                       } catch (...) {
                                         task->Done(std::current_exception());
                                         return;
                                       }
                                       // The caller holds task and not sent, so the outcome of the
                                       // request has to be carried over from one to the other.
                                       ServerRelayFunctionMap::FinishFrom(sent, task);
                                     }));
  stack->OpenWindow(std::make_shared<PromptUIData>(config));
  return task;
}

TaskPtr ServerRelayFunctionMap::ResearchTech(UIModelContextBase* pContext) { return UpgradeTech(pContext, false); }

TaskPtr ServerRelayFunctionMap::ResearchTechPremium(UIModelContextBase* pContext) {
  // Two keys can hold the price. "Cost" wins when both are present, and if neither is found the
  // price counts as unknown.
  std::optional<int64_t> cost = ReadCost(pContext, "Cost");
  if (!cost) cost = ReadCost(pContext, "TechPremiumCost");
  // Captured as a reference that is asked again on confirmation. UpgradeTechWith accepts a null
  // panel and then sends nothing.
  engine::Ref<UIModelContextBase> panel(pContext);
  return ConfirmPremium(
      cost,
      [panel, runner = TaskRunner, tech = TechManager]() -> TaskPtr {
        return UpgradeTechWith(runner, tech, panel.Get(), true);
      },
      CANCELLED);
}

TaskPtr ServerRelayFunctionMap::UpgradeTech(UIModelContextBase* pContext, bool pInstant) {
  return UpgradeTechWith(TaskRunner, TechManager, pContext, pInstant);
}

TaskPtr ServerRelayFunctionMap::BuildManufactureRegular(UIModelContextBase* pContext) {
  return BuildManufacture(pContext, false);
}

TaskPtr ServerRelayFunctionMap::BuildManufactureInstant(UIModelContextBase* pContext) {
  engine::Ref<UIModelContextBase> panel(pContext);
  return ConfirmPremium(
      ReadCost(pContext, "Cost"),
      [panel, runner = TaskRunner, orders = ManufactureManager]() -> TaskPtr {
        // BuildingID, index and quantity are read at this point, after the confirmation, whereas
        // the price was read before it. A quantity changed in between would be ordered at its new
        // value.
        return BuildManufactureWith(runner, orders, panel.Get(), true);
      },
      "");
}

TaskPtr ServerRelayFunctionMap::BuildManufacture(UIModelContextBase* pContext, bool pInstant) {
  return BuildManufactureWith(TaskRunner, ManufactureManager, pContext, pInstant);
}

TaskPtr ServerRelayFunctionMap::KickReinforcement(UIModelContextBase* pContext) {
  if (!ArmyManager) throw library::InvalidOperationError("The march actions need the army service.");
  int64_t armyId = 0;
  // "ID" is only a fallback for panels that describe the army directly. It is tried second because
  // many kinds of panel may have an "ID", while "ArmyID" says what it means.
  if (pContext == nullptr || (!pContext->SearchWithKey("ArmyID", armyId, true) && !pContext->SearchWithKey("ID", armyId, true))) {
    return Completed();
  }
  // The request also names the local player. His id comes from the shared user data, and a missing
  // data center, record or user all end in the same null.
  const auto users = dataCenter ? dataCenter->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
  const auto user = users ? users->CurrentUserInfo() : nullptr;
  if (!user) return Completed();  // no local player to send it for
  return ArmyManager->KickReinforcement(user->Id(), armyId);
}

// Single access point for the alliance actions, called before they look at the panel: a missing
// service thus throws even when the panel would have had nothing to send.
IAllianceCommands& ServerRelayFunctionMap::Alliances() const {
  if (!AllianceManager) throw library::InvalidOperationError("The alliance actions need the alliance service.");
  return *AllianceManager;
}

TaskPtr ServerRelayFunctionMap::KickAllianceMember(UIModelContextBase* pContext) {
  auto& alliances = Alliances();
  int64_t allianceId = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("AllianceID", allianceId, true)) return Completed();
  const auto target = alliances.ReadMember(pContext->GetContextData());
  // The own rank is asked for only when a target was read, so an empty own covers both an
  // unreadable member and an unknown rank, and target may be used freely after the next line.
  const auto own = target ? alliances.LocalMemberRank() : std::nullopt;
  if (!own) return Completed();
  // The rank rules decide; without the rules to ask, the kick is denied.
  if (!levelConditions || !gameData || !AllianceGameData::CanKickTarget(*own, target->Rank, *levelConditions, *gameData)) {
    // A denied kick is only logged. The task still finishes normally, so the panel sees no error.
    Debug::Log("Alliance", fmt::format("Kick of {} not sent: rank {} may not kick rank {}.", target->UserId,
                                       static_cast<int32_t>(*own), static_cast<int32_t>(target->Rank)));
    return Completed();
  }
  auto sent = alliances.KickMember(allianceId, target->UserId);
  // The service may return no task at all; a finished one takes its place so that callers always
  // have something to wait on.
  return sent ? sent : Completed();
}

TaskPtr ServerRelayFunctionMap::DisbandAlliance(UIModelContextBase* pContext) {
  auto& alliances = Alliances();
  int64_t allianceId = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("AllianceID", allianceId, true)) return Completed();
  return alliances.DisbandAllianceById(allianceId);
}

// The local rank is an optional, and an empty one never equals Leader. A player whose rank is
// unknown is thus turned away just like an ordinary member. As with a kick, a refusal finishes
// normally and sends nothing.
TaskPtr ServerRelayFunctionMap::TransferAllianceLeadership(UIModelContextBase* pContext) {
  auto& alliances = Alliances();
  int64_t allianceId = 0;
  if (pContext == nullptr || !pContext->SearchWithKey("AllianceID", allianceId, true)) return Completed();
  const auto target = alliances.ReadMember(pContext->GetContextData());
  // Only the leader hands the leadership over.
  if (!target || alliances.LocalMemberRank() != AllianceMemberRank::Leader) return Completed();
  auto sent = alliances.TransferLeadership(allianceId, target->UserId);
  return sent ? sent : Completed();
}

TaskPtr ServerRelayFunctionMap::RequestAllianceDonation(UIModelContextBase* pContext) {
  if (!AllianceDonationRequestManager) throw library::InvalidOperationError("The donation actions need the donation service.");
  int32_t requestId = 0;
  int32_t requestIndex = 0;
  // Both numbers are needed, since a request is named by its id together with its index.
  if (pContext == nullptr || !pContext->SearchWithKey("RequestID", requestId, true) ||
      !pContext->SearchWithKey("RequestIndex", requestIndex, true)) {
    return Completed();
  }
  return AllianceDonationRequestManager->RequestDonation(requestId, requestIndex);
}

TaskPtr ServerRelayFunctionMap::DonateToAllianceMember(UIModelContextBase* pContext) {
  if (!AllianceDonationRequestManager) throw library::InvalidOperationError("The donation actions need the donation service.");
  int64_t playerId = 0;
  int32_t requestId = 0;
  int32_t requestIndex = 0;
  int64_t createTime = 0;
  // The four values that identify the request are required, in contrast to the two item lists read
  // further down, which serve telemetry alone.
  if (pContext == nullptr || !pContext->SearchWithKey("PlayerID", playerId, true) ||
      !pContext->SearchWithKey("RequestID", requestId, true) ||
      !pContext->SearchWithKey("RequestIndex", requestIndex, true) ||
      !pContext->SearchWithKey("CreateTime", createTime, true)) {
    return Completed();
  }
  // The trade's telemetry is gathered now: the panel may be gone when the reply arrives.
  auto event = std::make_shared<ITelemetryManager::EventData>();
  // Each pair joins the name used in the telemetry event to the panel key the list is read from. A
  // list that is missing is left out of the event and does not stop the donation.
  for (const auto& [entry, key] : {std::pair<const char*, const char*>{"Requested", "RequestObtainableList"},
                                   std::pair<const char*, const char*>{"Reward", "RewardObtainableList"}}) {
    library::ValueListPtr list;
    if (!pContext->SearchWithKey(key, list, true) || !list) continue;
    auto obtainables = std::make_shared<library::ValueList>();
    // The panel holds display entries, so the obtainables are taken out of them first and each is
    // wrapped as a record value.
    for (const auto& obtainable : UIModelViewUtils::ExtractObtainablesFromDisplayableList(*list)) {
      obtainables->push_back(library::Value::Record(obtainable));
    }
    event->insert_or_assign(entry, library::Value(obtainables));
  }
  auto sent = AllianceDonationRequestManager->DonateToRequest(playerId, requestId, requestIndex, createTime);
  // Captures the telemetry service and the event by shared pointer, so neither the table nor the
  // panel has to exist when the reply comes.
  sent->ThenRunInMainThread([telemetry = telemetryManager, event] {
    if (telemetry) telemetry->SendData("AllianceTrade", *event);
  });
  // The donation's own task is returned and not the continuation, so the caller waits for the
  // trade and not for its telemetry.
  return sent;
}

TaskPtr ServerRelayFunctionMap::SetIdleMarchRewards(UIModelContextBase* pContext) {
  if (!IdleMarchManager) throw library::InvalidOperationError("The idle march actions need the idle march service.");
  std::string reference;
  // Unlike most actions here, a missing value is reported as a failed task and not as a finished
  // one, so the panel can learn that no reward was chosen.
  if (pContext == nullptr || !pContext->SearchWithKey("ObtainableReference", reference, true)) {
    return FailedWith(NO_IDLE_MARCH_REWARD);
  }
  return IdleMarchManager->SetIdleMarchRewardId(reference);
}

TaskPtr ServerRelayFunctionMap::EndIdleMarch() {
  if (!IdleMarchManager) throw library::InvalidOperationError("The idle march actions need the idle march service.");
  return IdleMarchManager->EndIdleMarch();
}

TaskPtr ServerRelayFunctionMap::ContributeToAllianceResearch(UIModelContextBase* pContext) {
  auto& alliances = Alliances();
  int32_t researchId = 0;
  // The id is first sought under the path "SelectedResearch/ID", meaning the entry picked within
  // the panel, and then under the panel's own "ID".
  if (pContext == nullptr || (!pContext->SearchWithKey(fmt::format("{0}/{1}", "SelectedResearch", "ID"), researchId, true) &&
                              !pContext->SearchWithKey("ID", researchId, true))) {
    return Completed();
  }
  // Read as an untyped value because the table can come in either of the two forms that
  // ContributionsOf accepts. An unreadable table ends the action before anything is sent.
  library::Value raw;
  if (!pContext->SearchWithKey("CurrentContributions", raw, true)) return Completed();
  const auto contributions = ContributionsOf(raw);
  if (!contributions) return Completed();
  return alliances.ContributeToResearch(researchId, *contributions);
}

TaskPtr ServerRelayFunctionMap::QuitAlliance() { return Alliances().QuitOwnAlliance(); }

TaskPtr ServerRelayFunctionMap::RescueMerc(UIModelContextBase* pContext) {
  // The runner is tested here as well, since this method creates its own task below instead of
  // handing back the one from the service.
  if (!MercManager || !TaskRunner) throw library::InvalidOperationError("The rescue action needs the mercenary service.");
  if (pContext == nullptr) return Completed();
  const auto mercenary = pContext->GetContextData<std::shared_ptr<data::MercenaryData>>();
  if (!mercenary) return Completed();
  // The popup shows the panel's own values, with the mercenary's display package when the panel
  // has none of its own.
  auto popup = std::make_shared<library::ValueDictionary>();
  // Copied before the request is sent: the popup opens only after the reply, when the panel may
  // already show something else or be gone.
  pContext->CopyBlackboardTo(*popup);
  if (popup->find("Display") == popup->end() && mercenary->DisplayPackage) {
    popup->insert_or_assign("Display", library::Value(UIModelContextBase::ToDisplayableType(*mercenary->DisplayPackage)));
  }
  // The rescue's task yields a yes or no, while callers expect a task without a value, so a second
  // one is created and finished after the first.
  auto task = TaskRunner->CreateDummyTask();
  auto sent = MercManager->RescueCapturedMercenary(mercenary->Id);
  // Runs once the rescue has been answered and opens the popup only if it succeeded. The stack is
  // looked up at that time, so the popup appears wherever the player is by then; without a stack
  // it is skipped.
  FinishAfter(sent, task, [popup, windows = windowUIManager](bool pRescued) {
    IWindowUIStack* stack = pRescued && windows ? windows->CurrentGameStack() : nullptr;
    if (stack != nullptr) stack->OpenWindow(std::make_shared<VariableContentUIData>("Popup", true, "MercRescuedPopup", popup));
  });
  return task;
}

TaskPtr ServerRelayFunctionMap::Delayed(float pSeconds) {
  if (!TaskRunner || !mainLoopUtility) throw library::InvalidOperationError("The test actions need the main loop.");
  auto task = TaskRunner->CreateDummyTask();
  // The routine takes its task and delay as parameters and not as captures. Parameters are copied
  // into the coroutine's frame, while captures would stay in this temporary lambda, which is
  // destroyed at the end of the statement, long before the wait is over.
  mainLoopUtility->StartRoutine([](std::shared_ptr<library::IDummyTask<void>> pTask, float pDelay) -> engine::Routine {
    co_await engine::WaitForSeconds{pDelay};
    pTask->Done();
  }(task, pSeconds));
  // Returned while the routine is still waiting; it finishes after pSeconds, on a later turn of
  // the main loop.
  return task;
}

// The two test actions differ only in their delay, 1 and 2 seconds, and send nothing to a server.
TaskPtr ServerRelayFunctionMap::TestCase() { return Delayed(1.0F); }
TaskPtr ServerRelayFunctionMap::TestCase2() { return Delayed(2.0F); }

}  // namespace vyk::quillon
