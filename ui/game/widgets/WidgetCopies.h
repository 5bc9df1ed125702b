#pragma once
// RemapOnCopy: what a widget's copy constructor calls so that, once the engine has copied the
// whole subtree (Instantiate), the copy's references to objects inside that subtree point at
// their copies (references outside it stay). The engine copies plain references as they are, so a
// copied window would otherwise drive the original's parts.
//
// Main thread only.

#include <utility>

#include "platform/engine/CloneRemap.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

template <class T, class F>
void RemapOnCopy(T* pCopy, F pFix) {
  engine::CloneRemap::AddFixup([self = pCopy->LifeToken(), pCopy, fix = std::move(pFix)](const engine::CloneRemap& pMap) {
    if (!self.expired()) fix(*pCopy, pMap);
  });
}

// The copy of a referenced component (itself when outside the copied subtree).
template <class T>
engine::Ref<T> CopyOf(const engine::Ref<T>& pRef, const engine::CloneRemap& pMap) {
  return engine::Ref<T>(pMap.CopyOfAs(pRef.Get()));
}
inline engine::Ref<engine::GameObject> CopyOf(const engine::Ref<engine::GameObject>& pRef, const engine::CloneRemap& pMap) {
  return engine::Ref<engine::GameObject>(pRef.Get() != nullptr ? pMap.CopyOf(pRef.Get()) : nullptr);
}

}  // namespace vyk::quillon
