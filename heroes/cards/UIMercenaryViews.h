#pragma once
// The views of a mercenary card (bound to a UIMercenaryModelContext) and three views that work on
// any model context through configurable keys (experience bar, experience label, level state),
// plus MercenaryReferenceToModelContext.
//
//   - A view whose context is missing, or holds no record, leaves its component unchanged.
//   - Bars are fractions clamped to [0, 1]; a divisor of 0 (required intel, troop limit,
//     experience row) shows 0, never infinity or NaN, except the last level's experience bar
//     (expForNextLevel 0), which is full.
//   - The power label shows "PLAYER_STRENGTH_TEXT" and the amount text of the owned mercenary's
//     power with full troops of its best held tier; empty when not owned (no made-up figure).
//
// A copied view (a card copied from its list's template) drives the copies of its components
// and listens to the copy of its context.
//
// Main thread only; the handlers run inside the context's change delivery.

#include <cstdint>
#include <string>

#include "assets/bundles/UIIndirectImage.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelTextView.h"
#include "binding/views/UIModelView.h"
#include "heroes/cards/UIMercenaryModelContext.h"
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"

namespace vyk::quillon {

// The member name of a status ("Idle", "Marching" ...).
std::string MercenaryStatusName(MercenaryStatus pStatus);
// The member name of a vehicle role ("VehicleAssault" ...); "" for another value.
std::string UnitRoleName(int32_t pRole);

class UIMercenaryView : public UIModelView<UIMercenaryModelContext> {
 public:
  void HandleContextChanged() override;
  // A view that finds its card's context at its start shows the record the card already holds
  // (a pooled card is mapped before its views start).
  void StartView(bool pInvokedFromStart) override;

 protected:
  // Called with a context that holds a record.
  virtual void Refresh(UIMercenaryModelContext& pContext) = 0;
};

class UIMercenaryLabelView : public engine::Cloneable<UIMercenaryLabelView, UIMercenaryView> {
 public:
  UIMercenaryLabelView() = default;
  // A copy drives the copies of its components and listens to the copy of its context.
  UIMercenaryLabelView(const UIMercenaryLabelView& pOther);
  enum class LabelType : int32_t {
    Name = 1,
    Level = 2,
    IntelProgress = 3,
    PowerRating = 4,
    Experience = 5,
    ExperienceProgress = 6,
    LevelProgress = 7,
    TribeName = 8,
    TribeDescription = 9,
    DeploymentStatus = 10,
    RoleUnitCapText = 11,
    RoleUnitCapValue = 12,
    PreferredPosition = 13,
    TargetPosition = 14,
    LevelAmount = 15,
    Tier = 16,
  };
  engine::Ref<engine::Text> TextComponent;
  LabelType Type = LabelType::Name;
  std::string TextFormat;

  void QuickSetup() override;
  // The value text of a type; nullopt leaves the label as it was.
  static std::optional<std::string> ValueText(UIMercenaryModelContext& pContext, LabelType pType);

 protected:
  void Refresh(UIMercenaryModelContext& pContext) override;
};

class UIMercenaryBarValueView : public engine::Cloneable<UIMercenaryBarValueView, UIMercenaryView> {
 public:
  UIMercenaryBarValueView() = default;
  // A copy drives the copies of its components and listens to the copy of its context.
  UIMercenaryBarValueView(const UIMercenaryBarValueView& pOther);
  enum class ValueType : int32_t { XPProgress = 0, IntelProgress = 1, LevelProgress = 2, UnitCount = 3 };
  engine::Ref<engine::Slider> SliderComponent;
  ValueType Type = ValueType::XPProgress;

  void QuickSetup() override;
  static float Fraction(UIMercenaryModelContext& pContext, ValueType pType);

 protected:
  void Refresh(UIMercenaryModelContext& pContext) override;
};

class UIMercenaryCurrentStatusStateView : public engine::Cloneable<UIMercenaryCurrentStatusStateView, UIMercenaryView> {
 public:
  UIMercenaryCurrentStatusStateView() = default;
  // A copy drives the copies of its components and listens to the copy of its context.
  UIMercenaryCurrentStatusStateView(const UIMercenaryCurrentStatusStateView& pOther);
  engine::Ref<StatefulObject> StateComponent;
  void QuickSetup() override;

 protected:
  void Refresh(UIMercenaryModelContext& pContext) override;
};

class UIMercenaryOwnedStateView : public engine::Cloneable<UIMercenaryOwnedStateView, UIMercenaryView> {
 public:
  UIMercenaryOwnedStateView() = default;
  // A copy drives the copies of its components and listens to the copy of its context.
  UIMercenaryOwnedStateView(const UIMercenaryOwnedStateView& pOther);
  engine::Ref<StatefulObject> StateComponent;
  void QuickSetup() override;

 protected:
  void Refresh(UIMercenaryModelContext& pContext) override;
};

class UIMercenaryRarityColorView : public engine::Cloneable<UIMercenaryRarityColorView, UIMercenaryView> {
 public:
  UIMercenaryRarityColorView() = default;
  // A copy drives the copies of its components and listens to the copy of its context.
  UIMercenaryRarityColorView(const UIMercenaryRarityColorView& pOther);
  engine::Ref<engine::Graphic> GraphicComponent;
  void QuickSetup() override;

