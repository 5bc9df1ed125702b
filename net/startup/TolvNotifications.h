#pragma once
// TolvNotifications: the account platform's notification that the session start-up listens
// to. VYKID_Changed ("TOLV.VYKID_Changed", one parameter: the new login data, shared) is raised
// when the platform account changes under a running session.

#include <memory>
#include <string>

#include "core/NotificationKey.h"
#include "core/TypeName.h"
#include "platform/sdk/TolvTypes.h"

namespace vyk::sdk {
VYK_TYPE_NAME(TolvLoginData, "TOLV.ITolvLoginData")
}  // namespace vyk::sdk

namespace vyk::quillon {

struct TolvNotifications {
  using LoginData = std::shared_ptr<sdk::TolvLoginData>;
  static const library::NotificationKey<LoginData>& VYKID_Changed() {
    static const library::NotificationKey<LoginData> key("TOLV.VYKID_Changed");
    return key;
  }
  // "TOLV.Purchase" (one parameter: the platform's success text) after every successful purchase.
  static const library::NotificationKey<std::string>& PurchaseKey() {
    static const library::NotificationKey<std::string> key("TOLV.Purchase");
    return key;
  }
};

}  // namespace vyk::quillon
