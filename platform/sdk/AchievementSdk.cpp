/*
 * Queues an answer for each call and applies its effects only when the queue delivers it: first
 * the state, then the call record, then the callback. A callback therefore already sees its own
 * call in Calls().
 */
#include "platform/sdk/AchievementSdk.h"

#include <utility>

namespace vyk::sdk {

void ScriptedAchievementSdk::Authenticate(AuthCallback pOnResult) {
  const std::optional<std::string> failure = signInFailure;
  answers.Push([this, failure, onResult = std::move(pOnResult)] {
    const bool success = !failure.has_value();
    if (success) authenticated = true;
    calls.push_back({CallKind::Authenticate, std::string(), success});
    if (onResult) onResult(success, failure.value_or(std::string()));
  });
}

// Because a sign-in takes effect only on delivery, an unlock asked between Authenticate and the
// next Pump fails, even though the sign-in is answered first.
void ScriptedAchievementSdk::Answer(CallKind pKind, const std::string& pId, ResultCallback pOnResult) {
  // The outcome is that of the moment of the call.
  const bool success = authenticated && Knows(pId);
  answers.Push([this, pKind, pId, success, onResult = std::move(pOnResult)] {
    if (success) (pKind == CallKind::Unlock ? unlocked : revealed).insert(pId);
    calls.push_back({pKind, pId, success});
    if (onResult) onResult(success);
  });
}

void ScriptedAchievementSdk::RevealAchievement(const std::string& pAchievementId, ResultCallback pOnResult) {
  Answer(CallKind::Reveal, pAchievementId, std::move(pOnResult));
}

void ScriptedAchievementSdk::UnlockAchievement(const std::string& pAchievementId, ResultCallback pOnResult) {
  Answer(CallKind::Unlock, pAchievementId, std::move(pOnResult));
}

}  // namespace vyk::sdk
