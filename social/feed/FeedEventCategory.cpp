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

const std::unordered_map<int32_t, G>& GroupTable() {
  static const std::unordered_map<int32_t, G> table = [] {
    std::unordered_map<int32_t, G> made;
    G current = G::Invalid;
    for (C category : AllFeedEventCategories()) {
      for (const auto& [declared, group] : Declarations()) {
        if (declared == category) current = group;
      }
      made.emplace(static_cast<int32_t>(category), current);
    }
    return made;
  }();
  return table;
}
}  // namespace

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
    std::sort(values.begin(), values.end());
    return values;
  }();
  return all;
}

std::optional<FeedGroupCategory> GroupCategoryOf(int32_t pCategory) {
  const auto& table = GroupTable();
  auto it = table.find(pCategory);
  if (it == table.end()) return std::nullopt;
  return it->second;
}

}  // namespace vyk::quillon::feed
