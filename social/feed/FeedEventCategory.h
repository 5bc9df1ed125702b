#pragma once
// FeedEventCategory: the type of a feed event, numbered as on the wire, and the group category
// each one is filed under. Declared group categories carry over to the following values (in
// ascending order) until the next declaration; None has none below it and is filed under
// Invalid. A number outside the enumeration has no group category.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "social/feed/FeedGroup.h"

namespace vyk::quillon::feed {

enum class FeedEventCategory : int32_t {
  None = 0,
  GlobalAdminMessage = 100, GlobalBundleSale = 103,
  RealmChatMessage = 200, RealmMercenaryRescued = 204, RealmSharedBattleReport = 209,
  AllianceChatMessage = 300, AllianceCreated = 301, AllianceLeaderChangedWelcomeMessage = 302,
  AllianceMemberJoined = 303, AllianceMemberLeft = 304, AlliancePlayerPromoted = 305, AlliancePlayerDemoted = 306,
  AllianceDonationRequested = 312, AllianceReinforceSent = 315, AllianceRallyRequest = 316, AllianceRallySent = 318,
  AllianceJoinRally = 319, AllianceBattleReport = 321, AllianceMercenaryRescued = 326, AllianceMemberTeleport = 329,
  AlliancePlayerKicked = 332, AlliancePlayerApplicationAccepted = 333, AlliancePlayerAcceptedInvite = 334,
  AllianceJoinedRally = 335, RallyFailedToJoin = 336, AllianceReinforceJoined = 337, AllianceResearchLevelUp = 339,
  AllianceSharedBattleReport = 343, AllianceRelicCityGain = 344, AllianceRelicCityLoss = 345,
  PersonalChatMessage = 400, PlayerBattleReport = 401, PlayerMercenaryRescued = 409, PlayerResourceReport = 410,
  UnitComplete = 411, RepairComplete = 413, PlayerResearchComplete = 414, ConstructionComplete = 416,
  UnlockZoneComplete = 417, DeconstructionComplete = 419, PlayerMercenaryLevelUp = 422,
  PlayerMercenaryAvailable = 425, PlayerAllianceDisbanded = 452, PlayerAllianceKicked = 453,
  LeaderboardReward = 457, PlayerSharedBattleReport = 462, GiftbarReward = 463, PlayerInventoryGrant = 464,
  PlayerBundlePurchased = 465,
  TimeDivider = 1000, ReportGroup = 1002,
  Testing_ItemEvent = 2147483646, Testing_MockSimple = 2147483647,
};

// The group category of a category number; nothing for a number outside the enumeration.
std::optional<FeedGroupCategory> GroupCategoryOf(int32_t pCategory);
// The enumeration name of a category (it names the category's display package); empty for a
// number outside the enumeration.
std::string FeedEventCategoryName(FeedEventCategory pCategory);
// Every value of the enumeration, ascending.
const std::vector<FeedEventCategory>& AllFeedEventCategories();

}  // namespace vyk::quillon::feed
