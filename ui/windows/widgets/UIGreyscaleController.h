#pragma once
// UIGreyscaleController and UIColorDesaturationController: tint UI graphics through a material
// of their own, so one element can be greyed or desaturated without touching the material its
// neighbours share.
//
// UIGreyscaleController switches one graphic between the normal and the greyscale UI shader
// (UIUtils::InitShaders). Before its first frame update it copies the graphic's current material,
// gives the graphic the copy and applies isGrey; later changes of IsGrey only switch the copy's
// shader (the same material object stays). A state set before that first update is only stored.
// When destroyed it drops its copy (a graphic still drawing with it returns to its default).
// A copy of a window template (Instantiate) keeps the authored Icon and isGrey, pointed at the
// copy's own graphic, and makes its own material at its own first update (none is shared).
//
// UIColorDesaturationController drives the "_Saturation" property of one material of its own,
// copied from the engine's default UI material with the shader "UI/UIDesaturation", on Icon and
// every graphic of Icons, from Percentage, once per frame (so a value changed from outside the
// setter reaches the material). A shader without "_Saturation" ignores it. When destroyed it
// returns its graphics to their default material and drops its own. A copy keeps Icon, Icons
// (pointed at the copy's graphics) and the percentage, and makes a material of its own.
//
// Main thread only.

#include <memory>
#include <vector>

#include "platform/engine/Asset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Object.h"

namespace vyk::quillon {

class UIGreyscaleController final : public engine::Cloneable<UIGreyscaleController> {
 public:
  UIGreyscaleController() = default;
  UIGreyscaleController(const UIGreyscaleController& pOther) : Cloneable(pOther), Icon(pOther.Icon), isGrey(pOther.isGrey) {}
  UIGreyscaleController& operator=(const UIGreyscaleController&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(Icon, pMap); }

  engine::Ref<engine::Graphic> Icon;
  bool isGrey = false;

  bool IsGrey() const { return isGrey; }
  void SetIsGrey(bool pValue) { Set(pValue); }
  void Set(bool pIsGrey);
  // The component's own material; none before its first frame update.
  const std::shared_ptr<engine::Material>& IconMaterial() const { return iconMat; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<engine::Material> iconMat;
};

class UIColorDesaturationController final : public engine::Cloneable<UIColorDesaturationController> {
 public:
  static constexpr const char* SHADER_NAME = "UI/UIDesaturation";
  static constexpr const char* SATURATION_PROPERTY = "_Saturation";

  UIColorDesaturationController() = default;
  UIColorDesaturationController(const UIColorDesaturationController& pOther)
      : Cloneable(pOther), Icon(pOther.Icon), Icons(pOther.Icons), percentage(pOther.percentage) {}
  UIColorDesaturationController& operator=(const UIColorDesaturationController&) = delete;
  void RemapCopiedParts(const engine::CloneRemap& pMap) {
    engine::RemapToCopy(Icon, pMap);
    for (auto& each : Icons) engine::RemapToCopy(each, pMap);
  }

  engine::Ref<engine::Graphic> Icon;
  std::vector<engine::Ref<engine::Graphic>> Icons;

  float Percentage() const { return percentage; }
  void SetPercentage(float pValue) { Set(pValue); }
  void Set(float pPercentage);
  void CreateNewMaterial();
  // The editor's reset hook: an unset Icon becomes the graphic on the same object, then a new
  // material is made.
  void Reset();
  const std::shared_ptr<engine::Material>& IconMaterial() const { return iconMat; }

 protected:
  void Start() override;
  void Update() override { Set(percentage); }
  void OnDestroy() override;

 private:
  float percentage = 0;
  std::shared_ptr<engine::Material> iconMat;
};

}  // namespace vyk::quillon
