#pragma once
// ScriptedTolvManager: the stand-in for the account platform bridge until the real bridge
// exists. Its answers are set by the owner (a test, the run command); each request is
// answered from the script current when it is made, on the next Pump().
//
// Guarantees: a request is answered once, in request order, by Pump() and never inside the
// request call; requests made while Pump() runs wait for the next Pump(). Without a script
// the configuration request fails with "No platform configuration" and the login with
// "No platform account".
//
//   ScriptedTolvManager tolv;
//   tolv.SetAppConfig(TolvAppConfigData{...});
//   tolv.SetLogin(TolvLoginData{...});   // or SetLoginFailure("account banned")
//   ... once per frame: tolv.Pump();
//
// In a client with a running engine, AnswerEachFrame() puts a hidden scene object on the
// engine whose per-frame update does the Pump, so the owner need not; it holds the manager's
// request queue weakly (a manager destroyed first leaves it doing nothing).
//
// Main thread only.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/ITolvManager.h"

namespace vyk::sdk {

class ScriptedTolvManager final : public ITolvManager {
 public:
  void GetAppConfig(AppConfigSuccess pOnSuccess, Failure pOnFailure) override;
  void TolvLogin(SocialAccountTypes pAccountType, bool pForce, LoginSuccess pOnSuccess, Failure pOnFailure) override;
  std::string GetGameId() const override { return gameId; }
  // The platform's push registration calls nothing; the stand-in counts the calls.
  void SubscribeToPushNotifications() override { ++pushRegistrations; }
  int PushRegistrations() const { return pushRegistrations; }

  void SetAppConfig(TolvAppConfigData pConfig) { appConfig = std::move(pConfig), appConfigFailure.reset(); }
  void SetAppConfigFailure(std::string pMessage) { appConfig.reset(), appConfigFailure = std::move(pMessage); }
  void SetLogin(TolvLoginData pLogin) { login = std::move(pLogin), loginFailure.reset(); }
  void SetLoginFailure(std::string pMessage) { login.reset(), loginFailure = std::move(pMessage); }
  void SetGameId(std::string pGameId) { gameId = std::move(pGameId); }

  // Answers the requests made before this call; returns how many were answered.
  int Pump();
  // Pumps once per engine frame from a hidden scene object "_ScriptedTolvManager" (made once,
  // on the current engine). False when no engine runs.
  bool AnswerEachFrame();

  int AppConfigRequests() const { return appConfigRequests; }
  int LoginRequests() const { return loginRequests; }
  // The account type and force flag of the last login request.
  SocialAccountTypes LastLoginType() const { return lastLoginType; }
  bool LastLoginForced() const { return lastLoginForced; }

 private:
  std::optional<TolvAppConfigData> appConfig;
  std::optional<std::string> appConfigFailure;
  std::optional<TolvLoginData> login;
  std::optional<std::string> loginFailure;
  std::string gameId;
  int pushRegistrations = 0;
  using Queue = std::deque<std::function<void()>>;
  static int Answer(Queue& pQueue);

  std::shared_ptr<Queue> pending = std::make_shared<Queue>();
  bool answeringEachFrame = false;
  int appConfigRequests = 0;
  int loginRequests = 0;
  SocialAccountTypes lastLoginType = SocialAccountTypes::Guest;
  bool lastLoginForced = false;
};

}  // namespace vyk::sdk
