#pragma once
// UIModelVolatileObtainableView: a label of a growing amount. Its Key names a
// VolatileObtainable in the model (the inventory's live handle on one entry, searched in parent
// contexts too); every frame the label shows the handle's current amount, since production
// moves it between server updates.
//
//   Shorten         the amount as the game's short amount text (through single precision, as
//                   the amount texts take it), else plain decimal digits.
//   TextFormat      a text id with "{0}": the amount text placed into it when the model knows
//                   the id; an empty or unknown id shows the amount text alone.
//   LabelComponent  the label; QuickSetup takes the one on the view's own object.
//
// A context change re-reads the handle (none when the key holds no handle, and then the label
// is left alone); an empty Key keeps the handle it has.
//
// Main thread only.

#include <optional>
#include <string>

#include "data/core/ObtainableProductionData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "binding/views/UIModelView.h"

namespace vyk::quillon {

class UIModelVolatileObtainableView : public engine::Cloneable<UIModelVolatileObtainableView, UIModelKeySearchView> {
 public:
  engine::Ref<engine::Text> LabelComponent;
  bool Shorten = false;
  std::string TextFormat;

  UIModelVolatileObtainableView() = default;
  // A copy takes the settings (its label remapped to the copy's own) and no handle.
  UIModelVolatileObtainableView(const UIModelVolatileObtainableView& pOther)
      : Cloneable(pOther), LabelComponent(pOther.LabelComponent), Shorten(pOther.Shorten), TextFormat(pOther.TextFormat) {}
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(LabelComponent, pMap); }

  void QuickSetup() override;
  void HandleContextChanged() override;
  // The text the label shows for an amount.
  std::string TextOf(int64_t pAmount) const;

  const std::optional<VolatileObtainable>& Obtainable() const { return obtainable; }

 protected:
  void Update() override;

 private:
  std::optional<VolatileObtainable> obtainable;
};

}  // namespace vyk::quillon
