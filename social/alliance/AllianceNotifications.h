/*
 * Defines typed notification keys whose template arguments fix the payload each request must
 * carry, so a sender and a listener using the same key agree on its types.
 */
#pragma once
// AllianceNotifications: the keys by which windows ask the alliance manager for an alliance
// change. Each key's text is "AllianceNotifications." followed by the member name.

#include <cstdint>
#include <string>

#include "core/INotificationCenter.h"
#include "data/text/GameTextID.h"
#include "social/alliance/AllianceInfo.h"

namespace vyk::quillon {

class AllianceNotifications {
 public:
  // The macro below spells this text out again because adjacent-literal joining works on literals,
  // not on a constexpr pointer; the two must stay equal.
  static constexpr const char* PREFIX = "AllianceNotifications.";
// Types after the name become the payload: QUIT_ALLIANCE_MEMBER_REQUEST has none and gives
// NotificationKey<> with the text "AllianceNotifications.QUIT_ALLIANCE_MEMBER_REQUEST".
#define VYK_ALLIANCE_KEY(Name, ...) \
  static inline const library::NotificationKey<__VA_ARGS__> Name{"AllianceNotifications." #Name};
  VYK_ALLIANCE_KEY(CREATE_ALLIANCE_REQUEST, std::shared_ptr<AllianceInfo>)
  VYK_ALLIANCE_KEY(ACCEPT_ALLIANCE_MEMBER_REQUEST, int64_t, int64_t)
  VYK_ALLIANCE_KEY(QUIT_ALLIANCE_MEMBER_REQUEST)
  VYK_ALLIANCE_KEY(REMOVE_ALLIANCE_MEMBER_REQUEST, int64_t, int64_t)
  VYK_ALLIANCE_KEY(UPDATE_ALLIANCE_LEADER_MESSAGE_REQUEST, std::string)
  VYK_ALLIANCE_KEY(UPDATE_ALLIANCE_NAME_REQUEST, std::string)
  VYK_ALLIANCE_KEY(UPDATE_ALLIANCE_TAG_REQUEST, std::string)
  VYK_ALLIANCE_KEY(UPDATE_ALLIANCE_RECRUIT_TYPE_REQUEST, RecruitType)
  VYK_ALLIANCE_KEY(UPDATE_ALLIANCE_BANNER_REQUEST, int32_t, int32_t)
  VYK_ALLIANCE_KEY(UPDATE_ALLIANCE_LANGUAGE_REQUEST, int32_t)
  VYK_ALLIANCE_KEY(DISBAND_ALLIANCE_REQUEST, int64_t)
  VYK_ALLIANCE_KEY(TRANSFORM_ALLIANCE_LEADER_REQUEST, int64_t, int64_t)
  VYK_ALLIANCE_KEY(UPDATE_ALLIANCE_POWER_REQUIRED_REQUEST, int64_t)
#undef VYK_ALLIANCE_KEY
};

}  // namespace vyk::quillon
