#pragma once
// The notification key holders of the quest and notification services that no other service
// declares: PopInNotifications (note the singular "PopInNotification" in its prefix) and
// DeployUINotifications (a prefix without namespace). GameNotifications, ErrorNotifications and
// UpdateMaintenanceNotifications live with the services that raise them
// (player/StandaloneLeaderboardManager.h, app/startup/ErrorResponse.h,
// app/flow/UpdateMaintenanceNotifications.h); NotificationUI's keys are its own.

#include <functional>
#include <memory>
#include <string>

#include "core/NotificationKey.h"
#include "core/TypeName.h"

namespace vyk::quillon {

// One pop-in the pop-in window queues.
class PopInData {
 public:
  virtual ~PopInData() = default;
  virtual std::string GetIconSpriteName() const = 0;
  virtual std::string GetTitle() const = 0;
  virtual std::string GetContent() const = 0;
  virtual bool HasButton() const { return false; }
  virtual std::string GetButtonText() const { return {}; }
  virtual void OnButtonClicked() {}
};
VYK_TYPE_NAME(PopInData, "VYK.Quillon.PopInUI+PopInData")

struct PopInNotifications {
  static constexpr const char* PREFIX = "VYK.Quillon.PopInNotification.";
  static inline const library::NotificationKey<std::shared_ptr<PopInData>> PUSH_POPIN{
      std::string(PREFIX) + "PUSH_POPIN"};
};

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
