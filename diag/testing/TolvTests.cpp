/*
 * Sends account requests to the SDK and turns its answers into text and, for logins, a verdict.
 * Requests return nothing; the answers arrive later through the receiver's callback slots, which
 * InitMessage points at the harness. Each callback builds one line and passes it to Show with an
 * outcome and a flag that says whether waiting may end. The example screen puts the line in a
 * label, while the integration test logs it and decides. InitMessage has to run before a request,
 * or its answer finds no handler of this harness.
 */
#include "diag/testing/TolvTests.h"

#if defined(VYK_DEBUG)

#include "account/VykSdkReceiver.h"
#include "account/VykSdkSender.h"
#include "platform/engine/Button.h"
#include "platform/engine/EngineLog.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Text.h"

namespace vyk::quillon::debug {

// The requests need no harness object, so the scene table and GetExcuteFunction can hold them as
// plain function pointers.
void TolvHarness::AutoLogin() { VykSdkSender::AutoLogin(); }
void TolvHarness::GuestLogin() { VykSdkSender::GeustLogin(); }
void TolvHarness::GoogleAccountLogin() { VykSdkSender::GoogleAccountLogin(); }
void TolvHarness::LinkGoogleAccount() { VykSdkSender::LinkingGoogleAccount(); }
void TolvHarness::GetProductList() { VykSdkSender::GetProductList(); }
void TolvHarness::BuyProduct() { VykSdkSender::BuyProduct(PRODUCT_ID); }
void TolvHarness::SupportLogin() { VykSdkSender::SupportLiveOnLogin(); }
void TolvHarness::SupportLiveOnShop() { VykSdkSender::SupportLiveOnShop(); }
void TolvHarness::SupportSendTicket() { VykSdkSender::SendTicket(); }
void TolvHarness::SupportVisitForum() { VykSdkSender::VisitForum(); }
void TolvHarness::SupportTermsofService() { VykSdkSender::TermsofService(); }
void TolvHarness::SupportPrivacyPolicy() { VykSdkSender::PrivacyPolicy(); }
void TolvHarness::RateUs() { VykSdkSender::RateUs(); }
void TolvHarness::UpdateApp() { VykSdkSender::UpdateAppInStore(); }
void TolvHarness::AddShortCut() { VykSdkSender::AddShortcut(); }

// Each slot is assigned, not added to, so the harness that started last receives the answers.
// Without a receiver nothing is wired, and a login test then ends by running out of checks.
void TolvHarness::InitMessage() {
  VykSdkReceiver* receiver = VykSdkReceiver::Instance();
  if (receiver == nullptr) return;
  // The slots outlive nothing: a component's callbacks check that it is still alive.
  engine::Ref<TolvHarness> self(this);
  // Answers come in two shapes, four strings or one. These two helpers wrap a member function of
  // either shape, so the live check is written once for each.
  auto login = [self](void (TolvHarness::*pMethod)(const std::string&, const std::string&, const std::string&,
                                                   const std::string&)) {
    return [self, pMethod](const std::string& a, const std::string& b, const std::string& c, const std::string& d) {
      if (TolvHarness* harness = self.Get()) (harness->*pMethod)(a, b, c, d);
    };
  };
  auto text = [self](void (TolvHarness::*pMethod)(const std::string&)) {
    return [self, pMethod](const std::string& pText) {
      if (TolvHarness* harness = self.Get()) (harness->*pMethod)(pText);
    };
  };
  receiver->AutoLoginSuccessful = login(&TolvHarness::OnAutoLoginSuccessful);
  receiver->AutoLoginFailed = text(&TolvHarness::OnAutoLoginFailed);
  receiver->GuestLoginSuccessful = login(&TolvHarness::OnGuestLoginSuccessful);
  receiver->GuestLoginFailed = text(&TolvHarness::OnGuestLoginFailed);
  receiver->GoogleAccountLoginSuccessful = login(&TolvHarness::OnGoogleAccountLoginSuccessful);
  receiver->GoogleAccountLoginFailed = text(&TolvHarness::OnGoogleAccountLoginFailed);
  receiver->LinkGoogleAccountSuccessful = text(&TolvHarness::OnLinkGoogleAccountSuccessful);
  receiver->LinkGoogleAccountFailed = text(&TolvHarness::OnLinkGoogleAccountFailed);
  receiver->PurchaseItemList = text(&TolvHarness::OnPurchaseItemList);
  receiver->BuyPurchaseSuccessful = text(&TolvHarness::OnBuyPurchaseSuccessful);
  receiver->BuyPurchaseFailed = text(&TolvHarness::BuyPurchaseFailed);
}

void TolvHarness::OnAutoLoginSuccessful(const std::string& pId, const std::string& pKey, const std::string& pBind,
                                        const std::string& pMac) {
  Show("OnAutoLoginSuccessful vykid:" + pId + "--accesskey:" + MaskedKey(pKey) + "--bind:" + pBind + "--macaddress:" + pMac,
       Outcome::Passed, true);
}
// Leaves the wait flag alone; in TolvTests the Failed outcome ends the run through Decide.
void TolvHarness::OnAutoLoginFailed(const std::string& pText) { Show("AutoLogin failed:" + pText, Outcome::Failed, false); }
void TolvHarness::OnGuestLoginSuccessful(const std::string& pId, const std::string& pKey, const std::string& pBind,
                                         const std::string& pMac) {
  Show("GuestLoginSuccessful vykid:" + pId + "--accesskey:" + MaskedKey(pKey) + "--bind:" + pBind + "--macaddress:" + pMac,
       Outcome::Passed, true);
}
void TolvHarness::OnGuestLoginFailed(const std::string& pText) { Show("OnGuestLogin failed:" + pText, Outcome::Failed, true); }
// The third string is the account's name here, where the other two logins get the bind value.
void TolvHarness::OnGoogleAccountLoginSuccessful(const std::string& pId, const std::string& pKey, const std::string& pName,
                                                 const std::string& pMac) {
  Show("OnGoogleAccountLoginSuccessful vykid:" + pId + "--accesskey:" + MaskedKey(pKey) + "--AccountName:" + pName +
           "--macaddress:" + pMac,
       Outcome::Passed, true);
}
void TolvHarness::OnGoogleAccountLoginFailed(const std::string& pText) {
  Show("OnGoogleAccountLogin failed:" + pText, Outcome::Failed, true);
}
// Link and purchase answers carry Outcome::None: they are shown, but they neither pass nor fail a
// login test.
void TolvHarness::OnLinkGoogleAccountSuccessful(const std::string& pText) {
  Show("OnLinkGoogleAccountSuccessful  :" + pText, Outcome::None, true);
}
void TolvHarness::OnLinkGoogleAccountFailed(const std::string& pText) {
  Show("OnLinkGoogleAccount failed:" + pText, Outcome::None, true);
}
void TolvHarness::OnPurchaseItemList(const std::string& pText) { Show("OnPurchaseItemList  :" + pText, Outcome::None, true); }
void TolvHarness::OnBuyPurchaseSuccessful(const std::string& pText) {
  Show("OnBuyPurchaseSuccessful  :" + pText, Outcome::None, true);
}
void TolvHarness::BuyPurchaseFailed(const std::string& pText) { Show("BuyPurchaseFailed  :" + pText, Outcome::None, true); }

// Takes over the receiver before the buttons open, so that the answer to the first press already
// lands on this screen.
void TolvTest::Start() {
  InitMessage();
  for (const auto& button : ButtonSetting) {
    if (engine::Button* made = button.Get()) made->SetInteractable(true);
  }
}

void TolvTest::RemapCopiedParts(const engine::CloneRemap& pMap) {
  TextResult = pMap.CopyOfAs(TextResult.Get());
  for (auto& button : ButtonSetting) button = pMap.CopyOfAs(button.Get());
}

// Only the text counts here; each answer replaces the one before it.
void TolvTest::Show(const std::string& pText, Outcome, bool) {
  if (engine::Text* label = TextResult.Get()) label->SetText(pText);
}

// A null result means that the kind has no login to run, which the routine reports as a failure
// instead of calling it.
TolvTests::Operation TolvTests::GetExcuteFunction(TolvTestType pType) {
  switch (pType) {
    case TolvTestType::AutoLogin:
      return &TolvHarness::AutoLogin;
    case TolvTestType::GuestLogin:
      return &TolvHarness::GuestLogin;
    default:
      return nullptr;
  }
}

// Wires the callbacks before the routine can send its request.
void TolvTests::Start() {
  InitMessage();
  StartCoroutine(OnExcuteTolvTest());
}

// The first verdict stands. A late answer after a timeout, or a timeout after an answer, changes
// nothing.
void TolvTests::Decide(bool pPassed, const std::string& pReason) {
  // One verdict per run.
  if (decided) return;
  decided = true;
  if (pPassed) {
    engine::IntegrationTest::Pass(this);
  } else {
    engine::IntegrationTest::Fail(this, pReason);
  }
}

// The shown line doubles as the failure reason: a guest login refused with "busy" is recorded as
// "OnGuestLogin failed:busy", and the menu prints that in brackets.
void TolvTests::Show(const std::string& pText, Outcome pOutcome, bool pClearsWait) {
  engine::EngineLog::DeviceDebugLog(pText);
  if (pClearsWait) ThreadIsBlock = false;
  if (pOutcome != Outcome::None) Decide(pOutcome == Outcome::Passed, pText);
}

engine::Routine TolvTests::OnExcuteTolvTest() {
  // A run of its own: a copy of a judged test starts undecided.
  decided = false;
  // Both flags are set before the request goes out. Set afterwards, they would wipe out an answer
  // that arrives during the call itself.
  ThreadIsBlock = true;
  int waits = 0;
  const Operation operation = GetExcuteFunction(dataType);
  if (operation == nullptr) {
    Decide(false, "No login to test for this kind.");
    co_return;
  }
  operation();
  // Tested before the first wait, so an answer given during the call ends the run at once.
  while (ThreadIsBlock && !decided) {
    co_await engine::WaitForSeconds{CHECK_SECONDS};
    // Counts finished waits, so the limit is MAX_CHECKS times CHECK_SECONDS; a limit of 3 would
    // fail after the third wait. A verdict that arrived during that last wait still holds, because
    // Decide ignores the second one.
    if (++waits >= MAX_CHECKS) {
      Decide(false, "No answer from the SDK in time.");
      co_return;
    }
  }
}

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
