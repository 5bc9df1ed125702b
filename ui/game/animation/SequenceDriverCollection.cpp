/*
 * Looks drivers up by object name and passes play, skip and reset requests on to them. Playing by
 * name also records the driver as current, which is what a later call with pSkipCurrent skips
 * first. Entries are weakly trusted: each one is checked for a live driver before use, so
 * destroyed drivers may stay in the list.
 */
#include "ui/game/animation/SequenceDriverCollection.h"

#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

SequenceDriverCollection::SequenceDriverCollection(const SequenceDriverCollection& pOther)
    : Cloneable(pOther), Root(pOther.Root), Sequences(pOther.Sequences) {
  if (!engine::CloneRemap::IsCopying()) return;
  // The fixup runs after the copy is complete, and this object may be gone by then, so the life
  // token is tested before any member is touched.
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    if (engine::Transform* root = Root.Get()) Root = engine::Ref<engine::Transform>(pMap.CopyOfAs(root));
    for (engine::Ref<SequenceDriver>& entry : Sequences) {
      if (SequenceDriver* driver = entry.Get()) entry = engine::Ref<SequenceDriver>(pMap.CopyOfAs(driver));
    }
  });
}

SequenceDriver* SequenceDriverCollection::GetSequence(std::string_view pSequenceName) const {
  for (const engine::Ref<SequenceDriver>& entry : Sequences) {
    SequenceDriver* driver = entry.Get();
    if (driver != nullptr && driver->gameObject()->name() == pSequenceName) return driver;
  }
  return nullptr;
}

SequenceDriver* SequenceDriverCollection::PlaySequence(std::string_view pSequenceName, bool pSkipCurrent) {
  if (pSkipCurrent) {
    if (SequenceDriver* playing = currentSequence.Get()) playing->SkipAllActions();
  }
  SequenceDriver* sequence = GetSequence(pSequenceName);
  // An unknown name is noticed only after the skip above, so with pSkipCurrent the current driver
  // has been skipped although nothing new plays.
  if (sequence == nullptr) return nullptr;
  currentSequence = engine::Ref<SequenceDriver>(sequence);
  // Play() leaves a driver that is already running alone unless its AllowOverride is set; it is
  // still made current and returned.
  sequence->Play();
  return sequence;
}

void SequenceDriverCollection::ResetToBeginning() {
  // A reset runs one-shot completion callbacks, which may edit Sequences; looping over a copy
  // keeps the iteration valid.
  const std::vector<engine::Ref<SequenceDriver>> entries = Sequences;
  for (const engine::Ref<SequenceDriver>& entry : entries) {
    if (SequenceDriver* driver = entry.Get()) driver->ResetToBeginning();
  }
}

void SequenceDriverCollection::SkipAll() {
  // Copied for the same reason as in ResetToBeginning: skipping runs callbacks too.
  const std::vector<engine::Ref<SequenceDriver>> entries = Sequences;
  for (const engine::Ref<SequenceDriver>& entry : entries) {
    if (SequenceDriver* driver = entry.Get()) driver->SkipAllActions();
  }
}

void SequenceDriverCollection::StopAll() { SkipAll(); }

engine::Transform* SequenceDriverCollection::GetRootObject() const {
  engine::Transform* root = Root.Get();
  return root != nullptr ? root : transform();
}

void SequenceDriverCollection::FindSequencesInChildren() {
  Sequences.clear();
  for (SequenceDriver* driver : GetRootObject()->gameObject()->GetComponentsInChildren<SequenceDriver>(true)) {
    Sequences.emplace_back(driver);
  }
}

}  // namespace vyk::quillon
