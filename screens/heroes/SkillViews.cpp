/*
 * Fills the model contexts of skill rows and skill costs, and paints a skill's sprites from its
 * display package. A row's context carries the skill definition and the player's instance
 * together, while the sprite view reads only the definition. Painting happens in
 * HandleContextChanged, which StartView also calls by hand when starting has just bound the view
 * to a row already filled.
 */
#include "screens/heroes/SkillViews.h"

#include <algorithm>
#include <cmath>

#include "app/services/GameColorDefinition.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/ViewCopyBinding.h"
#include "heroes/deployment/CloneRefs.h"
#include "core/StringFormat.h"
#include "data/text/GameText.h"
#include "economy/inventory/ObtainableExtensions.h"
#include "platform/engine/Image.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

using library::Value;

void UISkillModelContext::Setup(std::shared_ptr<const data::SkillData> pSkillDefinition, std::shared_ptr<SkillInstance> pInstance) {
  // Stored before SetContext, so that whatever reacts to the new definition already finds the
  // matching ContextInstance and Owned.
  skillInstance = std::move(pInstance);
  SetContext(std::move(pSkillDefinition));
}

UISkillSpriteView::UISkillSpriteView(const UISkillSpriteView& pOther)
    : Cloneable(pOther), ImageComponent(pOther.ImageComponent), Type(pOther.Type) {
  BindCopyToCopiedContext(*this, pOther);
  // The image is remapped only while the engine is copying objects; a plain copy keeps pointing at
  // the original's image.
  if (engine::CloneRemap::IsCopying()) RemapRefsOnClone(*this, ImageComponent);
}

void UISkillSpriteView::QuickSetup() {
  if (!ImageComponent.Get()) ImageComponent = GetComponent<engine::Image>();
}

void UISkillSpriteView::StartView(bool pInvokedFromStart) {
  // Read before the base call, which may bind the model: afterwards a fresh binding could not be
  // told from an earlier one, and an earlier one is not repainted here.
  const bool wasBound = GetModel() != nullptr;
  UIModelView<UISkillModelContext>::StartView(pInvokedFromStart);
  UISkillModelContext* context = GetModel();
  if (!wasBound && context != nullptr && context->Context()) HandleContextChanged();
}

void UISkillSpriteView::HandleContextChanged() {
  UIModelView<UISkillModelContext>::HandleContextChanged();
  UISkillModelContext* context = GetModel();
  engine::Image* image = ImageComponent.Get();
  if (context == nullptr || !context->Context() || image == nullptr) return;
  const auto& package = context->Context()->DisplayPackage;
  // A missing package reads as empty entries: background and border then keep their current
  // sprite, and an icon is disabled.
  const auto entry = [&package](const char* pKey) { return package ? package->Get(pKey) : std::string(); };
  switch (Type) {
    case SpriteType::Background: {
      const std::string sprite = entry("Background");
      if (!sprite.empty()) UIUtils::ChangeImageSprite(image, sprite);
      break;
    }
    case SpriteType::Border: {
      const std::string sprite = entry("Border");
      if (!sprite.empty()) UIUtils::ChangeImageSprite(image, sprite);
      const std::string colour = entry("BorderColor");
      const auto colours = GameColorDefinition::Load();
      if (!colour.empty() && colours && colours->HasColor(colour)) image->SetColor(colours->GetTintForColorID(colour));
      break;
    }
    case SpriteType::Icon: {
      const std::string sprite = entry("Icon");
      if (sprite.empty()) {
        image->SetEnabled(false);
      } else {
        UIUtils::ChangeImageSprite(image, sprite);
        image->SetEnabled(true);
      }
      break;
    }
  }
}

void UISkillPrerequisiteModelContext::Setup(const data::Obtainable& pData, double pPlayerAmount, const IGameData* pGameData) {
  const data::DisplayPackageData& package = ObtainableExtensions::GetDisplayPackage(pData, pGameData);
  if (!package.contents.empty()) SetValues(&package);
  const double cost = static_cast<double>(pData.Amount);
  // NaN or a negative cost clamps to 0 too.
  const double shown = std::nearbyint(std::clamp(std::isnan(pPlayerAmount) ? 0.0 : pPlayerAmount, 0.0, std::max(cost, 0.0)));
  // The rounded amount decides the state too: 1250 held for a cost of 500 shows 500 over 500, and
  // 99.6 held for 100 rounds to 100 and counts as met.
  SetValue("ProgressText", Value(GameText::FormatGet("DIVIDE_SYMBOL", library::StringFormat::Format("{0:N0}", shown),
                                                     library::StringFormat::Format("{0:N0}", cost))));
  // Uses the unclamped amount, so it may exceed the cost, unlike ProgressText.
  SetValue("AmountOwned", Value(GameText::GetAmountStringOf(pPlayerAmount)));
  SetValue("AmountNeeded", Value(GameText::GetAmountStringOf(pData.Amount)));
  if (shown < cost) {
    SetValue("State", Value(std::string("PrerequisiteNotMetState")));
  } else {
    // Without this, a row set up again once the cost is met would keep the earlier state.
    ClearValue("State");
  }
  SetContext(std::make_shared<data::Obtainable>(pData));
}

}  // namespace vyk::quillon
