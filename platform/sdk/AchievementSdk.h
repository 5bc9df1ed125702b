#pragma once
// The device game platform's achievement service as the client reaches it, and its scripted
// stand-in.
//
// IAchievementSdk: signing the player in (Authenticate, answered once with success and a reason
// text), the signed-in state, and two achievement calls named by the platform's achievement id:
// revealing a hidden achievement and unlocking one. Each call answers once through its callback.
//
// ScriptedAchievementSdk answers later, never inside the call: on the next Pump() (or engine
// frame after AnswerEachFrame()). A sign-in answers with the scripted outcome current when it was
// asked (success by default); a success signs the player in. A reveal or unlock answers success
// only when the player was signed in at the call and the id is one the platform knows (every id,
// unless KnownIds was set); an unlock of an unlocked id succeeds again and changes nothing. It
// keeps every call it is given, in order, with its outcome.
//
// Main thread only.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sdk/SdkAnswerQueue.h"

namespace vyk::sdk {

class IAchievementSdk {
 public:
  using AuthCallback = std::function<void(bool pSuccess, const std::string& pReason)>;
  using ResultCallback = std::function<void(bool pSuccess)>;

  virtual ~IAchievementSdk() = default;
  virtual void Authenticate(AuthCallback pOnResult) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual void RevealAchievement(const std::string& pAchievementId, ResultCallback pOnResult) = 0;
  virtual void UnlockAchievement(const std::string& pAchievementId, ResultCallback pOnResult) = 0;
};

class ScriptedAchievementSdk final : public IAchievementSdk {
 public:
  enum class CallKind { Authenticate, Reveal, Unlock };
  struct Call {
    CallKind kind = CallKind::Authenticate;
    std::string id;  // empty for a sign-in
    bool succeeded = false;
    friend bool operator==(const Call&, const Call&) = default;
  };

  void Authenticate(AuthCallback pOnResult) override;
  bool IsAuthenticated() const override { return authenticated; }
  void RevealAchievement(const std::string& pAchievementId, ResultCallback pOnResult) override;
  void UnlockAchievement(const std::string& pAchievementId, ResultCallback pOnResult) override;

  // The next sign-ins fail with this reason (or, after ScriptSignInSuccess, succeed).
  void ScriptSignInFailure(std::string pReason) { signInFailure = std::move(pReason); }
  void ScriptSignInSuccess() { signInFailure.reset(); }
  // The platform's achievement ids; calls naming others fail.
  void SetKnownIds(std::set<std::string> pIds) { knownIds = std::move(pIds); }

  int Pump() { return answers.Pump(); }
  bool AnswerEachFrame() { return answers.AnswerEachFrame("_ScriptedAchievementSdk"); }

  // The calls answered so far, in the order they were made.
  const std::vector<Call>& Calls() const { return calls; }
  const std::set<std::string>& Unlocked() const { return unlocked; }
  const std::set<std::string>& Revealed() const { return revealed; }

 private:
  bool Knows(const std::string& pId) const { return !knownIds || knownIds->contains(pId); }
  void Answer(CallKind pKind, const std::string& pId, ResultCallback pOnResult);

  std::optional<std::string> signInFailure;
  std::optional<std::set<std::string>> knownIds;
  bool authenticated = false;
  std::set<std::string> unlocked;
  std::set<std::string> revealed;
  std::vector<Call> calls;
  SdkAnswerQueue answers;
};

}  // namespace vyk::sdk
