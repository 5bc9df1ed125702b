/*
 * Compares costs with the quantities in the shared inventory and, when the player is short, may
 * open a prompt or the bundle window before returning false. Each test first fills in its missing
 * services through Resolved, then reads the inventory, and touches the windows only after the
 * comparison has failed. The resource forms pass from name to id to prompt flags, so the last of
 * them holds their whole rule; the list form and the single-cost form compare for themselves. The
 * gold helpers at the end share the same way of finding services but open nothing.
 */
#include "economy/inventory/TransactionUtil.h"

#include <memory>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/text/GameText.h"
#include "economy/bundles/BundleUIData.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon {

namespace {

// The services with the null ones resolved (the resolved ones kept alive here).
struct Resolved {
  // Works on its own copy of the services, so the caller's struct keeps its nulls. A service the
  // container cannot give stays null, and the code below checks for that.
  explicit Resolved(const TransactionUtil::Services& pServices) : services(pServices) {
    if (services.dataCenter == nullptr) {
      dataCenter = library::GameContainer::Resolve<library::IDataCenter>();
      services.dataCenter = dataCenter.get();
    }
    if (services.gameData == nullptr) {
      gameData = library::GameContainer::Resolve<IGameData>();
      services.gameData = gameData.get();
    }
    if (services.windows == nullptr) {
      windows = library::GameContainer::Resolve<IWindowUIManager>();
      services.windows = windows.get();
    }
  }
  // Null without a data centre; the tests then count the player as owning 0.
  std::shared_ptr<InventorySharedData> Inventory() const {
    return services.dataCenter ? services.dataCenter->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  }
  // Raw pointers, either the caller's or into the shared pointers below; a resolved one is held
  // only as long as this object lives.
  TransactionUtil::Services services;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IWindowUIManager> windows;
};

// True when the two share a bit. ShowPromptWithBundleButton is 5 = 1 + 4, so it answers to
// ShowPrompt and AddBundleUIButton but not to ShowBundleUI (2).
bool Has(InsufficientFundsPromptSettings pSettings, InsufficientFundsPromptSettings pFlag) {
  return (static_cast<int32_t>(pSettings) & static_cast<int32_t>(pFlag)) != 0;
}

// The resource's localised name; the raw reference, or the type and sub type, without one.
std::string ResourceName(const data::DisplayPackageData& pPackage, const data::Obtainable& pCost) {
  std::string reference;
  if (pPackage.TryGet("LocNameReference", reference) && !reference.empty()) return GameText::Get(reference);
  // For example "1:7" for type 1, sub type 7, so the prompt still names something.
  return std::to_string(pCost.Type) + ":" + std::to_string(pCost.SubType);
}

void OpenBundleWindow(IWindowUIStack* pStack) {
  if (pStack != nullptr) pStack->OpenWindow(std::make_shared<BundleUIData>());
}

// The insufficient-resource prompt naming the resource, with the given button (if any).
void OpenPrompt(IWindowUIManager* pWindows, const std::string& pName, std::optional<PromptButtonData> pButton) {
  IWindowUIStack* stack = pWindows != nullptr ? pWindows->CurrentGameStack() : nullptr;
  // Without a window manager or a current game stack no prompt appears; the test's result stays
  // the same.
  if (stack == nullptr) return;
  const std::vector<std::string> keys{"{resourceType}"};
  const std::vector<std::string> values{pName};
  auto config = std::make_shared<PromptConfig>(
      PromptType::Normal, GameText::GetSubstitution(TransactionUtil::INSUFFICIENT_RESOURCE_TITLE_LOC_ID, keys, values),
      GameText::GetSubstitution(TransactionUtil::INSUFFICIENT_RESOURCE_DESC_LOC_ID, keys, values), true);
  if (pButton) config->AddButton(std::move(*pButton));
  stack->OpenWindow(std::make_shared<PromptUIData>(config));
}

}  // namespace

