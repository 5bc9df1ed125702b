#pragma once
// The account platform SDK's developer harness, over the bridge's sender and receiver:
//
//   - TolvTest: an example screen with one operation per SDK call (its buttons, made
//     interactable when it starts, are bound to them in its scene); each answer of the SDK is
//     shown in TextResult.
//   - TolvTests: an integration test of one platform login (dataType): when it starts it sends
//     the login (auto or guest; any other kind fails at once, sending nothing) and waits for the
//     answer, checking every 2 seconds of game time; a success passes the test, a failure fails it,
//     no answer by the fifth check (10 seconds) fails it (the engine's IntegrationTest records it). A run gives one verdict: once an answer
//     decided it, the time limit adds none. Answers are also written to the engine's log.
//
// Both take over the receiver's callback slots when they start. Login answers show and log the
// access key only masked ("***"). Both copy with their scene object (a copy of TolvTest shows in
// and enables its own copied label and buttons; a copy of TolvTests judges a run of its own).
//
// Developer builds only. Main thread only.

#if defined(VYK_DEBUG)

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::engine {
class Button;
class Text;
}  // namespace vyk::engine

namespace vyk::quillon::debug {

// The operations and answers both components share.
class TolvHarness : public engine::Component {
 public:
  static constexpr const char* PRODUCT_ID = "10380";

  static void AutoLogin();
  static void GuestLogin();
  static void GoogleAccountLogin();
  static void LinkGoogleAccount();
  static void GetProductList();
  static void BuyProduct();
  static void SupportLogin();
  static void SupportLiveOnShop();
  static void SupportSendTicket();
  static void SupportVisitForum();
  static void SupportTermsofService();
  static void SupportPrivacyPolicy();
  static void RateUs();
  static void UpdateApp();
  static void AddShortCut();
  static std::string MaskedKey(const std::string& pKey) { return pKey.empty() ? std::string() : "***"; }

  // Takes over the receiver's callback slots.
  void InitMessage();

 protected:
  // What an answer says; pLogin: whether it decides a login (and passed it).
  enum class Outcome { None, Passed, Failed };
  virtual void Show(const std::string& pText, Outcome pOutcome, bool pClearsWait) = 0;

 private:
  void OnAutoLoginSuccessful(const std::string& pId, const std::string& pKey, const std::string& pBind, const std::string& pMac);
  void OnAutoLoginFailed(const std::string& pText);
  void OnGuestLoginSuccessful(const std::string& pId, const std::string& pKey, const std::string& pBind, const std::string& pMac);
  void OnGuestLoginFailed(const std::string& pText);
  void OnGoogleAccountLoginSuccessful(const std::string& pId, const std::string& pKey, const std::string& pName,
                                      const std::string& pMac);
  void OnGoogleAccountLoginFailed(const std::string& pText);
  void OnLinkGoogleAccountSuccessful(const std::string& pText);
  void OnLinkGoogleAccountFailed(const std::string& pText);
  void OnPurchaseItemList(const std::string& pText);
  void OnBuyPurchaseSuccessful(const std::string& pText);
  void BuyPurchaseFailed(const std::string& pText);
};

class TolvTest final : public engine::Cloneable<TolvTest, TolvHarness> {
 public:
  engine::Ref<engine::Text> TextResult;
  std::vector<engine::Ref<engine::Button>> ButtonSetting;

  void RemapCopiedParts(const engine::CloneRemap& pMap);

 protected:
  void Start() override;
  void Show(const std::string& pText, Outcome pOutcome, bool pClearsWait) override;
};

class TolvTests final : public engine::Cloneable<TolvTests, TolvHarness> {
 public:
  enum class TolvTestType { AutoLogin = 0, GuestLogin = 1, GoogleAccountLogin = 2 };
  static constexpr float CHECK_SECONDS = 2.0F;
  static constexpr int MAX_CHECKS = 5;

  TolvTestType dataType = TolvTestType::AutoLogin;
  bool ThreadIsBlock = true;

  // The login operation of a test kind, or null.
  using Operation = void (*)();
  static Operation GetExcuteFunction(TolvTestType pType);
  bool IsDecided() const { return decided; }

 protected:
  void Start() override;
  void Show(const std::string& pText, Outcome pOutcome, bool pClearsWait) override;

 private:
  engine::Routine OnExcuteTolvTest();
  void Decide(bool pPassed, const std::string& pReason);

  bool decided = false;
};

}  // namespace vyk::quillon::debug

#endif  // VYK_DEBUG
