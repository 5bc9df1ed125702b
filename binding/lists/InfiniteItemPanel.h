#pragma once
// InfiniteItemPanel: the infinitely scrolling item panel as the collection views see it: it is
// handed the whole list of item dictionaries and shows a window of it as the player scrolls.
// Headless, the panel keeps the list it was given (the scrolling window is the scene's).
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "core/Value.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class InfiniteItemPanel : public engine::Cloneable<InfiniteItemPanel> {
 public:
  virtual void SetData(const std::vector<library::ValueDictionaryPtr>& pData) {
    data = pData;
    ++setCount;
  }
  const std::vector<library::ValueDictionaryPtr>& Data() const { return data; }
  int32_t SetCount() const { return setCount; }

 private:
  std::vector<library::ValueDictionaryPtr> data;
  int32_t setCount = 0;
};

}  // namespace vyk::quillon
