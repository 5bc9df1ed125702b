#pragma once
// RewardListUIData: the data of the rewards popup ("RewardListUI", layer "Popup", not pooled):
// a copy of the obtainables it shows and the window state the scene reacts to ("State":
// "AwardState" unless SetWindowState gave another, such as "SavedState").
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
#include <optional>
#include <string>
#include <vector>

#include "app/services/IWindowUIStack.h"
#include "core/Value.h"
#include "data/Obtainable.h"

namespace vyk::quillon {

class IGameData;
namespace network {
class IQuillonServerConnection;
}

struct RewardListUIData final : WindowUIData {
  static constexpr const char* SCENE_NAME = "RewardListUI";
  static constexpr const char* LAYER_NAME = "Popup";
  static constexpr const char* STATE_CONTEXT_KEY = "State";
  static constexpr const char* DEFAULT_STATE_VALUE = "AwardState";
  static constexpr const char* SAVED_STATE_VALUE = "SavedState";

  explicit RewardListUIData(std::vector<data::Obtainable> pRewards) : rewards(std::move(pRewards)) {
    sceneName = SCENE_NAME;
    layer = LAYER_NAME;
  }
  void SetWindowState(std::string pState) { WindowStateID = std::move(pState); }
  // The value of "State".
  std::string StateValue() const {
    return WindowStateID && !WindowStateID->empty() ? *WindowStateID : std::string(DEFAULT_STATE_VALUE);
  }

  const std::vector<data::Obtainable> rewards;
  std::optional<std::string> WindowStateID;
};

struct RewardListEntries {
  static std::vector<library::ValueDictionaryPtr> RewardEntries(const std::vector<data::Obtainable>& pRewards,
                                                                const IGameData* pGameData);
  static bool ClaimOneTimeReward(network::IQuillonServerConnection& pConnection, const std::string& pRewardName);
};

}  // namespace vyk::quillon
