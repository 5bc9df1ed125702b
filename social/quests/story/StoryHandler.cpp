/*
 * Enables a story's animator on StartStory and polls it each frame until it heads for the
 * finishing state, then reports that once.
 */
#include "social/quests/story/StoryHandler.h"

#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

StoryHandler::StoryHandler(const StoryHandler& pOther)
    : Cloneable(pOther), animator(pOther.animator), StoryFinished(pOther.StoryFinished), isStoryFinished(pOther.isStoryFinished) {
  if (!engine::CloneRemap::IsCopying() || animator.Get() == nullptr) return;
  // At this point the copy still points at the original's animator; the fix-up swaps in the copied
  // one, unless this handler is gone by then.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    if (engine::Animator* original = animator.Get()) animator = pMap.CopyOfAs(original);
  });
}

void StoryHandler::StartStory() {
  if (engine::Animator* target = animator.Get()) target->SetEnabled(true);
}

void StoryHandler::Update() {
  engine::Animator* target = animator.Get();
  if (target == nullptr || !target->IsInTransition(0)) return;
  if (target->GetNextAnimatorStateInfo(0).shortNameHash != engine::Animator::StringToHash(FINISH_STATE)) return;
  SetEnabled(false);
  // Set before the event, so its listeners already read true.
  isStoryFinished = true;
  StoryFinished.Invoke();
}

}  // namespace vyk::quillon
