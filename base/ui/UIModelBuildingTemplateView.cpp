/*
 * Turns a building's template name and level from the bound model into a resource path, hands that
 * path to the template component, and has lightmaps applied to whatever instance the component
 * produces. A context change drives the path, while enabling and the component's instantiation
 * event drive the lightmaps, so the two meet only in the template component.
 */
#include "base/ui/UIModelBuildingTemplateView.h"

#include "app/runtime/GameContainer.h"
#include "assets/render/ILightmapApplier.h"
#include "core/StringFormat.h"

namespace vyk::quillon {

std::string UIModelBuildingTemplateView::TemplatePathFor(const std::string& pResourcePath, const std::string& pTemplateName,
                                                         int32_t pLevel) {
  std::string name = pTemplateName;
  const std::string level = library::StringFormat::Format("{0:D2}", pLevel);
  const std::string placeholder = LEVEL_PLACEHOLDER;
  // The search resumes after the inserted digits, so replaced text is not scanned again and every
  // placeholder is filled: "Hut_{Level}/{Level}" at level 3 becomes "Hut_03/03", and level 120
  // keeps its three digits.
  for (size_t at = name.find(placeholder); at != std::string::npos; at = name.find(placeholder, at + level.size())) {
    name.replace(at, placeholder.size(), level);
  }
  // Plain concatenation: no separator is added, so pResourcePath must bring its own trailing slash
  // if one is wanted.
  return pResourcePath + name;
}

void UIModelBuildingTemplateView::QuickSetup() {
  if (TemplateComponent.Get() == nullptr) TemplateComponent = GetComponent<UIIndirectTemplate>();
}

void UIModelBuildingTemplateView::HandleContextChanged() {
  UIModelKeySearchView::HandleContextChanged();
  UIModelContextBase* context = GetModel();
  UIIndirectTemplate* component = TemplateComponent.Get();
  if (context == nullptr || component == nullptr) return;
  int32_t level = 0;
  // A failed level lookup still loads a template, with "00" in place of the level.
  if (!BuildingLevelKey.empty() && !context->SearchWithKey(BuildingLevelKey, level, EnableRecursiveSearch)) level = 0;
  if (Key.empty()) return;
  std::string name;
  if (context->SearchWithKey(Key, name, EnableRecursiveSearch)) {
    component->SetEnabled(true);
    component->SetTemplateReferencePath(TemplatePathFor(ResourcePath, name, level));
  } else {
    component->SetEnabled(false);
  }
}

void UIModelBuildingTemplateView::SetLightmapSettings() {
  UIIndirectTemplate* component = TemplateComponent.Get();
  engine::GameObject* instance = component != nullptr ? component->ResourceInstance() : nullptr;
  if (instance == nullptr) return;
  di::Container* container = library::GameContainer::Container();
  if (const auto applier = container != nullptr ? container->TryResolve<ILightmapApplier>() : nullptr) {
    applier->SetLightmaps(instance);
  }
}

void UIModelBuildingTemplateView::OnEnable() {
  UIModelKeySearchView::OnEnable();
  // Covers an instance that already exists, for which the event subscribed to below would come too
  // late.
  SetLightmapSettings();
  if (UIIndirectTemplate* component = TemplateComponent.Get(); component != nullptr && !listening) {
    instanceListener = component->OnInstanceInstantiated.AddListener([this] { SetLightmapSettings(); });
    listening = true;
  }
}

void UIModelBuildingTemplateView::OnDisable() {
  // The listener captures a raw this, so it must not outlast the enabled state; the flag keeps
  // subscribing and removing paired.
  if (listening) {
    if (UIIndirectTemplate* component = TemplateComponent.Get()) component->OnInstanceInstantiated.RemoveListener(instanceListener);
    listening = false;
  }
  UIModelKeySearchView::OnDisable();
}

}  // namespace vyk::quillon
