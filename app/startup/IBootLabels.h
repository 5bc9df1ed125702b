#pragma once
// IBootLabels: the labels of the screens shown before the game data (the loading screen's
// prompts) that show a boot text (table "InitialText") of a fixed key. ShowOnLabel fills the label
// with the key's boot text and leaves it to keep the label filled: the boot text service puts its
// boot label component on the label's object (one per label), which fills it now and whenever its
// object starts.
//
// Main thread only.

#include <string_view>

namespace vyk::engine {
class Text;
}

namespace vyk::quillon {

class IBootLabels {
 public:
  virtual ~IBootLabels() = default;
  virtual void ShowOnLabel(engine::Text& pLabel, std::string_view pKey, std::string_view pTable) const = 0;
};

}  // namespace vyk::quillon
