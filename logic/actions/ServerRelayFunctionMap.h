#pragma once
// ServerRelayFunctionMap: the named actions a button runs against its panel's model context to
// send the player's commands to the game server. Each action reads what it needs from the context,
// makes the checks and prompts of the button press, calls the feature manager that sends the
// request and returns a task; the button stays locked until the task finishes and runs its
// response callbacks only when it succeeded.
//
// Guarantees:
//   - Nothing to send (a missing key, a failed client check): the task succeeds at once.
//   - A sent request's task fails on an error reply, on a connection failure and on a time-out.
//   - Gold confirmation (the instant actions): the prompt (kind PremiumCurrency) comes first when
//     IStoreGenericManager::ShowPremiumCurrencyPrompt(cost) says so; a cost that is missing or not
//     a plain integer ("15k") is treated as above every threshold, so the prompt shows unless the
//     player switched confirmations off. No store service: the prompt shows. Cancelling (or
//     closing) the prompt sends nothing: instant research fails with "Cancelled", an instant
//     manufacture succeeds, an instant building upgrade fails with "Cancelled Purchase"; a
//     confirmation that cannot open (no window stack) sends nothing and fails.
//   - A gold store purchase ("IsPremiumPurchase") asks the same way; closing its prompt without
//     confirming buys nothing and succeeds, a confirmed purchase finishes with its reply.
//   - A rescued mercenary's popup opens only after the server's success reply; a relic city gift's
//     rewards show only after its success reply.
//   - Missing keys fail "SetIdleMarchRewards" and "CollectRelicCityGift" instead.
//   - Arguments written after a name are ignored: all inputs come from the context.
//   - An action keeps no pointer to the table or the panel across a prompt: a panel gone when the
//     player confirms counts as missing keys.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/OrderedMap.h"
#include "app/runtime/ITask.h"
#include "records/Obtainable.h"
#include "logic/actions/ContextGameFunctionMap.h"
#include "binding/context/UIModelContextBase.h"

namespace vyk::library {
class ITaskRunner;
class IMainLoopUtility;
}  // namespace vyk::library

namespace vyk::quillon {

class ITechManager;
class IReinforcementKicker;
class IManufactureOrders;
class IAllianceCommands;
class IMercenaryRescuer;
class IAllianceDonations;
class ITelemetryManager;
class IIdleMarchCommands;
class IInventoryCommands;
class IRelicCityGifts;
class IMercenarySkillUpgrades;
class ITransactionTester;
class IStorePurchases;
class IBuildingCommands;
class IGearUpgrades;
class IRealmTransfers;
class ILevelConditionEvaluator;

// The failure of an instant purchase whose confirmation was declined or could not be shown.
class PurchaseCancelledError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ServerRelayFunctionMap : public ValueGameFunctionMap<UIModelContextBase, std::shared_ptr<library::ITask<void>>> {
 public:
  using TaskPtr = std::shared_ptr<library::ITask<void>>;
  static constexpr const char* CANCELLED = "Cancelled";
  static constexpr const char* CANCELLED_PURCHASE = "Cancelled Purchase";
  static constexpr const char* PROMPT_UNAVAILABLE = "The purchase confirmation could not be shown";
  static constexpr const char* NO_IDLE_MARCH_REWARD =
      "SetIdleMarchRewards called without an [ObtainableReference] Model Context Key";

  void Inject(di::Container& pContainer);

  TaskPtr ResearchTech(UIModelContextBase* pContext);
  TaskPtr ResearchTechPremium(UIModelContextBase* pContext);
  TaskPtr UpgradeTech(UIModelContextBase* pContext, bool pInstant);
  TaskPtr BuildManufactureRegular(UIModelContextBase* pContext);
  TaskPtr BuildManufactureInstant(UIModelContextBase* pContext);
  TaskPtr BuildManufacture(UIModelContextBase* pContext, bool pInstant);
  TaskPtr UpgradeBuildingRegular(UIModelContextBase* pContext);
  TaskPtr UpgradeBuildingPremium(UIModelContextBase* pContext);
  TaskPtr UpgradeBuilding(UIModelContextBase* pContext, bool pInstant);
  // The model-context entries each context action declares it expects ("key:type", as the
  // designers' documentation writes them), by action name in registration order. Nothing reads
  // them at run time.
  static const library::OrderedMap<std::string, std::vector<std::string>>& ExpectedKeys();
  // The costs of a requirement panel's list: each entry's "Context" obtainable, in order; false
  // (and pCosts partial) when an entry carries none.
  static bool GetCostsFromRequirementsContexts(const library::ValueList& pList, std::vector<data::Obtainable>& pCosts);
  TaskPtr KickReinforcement(UIModelContextBase* pContext);
  TaskPtr KickAllianceMember(UIModelContextBase* pContext);
  TaskPtr DisbandAlliance(UIModelContextBase* pContext);
  TaskPtr TransferAllianceLeadership(UIModelContextBase* pContext);
  TaskPtr QuitAlliance();
  TaskPtr ContributeToAllianceResearch(UIModelContextBase* pContext);
  TaskPtr RescueMerc(UIModelContextBase* pContext);
  TaskPtr RequestAllianceDonation(UIModelContextBase* pContext);
  TaskPtr SetIdleMarchRewards(UIModelContextBase* pContext);
  TaskPtr EndIdleMarch();
  TaskPtr DonateToAllianceMember(UIModelContextBase* pContext);
  TaskPtr TestCase();
  TaskPtr TestCase2();
  TaskPtr UpgradeSkill(UIModelContextBase* pContext);
  TaskPtr BuyGeneralStoreItem(UIModelContextBase* pContext);
  TaskPtr CollectRelicCityGift(UIModelContextBase* pContext);
  // The gear upgrade with the panel's "JunkMap": nothing when the player does not own the gear,
  // its next level's condition fails (that prompt opens) or its wearer is busy.
  TaskPtr UpgradeGear(UIModelContextBase* pContext);
  // The realm transfer to the panel's "Id".
  TaskPtr TransferRealm(UIModelContextBase* pContext);
  // Item use, reached by no name: "ID" and "quantity" of the context, or of every entry of the
  // list under pCollectionKey (an entry lacking either sends nothing at all).
  TaskPtr UseItem(UIModelContextBase* pContext);
  TaskPtr UseItems(UIModelContextBase* pContext, const std::string& pCollectionKey);

