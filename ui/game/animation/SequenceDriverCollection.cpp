#include "ui/game/animation/SequenceDriverCollection.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

SequenceDriver* SequenceDriverCollection::GetSequence(std::string_view pName) const {
  for (int i = 0; i < transform()->childCount(); ++i) {
    engine::Transform* child = transform()->GetChild(i);
    if (!child || child->gameObject()->name() != pName) continue;
    if (auto* sequence = child->gameObject()->GetComponent<SequenceDriver>()) return sequence;
  }
  return nullptr;
}

SequenceDriver* SequenceDriverCollection::PlaySequence(std::string_view pName, bool pSkipCurrent) {
  if (pSkipCurrent) {
    if (SequenceDriver* playing = current.Get()) playing->SkipAllActions();
  }
  SequenceDriver* sequence = GetSequence(pName);
  if (!sequence) return nullptr;
  current = sequence;
  sequence->Play();
  return sequence;
}

void SequenceDriverCollection::ResetToBeginning() {
  for (int i = 0; i < transform()->childCount(); ++i) {
    engine::Transform* child = transform()->GetChild(i);
    if (!child) continue;
    if (auto* sequence = child->gameObject()->GetComponent<SequenceDriver>()) sequence->ResetToBeginning();
  }
}

}  // namespace vyk::quillon
