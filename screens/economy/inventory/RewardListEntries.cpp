/*
 * Turns rewards into dictionaries that a list can bind to, and sends the claim for a one-time
 * reward. The two functions are independent and keep no state.
 */
#include "screens/economy/inventory/RewardListEntries.h"

#include "data/text/GameText.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "net/IQuillonServerConnection.h"
#include "net/messages/TasksMessages.h"

namespace vyk::quillon {

std::vector<library::ValueDictionaryPtr> RewardListEntries::RewardEntries(const std::vector<data::Obtainable>& pRewards,
                                                                         const IGameData* pGameData) {
  std::vector<library::ValueDictionaryPtr> entries;
  entries.reserve(pRewards.size());
  for (const auto& reward : pRewards) {
    auto entry = std::make_shared<library::ValueDictionary>();
    for (const auto& [key, value] : ObtainableExtensions::GetDisplayPackage(reward, pGameData).GetContents()) {
      // A key without a value is kept with an empty Value, so the entry still holds every key of
      // the display package.
      entry->insert_or_assign(key, value ? library::Value(*value) : library::Value());
    }
    // Written after the copy, so it replaces any "count" from the display package.
    entry->insert_or_assign("count", library::Value(GameText::GetAmountStringOf(reward.Amount)));
    entries.push_back(std::move(entry));
  }
  return entries;
}

bool RewardListEntries::ClaimOneTimeReward(network::IQuillonServerConnection& pConnection, const std::string& pRewardName) {
  if (pRewardName.empty()) return false;
  // True means the request was handed to the connection, not that the server granted the reward.
  pConnection.SendMessage(std::make_shared<network::servermessages::ClaimOneTimeRewardsNetRequest>(pRewardName));
  return true;
}

}  // namespace vyk::quillon
