/*
 * Pushes a shared style onto the label found on the same object. Setup looks the label up, writes
 * font, colour and sizes, and ends in SetupTextEffects, which brings the shadow and outline
 * components in line with the style. Colour ids are resolved through the game colour definition on
 * each run, so a repeated Setup picks up whatever the style holds by then.
 */
#include "ui/game/widgets/StandardizedText.h"

#include <vector>

#include "app/services/GameColorDefinition.h"
#include "binding/views/UIModelImageViews.h"
#include "binding/views/UIModelMultiEvalView.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TextEffects.h"
#include "ui/windows/widgets/UIImageWidgets.h"

namespace vyk::quillon {

namespace {
void DestroyEffect(engine::Shadow* pEffect) {
  if (engine::Application::IsEditMode()) {
    engine::DestroyImmediate(pEffect);
  } else {
    engine::Destroy(pEffect);
  }
}

engine::Vector4 Tint(const std::string& pColorID) { return GameColorDefinition::Load()->GetTintForColorID(pColorID); }
}  // namespace

// One of these components on the label's own object is enough; parents and children are not
// searched.
bool StandardizedText::HasBoundColor() const {
  return GetComponent<UIModelColorView>() != nullptr || GetComponent<UIModelColorMultiValueView>() != nullptr ||
         GetComponent<UIColorDefinitionController>() != nullptr;
}

void StandardizedText::Setup() {
  TextComponent = GetComponent<engine::Text>();
  engine::Text* label = TextComponent.Get();
  if (label == nullptr) return;
  label->SetRaycastTarget(false);
  const AshStyle* style = StyleAsset.get();
  if (style == nullptr) {
    label->SetColor(engine::Vector4::one());
    return;
  }
  label->SetFont(style->Font);
  label->SetFontStyle(style->FontStyle);
  label->SetLineSpacing(style->LineSpacing);
  if (!HasBoundColor()) label->SetColor(Tint(style->ColorID));
  label->SetResizeTextForBestFit(style->BestFit);
  label->SetFontSize(style->FontSize);
  label->SetResizeTextMinSize(style->MinFontSize);
  label->SetResizeTextMaxSize(style->MaxFontSize);
  SetupTextEffects();
}

void StandardizedText::SetupTextEffects() {
  const AshStyle* style = StyleAsset.get();
  if (style == nullptr) return;
  // The query for Shadow also returns outlines, since Outline derives from it, so the cast below
  // sorts them. With several of a kind, the last one found is the one updated.
  const std::vector<engine::Shadow*> effects = gameObject()->GetComponents<engine::Shadow>();
  engine::Shadow* shadow = nullptr;
  engine::Outline* outline = nullptr;
  for (engine::Shadow* effect : effects) {
    if (auto* asOutline = dynamic_cast<engine::Outline*>(effect)) {
      outline = asOutline;
    } else {
      shadow = effect;
    }
  }
  // The style and the label's own switch must both ask for the shadow: HasShadow true with
  // UseShadowProperties false removes it.
  if (style->HasShadow && UseShadowProperties) {
    if (shadow == nullptr) shadow = gameObject()->AddComponent<engine::Shadow>();
    shadow->effectColor = Tint(style->ShadowParameters.EffectColorID);
    shadow->effectDistance = style->ShadowParameters.Size;
  } else {
    // Removes each plain shadow, not just the one picked above, and skips outlines. The list is a
    // local snapshot, so destroying components does not change what is being walked.
    for (auto it = effects.rbegin(); it != effects.rend(); ++it) {
      if (dynamic_cast<engine::Outline*>(*it) == nullptr) DestroyEffect(*it);
    }
  }
  if (style->HasOutline && UseOutlineProperties) {
    if (outline == nullptr) outline = gameObject()->AddComponent<engine::Outline>();
    outline->effectColor = Tint(style->OutlineParameters.EffectColorID);
    outline->effectDistance = style->OutlineParameters.Size;
  } else {
    for (auto it = effects.rbegin(); it != effects.rend(); ++it) {
      if (dynamic_cast<engine::Outline*>(*it) != nullptr) DestroyEffect(*it);
    }
  }
}

}  // namespace vyk::quillon
