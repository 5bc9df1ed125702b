#pragma once
// PlayerStateScript: the local server's answers to the player-state requests (test
// scaffolding), installed as handlers on a GameProtocol:
//   - the local player's key-value store: "PlayerKvsGetNetRequest" answers the stored text
//     (an ErrorNetResponse of code 23000 when the key is missing), "PlayerKvsGetAllNetRequest"
//     every key, "PlayerKvsSetNetRequest" stores and answers a SuccessNetResponse; the store may
//     start from a preset;
//   - sample profiles: "GetPlayerProfileNetRequest" / "GetPlayerProfilesNetRequest" answer the
//     profiles of SampleProfileIds() and of the options' profileIds that they name (others are
//     left out; a single request for an unknown id gets a reply without profile), and the local
//     player's own profile once a login has named its id;
//   - push subscriptions: "PushNotificationCheckNetRequest" answers the subscribed ids,
//     "BulkSubscribePushNotificationsNetRequest" / "BulkUnSubscribePushNotificationsNetRequest"
//     add or remove the ids and answer them as texts;
//   - renames and commander appearance changes: "ChangePlayerNameNetRequest" and
//     "CustomizeCommanderAppearanceNetRequest" are answered with their success replies;
//   - leaderboards: "GetLeaderboardsNetRequest" answers the scripted open and ready-for-payout
//     lists, "ClaimLeaderBoardRewardNetRequest" the scripted rewards of the ids it claims.
//
// Thread safety: the handlers run on the server's TCP thread; the inspection calls may come
// from any thread (one lock).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

struct PlayerStateOptions {
  std::map<std::string, std::string> presetKvs;
  std::vector<std::string> openLeaderboards;
  std::vector<std::string> readyForPayout;
  // Rewards by leaderboard id: a JSON array of obtainables ({"type","subType","amount"}).
  std::map<std::string, nlohmann::ordered_json> rewards;
  // Further players whose profiles are answered like the sample ones (the owners of the
  // scripted marches, whose profiles the march displays ask for).
  std::vector<int64_t> profileIds;
  // Members added to the local player's own profile (its base's "coord", its "alliance"): the
  // profile of the id the login answered with, named as the login names the player.
  nlohmann::ordered_json localProfile = nlohmann::ordered_json::object();
  // Members added to the profiles of further players by id (an ally's base and alliance).
  std::map<int64_t, nlohmann::ordered_json> profileExtras;
  // The push notification kinds the player has switched on at the start.
  std::vector<std::string> subscribedNotifications;
};

class PlayerStateScript {
 public:
  static constexpr int32_t KEY_NOT_FOUND = 23000;

  explicit PlayerStateScript(PlayerStateOptions pOptions = {});
  void Install(GameProtocol& pProtocol);

  static const std::vector<int64_t>& SampleProfileIds();
  static nlohmann::ordered_json SampleProfile(int64_t pUserId);

  std::map<std::string, std::string> Kvs() const;
  std::vector<std::string> Subscribed() const;

 private:
  struct State {
    mutable std::mutex lock;
    PlayerStateOptions options;
    std::map<std::string, std::string> kvs;
    std::vector<std::string> subscribed;
    // The local player, as the last login answered (0 before any).
    int64_t localUserId = 0;
    std::string localName;
    std::optional<int32_t> localAvatar;
  };
  std::shared_ptr<State> state;
};

}  // namespace vyk::localserver
