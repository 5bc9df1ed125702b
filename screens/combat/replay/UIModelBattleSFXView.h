#pragma once
// UIModelBattleSFXView: a bound view that plays the audio event named by its key's text, attached
// to the view's own node, whenever the key is set: the text after the last "/" (the whole text
// without one) is the event's name. A removal or an empty text plays nothing; the quick set-up
// does nothing.
//
// Main thread only.

#include <string>
#include <string_view>

#include "binding/views/UIModelView.h"

namespace vyk::quillon {

class UIModelBattleSFXView final : public engine::Cloneable<UIModelBattleSFXView, UIModelKeySearchView> {
 public:
  void QuickSetup() override {}
  void HandleMainSearchKeyUpdated(const BlackboardValueEventData& pEventData) override;
  // The event name of a key's text: what follows the last "/".
  static std::string_view EventName(std::string_view pText);
};

}  // namespace vyk::quillon
