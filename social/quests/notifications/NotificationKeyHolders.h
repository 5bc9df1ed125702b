#pragma once
// The notification key holders of the quest and notification services that no other service
// declares: DeployUINotifications (a prefix without namespace). PopInNotifications lives with the
// pop-in banner (ui/windows/widgets/PopInUI.h); GameNotifications, ErrorNotifications and
// UpdateMaintenanceNotifications live with the services that raise them
// (player/StandaloneLeaderboardManager.h, app/startup/ErrorResponse.h,
// app/flow/UpdateMaintenanceNotifications.h); NotificationUI's keys are its own.

#include <functional>
#include <memory>
#include <string>

#include "core/NotificationKey.h"
#include "core/TypeName.h"

namespace vyk::quillon {

// The mercenary list item (declared by the hero screens).
class UIMercenaryModelContext;
VYK_TYPE_NAME(UIMercenaryModelContext, "VYK.Quillon.UIMercenaryModelContext")

struct DeployUINotifications {
  static constexpr const char* PREFIX = "DeployUINotifications.";
  // With the mercenary list item's model context.
  static inline const library::NotificationKey<std::shared_ptr<UIMercenaryModelContext>> SELECT_HERO_FOR_SQUAD{
      std::string(PREFIX) + "SELECT_HERO_FOR_SQUAD"};
};

}  // namespace vyk::quillon
