#pragma once
// SequenceDriverCollection: finds one driver among several by the name of its scene object and
// remembers the one it played last.
//
//   GetSequence(name)               the first non-empty entry of Sequences whose object has that
//                                   name (ordinal), or none
//   PlaySequence(name, skipCurrent) with skipCurrent, first skips the current driver's actions;
//                                   then the named driver becomes current and plays; none (and
//                                   the current one kept) when no entry has that name
//   ResetToBeginning(), SkipAll(), StopAll()
//                                   the same on every entry, in array order
//   FindSequencesInChildren()       Sequences = every driver on the root object and below it,
//                                   inactive ones included, in hierarchy order
//
// A copy (Instantiate) keeps its entries; drivers inside the copied subtree become their copies.
//
// Main thread only.

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon {

class SequenceDriverCollection final : public engine::Cloneable<SequenceDriverCollection> {
 public:
  SequenceDriverCollection() = default;
  SequenceDriverCollection(const SequenceDriverCollection& pOther);

  // Set in the scene (or by FindSequencesInChildren).
  engine::Ref<engine::Transform> Root;
  std::vector<engine::Ref<SequenceDriver>> Sequences;

  SequenceDriver* GetSequence(std::string_view pSequenceName) const;
  SequenceDriver* PlaySequence(std::string_view pSequenceName, bool pSkipCurrent = false);
  SequenceDriver* GetCurrent() const { return currentSequence.Get(); }
  SequenceDriver* Current() const { return GetCurrent(); }
  void ResetToBeginning();
  void SkipAll();
  void StopAll();
  void FindSequencesInChildren();
  // Root, or the collection's own transform without one.
  engine::Transform* GetRootObject() const;

 private:
  engine::Ref<SequenceDriver> currentSequence;
};

}  // namespace vyk::quillon
