#pragma once
// VykSdkReceiver: the answers of the platform SDK's second bridge, engine messages addressed to
// the scene object "VYKGameSDK". Each message calls one callback slot; a slot holding nothing
// makes its message a no-op. A four-field login answer is split at every ";" (empty fields count)
// and the slot gets the first four (platform id, access key, bind mark, hardware address); fewer
// than four fields call nothing.
//
// One receiver at a time (Instance), made on first use; destroying it empties every slot and the
// next Instance makes a fresh one.
//
// Main thread only.

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace vyk::quillon {

class VykSdkReceiver final : public engine::Component {
 public:
  static constexpr const char* OBJECT_NAME = "VYKGameSDK";
  using Login = std::function<void(const std::string&, const std::string&, const std::string&, const std::string&)>;
  using Text = std::function<void(const std::string&)>;

  static VykSdkReceiver* Instance();

  Login AutoLoginSuccessful;
  Text AutoLoginFailed;
  Login GuestLoginSuccessful;
  Text GuestLoginFailed;
  Login GoogleAccountLoginSuccessful;
  Text GoogleAccountLoginFailed;
  Text SwitchingGoogleAccountCancel;
  Login GameCenterLoginSuccessful;
  Text PayGatewayFailedCallBack;
  Text BuyPurchaseSuccessful;
  Text BuyPurchaseFailed;
  Text PurchaseItemList;
  Text PreparingPaymentFailed;
  Text LinkGoogleAccountSuccessful;
  Text LinkGoogleAccountFailed;
  Text GCMRegisterSuccessful;
  Text GCMRegisterFailed;
  Text EventCarnivalCallBack;
  Text GameMaintanceCallBack;
  Text EventCarnivalFailedCallBack;
  Text GameMaintanceFailedCallBack;
  Text RateUsSucceeded;
  Text RateUsFailed;
  Text FacebookLikeSucceeded;

  // The message of that name with its text; false for a name the receiver does not take.
  bool ReceiveMessage(const std::string& pMessage, const std::string& pText);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace vyk::quillon
