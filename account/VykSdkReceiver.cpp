/*
 * Turns named text messages sent to one scene object into calls on callback slots that other code
 * fills in. Awake registers a handler for each name in kMessages, and each handler passes its name
 * and text to ReceiveMessage, which picks the slot and calls it through CallLogin or CallText. The
 * name table and the chain in ReceiveMessage must list the same names, because a name missing from
 * the table is never registered and one missing from the chain is refused. Instance and OnDestroy
 * share a single static pointer, so slots set on one receiver do not carry over to the next.
 */
#include "account/VykSdkReceiver.h"

#include <array>
#include <vector>

#include "platform/engine/EngineMessages.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {
namespace {

// Returns a reference to the pointer itself, so Instance and OnDestroy can assign through it. It
// starts null and is null again once the current receiver is destroyed.
VykSdkReceiver*& TheInstance() {
  static VykSdkReceiver* instance = nullptr;
  return instance;
}

// Cuts at most four fields from the text. "a;;c;d;e" gives "a", "", "c" and "d", and the rest is
// dropped; "a;b;c" gives three fields and the slot is not called.
void CallLogin(const VykSdkReceiver::Login& pSlot, const std::string& pText) {
  if (!pSlot) return;
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t end = pText.find(';', start);
    // The last field has no ";" after it, so it runs to the end of the text. An empty text still
    // gives one empty field.
    fields.push_back(pText.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos || fields.size() == 4) break;
    start = end + 1;
  }
  if (fields.size() < 4) return;
  pSlot(fields[0], fields[1], fields[2], fields[3]);
}

void CallText(const VykSdkReceiver::Text& pSlot, const std::string& pText) {
  if (pSlot) pSlot(pText);
}

// The size is written out, so it must change with the list: a size larger than the list would
// leave null entries, from which Awake would build a std::string.
constexpr std::array<const char*, 28> kMessages{
    "AutoLoginSuccessfulCallBack",      "AutoLoginFailedCallBack",          "GuestLoginSuccessfulCallBack",
    "GuestLoginFailedCallBack",         "GameCenterLoginSuccessfulCallBack", "SwitchingGoogleAccountSuccessfulCallBack",
    "SwitchingGoogleAccountCancelCallBack", "SwitchingGoogleAccountFailedCallBack", "setFailedCallBack",
    "preparingPaymentFailedCallBack",   "paySuccessCallBack",               "payGatewayFailedCallBack",
    "payFailedCallBack",                "payCancelCallBack",                "getProductCallBack",
    "GCMRegisterSuccessfulCallBack",    "GCMRegisterFailedCallBack",        "BindingGoogleSuccessfulCallBack",
    "BindingGoogleFailedCallBack",      "TapcashViewSuccessfulCallBack",    "TapcashViewFailedCallBack",
    "RateUsSuccessfulCallBack",         "RateUsFailedCallBack",             "FacebookLikeCallBack",
    "EventCarnivalCallBackSuccessful",  "EventCarnivalCallBackFailed",      "GameMaintanceCallBackSuccessful",
    "GameMaintanceCallBackFailed",
};

}  // namespace

VykSdkReceiver* VykSdkReceiver::Instance() {
  // The object is created under OBJECT_NAME because the messages are addressed to that name.
  if (TheInstance() == nullptr) TheInstance() = engine::GameObject::Create(OBJECT_NAME)->AddComponent<VykSdkReceiver>();
  return TheInstance();
}

void VykSdkReceiver::Awake() {
  auto* receiver = gameObject()->AddComponent<engine::TextMessageReceiver>();
  for (const char* name : kMessages) {
    // The handler keeps its own std::string copy of the name and a plain pointer to this receiver,
    // so it does not extend the receiver's life.
    receiver->Register(name, [this, message = std::string(name)](const std::string& pText) { ReceiveMessage(message, pText); });
  }
}

