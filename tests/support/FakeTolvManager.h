/*
 * Stands in for the platform service by queuing closures: a request records itself, captures the
 * scripted answer and pushes a closure that Pump() later runs to call the callback or settle the
 * task. Configuration, login and bundle purchases share that one queue. Gold purchases bypass it
 * and wait in a public list with their callbacks. A script must be set before the request it
 * should answer, since changing it afterwards does not reach a configuration or login answer
 * already queued.
 */
#pragma once
// FakeTolvManager: a test double of the account platform service for the tests of its callers
// (the session start-up, the player state). Its configuration and login answers are set by the
// test; each request is answered from the script current when it is made, on the next Pump()
// (or engine frame after AnswerEachFrame()), never inside the request. Without a script the
// configuration fails with "No platform configuration" and the login with "No platform account".
// The task-returning requests need SetTaskRunner first. Every other operation answers its
// default and counts nothing.

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runtime/ITaskRunner.h"
#include "core/INotificationCenter.h"
#include "net/startup/ITolvManager.h"
#include "net/startup/TolvNotifications.h"
#include "platform/sdk/SdkAnswerQueue.h"

namespace vyk::quillon::testing {

class FakeTolvManager final : public ITolvManager {
 public:
  void SetTaskRunner(std::shared_ptr<library::ITaskRunner> pRunner) { taskRunner = std::move(pRunner); }

  void GetAppConfig(AppConfigCallback pOnSuccess, TextCallback pOnFailure) override {
    // Counted when asked, so a test can check the request before pumping the answer.
    ++appConfigRequests;
    if (appConfig) {
      // The configuration is copied into the closure, so a later SetAppConfig affects only later
      // requests. An empty callback is accepted and the answer is then dropped.
      answers.Push([config = *appConfig, done = std::move(pOnSuccess)] {
        if (done) done(config);
      });
    } else {
      answers.Push([message = appConfigFailure.value_or("No platform configuration"), failed = std::move(pOnFailure)] {
        if (failed) failed(message);
      });
    }
  }
  std::shared_ptr<library::ITask<sdk::TolvLoginData>> TolvLogin(SocialAccountTypes pAccountType, bool pForce) override {
    // Thrown before anything is recorded, so a call without a runner leaves the login count and
    // the last login values as they were.
    if (!taskRunner) throw std::logic_error("FakeTolvManager: no task runner");
    ++loginRequests;
    lastLoginType = pAccountType;
    lastLoginForced = pForce;
    // The caller gets this task still pending. The closure shares ownership of it, so it can be
    // settled on a later pump even if the caller has let go of it.
    auto task = taskRunner->CreateDummyTask<sdk::TolvLoginData>();
    if (login) {
      answers.Push([task, data = *login] { task->Set(data); });
    } else {
      answers.Push([task, message = loginFailure.value_or("No platform account")] {
        // The failure travels inside the task as a std::runtime_error and is not thrown at the
        // TolvLogin call itself.
        task->SetException(std::make_exception_ptr(std::runtime_error(message)));
      });
    }
    return task;
  }
  std::string GetGameId() const override { return gameId; }
  void SubscribeToPushNotifications() override { ++pushRegistrations; }

