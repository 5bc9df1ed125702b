/*
 * Plays a list of tweens as one unit: a routine starts them all, looks once per frame whether one
 * is still enabled, and reports completion when none is. The tweens' enabled flags are thus the
 * only sign of progress, and disabling them from elsewhere ends a play as if they had finished.
 * Named groups also enter a static registry in Awake, are found there by GetTweenGroup and leave
 * it in OnDestroy. AddTweenToGroupOnCreation feeds tweens made later into the lists of the groups
 * above them.
 */
#include "binding/views/TweenGroup.h"

#include <algorithm>
#include <utility>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {

using GroupsByName = std::map<std::string, engine::Ref<TweenGroup>, std::less<>>;
// Keyed by the scene object's life token: a destroyed object's key never matches a new object.
using Registry = std::map<std::weak_ptr<const void>, GroupsByName, std::owner_less<std::weak_ptr<const void>>>;

// Built on first use, so it does not depend on the order in which static objects are initialised.
// The weak keys are compared by ownership, which still works once the object has expired.
Registry& s_InstancesByNameAndSceneObject() {
  static Registry registry;
  return registry;
}

}  // namespace

// The scene event is duplicated, not shared, so listeners added to the copy's event do not reach
// the original's; a null event becomes an empty one. isPlaying starts false, and the copy
// registers its name in its own Awake.
TweenGroup::TweenGroup(const TweenGroup& pOther)
    : Cloneable(pOther),
      TweenGroupName(pOther.TweenGroupName),
      TweenGroupId(pOther.TweenGroupId),
      Tweens(pOther.Tweens),
      PlayWhenEnabled(pOther.PlayWhenEnabled),
      ResetOnPlay(pOther.ResetOnPlay),
      OnTweensCompleted(pOther.OnTweensCompleted ? std::make_shared<engine::UIEvent<>>(*pOther.OnTweensCompleted)
                                                 : std::make_shared<engine::UIEvent<>>()) {
  if (!engine::CloneRemap::IsCopying() || Tweens.empty()) return;
  // The copies of the tweens are known only once the map is handed in, hence the deferred step.
  // The life token is captured beside the raw pointer because the group may be destroyed before
  // the step runs.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    for (engine::Ref<tween::Tween>& entry : Tweens) {
      if (tween::Tween* original = entry.Get()) entry = pMap.CopyOfAs(original);
    }
  });
}

engine::Coroutine TweenGroup::PlayTweens(Callback pCallback) { return StartPlay(true, std::move(pCallback)); }

engine::Coroutine TweenGroup::PlayTweensReversed(Callback pCallback) { return StartPlay(false, std::move(pCallback)); }

engine::Coroutine TweenGroup::StartPlay(bool pForward, Callback pCallback) {
  if (!isActiveAndEnabled()) return {};
  return StartCoroutine(PlayingTweens(pForward, std::move(pCallback)));
}

// Both parameters are taken by value: the routine outlives the call that starts it, so a reference
// to the caller's callback would dangle after the first wait.
engine::Routine TweenGroup::PlayingTweens(bool pForward, Callback pCallback) {
  // Must come before the loop below: ResetTweens disables each tween, which would undo a start
  // already made.
  if (ResetOnPlay) ResetTweens(pForward);
  // The test precedes the decrement, so three entries give indices 2, 1, 0 and an empty list never
  // enters, without the unsigned index wrapping into the body.
  for (size_t i = Tweens.size(); i-- > 0;) {
    tween::Tween* tween = Tweens[i].Get();
    if (tween == nullptr) continue;
    tween->SetDirection(pForward ? tween::Direction::Forward : tween::Direction::Reverse);
    if (pForward) {
      tween->PlayForward();
    } else {
      tween->PlayReverse();
    }
    // Activation comes last, so a tween on an inactive object wakes with its direction already
    // chosen. The routine does not hide the object again afterwards.
    tween->gameObject()->SetActive(true);
  }
  isPlaying = true;
  while (isPlaying) {
    // Cleared before each scan and set again by the first enabled tween found. During the final
    // wait IsPlaying() therefore already answers false, although the callbacks have yet to run.
    isPlaying = false;
    for (size_t i = Tweens.size(); i-- > 0;) {
      if (const tween::Tween* tween = Tweens[i].Get(); tween != nullptr && tween->enabled()) {
        isPlaying = true;
        break;
      }
    }
    co_await engine::WaitForNextFrame{};
  }
  // A callback may destroy the group: what follows runs only while it is there.
  const engine::Ref<TweenGroup> self(this);
  if (pCallback) pCallback();
  if (self.Get() == nullptr) co_return;
  // The local pointer keeps the event alive while it is raised, even if a listener replaces it
  // through SetOnFinished.
  if (std::shared_ptr<engine::UIEvent<>> completed = OnTweensCompleted) completed->Invoke();
  if (self.Get() == nullptr) co_return;
  OnTweensCompletedCallbacks.Invoke();
}

// Does not stop the routines, unlike SetToEnd and SetToBeginning: PlayingTweens calls it from
// inside its own routine. Called during a play, it leaves no tween enabled, so that play completes
// with its callbacks.
TweenGroup* TweenGroup::ResetTweens(bool pForward) {
  for (size_t i = Tweens.size(); i-- > 0;) {
    tween::Tween* tween = Tweens[i].Get();
    if (tween == nullptr) continue;
    // The direction first, so that the start and the end do not depend on the previous play.
    if (pForward) {
      tween->SetDirection(tween::Direction::Forward);
      tween->ResetToBeginning();
    } else {
      tween->SetDirection(tween::Direction::Reverse);
      tween->SetToEnd();
    }
    tween->SetEnabled(false);
  }
  return this;
}

