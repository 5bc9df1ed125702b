#pragma once
// SequenceDriverCollection: the named sequences of a scene object, each a child object carrying a
// SequenceDriver and named after the sequence.
//
//   GetSequence(name)               the first child sequence of that name (ordinal), or none
//   PlaySequence(name, skipCurrent) with skipCurrent, first skips the current sequence's actions;
//                                   then the named sequence becomes current and plays; none (and
//                                   the current one kept) when no child has that name
//   ResetToBeginning()              every child sequence back at its start
//
// Main thread only.

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/game/animation/SequenceDriver.h"

namespace vyk::quillon {

class SequenceDriverCollection final : public engine::Cloneable<SequenceDriverCollection> {
 public:
  SequenceDriver* GetSequence(std::string_view pName) const;
  SequenceDriver* PlaySequence(std::string_view pName, bool pSkipCurrent = false);
  void ResetToBeginning();
  SequenceDriver* Current() const { return current.Get(); }

 private:
  engine::Ref<SequenceDriver> current;
};

}  // namespace vyk::quillon
