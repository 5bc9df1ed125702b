#pragma once
// The social-network SDK (Facebook login) as the client reaches it, and its scripted stand-in.
//
// ISocialSdk: initialisation with a completion callback, the logged-in state, log-in with read
// permissions (the result: none for a failed connection, else an error text and a cancelled
// flag), log-out and the current access token (user id and token text).
//
// ScriptedSocialSdk answers later, never inside the call: the initialisation completes and a
// log-in answers on the next Pump() (or engine frame after AnswerEachFrame()), from the script
// current when the log-in was made. Unscripted, a log-in answers with no result. A successful
// log-in makes the scripted token current; LogOut clears it. The token is a credential: the
// stand-in never logs it. It keeps the app events and purchases it is given, in order, and counts
// as initialised once an initialisation has completed.
//
// Main thread only.

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/SdkAnswerQueue.h"

namespace vyk::sdk {

struct SocialAccessToken {
  std::string UserId;
  std::string TokenString;
};

struct SocialLoginResult {
  std::string Error;  // non-empty: the log-in failed with this text
  bool Cancelled = false;
};

class ISocialSdk {
 public:
  using InitCallback = std::function<void()>;
  // Null: no result object (the connection failed).
  using LoginCallback = std::function<void(const SocialLoginResult*)>;

  virtual ~ISocialSdk() = default;
  virtual void Init(InitCallback pOnComplete) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual void LogInWithReadPermissions(const std::vector<std::string>& pPermissions, LoginCallback pOnResult) = 0;
  virtual void LogOut() = 0;
  virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual void LogAppEvent(const std::string& pName, std::optional<double> pValueToSum,
                           const nlohmann::ordered_json& pParameters) = 0;
  virtual void LogPurchase(double pAmount, const std::string& pCurrency, const nlohmann::ordered_json& pParameters) = 0;
};

class ScriptedSocialSdk final : public ISocialSdk {
 public:
  void Init(InitCallback pOnComplete) override;
  bool IsLoggedIn() const override { return token.has_value(); }
  void LogInWithReadPermissions(const std::vector<std::string>& pPermissions, LoginCallback pOnResult) override;
  void LogOut() override;
  std::optional<SocialAccessToken> CurrentAccessToken() const override { return token; }
  bool IsInitialized() const override { return initialized; }
  void LogAppEvent(const std::string& pName, std::optional<double> pValueToSum,
                   const nlohmann::ordered_json& pParameters) override;
  void LogPurchase(double pAmount, const std::string& pCurrency, const nlohmann::ordered_json& pParameters) override;

  struct AppEvent {
    std::string name;
    std::optional<double> valueToSum;
    nlohmann::ordered_json parameters;
  };
  struct Purchase {
    double amount = 0;
    std::string currency;
    nlohmann::ordered_json parameters;
  };
  const std::vector<AppEvent>& AppEvents() const { return appEvents; }
  const std::vector<Purchase>& Purchases() const { return purchases; }

  // The next log-ins succeed with this token / fail / are cancelled / get no result.
  void ScriptLogin(SocialAccessToken pToken);
  void ScriptLoginError(std::string pError);
  void ScriptLoginCancelled();
  void ScriptNoResult();
  // A user logged in already (as the SDK remembers one from an earlier start).
  void SetLoggedIn(SocialAccessToken pToken) { token = std::move(pToken); }

  int Pump() { return answers.Pump(); }
  bool AnswerEachFrame() { return answers.AnswerEachFrame("_ScriptedSocialSdk"); }

  int InitCalls() const { return initCalls; }
  int LoginCalls() const { return loginCalls; }
  int LogoutCalls() const { return logoutCalls; }

 private:
  enum class Outcome { NoResult, Success, Error, Cancelled };
  Outcome outcome = Outcome::NoResult;
  SocialAccessToken scriptedToken;
  std::string scriptedError;
  std::optional<SocialAccessToken> token;
  SdkAnswerQueue answers;
  int initCalls = 0;
  int loginCalls = 0;
  int logoutCalls = 0;
  bool initialized = false;
  std::vector<AppEvent> appEvents;
  std::vector<Purchase> purchases;
};

}  // namespace vyk::sdk
