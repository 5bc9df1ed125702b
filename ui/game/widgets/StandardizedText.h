#pragma once
// StandardizedText: applies a shared text style (AshStyle) to its label each time it is enabled:
// font, font style, line spacing, colour by the style's colour id, best fit and sizes, and the
// label's shadow and outline effects (added, updated or removed to match). A label without a
// style turns white and keeps its effects. A label whose colour is set by a bound colour view or
// a colour-definition controller keeps that colour; everything else still follows the style. The
// label stops catching touches either way.
//
// Main thread only.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "ui/game/widgets/WidgetCopies.h"
#include "ui/windows/widgets/AshStyle.h"

namespace vyk::quillon {

class StandardizedText final : public engine::Cloneable<StandardizedText> {
 public:
  engine::Ref<engine::Text> TextComponent;
  std::shared_ptr<AshStyle> StyleAsset;
  bool UseShadowProperties = true;
  bool UseOutlineProperties = true;

  StandardizedText() = default;
  // A copy (a copied window's label) styles its own label.
  StandardizedText(const StandardizedText& pOther)
      : Cloneable(pOther),
        TextComponent(pOther.TextComponent),
        StyleAsset(pOther.StyleAsset),
        UseShadowProperties(pOther.UseShadowProperties),
        UseOutlineProperties(pOther.UseOutlineProperties) {
    RemapOnCopy(this, [](StandardizedText& pCopy, const engine::CloneRemap& pMap) {
      pCopy.TextComponent = CopyOf(pCopy.TextComponent, pMap);
    });
  }

  void Setup();
  void SetupTextEffects();

 protected:
  void OnEnable() override { Setup(); }

 private:
  bool HasBoundColor() const;
};

}  // namespace vyk::quillon