// Each entry is checked against the total for its pair, not its own amount. With 100 owned and two
// costs of 60, both entries see 100 < 120 and both land in pFailure, though either alone would be
// covered.
bool TransactionUtil::TestTransaction(const std::vector<data::Obtainable>* pObtainableList,
                                      std::vector<data::Obtainable>& pFailure, bool pShowInsufficientPrompt,
                                      Services pServices) {
  // Cleared before the null check, so entries of an earlier call never remain. A null list
  // therefore returns false with no failures: callers cannot take false to mean that pFailure has
  // an entry.
  pFailure.clear();
  if (pObtainableList == nullptr) return false;
  const Resolved resolved(pServices);
  const auto inventory = resolved.Inventory();
  // Costs of one pair are added up before they are compared with what the player owns.
  const auto totals = data::ObtainableExtensions::SumByType(*pObtainableList, false);
  for (const auto& cost : *pObtainableList) {
    const int64_t owned = inventory ? inventory->GetObtainableQuantity(cost.Type, cost.SubType) : 0;
    const int64_t needed = GetObtainableQuantity(totals, cost.Type, cost.SubType);
    if (owned < needed) pFailure.push_back(cost);
  }
  // An empty cost list ends here too: nothing to pay is covered, even without an inventory.
  if (pFailure.empty()) return true;
  if (!pShowInsufficientPrompt) return false;
  const data::Obtainable& first = pFailure.front();
  const auto& package = ObtainableExtensions::GetDisplayPackage(first, resolved.services.gameData);
  IWindowUIManager* windows = resolved.services.windows;
  // The button captures the manager and asks for its current stack when pressed, so the bundle
  // window goes to the stack that is current then, not the one the prompt opened on.
  OpenPrompt(windows, ResourceName(package, first), PromptButtonData(PromptButtonType::Positive, GameText::Get(GO_TO_TEXT), [windows] {
               OpenBundleWindow(windows != nullptr ? windows->CurrentGameStack() : nullptr);
             }));
  return false;
}

bool TransactionUtil::TestTransaction(const std::vector<data::Obtainable>& pObtainableList, bool pShowInsufficientPrompt,
                                      Services pServices) {
  std::vector<data::Obtainable> failures;
  return TestTransaction(&pObtainableList, failures, pShowInsufficientPrompt, pServices);
}

bool TransactionUtil::TestTransaction(const data::Obtainable& pObtainable, Services pServices) {
  const Resolved resolved(pServices);
  const auto inventory = resolved.Inventory();
  const int64_t owned = inventory ? inventory->GetObtainableQuantity(pObtainable.Type, pObtainable.SubType) : 0;
  // An amount of 0 or below passes even without an inventory, as 0 owned is enough.
  return owned >= pObtainable.Amount;
}

bool TransactionUtil::TestTransaction(const std::string& pResourceTypeRef, int64_t pCount, bool pShowInsufficientPrompt,
                                      Services pServices) {
  const Resolved resolved(pServices);
  const auto types = resolved.services.gameData ? resolved.services.gameData->GlobalTypeGameData() : nullptr;
  // Without a type table the id is 0 as well, the same as for an unknown name.
  const int32_t resource = types ? types->GetResourceIdFromTypeName(pResourceTypeRef) : 0;
  // Hands on the services already found, so the next overload does not resolve them again;
  // resolved keeps them alive during the call.
  return TestTransaction(resource, pCount, pShowInsufficientPrompt, resolved.services);
}

bool TransactionUtil::TestTransaction(int32_t pResourceType, int64_t pCount, bool pShowInsufficientPrompt,
                                      Services pServices) {
  // The flags are a scoped enum, which does not convert to bool, so this call reaches the flags
  // overload and not this one again.
  return TestTransaction(pResourceType, pCount,
                         pShowInsufficientPrompt ? InsufficientFundsPromptSettings::ShowPromptWithBundleButton
                                                 : InsufficientFundsPromptSettings::None,
                         pServices);
}

