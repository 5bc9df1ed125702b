/*
 * Answers three questions about feed event categories: which values exist, what each is called,
 * and which feed group category each is filed under. The group lookup is derived by walking the
 * sorted value list once and applying a short table of declarations along the way, so its result
 * depends on both that order and the completeness of the list. Each table is a function-local
 * static built on first use and never changed afterwards, which also lets one table's initializer
 * call another's accessor without depending on static initialization order. The name table is
 * separate, so a new enumerator has to be entered both there and in the value list.
 */
#include "social/feed/FeedEventCategory.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace vyk::quillon::feed {

namespace {
using C = FeedEventCategory;
using G = FeedGroupCategory;

// The declared group categories; the others follow from them (see the header).
const std::vector<std::pair<C, G>>& Declarations() {
  // Row order has no effect, because the rows are searched by category. A row marks where a run of
  // values starts, so removing one moves its whole run into the preceding group: without the
  // AllianceRelicCityGain row, 344 and 345 would both fall under AllianceChat, carried over from
  // 343.
  static const std::vector<std::pair<C, G>> table = {
      {C::GlobalAdminMessage, G::Global},         {C::RealmChatMessage, G::Realm},
      {C::AllianceChatMessage, G::AllianceChat},  {C::AllianceCreated, G::Alliance},
      {C::AllianceSharedBattleReport, G::AllianceChat}, {C::AllianceRelicCityGain, G::Alliance},
      {C::PersonalChatMessage, G::PlayerChat},    {C::PlayerBattleReport, G::PlayerNotification},
      {C::PlayerSharedBattleReport, G::PlayerChat}, {C::GiftbarReward, G::PlayerNotification},
      {C::TimeDivider, G::None},
  };
  return table;
}

// Expands the declarations into one entry per listed category. For example, 401 sets
// PlayerNotification, which carries through 457; 462 switches to PlayerChat, and 463 switches back
// to PlayerNotification for 464 and 465 as well.
const std::unordered_map<int32_t, G>& GroupTable() {
  static const std::unordered_map<int32_t, G> table = [] {
    std::unordered_map<int32_t, G> made;
    // Stays in effect until the first declared value, 100, so only None (0) receives it.
    G current = G::Invalid;
    for (C category : AllFeedEventCategories()) {
      for (const auto& [declared, group] : Declarations()) {
        // A declaration takes effect only when its category is reached in the list; one missing
        // from the list would leave the previous group running on.
        if (declared == category) current = group;
      }
      // Stored after the search, so a declared category gets its own group and not its
      // predecessor's. The key is the raw number, which lets callers look up values that are not
      // enumerators.
      made.emplace(static_cast<int32_t>(category), current);
    }
    return made;
  }();
  return table;
}
}  // namespace

// The returned reference stays valid until program exit.
const std::vector<FeedEventCategory>& AllFeedEventCategories() {
  static const std::vector<C> all = [] {
    std::vector<C> values = {
        C::None, C::GlobalAdminMessage, C::GlobalBundleSale, C::RealmChatMessage, C::RealmMercenaryRescued,
        C::RealmSharedBattleReport, C::AllianceChatMessage, C::AllianceCreated,
        C::AllianceLeaderChangedWelcomeMessage, C::AllianceMemberJoined, C::AllianceMemberLeft,
        C::AlliancePlayerPromoted, C::AlliancePlayerDemoted, C::AllianceDonationRequested, C::AllianceReinforceSent,
        C::AllianceRallyRequest, C::AllianceRallySent, C::AllianceJoinRally, C::AllianceBattleReport,
        C::AllianceMercenaryRescued, C::AllianceMemberTeleport, C::AlliancePlayerKicked,
        C::AlliancePlayerApplicationAccepted, C::AlliancePlayerAcceptedInvite, C::AllianceJoinedRally,
        C::RallyFailedToJoin, C::AllianceReinforceJoined, C::AllianceResearchLevelUp, C::AllianceSharedBattleReport,
        C::AllianceRelicCityGain, C::AllianceRelicCityLoss, C::PersonalChatMessage, C::PlayerBattleReport,
        C::PlayerMercenaryRescued, C::PlayerResourceReport, C::UnitComplete, C::RepairComplete,
        C::PlayerResearchComplete, C::ConstructionComplete, C::UnlockZoneComplete, C::DeconstructionComplete,
        C::PlayerMercenaryLevelUp, C::PlayerMercenaryAvailable, C::PlayerAllianceDisbanded, C::PlayerAllianceKicked,
        C::LeaderboardReward, C::PlayerSharedBattleReport, C::GiftbarReward, C::PlayerInventoryGrant,
        C::PlayerBundlePurchased, C::TimeDivider, C::ReportGroup, C::Testing_ItemEvent, C::Testing_MockSimple};
    // GroupTable relies on ascending order for its carry-over, so sorting here keeps the grouping
    // correct wherever a new value is inserted above.
    std::sort(values.begin(), values.end());
    return values;
  }();
  return all;
}

