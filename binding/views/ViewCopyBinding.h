#pragma once
// How a copied bound view finds its context. A view copied from a template whose views had already
// bound (a window copied from the one its scene built) would carry the original's context along and
// show the original's values; a copy made with this call listens to the copy of that context (or of
// its override) when the context was copied with it. A context outside the copied objects stays the
// one the original used.
//
// Main thread only.

#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"

namespace vyk::quillon {

// From a view's copy constructor: pCopy is the view being made, pOriginal the view it copies.
inline void BindCopyToCopiedContext(UIModelViewBase& pCopy, const UIModelViewBase& pOriginal) {
  UIModelContextBase* chosen = pOriginal.ModelOverride() != nullptr ? pOriginal.ModelOverride() : pOriginal.GetModelBase();
  if (!engine::CloneRemap::IsCopying() || chosen == nullptr) return;
  UIModelViewBase* copy = &pCopy;
  engine::CloneRemap::AddFixup([self = pCopy.LifeToken(), copy, chosen](const engine::CloneRemap& pMap) {
    if (self.expired()) return;
    UIModelContextBase* mapped = pMap.CopyOfAs(chosen);
    if (mapped != nullptr && mapped != chosen) copy->SetModelOverride(mapped);
  });
}

}  // namespace vyk::quillon