  // The null result is no task at all, not an unfinished one, so a caller must not wait on it.
  std::shared_ptr<library::ITask<sdk::TolvBindingData>> AccountBind(SocialAccountTypes) override { return nullptr; }
  // Answered from bundleAnswer like the other requests; a success then raises "TOLV.Purchase"
  // on purchaseNotices (when set), as the platform service does.
  void BuyBundlePackage(const std::string& pTolvId, TextCallback pOnSuccess, TextCallback pOnFailure,
                        std::function<void()> pOnCancel) override {
    bundlePurchases.push_back(pTolvId);
    // The answer kind is captured now, but purchaseFailure and purchaseNotices are read through
    // this when the closure runs. With bundleAnswer at Success, a purchase followed by a change to
    // Failure still succeeds on the next pump, whereas a new purchaseFailure text does reach a
    // failure already queued.
    answers.Push([this, answer = bundleAnswer, pTolvId, pOnSuccess, pOnFailure, pOnCancel] {
      if (answer == PurchaseAnswer::Success) {
        if (pOnSuccess) pOnSuccess(pTolvId);
        if (purchaseNotices) purchaseNotices->Notify(TolvNotifications::PurchaseKey(), pTolvId);
      } else if (answer == PurchaseAnswer::Failure) {
        if (pOnFailure) pOnFailure(purchaseFailure);
      } else if (answer == PurchaseAnswer::Cancel) {
        if (pOnCancel) pOnCancel();
      }
    });
  }
  // With None the purchase is still recorded and queued, but its closure calls nothing, which
  // leaves the buyer waiting.
  enum class PurchaseAnswer { None, Success, Failure, Cancel };
  PurchaseAnswer bundleAnswer = PurchaseAnswer::None;
  std::string purchaseFailure = "Payment refused";
  std::shared_ptr<library::INotificationCenter> purchaseNotices;
  // The platform's store records by product id.
  std::map<std::string, sdk::TolvStoreData> storeData;
  // Ids in order of request, added whatever the answer turns out to be; repeated purchases appear
  // repeatedly.
  std::vector<std::string> bundlePurchases;
  // Kept for the test to answer.
  struct GoldPurchase {
    std::string id;
    int32_t gold;
    TextCallback success;
    TextCallback failure;
  };
  std::vector<GoldPurchase> goldPurchases;
  int shopPromotionRequests = 0;
  void BuyGoldPackage(const std::string& pId, int32_t pGold, TextCallback pSuccess, TextCallback pFailure) override {
    // Nothing goes into the answer queue here, so Pump() never completes a gold purchase. The test
    // calls the success or failure stored in the entry.
    goldPurchases.push_back({pId, pGold, std::move(pSuccess), std::move(pFailure)});
  }
  std::shared_ptr<library::ITask<std::vector<sdk::TolvStoreData>>> RequestShopPromotion() override {
    // Only this overload counts; the one taking callbacks neither counts nor calls them.
    ++shopPromotionRequests;
    return nullptr;
  }
  void RequestShopPromotion(ProductsCallback, TextCallback) override {}
  std::shared_ptr<library::ITask<std::string>> Translate(const std::string&, const std::string&,
                                                         const std::optional<std::string>&) override {
    return nullptr;
  }
  void Translate(const std::string&, const std::string&, const std::optional<std::string>&, TextCallback,
                 TextCallback) override {}
  void OpenLiveSupport(TextCallback, TextCallback) override {}
  std::optional<sdk::TolvStoreData> GetStoreData(const std::string& pTolvId) const override {
    // Uses find so that an unknown id yields nullopt and adds no entry to the map.
    const auto found = storeData.find(pTolvId);
    return found == storeData.end() ? std::nullopt : std::optional<sdk::TolvStoreData>(found->second);
  }
  std::vector<std::string> GetGoogleAccount() override { return {}; }
  std::shared_ptr<library::ITask<std::optional<BoundMap>>> CheckIsBound(const std::vector<SocialAccountTypes>&) override {
    return nullptr;
  }
  void CheckIsBound(const std::vector<SocialAccountTypes>&, BoundCallback) override {}
  bool IsPushNotificationsEnabled() const override { return true; }
  bool IsReady() const override { return true; }
  std::string GetForumURL() override { return {}; }
  std::string GetLivechatURL() override { return {}; }
  std::string GetPaymentLivechatURL() override { return {}; }
  std::string GetServiceURL() override { return {}; }
  std::string GetClientIp() override { return {}; }
  bool GetDynamicURL(const std::string&, std::string& pUrl, const std::string& pDefaultUrl) override {
    // The default is written even though the result is false, so a caller that ignores the result
    // still has a usable value.
    pUrl = pDefaultUrl;
    return false;
  }
  void RateUs(TextCallback, TextCallback) override {}
  void SetStoreSettingsData(std::shared_ptr<const store::IStoreSettings>) override {}

  // Each setter clears its counterpart, so the last one called wins. GetAppConfig looks at the
  // configuration first, and a leftover one would hide a failure set after it.
  void SetAppConfig(sdk::TolvAppConfigData pConfig) { appConfig = std::move(pConfig), appConfigFailure.reset(); }
  void SetAppConfigFailure(std::string pMessage) { appConfig.reset(), appConfigFailure = std::move(pMessage); }
  void SetLogin(sdk::TolvLoginData pLogin) { login = std::move(pLogin), loginFailure.reset(); }
  void SetLoginFailure(std::string pMessage) { login.reset(), loginFailure = std::move(pMessage); }
  void SetGameId(std::string pGameId) { gameId = std::move(pGameId); }

  int Pump() { return answers.Pump(); }
  bool AnswerEachFrame() { return answers.AnswerEachFrame("_FakeTolvManager"); }

  int AppConfigRequests() const { return appConfigRequests; }
  int LoginRequests() const { return loginRequests; }
  int PushRegistrations() const { return pushRegistrations; }
  SocialAccountTypes LastLoginType() const { return lastLoginType; }
  bool LastLoginForced() const { return lastLoginForced; }

 private:
  // Null until SetTaskRunner is called; only TolvLogin uses it.
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::optional<sdk::TolvAppConfigData> appConfig;
  std::optional<std::string> appConfigFailure;
  std::optional<sdk::TolvLoginData> login;
  std::optional<std::string> loginFailure;
  std::string gameId;
  sdk::SdkAnswerQueue answers;
  int appConfigRequests = 0;
  int loginRequests = 0;
  int pushRegistrations = 0;
  // Also the value before any login, so check LoginRequests() to tell a guest login from none.
  SocialAccountTypes lastLoginType = SocialAccountTypes::Guest;
  bool lastLoginForced = false;
};

}  // namespace vyk::quillon::testing
