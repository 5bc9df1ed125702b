#pragma once
// SocialScript: the local server's answers to the alliance and feed requests (test
// scaffolding), installed as handlers on a GameProtocol:
//   - "GetMyAllianceInfoNetRequest" answers the scripted alliance with its members (no alliance
//     when allianceId is 0); "GetAllianceInfoNetRequest" the same alliance for its id, none
//     for any other; "AllianceResearchNetRequest" the scripted research items and order;
//   - "PromoteAllianceMemberNetRequest" answers a SuccessNetResponse and pushes the member
//     with the new rank; "QuitAllianceMemberNetRequest" answers IsQuitedAlliance true;
//   - with trackMembership, the local player's membership follows its requests: a quit
//     (answered IsQuitedAlliance true only while a member) takes the player out of the members
//     (a leaving leader hands the lead, rank 5, to the next member) and the own-alliance reply
//     answers no alliance until an application to the scripted alliance with joinOnApply
//     takes it in again as a member of rank 1, pushed as UpdateAllianceDataNetPush with the
//     whole alliance right after the application's reply; the local player is who the login
//     (an "AuthNetRequest" handler installed before this script) answers: its member record and
//     its posts take the id of each login's reply;
//   - "FindAlliancesNetRequest" answers the scripted alliance and the other alliances whose
//     id, tag or name holds the "idTagName" parameter (all without one or when it is empty),
//     with Count the number found, the asked PageIndex and searchPageCount pages; with
//     searchPageSize, only the asked page of the matches (in that order: the scripted alliance
//     first, then the others by id), and the pages they fill;
//   - "CreateAllianceNetRequest" answers the new alliance (id createdAllianceId, the request's
//     tag, name and description, the local player as its leader and only member), or, for a
//     tag in takenTags, an ErrorNetResponse of code 17000;
//   - donation requests: "GetAllAllianceRequestsNetRequest" answers the open requests by
//     member; "SubmitAllianceRequestNetRequest" adds one of the local player (answered with a
//     SuccessNetResponse, then AllianceRequestSubmittedNetPush); "DonateAllianceRequestNetRequest"
//     removes the request it names (SuccessNetResponse, then AllianceRequestDonatedNetPush), or
//     answers an ErrorNetResponse of code 500 when no such request is open;
//   - "AllianceApplicationNetRequest" answers IsJoinedAlliance = joinOnApply;
//   - "DisbandAllianceNetRequest" answers a SuccessNetResponse and pushes
//     AllianceDisbandedNetPush for the alliance;
//   - "RemoveAllianceMemberNetRequest" answers a SuccessNetResponse and, for a member, takes it
//     out and pushes AllianceMemberRemovedNetPush; "TransformAllianceLeaderNetRequest" answers a
//     SuccessNetResponse and, for a member who is not the leader, makes it the leader (rank 5,
//     the first member) and the old leader a rank 4, both pushed as AllianceMemberUpdatedNetPush;
//     "AllianceResearchContributionNetRequest" answers a SuccessNetResponse;
//   - the name, tag, description, language and recruiting type changes are kept and answered
//     with the changed alliance (UpdateAllianceDataNetResponse); a power requirement is kept,
//     answered with SetAllianceRequirementsNetResponse and the alliance pushed
//     (UpdateAllianceDataNetPush);
//   - the six feed page requests answer the items of their feed (Global, Realm, Alliance,
//     AllianceChat, PlayerNotification, and PlayerChat per partner id) with ids in
//     [StartId, EndId], of the asked Categories when given, newest first, at most Limit
//     (a Limit of 0 or below answers nothing);
//   - "PlayerFeedGetLastChatItemsNetRequest" answers the newest item of every conversation;
//   - the three chat posts are answered with their reply class (AllianceFeedPostNetResponse,
//     RealmFeedPostNetResponse, PlayerFeedPostNetResponse) carrying the new item, then push it
//     as a FeedItemNetResponse (sender: the scripted local player) and keep it in its feed; each
//     alliance post is followed by the next line of alliancePostAnswers (another member's line,
//     given a new id after the post's), pushed and kept the same way, until they are used up; a
//     post without a line (no "message" text, or an empty one) or a private post without a
//     recipient above 0 is answered with an ErrorNetResponse of POST_REFUSED_CODE and pushes
//     nothing;
//   - the three battle report shares (ShareBattleReportToAllianceNetRequest, ...ToRealm...,
//     ...ToPlayer... with its "target") are answered the same way with their reply class: the
//     new item copies the sides and outcome of the feed item whose "battleId" is the request's
//     "reportId", adds the sharing player and the "comment", and goes to the alliance chat, the
//     realm or the conversation with the target; a report no feed holds, or a private share
//     without a target above 0, is refused with POST_REFUSED_CODE and pushes nothing;
//   - classes named in `failing` are answered with an ErrorNetResponse of code 500; classes in
//     `silent` are not answered at all;
//   - pushAfterMyAlliance: pushes sent right after every own-alliance reply (member pushes);
//     with pushAfterMyAllianceDelay above zero (the timed push switch) they are sent that long
//     after the reply instead, on the server's own time, with nothing asked for meanwhile.
//
//   - pending joins: the four list requests answer the scripted lists; an application, a
//     withdrawal, an accepted or rejected invitation, an invitation sent or withdrawn and an
//     accepted or rejected application each change the lists and are answered (an application
//     with its AllianceApplicationNetResponse, the others with a SuccessNetResponse), then
//     followed by the push of every list they changed; an accepted applicant joins the members
//     with rank 1 and is pushed as AllianceMemberAddedNetPush;
//
// Thread safety: the handlers run on the server's TCP thread; the feeds are guarded by a lock.

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/localserver/GameProtocol.h"

