#pragma once
// The skill records of the skills panel's rows and scenes:
//   - UISkillModelContext: a skill row as the typed context with its learned instance (null:
//     not learned; Owned tells which).
//   - UISkillSpriteView: drives an image from the skill's display package (also at its start, for
//     a row mapped before it started): Icon (disabled when
//     "Icon" is empty), Border ("Border", tinted with "BorderColor" when the game colour table
//     knows it), Background ("Background").
//   - UISkillPrerequisiteModelContext: one cost with the player's amount: "ProgressText" (the
//     held amount clamped to 0 ... the cost, over the cost, "N0"), "AmountOwned", "AmountNeeded",
//     and "State" "PrerequisiteNotMetState" while the clamped amount is short.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "binding/context/UIModelContext.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/Object.h"
#include "records/Obtainable.h"
#include "records/SkillDataRoot.h"
#include "screens/heroes/HeroDetailSkillsUI.h"

namespace vyk::engine {
class Image;
}  // namespace vyk::engine

namespace vyk::quillon {

class IGameData;

class UISkillModelContext : public engine::Cloneable<UISkillModelContext, UIModelContext<const data::SkillData>> {
 public:
  UISkillModelContext() = default;
  // A copy (a skill row copied from its list's template) starts empty.
  UISkillModelContext(const UISkillModelContext& /*pOther*/) : Cloneable() {}
  UISkillModelContext& operator=(const UISkillModelContext&) = delete;
  void Setup(std::shared_ptr<const data::SkillData> pSkillDefinition, std::shared_ptr<SkillInstance> pInstance);
  const std::shared_ptr<SkillInstance>& ContextInstance() const { return skillInstance; }
  bool Owned() const { return skillInstance != nullptr; }

 private:
  std::shared_ptr<SkillInstance> skillInstance;
};

class UISkillSpriteView : public engine::Cloneable<UISkillSpriteView, UIModelView<UISkillModelContext>> {
 public:
  enum class SpriteType : int32_t { Icon = 0, Border = 1, Background = 2 };
  engine::Ref<engine::Image> ImageComponent;
  SpriteType Type = SpriteType::Icon;

  UISkillSpriteView() = default;
  // A copy (a skill row copied from its list's template) drives the copy of its image.
  UISkillSpriteView(const UISkillSpriteView& pOther);

  void QuickSetup() override;
  void HandleContextChanged() override;
  // A view that finds its row's context at its start shows the skill the row already holds.
  void StartView(bool pInvokedFromStart) override;
};

class UISkillPrerequisiteModelContext
    : public engine::Cloneable<UISkillPrerequisiteModelContext, UIModelContext<data::Obtainable>> {
 public:
  UISkillPrerequisiteModelContext() = default;
  // A copy (a cost row copied from its list's template) starts empty.
  UISkillPrerequisiteModelContext(const UISkillPrerequisiteModelContext& /*pOther*/) : Cloneable() {}
  UISkillPrerequisiteModelContext& operator=(const UISkillPrerequisiteModelContext&) = delete;
  void Setup(const data::Obtainable& pData, double pPlayerAmount, const IGameData* pGameData = nullptr);
};

}  // namespace vyk::quillon
