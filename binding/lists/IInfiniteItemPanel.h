#pragma once
// IInfiniteItemPanel: the recycling scroll panel as the collection views see it: a component
// that is handed the whole list of item dictionaries and shows a window of it as the player
// scrolls. The panel itself (a fixed number of item instances refilled as the content moves) is
// a widget of the game windows; the bound list view feeds it through this interface.
//
// Main thread only.

#include <vector>

#include "core/Value.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class IInfiniteItemPanel : public engine::Component {
 public:
  // Replaces the panel's list (the dictionaries stay shared with the caller).
  virtual void SetData(const std::vector<library::ValueDictionaryPtr>& pData) = 0;

 protected:
  IInfiniteItemPanel() = default;
  IInfiniteItemPanel(const IInfiniteItemPanel&) = default;
};

}  // namespace vyk::quillon
