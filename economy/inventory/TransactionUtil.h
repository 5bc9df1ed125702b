#pragma once
// TransactionUtil: the affordability rule every cost passes before a feature asks the server to
// spend it, the gold confirmation threshold and the builder of a gold cost. It changes nothing
// and sends nothing; the windows it opens when the player is short are its only effect.
//
//   - A cost list is covered when, for each (type, sub type) it names, the owned quantity is at
//     least the sum of the list's amounts for it: two costs of 60 food need 120. The failures
//     are the entries of the uncovered pairs, in list order; the prompt names the first.
//   - InsufficientFundsPromptSettings when short: ShowPrompt (1) opens the insufficient-resource
//     prompt, AddBundleUIButton (4) gives it a "GET_GOLD" button, ShowBundleUI (2, without 1)
//     opens the bundle window at once. Windows open through IWindowUIManager (current game stack;
//     the resource forms' bundle window goes on the player-base stack).
//   - PremiumThresholdCheck: an amount above the player variable "GoldPromptThreshold" (its low
//     32 bits, signed) needs the gold confirmation; a missing price (none) always does.
//
// A null data centre, game data or window manager is resolved from the game container.
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/IDataCenter.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class IGameData;
class IWindowUIManager;

enum class InsufficientFundsPromptSettings : int32_t {
  None = 0,
  ShowPrompt = 1,
  ShowBundleUI = 2,
  AddBundleUIButton = 4,
  ShowPromptWithBundleButton = 5,
};

// The services a test or a caller hands to TransactionUtil (null ones are resolved).
struct TransactionServices {
  library::IDataCenter* dataCenter = nullptr;
  const IGameData* gameData = nullptr;
  IWindowUIManager* windows = nullptr;
};

struct TransactionUtil {
  static constexpr const char* RESOURCE_TYPE_REFERENCE = "Resource";
  static constexpr const char* RESOURCE_GOLD_REFERENCE = "Gold";
  static constexpr const char* INSUFFICIENT_RESOURCE_TITLE_LOC_ID = "INSUFFICIENT_RESOURCE_TITLE";
  static constexpr const char* INSUFFICIENT_RESOURCE_DESC_LOC_ID = "INSUFFICIENT_RESOURCE_DESCRIPTION";
  static constexpr const char* PREMIUM_COST_KEY = "Cost";
  static constexpr const char* GO_TO_TEXT = "GO_TO_TEXT";
  static constexpr const char* GET_GOLD_TEXT = "GET_GOLD";
  static constexpr int32_t RESOURCE_TYPE = 1;

  using Services = TransactionServices;

  static bool TestTransaction(const std::vector<data::Obtainable>* pObtainableList, std::vector<data::Obtainable>& pFailure,
                              bool pShowInsufficientPrompt = true, Services pServices = {});
  static bool TestTransaction(const std::vector<data::Obtainable>& pObtainableList, bool pShowInsufficientPrompt = true,
                              Services pServices = {});
  // One cost on its own; never opens a window.
  static bool TestTransaction(const data::Obtainable& pObtainable, Services pServices = {});
  // A resource named by its type name ("Gold"); an unknown name is resource id 0.
  static bool TestTransaction(const std::string& pResourceTypeRef, int64_t pCount, bool pShowInsufficientPrompt = true,
                              Services pServices = {});
  static bool TestTransaction(int32_t pResourceType, int64_t pCount, bool pShowInsufficientPrompt, Services pServices = {});
  static bool TestTransaction(int32_t pResourceType, int64_t pCount, InsufficientFundsPromptSettings pPromptSettings,
                              Services pServices = {});

  // The sum (wrapping) of the amounts of the entries of that type and sub type.
  static int64_t GetObtainableQuantity(const std::vector<data::Obtainable>& pObtList, int32_t pObtainableType,
                                       int32_t pObtainableSubType);
  // True when the cost needs the gold confirmation: none, or an amount above the threshold.
  static bool PremiumThresholdCheck(const std::optional<data::Obtainable>& pCost, Services pServices = {});
  static bool PremiumThresholdCheck(int64_t pAmount, Services pServices = {});
  // (Resource, Gold, amount) from the global type table.
  static data::Obtainable GeneratePremiumCost(int64_t pAmount, const IGameData* pGameData = nullptr);
};

}  // namespace vyk::quillon
