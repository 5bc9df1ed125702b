#pragma once
// RemapRefsOnClone: called from a component's copy constructor, points the given scene
// references of the copy at the copies of their targets once Instantiate has copied the whole
// subtree (references outside it stay as they are). RemapRefs does the same at once, for a
// component's RemapCopiedParts (see engine::Cloneable).
//
// Main thread only.

#include <type_traits>
#include <vector>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

namespace detail {
template <class T>
void RemapOne(const engine::CloneRemap& pMap, engine::Ref<T>& pRef) {
  T* target = pRef.Get();
  if (target == nullptr) return;
  if constexpr (std::is_base_of_v<engine::GameObject, T>) {
    pRef = pMap.CopyOf(target);
  } else {
    if (T* copy = pMap.CopyOfAs(target)) pRef = copy;
  }
}
template <class T>
void RemapOne(const engine::CloneRemap& pMap, std::vector<engine::Ref<T>>& pRefs) {
  for (auto& ref : pRefs) RemapOne(pMap, ref);
}
}  // namespace detail

template <class... Refs>
void RemapRefs(const engine::CloneRemap& pMap, Refs&... pRefs) {
  (detail::RemapOne(pMap, pRefs), ...);
}

template <class... Refs>
void RemapRefsOnClone(const engine::Object& pSelf, Refs&... pRefs) {
  engine::CloneRemap::AddFixup([life = pSelf.LifeToken(), &pRefs...](const engine::CloneRemap& pMap) {
    if (life.expired()) return;
    RemapRefs(pMap, pRefs...);
  });
}

}  // namespace vyk::quillon
