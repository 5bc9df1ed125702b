#pragma once
// RewardListEntries: what the rewards popup (RewardListUIData) shows and the one-time reward
// claim of its buttons.
//
// RewardEntries: one display entry per reward, in list order: every entry of the reward's
// display package and "count", the amount as the game's amount text. An empty list gives no
// entry (the popup then closes itself).
//
// ClaimOneTimeReward: sends ClaimOneTimeRewardsNetRequest for the reward name, without waiting
// for the reply; an empty name sends nothing.
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "records/Obtainable.h"

namespace vyk::quillon {

class IGameData;
namespace network {
class IQuillonServerConnection;
}

struct RewardListEntries {
  static std::vector<library::ValueDictionaryPtr> RewardEntries(const std::vector<data::Obtainable>& pRewards,
                                                                const IGameData* pGameData);
  static bool ClaimOneTimeReward(network::IQuillonServerConnection& pConnection, const std::string& pRewardName);
};

}  // namespace vyk::quillon
