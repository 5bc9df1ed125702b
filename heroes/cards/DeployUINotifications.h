#pragma once
// DeployUINotifications: the plain-prefix key a mercenary card raises when it is tapped while set
// to select for a squad ("DeployUINotifications.SELECT_HERO_FOR_SQUAD", with the card's context).

#include <memory>
#include <string>

#include "core/NotificationKey.h"
#include "core/TypeName.h"

namespace vyk::quillon {

// The mercenary card's model context (heroes/cards/UIMercenaryModelContext.h).
class UIMercenaryModelContext;
VYK_TYPE_NAME(UIMercenaryModelContext, "VYK.Quillon.UIMercenaryModelContext")

struct DeployUINotifications {
  static constexpr const char* PREFIX = "DeployUINotifications.";
  // With the mercenary card's model context.
  static inline const library::NotificationKey<std::shared_ptr<UIMercenaryModelContext>> SELECT_HERO_FOR_SQUAD{
      std::string(PREFIX) + "SELECT_HERO_FOR_SQUAD"};
};

}  // namespace vyk::quillon
