#pragma once
// A model context that holds one unit's game data row, and the bound views that show it:
//
//   UIUnitModelContext   the unit row as its subject; UnitID and Tier are the row's, -1 without
//                        one; GetUnitTierColor is the named colour "RarityTint_<tier>" of the
//                        game colour definition (white without one).
//   UIUnitSpriteView     the image shows the unit display package's "Icon" sprite.
//   UIUnitColorView      the graphic takes the tier colour.
//   UIUnitLabelView      the text by Type: the localised name, the tier as a Roman numeral, the
//                        package's localised "LocNameReference" and the numeral, or the
//                        localised description; a non-empty TextFormat formats it as {0}.
//
// The views refresh on every whole-context change and change nothing while the context holds
// no unit row. QuickSetup fills an empty target from the view's own scene object.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "binding/context/UIModelContext.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Image.h"
#include "platform/engine/Object.h"
#include "platform/engine/Text.h"
#include "records/UnitGameDataStorage.h"

namespace vyk::quillon {

class UIUnitModelContext : public engine::Cloneable<UIUnitModelContext, UIModelContext<const data::UnitData>> {
 public:
  UIUnitModelContext() = default;
  // A copy (a unit display copied with its window) starts without a unit.
  UIUnitModelContext(const UIUnitModelContext& /*pOther*/) : Cloneable() {}
  UIUnitModelContext& operator=(const UIUnitModelContext&) = delete;
  static constexpr const char* TIER_COLOR_FORMAT = "RarityTint_{0}";

  void Setup(std::shared_ptr<const data::UnitData> pUnitData) { SetContext(std::move(pUnitData)); }
  int32_t UnitID() const { return Context() ? Context()->UnitId : -1; }
  int32_t Tier() const { return Context() ? Context()->Tier : -1; }
  engine::Vector4 GetUnitTierColor() const;
};

class UIUnitSpriteView : public engine::Cloneable<UIUnitSpriteView, UIModelView<UIUnitModelContext>> {
 public:
  static constexpr const char* ICON_KEY = "Icon";
  engine::Ref<engine::Image> ImageComponent;
  UIUnitSpriteView() = default;
  // A copy drives the copy of its image (the view base binds it to the copy of its context).
  UIUnitSpriteView(const UIUnitSpriteView& pOther) : Cloneable(pOther), ImageComponent(pOther.ImageComponent) {
  }
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(ImageComponent, pMap); }
  UIUnitSpriteView& operator=(const UIUnitSpriteView&) = delete;
  void QuickSetup() override;
  void HandleContextChanged() override;
};

class UIUnitColorView : public engine::Cloneable<UIUnitColorView, UIModelView<UIUnitModelContext>> {
 public:
  engine::Ref<engine::Graphic> GraphicComponent;
  UIUnitColorView() = default;
  // A copy drives the copy of its graphic (the view base binds it to the copy of its context).
  UIUnitColorView(const UIUnitColorView& pOther) : Cloneable(pOther), GraphicComponent(pOther.GraphicComponent) {
  }
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(GraphicComponent, pMap); }
  UIUnitColorView& operator=(const UIUnitColorView&) = delete;
  void QuickSetup() override;
  void HandleContextChanged() override;
};

class UIUnitLabelView : public engine::Cloneable<UIUnitLabelView, UIModelView<UIUnitModelContext>> {
 public:
  enum class LabelType : int32_t { Name = 0, Tier = 1, NameAndTier = 2, Description = 3 };
  static constexpr const char* LOC_NAME_KEY = "LocNameReference";

  engine::Ref<engine::Text> TextComponent;
  LabelType Type = LabelType::Name;
  std::string TextFormat;

  UIUnitLabelView() = default;
  // A copy drives the copy of its text (the view base binds it to the copy of its context).
  UIUnitLabelView(const UIUnitLabelView& pOther)
      : Cloneable(pOther), TextComponent(pOther.TextComponent), Type(pOther.Type), TextFormat(pOther.TextFormat) {
  }
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(TextComponent, pMap); }
  UIUnitLabelView& operator=(const UIUnitLabelView&) = delete;

  void QuickSetup() override;
  void HandleContextChanged() override;
  // The text the label shows for the unit row.
  std::string TextFor(const data::UnitData& pUnit) const;
};

}  // namespace vyk::quillon
