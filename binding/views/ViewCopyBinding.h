#pragma once
// How a copied bound view finds its context. A view copied from a template whose views had already
// bound (a window copied from the one its scene built) listens to the copy of that context (or of
// its override) when the context was copied with it; otherwise it binds by its own search at its
// start (its override, else its new parents). The bound view base (UIModelView) asks for this itself
// in its copy constructor; these calls, kept for views that name it themselves, ask for the same.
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