bool TransactionUtil::TestTransaction(int32_t pResourceType, int64_t pCount, InsufficientFundsPromptSettings pPromptSettings,
                                      Services pServices) {
  const Resolved resolved(pServices);
  const data::Obtainable cost{RESOURCE_TYPE, pResourceType, pCount};
  const auto inventory = resolved.Inventory();
  // Without an inventory only a count of 0 or below passes, matching the other forms.
  if (inventory ? inventory->DoesPlayerHaveAtleast(cost) : pCount <= 0) return true;
  IWindowUIManager* windows = resolved.services.windows;
  // ShowPrompt wins over ShowBundleUI: flags 3 open only the prompt. AddBundleUIButton alone (4)
  // opens nothing, as it is read only inside this branch.
  if (Has(pPromptSettings, InsufficientFundsPromptSettings::ShowPrompt)) {
    const auto packages = resolved.services.gameData ? resolved.services.gameData->DisplayPackages() : nullptr;
    static const data::DisplayPackageData none;
    const auto& package = packages ? packages->GetFromObtainable(RESOURCE_TYPE, pResourceType) : none;
    std::optional<PromptButtonData> button;
    if (Has(pPromptSettings, InsufficientFundsPromptSettings::AddBundleUIButton)) {
      button.emplace(PromptButtonType::Positive, GameText::Get(GET_GOLD_TEXT), [windows] {
        OpenBundleWindow(windows != nullptr ? windows->PlayerBaseGameStack() : nullptr);
      });
    }
    OpenPrompt(windows, ResourceName(package, cost), std::move(button));
  } else if (Has(pPromptSettings, InsufficientFundsPromptSettings::ShowBundleUI)) {
    OpenBundleWindow(windows != nullptr ? windows->PlayerBaseGameStack() : nullptr);
  }
  return false;
}

int64_t TransactionUtil::GetObtainableQuantity(const std::vector<data::Obtainable>& pObtList, int32_t pObtainableType,
                                               int32_t pObtainableSubType) {
  // Summed unsigned because signed overflow is undefined in C++, while unsigned wraps. Negative
  // amounts still add up correctly: -5 and 8 give 3 after the cast back.
  uint64_t sum = 0;
  for (const auto& entry : pObtList) {
    if (entry.Type == pObtainableType && entry.SubType == pObtainableSubType) sum += static_cast<uint64_t>(entry.Amount);
  }
  return static_cast<int64_t>(sum);
}

// Only the amount is judged; the type and sub type of the cost play no part.
bool TransactionUtil::PremiumThresholdCheck(const std::optional<data::Obtainable>& pCost, Services pServices) {
  // An unknown price is confirmed like a large one.
  return !pCost || PremiumThresholdCheck(pCost->Amount, pServices);
}

bool TransactionUtil::PremiumThresholdCheck(int64_t pAmount, Services pServices) {
  const Resolved resolved(pServices);
  // The threshold cannot be read without both services, so the answer falls on the side of asking
  // the player.
  if (resolved.services.gameData == nullptr || resolved.services.dataCenter == nullptr) return true;
  const int64_t variable = PlayerVariableUtil::GetValue(PlayerVariableUtil::GOLD_PROMPT_THRESHOLD,
                                                        *resolved.services.gameData, *resolved.services.dataCenter);
  // Narrowed through unsigned types to keep just the low 32 bits: 4294967297 becomes 1, and
  // 4294967295 becomes -1, which puts every amount from 0 up above the threshold.
  const auto threshold = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(variable)));
  // Strictly above: with a threshold of 100, 100 needs no confirmation and 101 does.
  return pAmount > threshold;
}

data::Obtainable TransactionUtil::GeneratePremiumCost(int64_t pAmount, const IGameData* pGameData) {
  std::shared_ptr<IGameData> resolved;
  if (pGameData == nullptr) {
    resolved = library::GameContainer::Resolve<IGameData>();
    pGameData = resolved.get();
  }
  const auto types = pGameData ? pGameData->GlobalTypeGameData() : nullptr;
  // Without the type table the cost still has the resource type, but sub type 0 in place of the
  // gold id.
  if (!types) return data::Obtainable{RESOURCE_TYPE, 0, pAmount};
  return data::Obtainable{types->GetIdFromTypeName(RESOURCE_TYPE_REFERENCE),
                          types->GetResourceIdFromTypeName(RESOURCE_GOLD_REFERENCE), pAmount};
}

}  // namespace vyk::quillon
