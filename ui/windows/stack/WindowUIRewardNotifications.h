#pragma once
// The quest notifications the window manager listens to. Each key is made from the string the
// raising service uses with the raising service's parameter types, so both ends name one
// notification (a key's identity is its string and its types' full names).
//
//   ACHIEVEMENT_EARNED          "Achievement Earned!" (the achievement's row)
//   RECOMMENDED_REWARDS         "You got stuff from Recommended Next Actions! Yay!" (the action,
//                               the objective's text)
//   PLAYER_TASK_COMPLETE        "Congrats! Player Task complete!" (the rewards, the objectives)

#include <memory>
#include <string>
#include <vector>

#include "core/NotificationKey.h"
#include "core/TypeName.h"
#include "records/AchievementGameDataStorage.h"
#include "records/Obtainable.h"
#include "records/RecommendedGameDataStorage.h"

namespace vyk::quillon::objectives {
class IObjective;
// The full name the objectives' notifications write for it.
VYK_TYPE_NAME(IObjective, "VYK.Quillon.Objectives.IObjective")
}  // namespace vyk::quillon::objectives

namespace vyk::quillon {

struct WindowUIRewardNotifications {
  static const library::NotificationKey<data::AchievementData> ACHIEVEMENT_EARNED;
  static const library::NotificationKey<data::RecommendedNextAction, std::string> RECOMMENDED_REWARDS;
  static const library::NotificationKey<std::vector<data::Obtainable>, std::vector<std::shared_ptr<objectives::IObjective>>>
      PLAYER_TASK_COMPLETE;
};

}  // namespace vyk::quillon
