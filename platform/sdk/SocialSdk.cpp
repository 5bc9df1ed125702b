/*
 * Plays a scripted login SDK: initialisation and log-in push closures onto the answer queue, which
 * change the state and call back when pumped. Log-out, app events and purchases take effect at
 * once.
 */
#include "platform/sdk/SocialSdk.h"

namespace vyk::sdk {

void ScriptedSocialSdk::Init(InitCallback pOnComplete) {
  ++initCalls;
  answers.Push([this, done = std::move(pOnComplete)] {
    initialized = true;
    if (done) done();
  });
}

void ScriptedSocialSdk::LogInWithReadPermissions(const std::vector<std::string>&, LoginCallback pOnResult) {
  ++loginCalls;
  // The script is copied now, but token is assigned when the closure runs. A LogOut between the
  // request and the pump is therefore followed by the scripted token becoming current.
  answers.Push([this, outcome = outcome, scripted = scriptedToken, error = scriptedError, done = std::move(pOnResult)] {
    SocialLoginResult result;
    switch (outcome) {
      case Outcome::NoResult:
        // This case returns early because its callback gets null, not an empty result, which would
        // read as success.
        if (done) done(nullptr);
        return;
      case Outcome::Success:
        token = scripted;
        break;
      case Outcome::Error:
        result.Error = error;
        break;
      case Outcome::Cancelled:
        result.Cancelled = true;
        break;
    }
    // The result is a local, so the callback must copy what it wants to keep.
    if (done) done(&result);
  });
}

void ScriptedSocialSdk::LogAppEvent(const std::string& pName, std::optional<double> pValueToSum,
                                    const nlohmann::ordered_json& pParameters) {
  appEvents.push_back(AppEvent{pName, pValueToSum, pParameters});
}

void ScriptedSocialSdk::LogPurchase(double pAmount, const std::string& pCurrency, const nlohmann::ordered_json& pParameters) {
  purchases.push_back(Purchase{pAmount, pCurrency, pParameters});
}

void ScriptedSocialSdk::LogOut() {
  ++logoutCalls;
  token.reset();
}

void ScriptedSocialSdk::ScriptLogin(SocialAccessToken pToken) {
  outcome = Outcome::Success;
  scriptedToken = std::move(pToken);
}

void ScriptedSocialSdk::ScriptLoginError(std::string pError) {
  outcome = Outcome::Error;
  scriptedError = std::move(pError);
}

void ScriptedSocialSdk::ScriptLoginCancelled() { outcome = Outcome::Cancelled; }
void ScriptedSocialSdk::ScriptNoResult() { outcome = Outcome::NoResult; }

}  // namespace vyk::sdk
