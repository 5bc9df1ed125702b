#pragma once
// DrivenRectTransformTracker: the record of which properties of which rectangles a layout
// controller drives (sets by itself on every layout pass), so that they are not edited by hand.
// Headless: the record is kept for inspection; nothing locks the properties.
//
// Main thread only.

#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/RectTransform.h"

namespace vyk::engine {

class Component;

enum class DrivenTransformProperties : int32_t {
  None = 0,
  AnchoredPositionX = 1 << 1,
  AnchoredPositionY = 1 << 2,
  AnchorMinX = 1 << 4,
  AnchorMinY = 1 << 5,
  AnchorMaxX = 1 << 6,
  AnchorMaxY = 1 << 7,
  SizeDeltaX = 1 << 8,
  SizeDeltaY = 1 << 9,
  PivotX = 1 << 10,
  PivotY = 1 << 11,
};

class DrivenRectTransformTracker {
 public:
  struct Entry {
    const Component* driver = nullptr;
    Ref<RectTransform> rect;
    DrivenTransformProperties properties = DrivenTransformProperties::None;
  };

  void Add(const Component* pDriver, RectTransform* pRect, DrivenTransformProperties pProperties) {
    entries_.push_back({pDriver, pRect, pProperties});
  }
  void Clear() { entries_.clear(); }
  const std::vector<Entry>& entries() const { return entries_; }
  // Whether pRect's property is driven by an entry of this record.
  bool Drives(const RectTransform* pRect, DrivenTransformProperties pProperty) const {
    for (const Entry& entry : entries_) {
      if (entry.rect.Get() == pRect && entry.properties == pProperty) return true;
    }
    return false;
  }

 private:
  std::vector<Entry> entries_;
};

}  // namespace vyk::engine