std::string FeedEventCategoryName(FeedEventCategory pCategory) {
  static const std::unordered_map<C, std::string> table = {
      {C::None, "None"},
      {C::GlobalAdminMessage, "GlobalAdminMessage"},
      {C::GlobalBundleSale, "GlobalBundleSale"},
      {C::RealmChatMessage, "RealmChatMessage"},
      {C::RealmMercenaryRescued, "RealmMercenaryRescued"},
      {C::RealmSharedBattleReport, "RealmSharedBattleReport"},
      {C::AllianceChatMessage, "AllianceChatMessage"},
      {C::AllianceCreated, "AllianceCreated"},
      {C::AllianceLeaderChangedWelcomeMessage, "AllianceLeaderChangedWelcomeMessage"},
      {C::AllianceMemberJoined, "AllianceMemberJoined"},
      {C::AllianceMemberLeft, "AllianceMemberLeft"},
      {C::AlliancePlayerPromoted, "AlliancePlayerPromoted"},
      {C::AlliancePlayerDemoted, "AlliancePlayerDemoted"},
      {C::AllianceDonationRequested, "AllianceDonationRequested"},
      {C::AllianceReinforceSent, "AllianceReinforceSent"},
      {C::AllianceRallyRequest, "AllianceRallyRequest"},
      {C::AllianceRallySent, "AllianceRallySent"},
      {C::AllianceJoinRally, "AllianceJoinRally"},
      {C::AllianceBattleReport, "AllianceBattleReport"},
      {C::AllianceMercenaryRescued, "AllianceMercenaryRescued"},
      {C::AllianceMemberTeleport, "AllianceMemberTeleport"},
      {C::AlliancePlayerKicked, "AlliancePlayerKicked"},
      {C::AlliancePlayerApplicationAccepted, "AlliancePlayerApplicationAccepted"},
      {C::AlliancePlayerAcceptedInvite, "AlliancePlayerAcceptedInvite"},
      {C::AllianceJoinedRally, "AllianceJoinedRally"},
      {C::RallyFailedToJoin, "RallyFailedToJoin"},
      {C::AllianceReinforceJoined, "AllianceReinforceJoined"},
      {C::AllianceResearchLevelUp, "AllianceResearchLevelUp"},
      {C::AllianceSharedBattleReport, "AllianceSharedBattleReport"},
      {C::AllianceRelicCityGain, "AllianceRelicCityGain"},
      {C::AllianceRelicCityLoss, "AllianceRelicCityLoss"},
      {C::PersonalChatMessage, "PersonalChatMessage"},
      {C::PlayerBattleReport, "PlayerBattleReport"},
      {C::PlayerMercenaryRescued, "PlayerMercenaryRescued"},
      {C::PlayerResourceReport, "PlayerResourceReport"},
      {C::UnitComplete, "UnitComplete"},
      {C::RepairComplete, "RepairComplete"},
      {C::PlayerResearchComplete, "PlayerResearchComplete"},
      {C::ConstructionComplete, "ConstructionComplete"},
      {C::UnlockZoneComplete, "UnlockZoneComplete"},
      {C::DeconstructionComplete, "DeconstructionComplete"},
      {C::PlayerMercenaryLevelUp, "PlayerMercenaryLevelUp"},
      {C::PlayerMercenaryAvailable, "PlayerMercenaryAvailable"},
      {C::PlayerAllianceDisbanded, "PlayerAllianceDisbanded"},
      {C::PlayerAllianceKicked, "PlayerAllianceKicked"},
      {C::LeaderboardReward, "LeaderboardReward"},
      {C::PlayerSharedBattleReport, "PlayerSharedBattleReport"},
      {C::GiftbarReward, "GiftbarReward"},
      {C::PlayerInventoryGrant, "PlayerInventoryGrant"},
      {C::PlayerBundlePurchased, "PlayerBundlePurchased"},
      {C::TimeDivider, "TimeDivider"},
      {C::ReportGroup, "ReportGroup"},
      {C::Testing_ItemEvent, "Testing_ItemEvent"},
      {C::Testing_MockSimple, "Testing_MockSimple"},
  };
  auto it = table.find(pCategory);
  // The name is returned as a copy, so callers may keep or change it.
  return it == table.end() ? std::string() : it->second;
}

// An empty result differs from the groups Invalid and None, which are real answers: 0 yields
// Invalid, 1002 yields None carried over from 1000, and 101 yields nothing.
std::optional<FeedGroupCategory> GroupCategoryOf(int32_t pCategory) {
  const auto& table = GroupTable();
  auto it = table.find(pCategory);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

}  // namespace vyk::quillon::feed
