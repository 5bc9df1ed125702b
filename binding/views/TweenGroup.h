#pragma once
// TweenGroup: the tweens below a scene object that carry one group number, played together
// forward or reversed, put at their start or end together, with one report once all have
// finished. A group with a name is registered for its scene object, so that code finds it by
// the object and the name (TweenSceneObjectExtensions::GetTweenGroup).
//
// Guarantees:
//   - A play runs as a routine of the group's own component: deactivating the group's object
//     or destroying the group stops it without callbacks; disabling only the component does
//     not. PlayTweens on a group that is not active and enabled starts nothing, returns an
//     empty handle and never calls its callback.
//   - A play completes one frame after the first frame in which none of the group's tweens is
//     still enabled (a one-shot tween disables itself at its end); a group without tweens
//     completes in the frame after the play. A group holding a looping or ping-pong tween never
//     completes. At completion: the play's own callback, then OnTweensCompleted, then the code
//     listeners (which stay subscribed).
//   - A new play does not stop a play in progress; each completes with its own callbacks.
//     SetToEnd and SetToBeginning stop every play of the group, without callbacks.
//   - "Start" is progress 0 and "end" progress 1 whatever a tween's direction: ResetTweens(true)
//     leaves each tween at 0 facing forward, ResetTweens(false) at 1 facing backward, both
//     disabled.
//   - Registration (at creation, when the name is not empty): the first group of a name on an
//     object keeps it; destroying any group of that name removes the name for the object.
//     Names are compared ordinally. Objects are told apart by their life, so an object made
//     after another was destroyed never finds the other's groups.
//   - Empty tween entries are passed over everywhere except RunActionOnTweens.
//   - A copy (Instantiate) keeps its settings; tweens inside the copied subtree become their
//     copies. Code listeners are not copied.
//
// Main thread only.
//
//   group->PlayTweens([this] { OnOpened(); });
//   if (TweenGroup* exit = TweenSceneObjectExtensions::GetTweenGroup(object, "Exit")) exit->PlayTweensReversed();

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/MulticastDelegate.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/UIEvent.h"
#include "platform/tween/Tween.h"

namespace vyk::quillon {

class TweenGroup : public engine::Cloneable<TweenGroup> {
 public:
  using Callback = std::function<void()>;
  using Listener = library::Delegate<void()>;

  TweenGroup() = default;
  TweenGroup(const TweenGroup& pOther);

  // Set in the scene.
  std::string TweenGroupName;
  int TweenGroupId = 0;
  std::vector<engine::Ref<tween::Tween>> Tweens;
  bool PlayWhenEnabled = false;
  bool ResetOnPlay = false;
  // Wired in the scene; raised when a play has finished. Replaced by SetOnFinished.
  std::shared_ptr<engine::UIEvent<>> OnTweensCompleted = std::make_shared<engine::UIEvent<>>();
  // Code listeners of the same moment.
  library::MulticastDelegate<> OnTweensCompletedCallbacks;

  engine::Coroutine PlayTweens(Callback pCallback = {});
  engine::Coroutine PlayTweensReversed(Callback pCallback = {});
  TweenGroup* ResetTweens(bool pForward);
  void SetToEnd();
  TweenGroup* SetToBeginning();
  void SetGroupToBeginning() { SetToBeginning(); }
  // The longest duration among the tweens, delays not counted; 0 for none.
  float GetLongestPossibleDuration() const;
  bool IsPlaying() const { return isPlaying; }

  TweenGroup* AddOnFinished(const Listener& pCallback);
  TweenGroup* RemoveOnFinished(const Listener& pCallback);
  TweenGroup* ClearOnFinished();
  TweenGroup* SetOnFinished(std::shared_ptr<engine::UIEvent<>> pEvent);

  // Tweens = every tween on the object and below it (inactive ones too), in hierarchy order,
  // whose group number is TweenGroupId.
  void FindTweensInChildren();
  void AddTweenIfGroupIDMatches(tween::Tween* pTween);
  // Each entry in array order, empty ones included; the count is taken first.
  void RunActionOnTweens(const std::function<void(tween::Tween*)>& pAction);

  // The group registered under the name for the object, or none.
  static TweenGroup* GetTweenGroup(const engine::GameObject* pSceneObject, std::string_view pName);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Coroutine StartPlay(bool pForward, Callback pCallback);
  engine::Routine PlayingTweens(bool pForward, Callback pCallback);

  bool isPlaying = false;
};

class TweenSceneObjectExtensions {
 public:
  TweenSceneObjectExtensions() = delete;
  static TweenGroup* GetTweenGroup(const engine::GameObject* pSceneObject, std::string_view pName) {
    return TweenGroup::GetTweenGroup(pSceneObject, pName);
  }
};

// Offers, when it starts, every tween on its object and below (inactive ones too) to every
// tween group on its object and above, so that items made at run time inside a grouped panel
// join its groups.
class AddTweenToGroupOnCreation final : public engine::Cloneable<AddTweenToGroupOnCreation> {
 protected:
  void Start() override;
};

}  // namespace vyk::quillon