 protected:
  void RegisterContextFunctions() override;
  void RegisterFunctions() override;

  // A task finished successfully.
  TaskPtr Completed() const;
  TaskPtr FailedWith(const std::string& pMessage) const;
  // The gold confirmation: runs pConfirm at once or after the player confirms; pCancelMessage
  // empty: a declined prompt succeeds, else it fails with that message.
  TaskPtr ConfirmPremium(std::optional<int64_t> pCost, std::function<TaskPtr()> pConfirm,
                         const std::string& pCancelMessage);
  TaskPtr Delayed(float pSeconds);
  // pTarget finishes as pSource does: a success once pOnSuccess has run with its result on the
  // main thread, a failure (of pSource or of pOnSuccess) with that failure. A pTarget finished
  // already stays as it is.
  template <class R, class F>
  static void FinishAfter(const std::shared_ptr<library::ITask<R>>& pSource,
                          const std::shared_ptr<library::IDummyTask<void>>& pTarget, F pOnSuccess);
  template <class R>
  static void FinishFrom(const std::shared_ptr<library::ITask<R>>& pSource,
                         const std::shared_ptr<library::IDummyTask<void>>& pTarget) {
    FinishAfter(pSource, pTarget, [](const auto&...) {});
  }
  IAllianceCommands& Alliances() const;
  IInventoryCommands& Inventory() const;

  std::shared_ptr<library::ITaskRunner> TaskRunner;
  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<ITechManager> TechManager;
  std::shared_ptr<IReinforcementKicker> ArmyManager;
  std::shared_ptr<IManufactureOrders> ManufactureManager;
  std::shared_ptr<IAllianceCommands> AllianceManager;
  std::shared_ptr<IMercenaryRescuer> MercManager;
  std::shared_ptr<IAllianceDonations> AllianceDonationRequestManager;
  std::shared_ptr<ITelemetryManager> telemetryManager;
  std::shared_ptr<IIdleMarchCommands> IdleMarchManager;
  std::shared_ptr<IInventoryCommands> inventoryManager;
  std::shared_ptr<IRelicCityGifts> GiftingManager;
  std::shared_ptr<IMercenarySkillUpgrades> MercSkillManager;
  std::shared_ptr<ITransactionTester> transactionTester;
  std::shared_ptr<IStorePurchases> StorePurchaseManager;
  std::shared_ptr<IBuildingCommands> PlayerBaseManager;
  std::shared_ptr<IGearUpgrades> GearManager;
  std::shared_ptr<IRealmTransfers> RealmManager;
  std::shared_ptr<ILevelConditionEvaluator> levelConditions;
};

template <class R, class F>
void ServerRelayFunctionMap::FinishAfter(const std::shared_ptr<library::ITask<R>>& pSource,
                                         const std::shared_ptr<library::IDummyTask<void>>& pTarget, F pOnSuccess) {
  auto finish = [pTarget, onSuccess = std::move(pOnSuccess)](const auto&... pResult) {
    if (pTarget->IsFinished()) return;
    try {
      onSuccess(pResult...);
    } catch (...) {
      pTarget->Done(std::current_exception());
      return;
    }
    pTarget->Done();
  };
  if constexpr (std::is_void_v<R>) {
    pSource->ThenRunInMainThread([finish] { finish(); });
  } else {
    pSource->ThenRunInMainThread([finish](const R& pResult) { finish(pResult); });
  }
  pSource->RecoverInMainThreadWith([pTarget](std::exception_ptr pError) {
    if (!pTarget->IsFinished()) pTarget->Done(pError);
  });
}

}  // namespace vyk::quillon
