/*
 * Gives graphics a material owned by the controller and changes their look through its shader or a
 * shader property. Start creates the material, Set stores the wanted state and applies it once the
 * material exists, and OnDestroy detaches it from the graphics before dropping it.
 */
#include "ui/windows/widgets/UIGreyscaleController.h"

#include "platform/engine/Shader.h"
#include "ui/windows/library/UIUtils.h"

namespace vyk::quillon {

void UIGreyscaleController::Start() {
  if (engine::Graphic* icon = Icon.Get()) {
    iconMat = std::make_shared<engine::Material>(*icon->material());
    icon->SetMaterial(iconMat);
  }
  // Applies the state that was stored while there was no material to switch.
  Set(isGrey);
}

void UIGreyscaleController::Set(bool pIsGrey) {
  isGrey = pIsGrey;
  if (!iconMat) return;
  iconMat->SetShader(pIsGrey ? UIUtils::GetGreyscaleUIShader() : UIUtils::GetNormalUIShader());
}

void UIGreyscaleController::OnDestroy() {
  // A destroyed material reads as none: the graphic draws with its default again.
  if (engine::Graphic* icon = Icon.Get(); icon != nullptr && iconMat && icon->material() == iconMat) {
    icon->SetMaterial(nullptr);
  }
  iconMat.reset();
}

void UIColorDesaturationController::CreateNewMaterial() {
  // One copy serves Icon and all of Icons, so a single property write reaches every graphic; the
  // shader is set on the copy, leaving the engine's default material unchanged.
  iconMat = std::make_shared<engine::Material>(*engine::Graphic::defaultGraphicMaterial());
  iconMat->SetShader(engine::Shader::Find(SHADER_NAME));
  if (engine::Graphic* icon = Icon.Get()) icon->SetMaterial(iconMat);
  for (const auto& each : Icons) {
    if (engine::Graphic* graphic = each.Get()) graphic->SetMaterial(iconMat);
  }
}

void UIColorDesaturationController::Reset() {
  if (Icon.Get() == nullptr) Icon = GetComponent<engine::Graphic>();
  CreateNewMaterial();
}

void UIColorDesaturationController::Start() {
  // A material made by the editor's reset is kept while the icon draws with a material of its own.
  const engine::Graphic* icon = Icon.Get();
  if (iconMat && (icon == nullptr || icon->hasOwnMaterial())) return;
  CreateNewMaterial();
}

void UIColorDesaturationController::Set(float pPercentage) {
  // Stored before the checks, so Update can apply it once a material exists.
  percentage = pPercentage;
  if (!iconMat) return;
  const engine::Shader* shader = iconMat->shader();
  if (shader != nullptr && shader->HasProperty(SATURATION_PROPERTY)) iconMat->SetFloat(SATURATION_PROPERTY, pPercentage);
}

void UIColorDesaturationController::OnDestroy() {
  // The reset here is unconditional, unlike the greyscale controller's: whatever material the
  // graphics hold at this point is taken off.
  if (engine::Graphic* icon = Icon.Get()) icon->SetMaterial(nullptr);
  for (const auto& each : Icons) {
    if (engine::Graphic* graphic = each.Get()) graphic->SetMaterial(nullptr);
  }
  iconMat.reset();
}

}  // namespace vyk::quillon