 protected:
  void Refresh(UIMercenaryModelContext& pContext) override;
};

class UIMercenarySpriteView : public engine::Cloneable<UIMercenarySpriteView, UIMercenaryView> {
 public:
  UIMercenarySpriteView() = default;
  // A copy drives the copies of its components and listens to the copy of its context.
  UIMercenarySpriteView(const UIMercenarySpriteView& pOther);
  enum class SpriteType : int32_t {
    Portrait = 1,
    StarRank = 2,
    DeploymentStatus = 3,
    HeadShot = 4,
    UnitClass = 5,
    Border = 6,
    Background = 7,
    SlimMerc = 8,
  };
  engine::Ref<engine::Image> ImageComponent;
  SpriteType Type = SpriteType::Portrait;
  void QuickSetup() override;

 protected:
  void Refresh(UIMercenaryModelContext& pContext) override;
};

class UIMercenaryStatusView : public engine::Cloneable<UIMercenaryStatusView, UIMercenaryView> {
 public:
  UIMercenaryStatusView() = default;
  // A copy drives the copies of its components and listens to the copy of its context.
  UIMercenaryStatusView(const UIMercenaryStatusView& pOther);
  enum class SpriteType : int32_t { Portrat = 1, StarRank = 2 };
  engine::Ref<engine::Image> ImageComponent;
  SpriteType Type = SpriteType::Portrat;
  void QuickSetup() override;

 protected:
  void Refresh(UIMercenaryModelContext& pContext) override;
};

class UIMercenaryTextureView : public engine::Cloneable<UIMercenaryTextureView, UIMercenaryView> {
 public:
  UIMercenaryTextureView() = default;
  // A copy drives the copies of its components and listens to the copy of its context.
  UIMercenaryTextureView(const UIMercenaryTextureView& pOther);
  static constexpr const char* TEXTURE_PATH = "Debug/Textures/Characters/{0}";
  engine::Ref<UIIndirectImage> UITexture;
  void QuickSetup() override;

 protected:
  void Refresh(UIMercenaryModelContext& pContext) override;
};

enum class ExperienceTarget : int32_t { Mercenary = 0, Gear = 1 };
enum class LevelTypeTarget : int32_t { Mercenary = 0, Gear = 1, Skill = 2 };

class UIModelExperienceBarView : public engine::Cloneable<UIModelExperienceBarView, UIModelView<UIModelContextBase>> {
 public:
  engine::Ref<engine::Slider> SliderComponent;
  ::vyk::quillon::ExperienceTarget ExperienceTarget = ::vyk::quillon::ExperienceTarget::Mercenary;
  std::string LevelKey = "Level";
  std::string ExperienceKey = "Experience";
  void QuickSetup() override;
  void HandleContextChanged() override;
  // A copy drives the copy of its slider and listens to the copy of its context.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(SliderComponent, pMap); }
};

// The text is the experience, or TextFormat with "{prevXP}", "{currentXP}" and "{nextXP}"
// replaced (a previous or next requirement of 0 shows as nothing). The view's Key plays no part.
class UIModelExperienceLabelView : public engine::Cloneable<UIModelExperienceLabelView, UIModelLabelView> {
 public:
  ::vyk::quillon::ExperienceTarget ExperienceTarget = ::vyk::quillon::ExperienceTarget::Mercenary;
  std::string LevelKey = "level";
  std::string ExperienceKey = "xp";
  void HandleContextChanged() override;
};

// Key is the level (1 when absent), LevelOffset added; the reached state shows from the maximum
// level of the mercenary ("id"), gear ("Id") or skill ("Id") on, or when the id is not found.
class UIModelLevelStateView : public engine::Cloneable<UIModelLevelStateView, UIModelKeySearchView> {
 public:
  engine::Ref<StatefulObject> StatefulObjectComponent;
  ::vyk::quillon::LevelTypeTarget LevelTypeTarget = ::vyk::quillon::LevelTypeTarget::Mercenary;
  int32_t LevelOffset = 0;
  std::string ReachedMaxLevelStateName = "ReachedMaxLevelState";
  void QuickSetup() override;
  void HandleContextChanged() override;
  // A copy drives the copy of its stateful object and listens to the copy of its context.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(StatefulObjectComponent, pMap); }
};

// Turns a mercenary reference text and a level found in the context into a mercenary dictionary
// under OutputKey. The dictionary is written again only when the reference or the level changed
// (or the output was replaced): its own write reports a change of the context, which must not
// make it build and write once more on every frame.
class MercenaryReferenceToModelContext
    : public engine::Cloneable<MercenaryReferenceToModelContext, UIModelView<UIModelContextBase>> {
 public:
  MercenaryReferenceToModelContext() = default;
  // The keys only; a copy builds its own output.
  MercenaryReferenceToModelContext(const MercenaryReferenceToModelContext& pOther)
      : Cloneable(pOther), ReferenceKey(pOther.ReferenceKey), LevelKey(pOther.LevelKey), OutputKey(pOther.OutputKey) {}
  std::string ReferenceKey;
  std::string LevelKey;
  std::string OutputKey;
  void HandleContextChanged() override;

 private:
  std::string writtenReference;
  int32_t writtenLevel = 0;
  library::Value written;
};

}  // namespace vyk::quillon