namespace vyk::localserver {

struct ScriptedMember {
  int64_t id = 0;
  std::string name;
  int32_t rank = 1;
  double power = 0;
  // The cell of the member's base ("userLocation").
  int32_t x = 10;
  int32_t y = 20;
};

// Another alliance whose profile the server answers (GetAllianceInfoNetRequest): its leader is
// leaderId, or the first member when 0.
struct ScriptedAlliance {
  std::string tag;
  std::string name;
  int32_t recruitType = 0;
  double powerRequired = 0;
  int64_t leaderId = 0;
  std::vector<ScriptedMember> members;
};

// One open donation request of a member: bucket id, option index, creation time, the
// milliseconds left until it expires and what it asks for (obtainable type -> sub-type -> amount).
struct ScriptedDonationRequest {
  int64_t userId = 0;
  int32_t requestId = 0;
  int32_t requestIndex = 0;
  int64_t createdTime = 0;
  int64_t timeToExpireMs = 3'600'000;
  std::map<int32_t, std::map<int32_t, int64_t>> requested;
};

struct ScriptedFeedItem {
  int64_t id = 0;
  int64_t timestampMs = 0;
  int32_t category = 0;
  int64_t sender = 0;
  int64_t recipient = 0;
  nlohmann::ordered_json body = nlohmann::ordered_json::object();
};

struct SocialOptions {
  int64_t localPlayerId = 1001;
  int64_t allianceId = 0;
  std::string tag = "TAG";
  std::string name = "The Alliance";
  int32_t realmId = 7;
  std::vector<ScriptedMember> members;
  // Research id -> level, and order number -> research id.
  std::map<int32_t, int32_t> researchLevels;
  std::map<int32_t, int32_t> researchOrder;
  // Feeds by channel kind: "Global", "Realm", "Alliance", "AllianceChat", "PlayerNotification",
  // and "PlayerChat/<partner id>".
  std::map<std::string, std::vector<ScriptedFeedItem>> feeds;
  std::set<std::string> failing;
  std::set<std::string> silent;
  std::vector<nlohmann::ordered_json> pushAfterMyAlliance;
  std::chrono::milliseconds pushAfterMyAllianceDelay{0};
  // The relic cities the alliance owns: (reference id, realm id).
  std::vector<std::pair<int32_t, int32_t>> ownedRelicCities;
  // Further alliances the search finds: id -> (tag, name).
  std::map<int64_t, std::pair<std::string, std::string>> otherAlliances;
  // The leaders' names the search gives for some of them: id -> name (none for the others).
  std::map<int64_t, std::string> otherAllianceLeaders;
  // Further alliances the profile request answers with their members: id -> alliance.
  std::map<int64_t, ScriptedAlliance> shownAlliances;
  int64_t createdAllianceId = 900;
  bool joinOnApply = true;
  // The local player's membership follows its quit and application requests.
  bool trackMembership = false;
  // The other members' lines that answer the local player's alliance posts, one per post.
  std::vector<ScriptedFeedItem> alliancePostAnswers;
  // Pending joins: the alliances the local player applied to and those that invited it
  // (alliance id -> inviter id), the players who applied to the local player's alliance and
  // those it invited; every entry stamped pendingTimestampMs.
  std::vector<int64_t> appliedTo;
  std::map<int64_t, int64_t> invitedBy;
  std::vector<int64_t> applicants;
  std::vector<int64_t> invitees;
  int64_t pendingTimestampMs = 1'514'793'600'000;
  // Tags the server holds taken: a creation with one of them is refused with error 17000.
  std::set<std::string> takenTags;
  // The pages the search reports (at least 1), when searchPageSize is 0: every match on the one
  // page. With searchPageSize above 0 the search answers the asked page of that many matches,
  // Count the number of all matches and as many pages as they fill.
  int32_t searchPageCount = 1;
  int32_t searchPageSize = 0;
  // The alliance's open donation requests; a submitted request asks for submittedRequest and
  // expires after submittedExpireMs, created at nextCreatedTime (counting up).
  std::vector<ScriptedDonationRequest> donationRequests;
  std::map<int32_t, std::map<int32_t, int64_t>> submittedRequest{{1, {{0, 100}}}};
  int64_t submittedExpireMs = 3'600'000;
  int64_t nextCreatedTime = 1'700'000'000'000;
};

class SocialScript {
 public:
  static constexpr int32_t ERROR_CODE = 500;
  // The code of the refusal of a chat post without a line (or, private, without a recipient).
  static constexpr int32_t POST_REFUSED_CODE = 400;

  explicit SocialScript(SocialOptions pOptions = {});
  void Install(GameProtocol& pProtocol) const;
  // The feed items of a channel kind now (posts included), ascending.
  std::vector<ScriptedFeedItem> Feed(const std::string& pKind) const;
  // The wire form of a feed item on the channel of its kind.
  static nlohmann::ordered_json ItemJson(const ScriptedFeedItem& pItem, const std::string& pKind, int64_t pAllianceId,
                                         int32_t pRealmId);

 private:
  struct State;
  std::shared_ptr<State> state;
};

}  // namespace vyk::localserver
