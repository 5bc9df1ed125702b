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
//
// UIColorDesaturationController drives the "_Saturation" property of one material of its own,
// copied from the engine's default UI material with the shader "UI/UIDesaturation", on Icon and
// every graphic of Icons, from Percentage, once per frame (so a value changed from outside the
// setter reaches the material). A shader without "_Saturation" ignores it. When destroyed it
// returns its graphics to their default material and drops its own.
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
