#pragma once
// StoryHandler: the component at the root of every story template, a short animated scene piece
// the game scripts play ("Story.Play"). The template's animator is disabled so that nothing plays
// before StartStory enables it. Each frame while the handler is enabled it looks whether layer 0 of
// the animator is in a transition into the state named "Finish" (by its short-name hash); on the
// first frame that finds it, the handler disables itself, sets IsStoryFinished and raises
// StoryFinished (once).
//
// OnStoryFinished (an animation event's target) raises StoryFinished without setting
// IsStoryFinished. A story whose animator never moves into "Finish" never finishes.
//
// A copy (Instantiate of the template) refers to its own copy of the animator.
//
// Main thread only.

#include "platform/engine/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class StoryHandler final : public engine::Cloneable<StoryHandler> {
 public:
  static constexpr const char* FINISH_STATE = "Finish";

  StoryHandler() = default;
  StoryHandler(const StoryHandler& pOther);

  // The story's animator (a setting of the template).
  engine::Ref<engine::Animator> animator;
  engine::UIEvent<> StoryFinished;

  void StartStory();
  bool IsStoryFinished() const { return isStoryFinished; }
  void OnStoryFinished() { StoryFinished.Invoke(); }

 protected:
  void Update() override;

 private:
  bool isStoryFinished = false;
};

}  // namespace vyk::quillon
