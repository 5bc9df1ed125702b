/*
 * Answers a game client's player-state requests from one in-memory state block that the
 * constructor fills from the options and every handler shares. Install wraps the login handler
 * already on the protocol to learn who the local player is, then registers handlers that read a
 * request's members, work on the state under its mutex and return a single reply. Login must
 * therefore be installed first; without it the local player's own profile is never recognised.
 * Key-value writes and subscription changes last as long as the state does, and Kvs and Subscribed
 * let a test inspect them.
 */
#include "tools/localserver/PlayerStateScript.h"

#include <algorithm>

namespace vyk::localserver {
namespace {

using Json = nlohmann::ordered_json;

// The same text is written into replies and compared against the login answer, so changing its
// form affects both.
std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// A member of a request, or null (case as the client writes it, lower-case first).
Json Member(const Json& pRequest, const char* pName) {
  // The contains check must come first, because operator[] on a const JSON object is undefined for
  // a missing key. Callers test the type of the result, so an absent member and one of the wrong
  // type take the same path.
  return pRequest.is_object() && pRequest.contains(pName) ? pRequest[pName] : Json();
}

std::vector<ScriptedAction> Reply(Json pMessage) { return {ScriptedAction::Reply(std::move(pMessage))}; }

}  // namespace

PlayerStateScript::PlayerStateScript(PlayerStateOptions pOptions) : state(std::make_shared<State>()) {
  // The preset store has to be copied before the next line moves the options away.
  state->kvs = pOptions.presetKvs;
  state->options = std::move(pOptions);
  state->subscribed = state->options.subscribedNotifications;
}

// The static list is built once on first use, so the returned reference stays valid between calls.
const std::vector<int64_t>& PlayerStateScript::SampleProfileIds() {
  static const std::vector<int64_t> ids = {1001, 2001, 2002, 2003};
  return ids;
}

// The values derive from the id, so tests can predict them: 2001 gives "Player 2001", avatar 2001
// % 7 = 6 and power 20010.
Json PlayerStateScript::SampleProfile(int64_t pUserId) {
  return {{"userId", pUserId},
          {"name", "Player " + std::to_string(pUserId)},
          {"avatar", static_cast<int32_t>(pUserId % 7)},
          {"vipRank", 1},
          {"level", 10},
          {"power", pUserId * 10}};
}

// Returns a copy taken under the lock, so the caller can read it while handlers go on writing.
std::map<std::string, std::string> PlayerStateScript::Kvs() const {
  std::lock_guard guard(state->lock);
  return state->kvs;
}

std::vector<std::string> PlayerStateScript::Subscribed() const {
  std::lock_guard guard(state->lock);
  return state->subscribed;
}

void PlayerStateScript::Install(GameProtocol& pProtocol) {
  // Handlers capture the shared state and not the script, so they keep working after the script
  // object is destroyed.
  auto s = state;
  // The profile the server answers for an id, or null for an id it does not know.
  const auto known = [s](int64_t pId) -> Json {
    {
      // The mutex is not recursive, so a handler must not hold it when it calls this lambda. The
      // block releases it before the sample lookup, which reads only options left unchanged since
      // construction.
      std::lock_guard guard(s->lock);
      // Zero means no login yet, so a request for id 0 must not match the initial localUserId.
      if (pId != 0 && pId == s->localUserId) {
        Json profile = SampleProfile(pId);
        if (s->options.localProfile.is_object()) {
          for (const auto& [member, value] : s->options.localProfile.items()) profile[member] = value;
        }
        // A name or an appearance the player changed wins over the preset members.
        if (!s->localName.empty()) profile["name"] = s->localName;
        if (s->localAvatar) profile["avatar"] = *s->localAvatar;
        return profile;
      }
    }
    const auto& ids = SampleProfileIds();
    const auto& more = s->options.profileIds;
    if (std::find(ids.begin(), ids.end(), pId) == ids.end() && std::find(more.begin(), more.end(), pId) == more.end()) return Json();
    Json profile = SampleProfile(pId);
    const auto extra = s->options.profileExtras.find(pId);
    if (extra != s->options.profileExtras.end() && extra->second.is_object()) {
      // Extra members replace sample members of the same name and add the rest.
      for (const auto& [member, value] : extra->second.items()) profile[member] = value;
    }
    return profile;
  };
  // The local player is who the login says.
  if (auto login = pProtocol.FindHandler("AuthNetRequest")) {
    pProtocol.SetHandler("AuthNetRequest", [s, login](const Json& pRequest) {
      // The wrapped handler runs before the lock is taken, and its actions are passed on
      // unchanged.
      std::vector<ScriptedAction> actions = login(pRequest);
      for (const auto& action : actions) {
        if (action.message.value("$type", std::string()) != Tag("AuthNetResponse")) continue;
        const Json user = Member(action.message, "user");
        const Json id = Member(user, "id");
        if (!id.is_number_integer()) continue;
        const Json name = Member(action.message, "name");
        const Json avatar = Member(action.message, "avatar");
        std::lock_guard guard(s->lock);
        s->localUserId = id.get<int64_t>();
        // Each login replaces both values. One that carries no name or avatar clears the old one,
        // and the preset or sample member shows again.
        s->localName = name.is_string() ? name.get<std::string>() : std::string();
        s->localAvatar = avatar.is_number_integer() ? std::optional<int32_t>(avatar.get<int32_t>()) : std::nullopt;
      }
      return actions;
    });
  }
  pProtocol.SetHandler("PlayerKvsGetNetRequest", [s](const Json& pRequest) {
    const Json key = Member(pRequest, "key");
    std::lock_guard guard(s->lock);
    // A key that is not a string is treated like a missing one and gets the same error.
    auto it = key.is_string() ? s->kvs.find(key.get<std::string>()) : s->kvs.end();
    if (it == s->kvs.end()) {
      return Reply({{"$type", Tag("ErrorNetResponse")},
                    {"errorCode", KEY_NOT_FOUND},
                    {"errorMsg", "KEY_NOT_FOUND"},
                    {"clazz", "PlayerKvsGetNetRequest"}});
    }
    return Reply({{"$type", Tag("PlayerKvsGetNetResponse")}, {"key", it->first}, {"value", it->second}});
  });
  pProtocol.SetHandler("PlayerKvsGetAllNetRequest", [s](const Json&) {
    std::lock_guard guard(s->lock);
    // Starting from an explicit object makes an empty store answer {} and not null.
    Json kvs = Json::object();
    for (const auto& [key, text] : s->kvs) kvs[key] = text;
    return Reply({{"$type", Tag("PlayerKvsGetAllNetResponse")}, {"kvs", kvs}});
  });
  pProtocol.SetHandler("PlayerKvsSetNetRequest", [s](const Json& pRequest) {
    const Json key = Member(pRequest, "key");
    const Json data = Member(pRequest, "data");
    if (!key.is_string() || !data.is_string()) {
      return Reply({{"$type", Tag("ErrorNetResponse")}, {"errorCode", 400}, {"errorMsg", "BAD_REQUEST"},
                    {"clazz", "PlayerKvsSetNetRequest"}});
    }
    std::lock_guard guard(s->lock);
    s->kvs[key.get<std::string>()] = data.get<std::string>();
    return Reply({{"$type", Tag("SuccessNetResponse")}});
  });
  pProtocol.SetHandler("GetPlayerProfileNetRequest", [known](const Json& pRequest) {
    const Json id = Member(pRequest, "playerId");
    Json reply = {{"$type", Tag("GetPlayerProfileNetResponse")}, {"profile", nullptr}};
    // An unknown id, or one that is not an integer, leaves the profile member present but null.
    if (id.is_number_integer()) reply["profile"] = known(id.get<int64_t>());
    return Reply(reply);
  });
  pProtocol.SetHandler("GetPlayerProfilesNetRequest", [known](const Json& pRequest) {
    const Json ids = Member(pRequest, "playerIds");
    Json profiles = Json::array();
    if (ids.is_array()) {
      for (const auto& id : ids) {
        if (!id.is_number_integer()) continue;
        Json profile = known(id.get<int64_t>());
        // Unknown ids are dropped, so the reply can be shorter than the request and has to be
        // matched by userId, not by position. Order is kept and a repeated id is answered again.
        if (!profile.is_null()) profiles.push_back(std::move(profile));
      }
    }
    return Reply({{"$type", Tag("GetPlayerProfilesNetResponse")}, {"profiles", profiles}});
  });
  // Renames and appearance changes are accepted as sent (the item they spend is not checked).
  pProtocol.SetHandler("ChangePlayerNameNetRequest", [](const Json&) { return Reply({{"$type", Tag("ChangePlayerNameNetResponse")}}); });
  // Neither this handler nor the rename one touches the state, so profiles keep the name and
  // avatar of the last login answer.
  pProtocol.SetHandler("CustomizeCommanderAppearanceNetRequest",
                       [](const Json&) { return Reply({{"$type", Tag("CustomizeCommanderAppearanceNetResponse")}}); });
  pProtocol.SetHandler("PushNotificationCheckNetRequest", [s](const Json&) {
    std::lock_guard guard(s->lock);
    return Reply({{"$type", Tag("PushNotificationCheckNetResponse")}, {"notifications", s->subscribed}});
  });
  // Builds both bulk handlers. The closure keeps the bare class name pointer, so callers must pass
  // text that outlives the handler, such as a literal.
  const auto bulk = [s](const char* pReplyClass, bool pSubscribe) {
    return [s, pReplyClass, pSubscribe](const Json& pRequest) {
      const Json ids = Member(pRequest, "notificationIds");
      std::vector<std::string> texts;
      std::lock_guard guard(s->lock);
      if (ids.is_array()) {
        for (const auto& id : ids) {
          if (!id.is_number_integer()) continue;
          const std::string text = std::to_string(id.get<int64_t>());
          // Echoes each integer id whether or not the list changes. With "3" and "4" subscribed,
          // unsubscribing [3, 5] answers ["3", "5"] and leaves "4".
          texts.push_back(text);
          auto it = std::find(s->subscribed.begin(), s->subscribed.end(), text);
          if (pSubscribe && it == s->subscribed.end()) s->subscribed.push_back(text);
          // The push_back above may invalidate the iterator, but pSubscribe lets only one of the
          // two lines act on it. Just the first match is erased.
          if (!pSubscribe && it != s->subscribed.end()) s->subscribed.erase(it);
        }
      }
      return Reply({{"$type", Tag(pReplyClass)}, {"notificationIds", texts}});
    };
  };
  pProtocol.SetHandler("BulkSubscribePushNotificationsNetRequest", bulk("BulkSubscribePushNotificationsNetResponse", true));
  pProtocol.SetHandler("BulkUnSubscribePushNotificationsNetRequest",
                       bulk("BulkUnSubscribePushNotificationsNetResponse", false));
  pProtocol.SetHandler("GetLeaderboardsNetRequest", [s](const Json&) {
    std::lock_guard guard(s->lock);
    return Reply({{"$type", Tag("GetLeaderboardsNetResponse")},
                  {"open", s->options.openLeaderboards},
                  {"readyForPayout", s->options.readyForPayout}});
  });
  pProtocol.SetHandler("ClaimLeaderBoardRewardNetRequest", [s](const Json& pRequest) {
    const Json ids = Member(pRequest, "leaderBoardIds");
    Json rewards = Json::object();
    std::lock_guard guard(s->lock);
    if (ids.is_array()) {
      for (const auto& id : ids) {
        if (!id.is_string()) continue;
        auto it = s->options.rewards.find(id.get<std::string>());
        // Ids without scripted rewards are left out, and a repeated id yields one entry. Nothing
        // is marked as claimed, so a second claim gets the same rewards and readyForPayout stays
        // as it was.
        if (it != s->options.rewards.end()) rewards[it->first] = it->second;
      }
    }
    return Reply({{"$type", Tag("ClaimLeaderBoardRewardNetResponse")}, {"rewards", rewards}});
  });
}

}  // namespace vyk::localserver