void TweenGroup::SetToEnd() {
  // Stopped before the tweens are disabled, as a running play would otherwise take the disabling
  // for completion and report it.
  StopAllCoroutines();
  for (size_t i = Tweens.size(); i-- > 0;) {
    tween::Tween* tween = Tweens[i].Get();
    if (tween == nullptr) continue;
    tween->SetToEnd();
    tween->SetEnabled(false);
  }
}

TweenGroup* TweenGroup::SetToBeginning() {
  StopAllCoroutines();
  for (size_t i = Tweens.size(); i-- > 0;) {
    tween::Tween* tween = Tweens[i].Get();
    if (tween == nullptr) continue;
    tween->SetProgress(0.0f);
    tween->SetEnabled(false);
  }
  return this;
}

// Takes the maximum and not the sum, because a play starts all tweens together: durations 0.2 and
// 0.5 give 0.5.
float TweenGroup::GetLongestPossibleDuration() const {
  float longest = 0;
  for (const engine::Ref<tween::Tween>& entry : Tweens) {
    if (const tween::Tween* tween = entry.Get()) longest = std::max(longest, tween->duration);
  }
  return longest;
}

TweenGroup* TweenGroup::AddOnFinished(const Listener& pCallback) {
  OnTweensCompletedCallbacks.Subscribe(pCallback);
  return this;
}

TweenGroup* TweenGroup::RemoveOnFinished(const Listener& pCallback) {
  OnTweensCompletedCallbacks.Unsubscribe(pCallback);
  return this;
}

// Removes the code listeners only; OnTweensCompleted and the callbacks of plays in progress are
// still called.
TweenGroup* TweenGroup::ClearOnFinished() {
  OnTweensCompletedCallbacks.Clear();
  return this;
}

TweenGroup* TweenGroup::SetOnFinished(std::shared_ptr<engine::UIEvent<>> pEvent) {
  OnTweensCompleted = std::move(pEvent);
  return this;
}

void TweenGroup::FindTweensInChildren() {
  Tweens.clear();
  for (tween::Tween* tween : gameObject()->GetComponentsInChildren<tween::Tween>(true)) {
    if (tween->tweenGroup == TweenGroupId) Tweens.emplace_back(tween);
  }
}

void TweenGroup::AddTweenIfGroupIDMatches(tween::Tween* pTween) {
  if (pTween == nullptr || pTween->tweenGroup != TweenGroupId) return;
  const bool present = std::any_of(Tweens.begin(), Tweens.end(),
                                   [pTween](const engine::Ref<tween::Tween>& pEntry) { return pEntry.Get() == pTween; });
  // A tween already listed is not added twice, so repeated offers leave the list unchanged.
  if (!present) Tweens.emplace_back(pTween);
}

void TweenGroup::RunActionOnTweens(const std::function<void(tween::Tween*)>& pAction) {
  if (!pAction) return;
  const size_t count = Tweens.size();
  // Both bounds matter, since the action may change the list: with three entries, an action that
  // appends gets three calls, and one that empties the list gets a single call.
  for (size_t i = 0; i < count && i < Tweens.size(); ++i) pAction(Tweens[i].Get());
}

TweenGroup* TweenGroup::GetTweenGroup(const engine::GameObject* pSceneObject, std::string_view pName) {
  if (pSceneObject == nullptr) return nullptr;
  const Registry& registry = s_InstancesByNameAndSceneObject();
  // Uses find, not the index operator, so asking for an unknown object leaves no empty entry
  // behind.
  const auto object = registry.find(pSceneObject->LifeToken());
  if (object == registry.end()) return nullptr;
  const auto named = object->second.find(pName);
  return named != object->second.end() ? named->second.Get() : nullptr;
}

void TweenGroup::Awake() {
  if (TweenGroupName.empty()) return;
  GroupsByName& groups = s_InstancesByNameAndSceneObject()[gameObject()->LifeToken()];
  // The first group of a name keeps it.
  groups.try_emplace(TweenGroupName, this);
}

void TweenGroup::OnEnable() {
  if (PlayWhenEnabled) PlayTweens();
}

void TweenGroup::OnDestroy() {
  if (TweenGroupName.empty()) return;
  Registry& registry = s_InstancesByNameAndSceneObject();
  // The name is read afresh here, so it must still be the one Awake registered for that entry to
  // be found.
  const auto object = registry.find(gameObject()->LifeToken());
  if (object == registry.end()) return;
  // Whichever group holds the name loses it.
  object->second.erase(TweenGroupName);
  if (object->second.empty()) registry.erase(object);
}

void AddTweenToGroupOnCreation::Start() {
  const std::vector<tween::Tween*> tweens = gameObject()->GetComponentsInChildren<tween::Tween>(true);
  if (tweens.empty()) return;
  std::vector<TweenGroup*> groups;
  for (engine::Transform* at = transform(); at != nullptr; at = at->parent()) {
    for (TweenGroup* group : at->gameObject()->GetComponents<TweenGroup>()) groups.push_back(group);
  }
  // The nearest groups come first. Offering every pair is fine because the group itself rejects
  // other group numbers and duplicates.
  for (TweenGroup* group : groups) {
    for (tween::Tween* tween : tweens) group->AddTweenIfGroupIDMatches(tween);
  }
}

}  // namespace vyk::quillon
