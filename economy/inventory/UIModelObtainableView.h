#pragma once
// UIModelObtainableView: a bound view that reads an obtainable (type, sub type, amount, level)
// out of its model context and writes what a scene shows of it into a target context: the
// entries of the obtainable's display package, with "amount" and "Amount" (or "level" and
// "Level") beside them.
//
//   ObtainableTypeKey, ObtainableSubTypeKey, ObtainableAmountKey, ObtainableLevelKey
//                  the model keys searched (parent contexts included); "type", "subType",
//                  "amount" and "level" by default.
//   TargetContext  where the values go; QuickSetup takes the context on the view's own object
//                  when the scene sets none.
//
// Guarantees:
//   - Without a target context, with an empty type, sub type or amount key, or when the model
//     holds no type or no sub type, the target is left as it was.
//   - The package's entries are written only together with an amount or a level: a type and
//     sub type alone write nothing.
//   - Amounts and levels are written as 64-bit numbers; the package comes from the display
//     package table of the contexts' game data (an empty package without one).
//   - A copy (Instantiate) keeps the keys; a target inside the copied subtree becomes its copy.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "binding/views/UIModelView.h"

namespace vyk::quillon {

class UIModelObtainableView : public engine::Cloneable<UIModelObtainableView, UIModelView<UIModelContextBase>> {
 public:
  std::string ObtainableTypeKey = "type";
  std::string ObtainableSubTypeKey = "subType";
  std::string ObtainableAmountKey = "amount";
  std::string ObtainableLevelKey = "level";
  engine::Ref<UIModelContextBase> TargetContext;

  // A copy (Instantiate) writes into the copy of its target when the target was copied with it.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(TargetContext, pMap); }

  void QuickSetup() override;
  void HandleContextChanged() override;
};

}  // namespace vyk::quillon
