/*
 * Keeps copy sessions as a stack threaded through previous_, with the innermost one reached
 * through two thread-local pointers. Recording and fix-up requests go to that session, and Finish
 * then hands its map to the fix-ups.
 */
#include "platform/engine/CloneRemap.h"

#include <utility>

namespace vyk::engine {

namespace {
thread_local CloneSession* current = nullptr;
// Moves in step with current; CloneRemap's static functions use it because a session's remap_ is
// private to CloneSession.
thread_local CloneRemap* currentRemap = nullptr;
}  // namespace

bool CloneRemap::IsCopying() { return currentRemap != nullptr; }

void CloneRemap::AddFixup(Fixup pFixup) {
  if (currentRemap != nullptr && pFixup) currentRemap->fixups_.push_back(std::move(pFixup));
}

Component* CloneRemap::CopyOf(Component* pOriginal) const {
  const auto found = copies_.find(pOriginal);
  return found != copies_.end() ? found->second : pOriginal;
}

GameObject* CloneRemap::CopyOf(GameObject* pOriginal) const {
  const auto found = objectCopies_.find(pOriginal);
  return found != objectCopies_.end() ? found->second : pOriginal;
}

CloneSession::CloneSession() : previous_(current) {
  current = this;
  currentRemap = &remap_;
}

// Sessions must end in reverse order of their start, since this puts back whatever was current at
// construction.
CloneSession::~CloneSession() {
  current = previous_;
  currentRemap = previous_ != nullptr ? &previous_->remap_ : nullptr;
}

void CloneSession::Record(const Component* pOriginal, Component* pCopy) {
  if (current != nullptr) current->remap_.copies_[pOriginal] = pCopy;
}

void CloneSession::Record(const GameObject* pOriginal, GameObject* pCopy) {
  if (current != nullptr) current->remap_.objectCopies_[pOriginal] = pCopy;
}

void CloneSession::Finish() {
  // Fix-ups run outside the copy: a fix-up that instantiates starts a copy of its own.
  std::vector<CloneRemap::Fixup> fixups = std::move(remap_.fixups_);
  remap_.fixups_.clear();
  CloneSession* self = current;
  current = previous_;
  currentRemap = previous_ != nullptr ? &previous_->remap_ : nullptr;
  // The maps stay filled here, so CopyOf still answers although this session is not the current
  // one.
  for (const auto& fixup : fixups) fixup(remap_);
  current = self;
  currentRemap = &remap_;
}

}  // namespace vyk::engine
