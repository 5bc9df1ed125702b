#pragma once
// NoticeableSharedData: the attention badge record. One record answers every notice type; the
// badge service publishes it in the data centre under KEY ("Noticeable.") and under each of the
// notice type keys below, and signals a change of one type through that type's container alone,
// so a badge view subscribes to the containers of the types it shows.
//
// What holds:
//   - AllKeys lists the 23 notice types in their fixed order.
//   - GetCountForType answers the last count the badge service read for a type, -1 for a type
//     whose count has not been read (before the service's start-up, after a reset, or a type
//     that no source answers). A view that sums counts treats a negative count as 0.
//   - GetContextItemsForType answers the items behind the last count (an empty list when none
//     were read). The list is the record's own copy: a later update of another type leaves it
//     unchanged.
//
// Main thread only.

#include <string>
#include <vector>

#include "core/TypeName.h"
#include "ui/game/INoticeableSource.h"

namespace vyk::quillon {

class NoticeableSharedData : public INoticeableSource {
 public:
  static constexpr const char* KEY = "Noticeable.";
  static constexpr const char* RESCUE_MERC_KEY = "Noticeable.RescueMerc";
  static constexpr const char* SKILL_UPGRADE_KEY = "Noticeable.SkillUpgrade";
  static constexpr const char* GEAR_EQUIP_KEY = "Noticeable.GearEquip";
  static constexpr const char* GIFT_READY_KEY = "Noticeable.GiftReady";
  static constexpr const char* PERSONAL_APPLICATIONS_KEY = "Noticeable.PersonalApplications";
  static constexpr const char* PERSONAL_INVITES_KEY = "Noticeable.PersonalInvites";
  static constexpr const char* ALLIANCE_APPLICATIONS_KEY = "Noticeable.AllianceApplications";
  static constexpr const char* ALLIANCE_INVITES_KEY = "Noticeable.AllianceInvites";
  static constexpr const char* UNREAD_PERSONAL_KEY = "Noticeable.UnreadPersonal";
  static constexpr const char* UNREAD_ALLIANCE_KEY = "Noticeable.UnreadAlliance";
  static constexpr const char* UNREAD_PRIVATE_KEY = "Noticeable.UnreadPrivateChat";
  static constexpr const char* PLAYER_TASKS_KEY = "Noticeable.PlayerTasks";
  static constexpr const char* COMPLETED_PLAYER_TASKS_KEY = "Noticeable.CompletedPlayerTasks";
  static constexpr const char* HAS_REPAIRABLE_KEY = "Noticeable.HasRepairable";
  static constexpr const char* CAN_RESEARCH_KEY = "Noticeable.CanResearch";
  static constexpr const char* ALLIANCE_DONATION_REQUESTS_KEY = "Noticeable.AllianceDonationRequests";
  static constexpr const char* ALLIANCE_DONATION_REQUESTS_AVAILABLE_KEY = "Noticeable.AllianceDonationRequestsAvailable";
  static constexpr const char* HAS_INCOMING_ARMY_KEY = "Noticeable.HasIncomingArmy";
  static constexpr const char* HAS_INCOMING_RALLY_KEY = "Noticeable.HasIncomingRally";
  static constexpr const char* HAS_OUTGOING_ARMY_KEY = "Noticeable.HasOutgoingArmy";
  static constexpr const char* HAS_OUTGOING_RALLY_KEY = "Noticeable.HasOutgoingRally";
  static constexpr const char* BUILDING_SUPPLY_AVAILABLE_KEY = "Noticeable.BuildingSupplyAvailable";
  static constexpr const char* BOUNTY_MISSION_AVAILABLE_KEY = "Noticeable.BountyMissions";

  NoticeableSharedData()
      : AllKeys{RESCUE_MERC_KEY,
                SKILL_UPGRADE_KEY,
                GEAR_EQUIP_KEY,
                GIFT_READY_KEY,
                PERSONAL_APPLICATIONS_KEY,
                PERSONAL_INVITES_KEY,
                ALLIANCE_APPLICATIONS_KEY,
                ALLIANCE_INVITES_KEY,
                UNREAD_PERSONAL_KEY,
                UNREAD_ALLIANCE_KEY,
                UNREAD_PRIVATE_KEY,
                PLAYER_TASKS_KEY,
                COMPLETED_PLAYER_TASKS_KEY,
                HAS_REPAIRABLE_KEY,
                CAN_RESEARCH_KEY,
                ALLIANCE_DONATION_REQUESTS_KEY,
                ALLIANCE_DONATION_REQUESTS_AVAILABLE_KEY,
                HAS_INCOMING_ARMY_KEY,
                HAS_INCOMING_RALLY_KEY,
                HAS_OUTGOING_ARMY_KEY,
                HAS_OUTGOING_RALLY_KEY,
                BUILDING_SUPPLY_AVAILABLE_KEY,
                BOUNTY_MISSION_AVAILABLE_KEY} {}
  ~NoticeableSharedData() override = default;

  // The 23 notice types, in their fixed order.
  const std::vector<std::string> AllKeys;
};
VYK_TYPE_NAME(NoticeableSharedData, "VYK.Quillon.NoticeableSharedData")

}  // namespace vyk::quillon