void VykSdkReceiver::OnDestroy() {
  // Emptying a std::function makes the check in CallLogin or CallText fail, so a later message
  // does nothing, and whatever the callbacks had captured is let go. A new slot has to be added to
  // one of these two lists.
  for (Login* slot : {&AutoLoginSuccessful, &GuestLoginSuccessful, &GoogleAccountLoginSuccessful, &GameCenterLoginSuccessful}) {
    *slot = nullptr;
  }
  for (Text* slot : {&AutoLoginFailed, &GuestLoginFailed, &GoogleAccountLoginFailed, &SwitchingGoogleAccountCancel,
                     &PayGatewayFailedCallBack, &BuyPurchaseSuccessful, &BuyPurchaseFailed, &PurchaseItemList,
                     &PreparingPaymentFailed, &LinkGoogleAccountSuccessful, &LinkGoogleAccountFailed, &GCMRegisterSuccessful,
                     &GCMRegisterFailed, &EventCarnivalCallBack, &GameMaintanceCallBack, &EventCarnivalFailedCallBack,
                     &GameMaintanceFailedCallBack, &RateUsSucceeded, &RateUsFailed, &FacebookLikeSucceeded}) {
    *slot = nullptr;
  }
  // Only the current receiver clears the pointer; destroying another one leaves Instance
  // unchanged.
  if (TheInstance() == this) TheInstance() = nullptr;
}

// Compares the name exactly, including upper and lower case. True means the name is known, not
// that a slot ran: an empty slot or a login text with too few fields still gives true.
bool VykSdkReceiver::ReceiveMessage(const std::string& m, const std::string& t) {
  if (m == "AutoLoginSuccessfulCallBack") CallLogin(AutoLoginSuccessful, t);
  else if (m == "AutoLoginFailedCallBack") CallText(AutoLoginFailed, t);
  else if (m == "GuestLoginSuccessfulCallBack") CallLogin(GuestLoginSuccessful, t);
  else if (m == "GuestLoginFailedCallBack") CallText(GuestLoginFailed, t);
  else if (m == "GameCenterLoginSuccessfulCallBack") CallLogin(GameCenterLoginSuccessful, t);
  else if (m == "SwitchingGoogleAccountSuccessfulCallBack") CallLogin(GoogleAccountLoginSuccessful, t);
  else if (m == "SwitchingGoogleAccountCancelCallBack") CallText(SwitchingGoogleAccountCancel, t);
  else if (m == "SwitchingGoogleAccountFailedCallBack") CallText(GoogleAccountLoginFailed, t);
  else if (m == "preparingPaymentFailedCallBack") CallText(PreparingPaymentFailed, t);
  else if (m == "paySuccessCallBack") CallText(BuyPurchaseSuccessful, t);
  else if (m == "payGatewayFailedCallBack") CallText(PayGatewayFailedCallBack, t);
  else if (m == "payFailedCallBack") CallText(BuyPurchaseFailed, t);
  else if (m == "getProductCallBack") CallText(PurchaseItemList, t);
  else if (m == "GCMRegisterSuccessfulCallBack") CallText(GCMRegisterSuccessful, t);
  else if (m == "GCMRegisterFailedCallBack") CallText(GCMRegisterFailed, t);
  else if (m == "BindingGoogleSuccessfulCallBack") CallText(LinkGoogleAccountSuccessful, t);
  else if (m == "BindingGoogleFailedCallBack") CallText(LinkGoogleAccountFailed, t);
  else if (m == "RateUsSuccessfulCallBack") CallText(RateUsSucceeded, t);
  else if (m == "RateUsFailedCallBack") CallText(RateUsFailed, t);
  else if (m == "FacebookLikeCallBack") CallText(FacebookLikeSucceeded, t);
  else if (m == "EventCarnivalCallBackSuccessful") CallText(EventCarnivalCallBack, t);
  else if (m == "EventCarnivalCallBackFailed") CallText(EventCarnivalFailedCallBack, t);
  else if (m == "GameMaintanceCallBackSuccessful") CallText(GameMaintanceCallBack, t);
  else if (m == "GameMaintanceCallBackFailed") CallText(GameMaintanceFailedCallBack, t);
  else if (m == "setFailedCallBack" || m == "payCancelCallBack" || m == "TapcashViewSuccessfulCallBack" ||
           m == "TapcashViewFailedCallBack") return true;
  else return false;
  return true;
}

}  // namespace vyk::quillon
