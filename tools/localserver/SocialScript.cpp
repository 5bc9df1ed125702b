/*
 * Answers the social requests of the local server: the player's alliance, its members, settings
 * and research, pending joins, donation requests, feeds, posts and shared battle reports. Install
 * registers one handler per request class, and the handlers keep a shared pointer to the same
 * State, so a change made by one request shows in the replies to later ones. A handler locks the
 * state, changes it, and returns the reply followed by the pushes that announce the change. The
 * lambdas that build JSON read the state without locking, because their callers already hold the
 * lock. A login handler must be installed beforehand for the local player's id to follow the
 * login.
 */
#include "tools/localserver/SocialScript.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <string_view>

namespace vyk::localserver {

namespace {

using Json = nlohmann::ordered_json;

// Builds the "$type" text that names a message class. It is used both to write replies and to
// recognise the login's answer, so the two must keep the same spelling.
std::string Tag(const std::string& pClass) {
  return "VYK.Quillon.Network.ServerMessages." + pClass + ", VYK.Quillon.ServerMessages";
}

// Reads a whole number from a request, or gives the default when the request is not an object, the
// field is missing, or its value is not an integer (5.0 and "5" both count as missing). The
// contains check has to come first, because reading an absent key of a const JSON object is
// undefined.
int64_t Integer(const Json& pRequest, const char* pName, int64_t pDefault = 0) {
  return pRequest.is_object() && pRequest.contains(pName) && pRequest[pName].is_number_integer()
             ? pRequest[pName].get<int64_t>()
             : pDefault;
}

// The text counterpart of Integer: a missing field and one of another type both give an empty
// string, so callers can't tell them from a text that was sent empty.
std::string Text(const Json& pRequest, const char* pName) {
  return pRequest.is_object() && pRequest.contains(pName) && pRequest[pName].is_string()
             ? pRequest[pName].get<std::string>()
             : std::string();
}

// The member record as it is sent in alliances and in member pushes alike. Id, name, place, power
// and rank come from the script; the rest is fixed, so a test can't vary the level or the last
// login through ScriptedMember here.
Json MemberJson(const ScriptedMember& pMember) {
  return {{"userId", pMember.id},      {"userName", pMember.name}, {"userIconId", 1},
          {"userLocation", {{"x", pMember.x}, {"y", pMember.y}}}, {"userLevel", 5}, {"userVip", 1},
          {"userPower", pMember.power}, {"userLastLogin", 0}, {"userAllianceCrystal", 0},
          {"rank", pMember.rank},      {"isPending", false}};
}

// The request class of each feed kind and the reply class it is answered with.
struct FeedClass {
  const char* request;
  const char* reply;
  // The key of the feed in SocialOptions::feeds, except for PlayerChat, whose feeds are kept one
  // per partner under "PlayerChat/" and the partner's id.
  const char* kind;
};
constexpr FeedClass FEED_CLASSES[] = {
    {"GlobalFeedGetItemsNetRequest", "GlobalFeedGetItemsNetResponse", "Global"},
    {"RealmFeedGetItemsNetRequest", "RealmFeedGetItemsNetResponse", "Realm"},
    {"AllianceFeedGetItemsNetRequest", "AllianceFeedGetItemsNetResponse", "Alliance"},
    {"AllianceFeedGetChatItemsNetRequest", "AllianceFeedGetChatItemsNetResponse", "AllianceChat"},
    {"PlayerFeedGetNotificationItemsNetRequest", "PlayerFeedGetNotificationItemsNetResponse", "PlayerNotification"},
    {"PlayerFeedGetChatItemsNetRequest", "PlayerFeedGetChatItemsNetResponse", "PlayerChat"},
};

}  // namespace

// What the handlers share. They hold it through a shared_ptr, so it outlives the SocialScript that
// installed them.
struct SocialScript::State {
  SocialOptions options;
  // Guards all the fields here, the options included, since requests change those too. It is not
  // recursive: a helper called from a handler must not lock it again, or the handler would block
  // on itself.
  mutable std::mutex lock;
  // The id of the next post, scripted answer or shared report. Feeds are sorted by id, so the
  // scripted feed items need ids below this start if new posts are to come out as the newest.
  int64_t nextPostId = 1'000'000;
  // Whether the local player is a member of the scripted alliance now, and its member record
  // as it was when it left (taken in again with rank 1).
  bool member = false;
  // Empty until a tracked quit finds the player's record. A join without it makes a new record
  // named "Local".
  std::optional<ScriptedMember> leftAs;
  // Index of the next entry of alliancePostAnswers. It only moves forward, so an answer is given
  // once, and posts after the last one get none.
  size_t nextAnswer = 0;
  // The alliance's banner and colour, as the last banner change set them.
  int32_t bannerId = 3;
  int32_t colorId = 4;
  // The settings an officer changes, as the last change set them.
  std::string description = "Welcome";
  int32_t languageId = 1;
  int32_t allianceType = 0;
  double minPlayerPower = 1000.5;
};

// A positive allianceId makes the player a member from the start. Membership is kept apart from
// that id: quitting clears the flag but leaves the id, so the alliance can still be looked up,
// found and joined again.
SocialScript::SocialScript(SocialOptions pOptions) : state(std::make_shared<State>()) {
  state->options = std::move(pOptions);
  state->member = state->options.allianceId > 0;
}

// Returns a copy made under the lock, so the caller can read it while handlers go on appending.
// The kind is the full key, such as "PlayerChat/77" for one conversation; an unknown key gives an
// empty list.
std::vector<ScriptedFeedItem> SocialScript::Feed(const std::string& pKind) const {
  std::lock_guard<std::mutex> guard(state->lock);
  auto it = state->options.feeds.find(pKind);
  return it == state->options.feeds.end() ? std::vector<ScriptedFeedItem>{} : it->second;
}

// Wraps a feed item with the channel it travels on, worked out from the feed's key. It takes no
// lock and reads no state, which is why the alliance and realm ids are passed in.
Json SocialScript::ItemJson(const ScriptedFeedItem& pItem, const std::string& pKind, int64_t pAllianceId,
                            int32_t pRealmId) {
  // The global channel is also what a kind matched by none of the tests below ends up with.
  std::string channel = "/feed/global";
  if (pKind == "Realm") channel = "/feed/realm/" + std::to_string(pRealmId);
  if (pKind == "Alliance") channel = "/feed/alliance/" + std::to_string(pAllianceId);
  if (pKind == "AllianceChat") channel = "/feed/alliance/" + std::to_string(pAllianceId) + "/chat";
  if (pKind == "PlayerNotification") channel = "/feed/player/" + std::to_string(pItem.recipient);
  // A conversation's items travel on the channel of its local side: the player who is not the
  // partner named by the kind.
  if (pKind.rfind("PlayerChat/", 0) == 0) {
    // 11 is the length of "PlayerChat/", so "PlayerChat/77" leaves the partner "77". With local
    // player 1001, an item sent by 77 to 1001 takes its recipient and one sent by 1001 to 77 takes
    // its sender: both travel on "/feed/player/1001".
    const std::string partner = pKind.substr(11);
    channel = "/feed/player/" + std::to_string(std::to_string(pItem.sender) == partner ? pItem.recipient : pItem.sender);
  }
  Json body = pItem.body;
  // A category written in the scripted body wins over the item's own; the item's is filled in only
  // where the body has none.
  if (!body.contains("category")) body["category"] = pItem.category;
  return {{"id", pItem.id},           {"timestamp", pItem.timestampMs}, {"channel", channel},
          {"category", pItem.category}, {"sender", pItem.sender},      {"recipient", pItem.recipient},
          {"body", body}};
}

// Registers the handlers on the protocol. They capture the state and not this object, so the
// SocialScript itself need not be kept. The protocol is captured by reference only in the local
// helper that registers handlers, which is used within this call alone.
void SocialScript::Install(GameProtocol& pProtocol) const {
  auto s = state;
  // Registers a handler behind the two test switches, silent and failing, which are looked up at
  // each request by its class name. Handlers registered through it get both without any code of
  // their own.
  const auto handle = [&pProtocol, s](const std::string& pClass, GameProtocol::Handler pHandler) {
    pProtocol.SetHandler(pClass, [s, pClass, pHandler](const Json& pRequest) {
      {
        // The lock is held for the switches only and released at the end of this block, before the
        // handler runs. The handler takes the same lock itself, so holding it across the call
        // would deadlock.
        std::lock_guard<std::mutex> guard(s->lock);
        // No actions means no answer at all. Silence is tested first, so a class that is in both
        // sets is silent rather than failing.
        if (s->options.silent.count(pClass) > 0) return std::vector<ScriptedAction>{};
        if (s->options.failing.count(pClass) > 0) {
          return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                                    {"errorCode", ERROR_CODE},
                                                                    {"errorMsg", "SCRIPTED_FAILURE"},
                                                                    {"clazz", pClass}})};
        }
      }
      return pHandler(pRequest);
    });
  };
  // The local player is who the login says: its member record (and its posts) take the id the
  // login answered with.
  if (s->options.trackMembership) {
    // Wraps the login handler that is registered at this moment. If none is yet, the id is not
    // followed, and a login handler set later would replace this wrapper; hence the start-up
    // script goes in first.
    if (auto login = pProtocol.FindHandler("AuthNetRequest")) {
      pProtocol.SetHandler("AuthNetRequest", [s, login](const Json& pRequest) {
        // The wrapped handler runs before the lock is taken, and its actions are returned
        // unchanged; they are only read for the player's id.
        std::vector<ScriptedAction> actions = login(pRequest);
        for (const auto& action : actions) {
          // A login may return several actions. Those other than an AuthNetResponse, an error
          // reply for instance, leave the player's id as it was.
          if (action.message.value("$type", std::string()) != Tag("AuthNetResponse")) continue;
          // The conditional yields a temporary, a copy of the user or a null value, and binding it
          // to a const reference keeps it alive to the end of the loop body.
          const Json& user = action.message.contains("user") ? action.message["user"] : Json();
          if (!user.is_object() || !user.contains("id") || !user["id"].is_number_integer()) continue;
          const int64_t id = user["id"].get<int64_t>();
          std::lock_guard<std::mutex> guard(s->lock);
          auto& o = s->options;
          if (id == o.localPlayerId) continue;
          for (auto& member : o.members) {
            // If the options name the local player 5 and the login answers 1001, member 5 becomes
            // 1001 and keeps its name, rank and place in the list.
            if (member.id == o.localPlayerId) member.id = id;
          }
          // The record kept from a quit is renamed as well; otherwise a player who logs in again
          // and rejoins would come back under the old id.
          if (s->leftAs && s->leftAs->id == o.localPlayerId) s->leftAs->id = id;
          // Set last, because the comparisons above look for the old id.
          o.localPlayerId = id;
        }
        return actions;
      });
    }
  }
  // The scripted alliance as JSON, built anew from the state at each call. The caller must hold
  // the lock and must have made its changes before calling.
  const auto allianceJson = [s]() {
    const auto& o = s->options;
    Json members = Json::object();
    for (const auto& member : o.members) members[std::to_string(member.id)] = MemberJson(member);
    // The leader is whoever stands first in the member list, whatever the ranks say, so code that
    // adds or moves members has to respect that order. An empty list gives leader 0 and an empty
    // name.
    const int64_t leader = o.members.empty() ? 0 : o.members.front().id;
    Json alliance{{"allianceId", o.allianceId}, {"tag", o.tag}, {"name", o.name}, {"description", s->description},
                  {"leaderId", leader}, {"leaderName", o.members.empty() ? "" : o.members.front().name},
                  {"realmId", o.realmId}, {"bannerId", s->bannerId}, {"colorId", s->colorId}, {"styleId", 0},
                  {"allianceType", s->allianceType}, {"languageId", s->languageId}, {"level", 2}, {"alliancePoints", 10},
                  {"memberCount", static_cast<int32_t>(o.members.size())}, {"memberCapacity", 50},
                  {"alliancePower", 12345.5}, {"requirements", {{"playerPower", s->minPlayerPower}}}, {"members", members}};
    // The field is left out altogether when the alliance owns no relic cities, rather than sent as
    // an empty array.
    if (!o.ownedRelicCities.empty()) {
      Json cities = Json::array();
      for (const auto& [reference, realm] : o.ownedRelicCities) cities.push_back({{"referenceId", reference}, {"realmId", realm}});
      alliance["ownedRelicCityIds"] = cities;
    }
    return alliance;
  };
  handle("GetMyAllianceInfoNetRequest", [s, allianceJson](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    Json reply = {{"$type", Tag("GetMyAllianceInfoNetResponse")}};
    // Having no alliance is told by leaving the field out. Without trackMembership a positive
    // allianceId is enough; with it the player must also be a member now, so after a quit the same
    // request comes back without an alliance.
    if (s->options.allianceId > 0 && (s->member || !s->options.trackMembership)) reply["alliance"] = allianceJson();
    std::vector<ScriptedAction> actions{ScriptedAction::Reply(reply)};
    const auto delay = s->options.pushAfterMyAllianceDelay;
    for (const auto& push : s->options.pushAfterMyAlliance) {
      // The scripted pushes follow the reply in their listed order, all with the same delay; a
      // delay of zero makes them plain pushes.
      actions.push_back(delay.count() > 0 ? ScriptedAction::PushAfter(push, delay) : ScriptedAction::Push(push));
    }
    return actions;
  });
  handle("GetAllianceInfoNetRequest", [s, allianceJson](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    Json reply = {{"$type", Tag("GetAllianceInfoNetResponse")}};
    // Membership is not asked for here: a player outside the alliance can look it up too. An id
    // that matches nothing gets the reply without an alliance, not an error.
    if (s->options.allianceId > 0 && Integer(pRequest, "allianceId") == s->options.allianceId) {
      reply["alliance"] = allianceJson();
    }
    const auto other = s->options.shownAlliances.find(Integer(pRequest, "allianceId"));
    // Looked up second, so an entry of shownAlliances with the scripted alliance's own id replaces
    // the record set above.
    if (other != s->options.shownAlliances.end()) {
      const ScriptedAlliance& shown = other->second;
      Json members = Json::object();
      for (const auto& member : shown.members) members[std::to_string(member.id)] = MemberJson(member);
      // A leaderId of 0 stands for "not given" and falls back to the first member, or to 0 when
      // there are no members.
      const int64_t leader = shown.leaderId != 0 ? shown.leaderId : (shown.members.empty() ? 0 : shown.members.front().id);
      reply["alliance"] = Json{{"allianceId", other->first}, {"tag", shown.tag}, {"name", shown.name},
                               {"description", "Others welcome"}, {"leaderId", leader}, {"leaderName", ""},
                               {"realmId", s->options.realmId}, {"bannerId", 5}, {"colorId", 6}, {"styleId", 0},
                               {"allianceType", shown.recruitType}, {"languageId", 2}, {"level", 1},
                               {"alliancePoints", 0}, {"memberCount", static_cast<int32_t>(shown.members.size())},
                               {"memberCapacity", 40}, {"alliancePower", 500.0},
                               {"requirements", {{"playerPower", shown.powerRequired}}}, {"members", members}};
    }
    return std::vector<ScriptedAction>{ScriptedAction::Reply(reply)};
  });
  handle("AllianceResearchNetRequest", [s](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    Json items = Json::object();
    for (const auto& [id, level] : s->options.researchLevels) {
      // The contribution is derived from the level, so it need not be scripted: an item at level 3
      // shows 15 under the key "0".
      items[std::to_string(id)] = {{"id", id}, {"level", level}, {"contributions", {{"0", 5 * level}}}};
    }
    Json order = Json::object();
    for (const auto& [number, id] : s->options.researchOrder) order[std::to_string(number)] = id;
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("AllianceResearchNetResponse")}, {"research", {{"items", items}, {"order", order}}}})};
  });
  handle("PromoteAllianceMemberNetRequest", [s](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    std::vector<ScriptedAction> actions{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}})};
    for (auto& member : s->options.members) {
      // An id that matches no member still gets the success reply, only without a push. The new
      // rank does not move the member in the list, so the lead does not change here.
      if (member.id != Integer(pRequest, "targetMemberId")) continue;
      member.rank = static_cast<int32_t>(Integer(pRequest, "targetRank"));
      actions.push_back(ScriptedAction::Push({{"$type", Tag("AllianceMemberUpdatedNetPush")}, {"memberInfo", MemberJson(member)}}));
    }
    return actions;
  });
  handle("QuitAllianceMemberNetRequest", [s](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    auto& o = s->options;
    // Without trackMembership a quit is reported as done and changes nothing. With it the first
    // quit gives true, and a second one, from a player who is already out, gives false.
    bool quitted = true;
    if (o.trackMembership) {
      quitted = s->member;
      if (s->member) {
        s->member = false;
        const auto self = std::find_if(o.members.begin(), o.members.end(),
                                       [&o](const ScriptedMember& pMember) { return pMember.id == o.localPlayerId; });
        if (self != o.members.end()) {
          // Both this test and the copy into leftAs must come before the erase, which invalidates
          // the iterator.
          const bool leader = self == o.members.begin();
          s->leftAs = *self;
          o.members.erase(self);
          // The lead passes to the next member.
          if (leader && !o.members.empty()) o.members.front().rank = 5;
        }
      }
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("QuitAllianceMemberNetResponse")}, {"isQuitedAlliance", quitted}})};
  });
  handle("FindAlliancesNetRequest", [s, allianceJson](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    std::string wanted;
    if (pRequest.contains("parameters") && pRequest["parameters"].is_object()) {
      wanted = Text(pRequest["parameters"], "idTagName");
    }
    // An alliance matches when the wanted text occurs anywhere in its decimal id, its tag or its
    // name, with case counting: "42" finds alliance 4242. An empty text matches all of them.
    const auto matches = [&wanted](int64_t pId, const std::string& pTag, const std::string& pName) {
      return wanted.empty() || std::to_string(pId).find(wanted) != std::string::npos ||
             pTag.find(wanted) != std::string::npos || pName.find(wanted) != std::string::npos;
    };
    // An ordered JSON object keeps the order of insertion, so the scripted alliance comes first
    // and the others follow in the order of otherAlliances. The paging below counts positions in
    // that order.
    Json alliances = Json::object();
    if (s->options.allianceId > 0 && matches(s->options.allianceId, s->options.tag, s->options.name)) {
      alliances[std::to_string(s->options.allianceId)] = allianceJson();
    }
    for (const auto& [id, names] : s->options.otherAlliances) {
      if (!matches(id, names.first, names.second)) continue;
      alliances[std::to_string(id)] = {{"allianceId", id}, {"tag", names.first}, {"name", names.second},
                                       {"memberCount", 1}, {"alliancePower", 10.5}};
      if (const auto leader = s->options.otherAllianceLeaders.find(id); leader != s->options.otherAllianceLeaders.end()) {
        alliances[std::to_string(id)]["leaderName"] = leader->second;
      }
    }
    // Counted before the paging replaces the object, since the reply gives the number of all
    // matches and not that of the page.
    const auto found = static_cast<int32_t>(alliances.size());
    // Without a page size the whole result is sent for whichever page is asked, and this option
    // alone decides how many pages the reply claims, at least one.
    int32_t pageCount = std::max(1, s->options.searchPageCount);
    // Sent back in the reply just as it was asked, or 0 when it is missing, even when the page
    // served is the first.
    const int64_t asked = Integer(pRequest, "pageIndex");
    if (s->options.searchPageSize > 0) {
      // The matches a page at a time, in the order found; a page below 1 is the first, one past
      // the last is empty.
      const int32_t size = s->options.searchPageSize;
      // Rounds up: 7 matches at 3 a page give (7 + 2) / 3 = 3 pages. No matches would give 0,
      // which is raised to 1.
      pageCount = std::max(1, (found + size - 1) / size);
      // Page 2 at 3 a page starts at index 3 and takes 3 to 5. Clamping before the subtraction and
      // the multiplication keeps both within 64 bits, however large or negative the page asked for
      // is.
      const int64_t first = (std::clamp<int64_t>(asked, 1, std::numeric_limits<int32_t>::max()) - 1) * size;
      Json page = Json::object();
      int64_t index = 0;
      for (auto& [id, alliance] : alliances.items()) {
        // Entries are moved out of the old object, which is fine only because it is replaced as a
        // whole right after the loop.
        if (index >= first && index < first + size) page[id] = std::move(alliance);
        ++index;
      }
      alliances = std::move(page);
    }
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("FindAlliancesNetResponse")},
                                                              {"alliances", alliances},
                                                              {"count", found},
                                                              {"pageIndex", asked},
                                                              {"pageCount", pageCount}})};
  });
  handle("CreateAllianceNetRequest", [s](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    const auto& o = s->options;
    // The tag is checked before anything is built, and a taken one is refused with the error
    // naming this request class.
    if (o.takenTags.count(Text(pRequest, "tag")) > 0) {
      return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                                {"errorCode", 17000},
                                                                {"errorMsg", "CREATE_ALLIANCE_DATA_FAILED"},
                                                                {"clazz", "CreateAllianceNetRequest"}})};
    }
    const ScriptedMember leader{o.localPlayerId, "Local", 5, 0};
    // Built from the request and the options alone. The state is not changed, so a later
    // GetMyAllianceInfoNetRequest answers as it did before the creation.
    Json alliance{{"allianceId", o.createdAllianceId}, {"tag", Text(pRequest, "tag")}, {"name", Text(pRequest, "name")},
                  {"description", Text(pRequest, "description")}, {"leaderId", o.localPlayerId},
                  {"leaderName", leader.name}, {"realmId", o.realmId}, {"bannerId", Integer(pRequest, "bannerId")},
                  {"colorId", Integer(pRequest, "colorId")}, {"languageId", Integer(pRequest, "languageId")},
                  {"level", 1}, {"memberCount", 1}, {"memberCapacity", 50}, {"alliancePower", 0.0},
                  {"members", {{std::to_string(o.localPlayerId), MemberJson(leader)}}}};
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("CreateAllianceNetResponse")}, {"alliance", alliance}})};
  });
  // Pending joins: the four lists and the pushes of the lists a request changes.
  const auto playerApplications = [s]() {
    Json list = Json::array();
    for (int64_t alliance : s->options.appliedTo) {
      // Name and tag are made from the id, as the options hold ids only: alliance 4242 becomes
      // "Alliance 4242" with the tag "A42", and 4205 gets "A5", since the remainder is not padded.
      list.push_back({{"id", alliance}, {"name", "Alliance " + std::to_string(alliance)}, {"tag", "A" + std::to_string(alliance % 100)},
                      {"timestamp", s->options.pendingTimestampMs}});
    }
    return list;
  };
  const auto playerInvitations = [s]() {
    Json list = Json::array();
    for (const auto& [alliance, inviter] : s->options.invitedBy) {
      list.push_back({{"id", alliance}, {"name", "Alliance " + std::to_string(alliance)}, {"tag", "A" + std::to_string(alliance % 100)},
                      {"playerId", inviter}, {"playerName", "Player " + std::to_string(inviter)},
                      {"timestamp", s->options.pendingTimestampMs}});
    }
    return list;
  };
  // Serves both applicants and invitees, whose entries differ only in the realm and location that
  // applicants carry as well.
  const auto players = [s](const std::vector<int64_t>& pIds, bool pApplicants) {
    Json list = Json::array();
    for (int64_t id : pIds) {
      Json entry{{"userId", id}, {"userName", "Player " + std::to_string(id)}, {"userIconId", 1}, {"userLevel", 3},
                 {"userVip", 0}, {"userPower", 10.5}};
      if (pApplicants) {
        entry["userRealmId"] = s->options.realmId;
        entry["location"] = {{"x", 1}, {"y", 2}};
      }
      entry["timestamp"] = s->options.pendingTimestampMs;
      list.push_back(entry);
    }
    return list;
  };
  // This and the next three lambdas read their list when they are called, so a handler must change
  // the list first and make the push afterwards; the other way round the client would be sent the
  // old list.
  const auto playerApplicationsPush = [playerApplications]() {
    return ScriptedAction::Push({{"$type", Tag("PlayerAllianceApplicationsNetPush")}, {"applications", playerApplications()}});
  };
  const auto playerInvitationsPush = [playerInvitations]() {
    return ScriptedAction::Push({{"$type", Tag("PlayerAllianceInvitationsNetPush")}, {"invitations", playerInvitations()}});
  };
  const auto applicantsPush = [s, players]() {
    return ScriptedAction::Push({{"$type", Tag("AllianceApplicationsNetPush")}, {"applicants", players(s->options.applicants, true)}});
  };
  const auto inviteesPush = [s, players]() {
    return ScriptedAction::Push({{"$type", Tag("AllianceInvitationsNetPush")}, {"invitations", players(s->options.invitees, false)}});
  };
  const auto success = []() { return ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}); };
  // A banner change is kept, and the alliance pushed with it as the server sends changed settings.
  handle("UpdateAllianceBannerNetRequest", [s, success, allianceJson](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    // A banner or colour missing from the request is stored as 0; the language and type handlers
    // below keep the present value instead.
    s->bannerId = static_cast<int32_t>(Integer(pRequest, "bannerId"));
    s->colorId = static_cast<int32_t>(Integer(pRequest, "colorId"));
    return std::vector<ScriptedAction>{
        success(), ScriptedAction::Push({{"$type", Tag("UpdateAllianceDataNetPush")}, {"alliance", allianceJson()}})};
  });
  // The other settings are kept too, and the changed alliance is the answer; a power requirement
  // is answered with its own reply and the alliance pushed.
  const auto changed = [s, allianceJson](std::function<void(const Json&)> pApply) {
    // The setting is applied and the alliance built under one lock, in this order, so the answer
    // shows the new value. The function passed in runs with the lock held and must not take it.
    return [s, allianceJson, pApply](const Json& pRequest) {
      std::lock_guard<std::mutex> guard(s->lock);
      pApply(pRequest);
      return std::vector<ScriptedAction>{
          ScriptedAction::Reply({{"$type", Tag("UpdateAllianceDataNetResponse")}, {"alliance", allianceJson()}})};
    };
  };
  // Name, tag and description are stored as Text reads them, so a request without the field
  // empties the setting.
  handle("UpdateAllianceNameNetRequest", changed([s](const Json& pRequest) { s->options.name = Text(pRequest, "name"); }));
  handle("UpdateAllianceTagNetRequest", changed([s](const Json& pRequest) { s->options.tag = Text(pRequest, "tag"); }));
  handle("UpdateAllianceDescriptionNetRequest",
         changed([s](const Json& pRequest) { s->description = Text(pRequest, "description"); }));
  handle("UpdateAllianceLanguageNetRequest", changed([s](const Json& pRequest) {
           // The present language is the default, so a missing or non-integer value changes
           // nothing, though the alliance is still sent as the answer.
           s->languageId = static_cast<int32_t>(Integer(pRequest, "languageId", s->languageId));
         }));
  handle("ChangeAllianceTypeNetRequest", changed([s](const Json& pRequest) {
           s->allianceType = static_cast<int32_t>(Integer(pRequest, "allianceType", s->allianceType));
         }));
  handle("SetAllianceRequirementsNetRequest", [s, allianceJson](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    // Integers and fractions are both accepted and kept as a double. Anything else leaves the
    // requirement alone, while the reply and the push go out all the same.
    if (pRequest.contains("minPlayerPower") && pRequest["minPlayerPower"].is_number()) {
      s->minPlayerPower = pRequest["minPlayerPower"].get<double>();
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("SetAllianceRequirementsNetResponse")}}),
        ScriptedAction::Push({{"$type", Tag("UpdateAllianceDataNetPush")}, {"alliance", allianceJson()}})};
  });
  // Removes all entries equal to the id. That matters because applying or inviting twice appends
  // the id twice; one withdrawal then clears both.
  const auto erase = [](std::vector<int64_t>& pList, int64_t pId) { std::erase(pList, pId); };
  handle("PlayerAllianceApplicationsNetRequest", [s, playerApplications](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("PlayerAllianceApplicationsNetResponse")}, {"applications", playerApplications()}})};
  });
  handle("PlayerAllianceInvitationsNetRequest", [s, playerInvitations](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("PlayerAllianceInvitationsNetResponse")}, {"invitations", playerInvitations()}})};
  });
  handle("GetAllianceApplicationsNetRequest", [s, players](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("AllianceApplicationsNetResponse")}, {"applicants", players(s->options.applicants, true)}})};
  });
  handle("GetAllianceInvitationsNetRequest", [s, players](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    return std::vector<ScriptedAction>{ScriptedAction::Reply(
        {{"$type", Tag("AllianceInvitationsNetResponse")}, {"invitations", players(s->options.invitees, false)}})};
  });
  handle("AllianceApplicationNetRequest", [s, playerApplicationsPush, allianceJson](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    auto& o = s->options;
    const int64_t alliance = Integer(pRequest, "allianceId");
    // The reply repeats the joinOnApply option. The member list changes only when membership is
    // tracked, the player is outside, and the application is to the scripted alliance.
    std::vector<ScriptedAction> actions{ScriptedAction::Reply(
        {{"$type", Tag("AllianceApplicationNetResponse")}, {"isJoinedAlliance", o.joinOnApply}})};
    if (!o.joinOnApply) {
      o.appliedTo.push_back(alliance);
      actions.push_back(playerApplicationsPush());
    } else if (o.trackMembership && !s->member && o.allianceId > 0 && alliance == o.allianceId) {
      // Taken in: a member of the lowest rank, and the whole alliance pushed to the new member.
      s->member = true;
      // A returning player gets back the record it left with, including its name, power and place;
      // a player who was not a member before gets a fresh one.
      ScriptedMember self = s->leftAs.value_or(ScriptedMember{o.localPlayerId, "Local", 1, 0});
      // Whatever rank the record had, even the leader's, is dropped to 1, and the record goes to
      // the end of the list so that the present first member keeps the lead.
      self.rank = 1;
      o.members.push_back(self);
      actions.push_back(ScriptedAction::Push({{"$type", Tag("UpdateAllianceDataNetPush")}, {"alliance", allianceJson()}}));
    }
    return actions;
  });
  handle("WithdrawAllianceApplicationNetRequest", [s, success, erase, playerApplicationsPush](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    // Withdrawing an application that is not in the list is not an error: the reply is success and
    // the push carries the list unchanged.
    erase(s->options.appliedTo, Integer(pRequest, "allianceId"));
    return std::vector<ScriptedAction>{success(), playerApplicationsPush()};
  });
  for (const char* answer : {"AcceptAllianceInvitationNetRequest", "RejectAllianceInvitationNetRequest"}) {
    // Accepting and rejecting do the same here: the invitation goes, and the remaining ones are
    // pushed. Accepting does not touch the member list.
    handle(answer, [s, success, playerInvitationsPush](const Json& pRequest) {
      std::lock_guard<std::mutex> guard(s->lock);
      s->options.invitedBy.erase(Integer(pRequest, "allianceId"));
      return std::vector<ScriptedAction>{success(), playerInvitationsPush()};
    });
  }
  handle("AllianceInvitationNetRequest", [s, success, inviteesPush](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    s->options.invitees.push_back(Integer(pRequest, "inviteeId"));
    return std::vector<ScriptedAction>{success(), inviteesPush()};
  });
  handle("WithdrawAllianceInvitationNetRequest", [s, success, erase, inviteesPush](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    erase(s->options.invitees, Integer(pRequest, "inviteeId"));
    return std::vector<ScriptedAction>{success(), inviteesPush()};
  });
  for (const char* answer : {"AcceptAllianceApplicationNetRequest", "RejectAllianceApplicationNetRequest"}) {
    // Compared as a string_view because comparing two char pointers would compare addresses, not
    // the text.
    const bool accept = std::string_view(answer) == "AcceptAllianceApplicationNetRequest";
    handle(answer, [s, success, erase, applicantsPush, accept](const Json& pRequest) {
      std::lock_guard<std::mutex> guard(s->lock);
      auto& o = s->options;
      const int64_t applicant = Integer(pRequest, "targetMemberId");
      // Must be read before the erase below removes the applicant. It keeps an accept for someone
      // who never applied, or one sent a second time, from adding a member.
      const bool applied = std::find(o.applicants.begin(), o.applicants.end(), applicant) != o.applicants.end();
      erase(o.applicants, applicant);
      std::vector<ScriptedAction> actions{success(), applicantsPush()};
      // An accepted applicant is a member of the lowest rank, announced to the alliance.
      if (accept && applied) {
        const ScriptedMember joined{applicant, "Player " + std::to_string(applicant), 1, 10.5};
        o.members.push_back(joined);
        actions.push_back(ScriptedAction::Push({{"$type", Tag("AllianceMemberAddedNetPush")}, {"memberInfo", MemberJson(joined)}}));
      }
      return actions;
    });
  }
  // Touches no state, and so takes no lock: the push simply repeats the id from the request.
  handle("DisbandAllianceNetRequest", [](const Json& pRequest) {
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}}),
        ScriptedAction::Push({{"$type", Tag("AllianceDisbandedNetPush")}, {"allianceId", Integer(pRequest, "allianceId")}})};
  });
  // Donation requests: the open list, a submission and a donation with their pushes.
  const auto requestJson = [](const ScriptedDonationRequest& pRequest) {
    // Turns the nested maps into nested objects, with the numbers as text keys: amount 300 of type
    // 1, sub-type 2 becomes {"1": {"2": 300}}.
    Json requested = Json::object();
    for (const auto& [type, bySubType] : pRequest.requested) {
      Json inner = Json::object();
      for (const auto& [subType, amount] : bySubType) inner[std::to_string(subType)] = amount;
      requested[std::to_string(type)] = inner;
    }
    return Json{{"userId", pRequest.userId},           {"requestId", pRequest.requestId},
                {"requestIndex", pRequest.requestIndex}, {"requestedObtainable", requested},
                {"createdTime", pRequest.createdTime},   {"timeToExpire", pRequest.timeToExpireMs}};
  };
  handle("GetAllAllianceRequestsNetRequest", [s, requestJson](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    Json byMember = Json::object();
    for (const auto& request : s->options.donationRequests) {
      const std::string member = std::to_string(request.userId);
      // A member's requests are gathered in one array in the order they were submitted; members
      // without an open request do not appear.
      if (!byMember.contains(member)) byMember[member] = Json::array();
      byMember[member].push_back(requestJson(request));
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("GetAllAllianceRequestsNetResponse")}, {"allianceRequests", byMember}})};
  });
  handle("SubmitAllianceRequestNetRequest", [s, success, requestJson](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    auto& o = s->options;
    ScriptedDonationRequest request;
    request.userId = o.localPlayerId;
    request.requestId = static_cast<int32_t>(Integer(pRequest, "requestId"));
    request.requestIndex = static_cast<int32_t>(Integer(pRequest, "requestIndex"));
    // Counts up with each submission, so two requests with the same requestId and requestIndex
    // still differ, and a donation can name exactly one of them.
    request.createdTime = o.nextCreatedTime++;
    request.timeToExpireMs = o.submittedExpireMs;
    // What is asked for, like the time to expire above, comes from the options; the request
    // supplies only the id and the index.
    request.requested = o.submittedRequest;
    o.donationRequests.push_back(request);
    return std::vector<ScriptedAction>{
        success(),
        ScriptedAction::Push({{"$type", Tag("AllianceRequestSubmittedNetPush")}, {"allianceRequest", requestJson(request)}})};
  });
  handle("DonateAllianceRequestNetRequest", [s, success, requestJson](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    auto& requests = s->options.donationRequests;
    const auto found = std::find_if(requests.begin(), requests.end(), [&pRequest](const ScriptedDonationRequest& r) {
      // All four values must agree for the donation to find its request. Those missing from the
      // message read as 0, which normally finds nothing and ends in the error below.
      return r.userId == Integer(pRequest, "targetMemberId") && r.requestId == Integer(pRequest, "requestId") &&
             r.requestIndex == Integer(pRequest, "requestIndex") && r.createdTime == Integer(pRequest, "createdTime");
    });
    if (found == requests.end()) {
      return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                                {"errorCode", ERROR_CODE},
                                                                {"errorMsg", "NO_SUCH_REQUEST"},
                                                                {"clazz", "DonateAllianceRequestNetRequest"}})};
    }
    // Turned into JSON before the erase, which invalidates the iterator; the push still has to
    // show the request. A single donation closes it, so donating to it again gives
    // NO_SUCH_REQUEST.
    const Json donated = requestJson(*found);
    requests.erase(found);
    return std::vector<ScriptedAction>{
        success(), ScriptedAction::Push({{"$type", Tag("AllianceRequestDonatedNetPush")},
                                         {"donatorId", s->options.localPlayerId},
                                         {"allianceRequest", donated}})};
  });
  // A removed member leaves the alliance, which hears of it.
  handle("RemoveAllianceMemberNetRequest", [s, success](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    const int64_t target = Integer(pRequest, "targetMemberId");
    std::vector<ScriptedAction> actions{success()};
    // The push goes out only if somebody was really removed; an unknown id gets the success reply
    // alone.
    if (std::erase_if(s->options.members, [target](const ScriptedMember& pMember) { return pMember.id == target; }) > 0) {
      actions.push_back(ScriptedAction::Push({{"$type", Tag("AllianceMemberRemovedNetPush")}, {"memberId", target}}));
    }
    return actions;
  });
  // The new leader takes rank 5 and the lead (the first member); the old one steps down to rank 4.
  // Both changed members are pushed.
  handle("TransformAllianceLeaderNetRequest", [s, success](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    auto& members = s->options.members;
    const int64_t target = Integer(pRequest, "targetMemberId");
    std::vector<ScriptedAction> actions{success()};
    const auto found = std::find_if(members.begin(), members.end(),
                                    [target](const ScriptedMember& pMember) { return pMember.id == target; });
    // An unknown target and one who already leads both get success without pushes. Past this point
    // the list has at least two members, which the access to members[1] below relies on.
    if (found == members.end() || found == members.begin()) return actions;
    // Done before the rotation, while the old leader is still first.
    members.front().rank = 4;
    found->rank = 5;
    // Brings the new leader to the front and shifts those before it by one, leaving the rest in
    // order: A, B, C, D with C as the target becomes C, A, B, D. So members[1] is now the old
    // leader and members[0] the new one.
    std::rotate(members.begin(), found, found + 1);
    actions.push_back(ScriptedAction::Push({{"$type", Tag("AllianceMemberUpdatedNetPush")}, {"memberInfo", MemberJson(members[1])}}));
    actions.push_back(ScriptedAction::Push({{"$type", Tag("AllianceMemberUpdatedNetPush")}, {"memberInfo", MemberJson(members[0])}}));
    return actions;
  });
  // A contribution is only acknowledged; the levels served by AllianceResearchNetRequest stay as
  // scripted.
  handle("AllianceResearchContributionNetRequest", [success](const Json&) { return std::vector<ScriptedAction>{success()}; });
  // The research order the members set: kept, and served by the next research request.
  handle("ChangeAllianceResearchOrderNetRequest", [s](const Json& pRequest) {
    std::lock_guard<std::mutex> guard(s->lock);
    // Without a usable "orders" object the present order stays, while an empty object clears it:
    // the new order replaces the old one and is not merged into it.
    if (pRequest.contains("orders") && pRequest["orders"].is_object()) {
      std::map<int32_t, int32_t> orders;
      for (const auto& [number, id] : pRequest["orders"].items()) {
        // Entries that are not a plain number paired with an integer id are skipped one by one.
        // Nine digits at most means 999999999 at the largest, which fits an int, so std::stoi
        // below can't throw; keys such as "-1" or "2a" fail the digit test.
        if (!id.is_number_integer() || number.empty() || number.size() > 9 ||
            number.find_first_not_of("0123456789") != std::string::npos) {
          continue;
        }
        orders[std::stoi(number)] = id.get<int32_t>();
      }
      s->options.researchOrder = std::move(orders);
    }
    return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("SuccessNetResponse")}})};
  });
  for (const auto& feed : FEED_CLASSES) {
    const std::string reply = feed.reply;
    const std::string kind = feed.kind;
    handle(feed.request, [s, reply, kind](const Json& pRequest) {
      std::lock_guard<std::mutex> guard(s->lock);
      // A conversation is chosen by the partner's id in the request: 77 reads the feed
      // "PlayerChat/77". A key without a feed gives an empty list, not an error.
      const std::string key = kind == "PlayerChat" ? "PlayerChat/" + std::to_string(Integer(pRequest, "conversari")) : kind;
      const int64_t start = Integer(pRequest, "startId");
      // Both ends of the id range are included, and a request without them covers everything from
      // 0 up. A missing limit, by contrast, reads as 0 and gives no items.
      const int64_t end = Integer(pRequest, "endId", INT64_MAX);
      const int64_t limit = Integer(pRequest, "limit");
      std::set<int64_t> categories;
      // Tells a missing category list, which lets all items through, from an empty one, which lets
      // none through.
      const bool filtered = pRequest.contains("categories") && pRequest["categories"].is_array();
      if (filtered) {
        for (const auto& c : pRequest["categories"]) {
          if (c.is_number_integer()) categories.insert(c.get<int64_t>());
        }
      }
      std::vector<ScriptedFeedItem> chosen;
      if (auto it = s->options.feeds.find(key); it != s->options.feeds.end()) {
        for (const auto& item : it->second) {
          if (item.id >= start && item.id <= end && (!filtered || categories.count(item.category) > 0)) {
            chosen.push_back(item);
          }
        }
      }
      // Sorted newest first before the cut, so that the limit keeps the newest: ids 5, 6 and 7
      // with a limit of 2 give 7 and 6. A negative limit counts as 0.
      std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.id > b.id; });
      if (static_cast<int64_t>(chosen.size()) > std::max<int64_t>(limit, 0)) chosen.resize(std::max<int64_t>(limit, 0));
      Json items = Json::array();
      // Passes the full key and not the bare kind, since ItemJson reads the partner's id out of
      // it.
      for (const auto& item : chosen) items.push_back(ItemJson(item, key, s->options.allianceId, s->options.realmId));
      return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag(reply)}, {"items", items}})};
    });
  }
  handle("PlayerFeedGetLastChatItemsNetRequest", [s](const Json&) {
    std::lock_guard<std::mutex> guard(s->lock);
    Json items = Json::array();
    for (const auto& [key, feed] : s->options.feeds) {
      // Takes one item from each conversation that has any. Empty feeds are skipped because
      // max_element would return the end iterator, which can't be read.
      if (key.rfind("PlayerChat/", 0) != 0 || feed.empty()) continue;
      auto newest = std::max_element(feed.begin(), feed.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
      items.push_back(ItemJson(*newest, key, s->options.allianceId, s->options.realmId));
    }
    return std::vector<ScriptedAction>{
        ScriptedAction::Reply({{"$type", Tag("PlayerFeedGetLastChatItemsNetResponse")}, {"items", items}})};
  });
  // A post is answered with its reply class carrying the new item, then pushed to the feed. A
  // post without a line to show (no text, or an empty one), or a private post without a player to
  // send it to, is refused with an ErrorNetResponse and pushes nothing.
  const auto post = [s](const std::string& pClass, const std::string& pReply, const std::string& pKind, int32_t pCategory) {
    // One handler body for the three kinds of post, which differ in their classes, feed and
    // category. The request class is passed along only to be named in the error.
    return [s, pClass, pReply, pKind, pCategory](const Json& pRequest) {
      std::lock_guard<std::mutex> guard(s->lock);
      const auto& o = s->options;
      const bool hasLine = pRequest.is_object() && pRequest.contains("message") && pRequest["message"].is_string() &&
                           !pRequest["message"].get<std::string>().empty();
      // Only a private post needs a recipient, and it has to be positive. When the line is missing
      // too, EMPTY_MESSAGE is the error given.
      const bool hasRecipient = pKind != "PlayerChat" || Integer(pRequest, "recipient") > 0;
      if (!hasLine || !hasRecipient) {
        return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                                  {"errorCode", POST_REFUSED_CODE},
                                                                  {"errorMsg", hasLine ? "NO_RECIPIENT" : "EMPTY_MESSAGE"},
                                                                  {"clazz", pClass}})};
      }
      ScriptedFeedItem item;
      item.id = s->nextPostId++;
      // Derived from the id and not from a clock, so runs are repeatable and a later post has a
      // later time: the first, with id 1000000, is stamped 1700001000000.
      item.timestampMs = 1'700'000'000'000 + item.id;
      item.category = pCategory;
      item.sender = o.localPlayerId;
      item.recipient = Integer(pRequest, "recipient");
      Json player = {{"id", o.localPlayerId}, {"name", "Local"}, {"avatar", 1}, {"vipRank", 0}, {"alliance", nullptr}};
      item.body = {{"category", pCategory}, {"message", Text(pRequest, "message")}, {"player", player}};
      std::string key = pKind;
      if (pKind == "PlayerChat") {
        key = "PlayerChat/" + std::to_string(item.recipient);
        item.body["target"] = {{"id", item.recipient}, {"name", "Partner"}, {"avatar", 2}, {"vipRank", 0},
                               {"alliance", nullptr}};
      }
      // Creates the feed on the first post to it, so a conversation need not be scripted to be
      // started. Once stored, the post is also returned by the feed requests.
      s->options.feeds[key].push_back(item);
      Json pushed = ItemJson(item, key, o.allianceId, o.realmId);
      std::vector<ScriptedAction> actions{ScriptedAction::Reply({{"$type", Tag(pReply)}, {"item", pushed}}),
                                          ScriptedAction::Push({{"$type", Tag("FeedItemNetResponse")}, {"item", pushed}})};
      // Another member answers an alliance post.
      if (pKind == "AllianceChat" && s->nextAnswer < o.alliancePostAnswers.size()) {
        // Works on a copy, which takes the id after the post's, so the answer sorts as newer than
        // the line it answers. Sender and body stay as scripted.
        ScriptedFeedItem answer = o.alliancePostAnswers[s->nextAnswer++];
        answer.id = s->nextPostId++;
        answer.timestampMs = 1'700'000'000'000 + answer.id;
        s->options.feeds[key].push_back(answer);
        actions.push_back(ScriptedAction::Push(
            {{"$type", Tag("FeedItemNetResponse")}, {"item", ItemJson(answer, key, o.allianceId, o.realmId)}}));
      }
      return actions;
    };
  };
  handle("AllianceFeedPostNetRequest", post("AllianceFeedPostNetRequest", "AllianceFeedPostNetResponse", "AllianceChat", 300));
  handle("RealmFeedPostNetRequest", post("RealmFeedPostNetRequest", "RealmFeedPostNetResponse", "Realm", 200));
  handle("PlayerFeedPostNetRequest", post("PlayerFeedPostNetRequest", "PlayerFeedPostNetResponse", "PlayerChat", 400));
  // A shared battle report is answered with its reply class carrying the new item, a copy of the
  // report's sides and outcome with the sharing player and the comment, then pushed to the feed it
  // was shared to. A report id no feed holds, or a private share without a player to send it to,
  // is refused with an ErrorNetResponse and pushes nothing.
  const auto share = [s](const std::string& pClass, const std::string& pReply, const std::string& pKind, int32_t pCategory) {
    return [s, pClass, pReply, pKind, pCategory](const Json& pRequest) {
      std::lock_guard<std::mutex> guard(s->lock);
      const auto& o = s->options;
      const std::string reportId = Text(pRequest, "reportId");
      // Points into the stored feeds without copying, so it is valid only until one of them is
      // changed.
      const ScriptedFeedItem* report = nullptr;
      for (const auto& [key, feed] : o.feeds) {
        for (const auto& item : feed) {
          // An empty id is refused here rather than matched with a report whose battleId is empty.
          // The type checks let the search pass over ordinary chat lines, which have no battleId.
          if (!reportId.empty() && item.body.is_object() && item.body.contains("battleId") &&
              item.body["battleId"].is_string() && item.body["battleId"].get<std::string>() == reportId) {
            report = &item;
            break;
          }
        }
        if (report != nullptr) break;
      }
      const int64_t target = Integer(pRequest, "target");
      const bool hasRecipient = pKind != "PlayerChat" || target > 0;
      if (report == nullptr || !hasRecipient) {
        return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag("ErrorNetResponse")},
                                                                  {"errorCode", POST_REFUSED_CODE},
                                                                  {"errorMsg", report == nullptr ? "UNKNOWN_REPORT" : "NO_RECIPIENT"},
                                                                  {"clazz", pClass}})};
      }
      ScriptedFeedItem item;
      item.id = s->nextPostId++;
      item.timestampMs = 1'700'000'000'000 + item.id;
      item.category = pCategory;
      item.sender = o.localPlayerId;
      item.recipient = target;
      item.body = Json::object();
      for (const char* member : {"attacker", "defender", "battleId", "victor", "victors", "attackerPowerLoss", "defenderPowerLoss"}) {
        // Only the fields listed are taken over, and only those the report has; a missing one is
        // left out, not sent as null.
        if (report->body.contains(member)) item.body[member] = report->body[member];
      }
      item.body["player"] = {{"id", o.localPlayerId}, {"name", "Local"}, {"avatar", 1}, {"vipRank", 0}, {"alliance", nullptr}};
      item.body["comment"] = Text(pRequest, "comment");
      const std::string key = pKind == "PlayerChat" ? "PlayerChat/" + std::to_string(target) : pKind;
      // Must stay after the last use of the report pointer: the share may go to the very feed that
      // holds the report, and appending can move that feed's items.
      s->options.feeds[key].push_back(item);
      Json pushed = ItemJson(item, key, o.allianceId, o.realmId);
      // The same item goes out twice, as the reply and as the push. A share to the alliance draws
      // no scripted answer, unlike a chat post.
      return std::vector<ScriptedAction>{ScriptedAction::Reply({{"$type", Tag(pReply)}, {"item", pushed}}),
                                         ScriptedAction::Push({{"$type", Tag("FeedItemNetResponse")}, {"item", pushed}})};
    };
  };
  handle("ShareBattleReportToAllianceNetRequest",
         share("ShareBattleReportToAllianceNetRequest", "ShareBattleReportToAllianceNetResponse", "AllianceChat", 343));
  handle("ShareBattleReportToRealmNetRequest",
         share("ShareBattleReportToRealmNetRequest", "ShareBattleReportToRealmNetResponse", "Realm", 209));
  handle("ShareBattleReportToPlayerNetRequest",
         share("ShareBattleReportToPlayerNetRequest", "ShareBattleReportToPlayerNetResponse", "PlayerChat", 462));
}

}  // namespace vyk::localserver
