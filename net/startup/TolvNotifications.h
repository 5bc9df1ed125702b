#pragma once
// TolvNotifications: the account platform's notification that the session start-up listens
// to. VYKID_Changed ("TOLV.VYKID_Changed", one parameter: the new login data) is raised when
// the platform account changes under a running session.

#include "core/NotificationKey.h"
#include "core/TypeName.h"
#include "platform/sdk/TolvTypes.h"

namespace vyk::sdk {
VYK_TYPE_NAME(TolvLoginData, "TOLV.ITolvLoginData")
}  // namespace vyk::sdk

namespace vyk::quillon {

struct TolvNotifications {
  static const library::NotificationKey<sdk::TolvLoginData>& VYKID_Changed() {
    static const library::NotificationKey<sdk::TolvLoginData> key("TOLV.VYKID_Changed");
    return key;
  }
};

}  // namespace vyk::quillon
