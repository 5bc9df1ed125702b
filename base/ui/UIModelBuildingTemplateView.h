#pragma once
// UIModelBuildingTemplateView: shows a building's model inside a window. Its key's text is a
// template name in which "{Level}" stands for the building level (the integer under
// BuildingLevelKey, 0 when absent) written with at least two digits; the template component
// loads ResourcePath followed by that name. Without a text under the key the template
// component is disabled; with an empty Key nothing changes. While enabled, the view gives every
// new instance of the template the game data's baked lightmaps (through ILightmapApplier).
//
// Main thread only.

#include <string>

#include "assets/bundles/UIIndirectTemplate.h"
#include "binding/views/UIModelView.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Object.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class UIModelBuildingTemplateView : public engine::Cloneable<UIModelBuildingTemplateView, UIModelKeySearchView> {
 public:
  static constexpr const char* LEVEL_PLACEHOLDER = "{Level}";

  engine::Ref<UIIndirectTemplate> TemplateComponent;
  std::string ResourcePath;
  std::string BuildingLevelKey;

  UIModelBuildingTemplateView() = default;
  // A copy takes the settings and the copy of its template component; it listens to nothing of
  // the original's.
  UIModelBuildingTemplateView(const UIModelBuildingTemplateView& pOther)
      : Cloneable(pOther), TemplateComponent(pOther.TemplateComponent), ResourcePath(pOther.ResourcePath), BuildingLevelKey(pOther.BuildingLevelKey) {}
  UIModelBuildingTemplateView& operator=(const UIModelBuildingTemplateView&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(TemplateComponent, pMap); }

  void QuickSetup() override;
  void HandleContextChanged() override;
  void SetLightmapSettings();
  // ResourcePath + pTemplateName with "{Level}" as pLevel in at least two digits.
  static std::string TemplatePathFor(const std::string& pResourcePath, const std::string& pTemplateName, int32_t pLevel);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::UIEvent<>::ListenerId instanceListener{};
  bool listening = false;
};

}  // namespace vyk::quillon
