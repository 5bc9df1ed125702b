/*
 * Shows a unit from the bound unit context as a sprite, a tier colour or a line of text. Each view
 * runs its base handler on a context change, then returns early if the context, its unit or the
 * target component is absent, which leaves the target as it was. Icon and combined name come from
 * the unit's display package, while colour comes from the game's colour definitions.
 */
#include "base/ui/UIUnitViews.h"

#include "app/services/IGameColorDefinition.h"
#include "app/services/IGameData.h"
#include "binding/context/ModelContextGameSystems.h"
#include "core/StringFormat.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/text/GameText.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

namespace {

// The unit's own display package, else the table's package of its id.
data::DisplayPackageData PackageOf(const data::UnitData& pUnit) {
  // The package is returned by value, and an empty one stands in when the game systems, game data
  // or package table is absent, so callers need no null checks on the way.
  if (pUnit.DisplayPackage) return *pUnit.DisplayPackage;
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  const auto gameData = systems != nullptr ? systems->GameData() : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  return packages ? packages->GetFromUnitId(pUnit.UnitId) : data::DisplayPackageData{};
}

}  // namespace

engine::Vector4 UIUnitModelContext::GetUnitTierColor() const {
  ModelContextGameSystems* systems = UIModelContextBase::GameSystems();
  const std::shared_ptr<IGameColorDefinition> colours = systems != nullptr ? systems->GameColorDefinition() : nullptr;
  // Without colour definitions the tint is one in every component, which is neutral when
  // multiplied.
  if (!colours) return engine::Vector4::one();
  // The colour id is built from the tier through TIER_COLOR_FORMAT, so each tier in use needs a
  // matching id in the definitions.
  return colours->GetTintForColorID(library::StringFormat::Format(TIER_COLOR_FORMAT, Tier()));
}

void UIUnitSpriteView::QuickSetup() {
  if (ImageComponent.Get() == nullptr) ImageComponent = GetComponent<engine::Image>();
}

void UIUnitSpriteView::HandleContextChanged() {
  UIModelView<UIUnitModelContext>::HandleContextChanged();
  UIUnitModelContext* context = GetModel();
  if (context == nullptr || !context->Context() || ImageComponent.Get() == nullptr) return;
  const auto icon = PackageOf(*context->Context())[ICON_KEY];
  // A package without an icon entry leaves the image's current sprite in place.
  if (icon) UIUtils::ChangeImageSprite(ImageComponent.Get(), *icon);
}

void UIUnitColorView::QuickSetup() {
  if (GraphicComponent.Get() == nullptr) GraphicComponent = GetComponent<engine::Graphic>();
}

void UIUnitColorView::HandleContextChanged() {
  UIModelView<UIUnitModelContext>::HandleContextChanged();
  UIUnitModelContext* context = GetModel();
  if (context == nullptr || !context->Context() || GraphicComponent.Get() == nullptr) return;
  GraphicComponent->SetColor(context->GetUnitTierColor());
}

void UIUnitLabelView::QuickSetup() {
  if (TextComponent.Get() == nullptr) TextComponent = GetComponent<engine::Text>();
}

std::string UIUnitLabelView::TextFor(const data::UnitData& pUnit) const {
  std::string text;
  switch (Type) {
    case LabelType::Name:
      text = GameText::Get(pUnit.NameTextID.value_or(""));
      break;
    case LabelType::Tier:
      text = GameText::GetRomanNumeral(pUnit.Tier);
      break;
    case LabelType::NameAndTier:
      // Here the name comes from the display package, not from NameTextID as in the Name case, so
      // the two label types can show different names for one unit.
      text = GameText::Get(PackageOf(pUnit).Get(LOC_NAME_KEY)) + " " + GameText::GetRomanNumeral(pUnit.Tier);
      break;
    case LabelType::Description:
      text = GameText::Get(pUnit.DescriptionTextID.value_or(""));
      break;
  }
  // The format wraps the finished text as argument 0: with "Tier {0}" a text of "IV" becomes "Tier
  // IV". An empty format leaves the text as it is.
  if (!TextFormat.empty()) text = library::StringFormat::Format(TextFormat, text);
  return text;
}

void UIUnitLabelView::HandleContextChanged() {
  UIModelView<UIUnitModelContext>::HandleContextChanged();
  UIUnitModelContext* context = GetModel();
  if (context == nullptr || !context->Context() || TextComponent.Get() == nullptr) return;
  TextComponent->SetText(TextFor(*context->Context()));
}

}  // namespace vyk::quillon
