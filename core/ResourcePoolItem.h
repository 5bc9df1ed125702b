#pragma once
// ResourcePoolItem: a scene component with an in-use flag and an ID given in
// order of creation (0, 1, 2, ... process-wide). No pool reads it; it marks
// objects for inspection. Copies made by Instantiate get a new ID.

#include <atomic>
#include <cstdint>

#include "platform/engine/GameObject.h"

namespace vyk::library {

class ResourcePoolItem : public engine::Cloneable<ResourcePoolItem> {
 public:
  ResourcePoolItem() : ID(NextId()) {}
  ResourcePoolItem(const ResourcePoolItem& pOther) : Cloneable(pOther), inUse(pOther.inUse), ID(NextId()) {}

  bool inUse = false;
  const int32_t ID;

 private:
  static int32_t NextId() {
    static std::atomic<int32_t> counter{0};
    return counter.fetch_add(1);
  }
};

}  // namespace vyk::library
