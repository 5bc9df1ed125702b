#pragma once
// UITextGroup: one text spread over a group of labels, line by line. Set splits the text at
// line feeds and at the two characters backslash-n (empty parts kept); label i shows part i
// and is shown, labels without a part are hidden, and parts beyond the last label are
// appended to the last label's text with no separator. A copy (Instantiate) fills the copy's
// own labels.
//
// Main thread only.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

class UITextGroup : public engine::Cloneable<UITextGroup> {
 public:
  std::vector<engine::Ref<engine::Text>> Labels;

  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    for (auto& label : Labels) engine::RemapToCopy(label, pMap);
  }

  void Set(const std::string& pText);
  // The parts Set spreads.
  static std::vector<std::string> SplitLines(const std::string& pText);
};

}  // namespace vyk::quillon
