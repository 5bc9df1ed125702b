/*
 * Borrows one effect instance from IFXManager for this component's transform and recycles it on
 * disable or when the reference changes. OnEnable takes the editor's Template only until code sets
 * a reference; from then on dynamicTemplateEnabled stays true and the field is ignored, even if
 * the reference set was empty.
 */
#include "assets/bundles/IndirectVFX.h"

#include <utility>

#include "app/runtime/GameContainer.h"

namespace vyk::quillon {

void IndirectVFX::OnEnable() {
  if (!dynamicTemplateEnabled) {
    if (!Template.IsLoadable()) return;
    templateReference = Template;
  }
  LoadResource();
}

void IndirectVFX::OnDisable() { UnloadResource(); }

void IndirectVFX::SetTemplateReferencePath(const std::string& pPath) {
  SetTemplateReference(pPath.empty() ? IndirectTemplate() : IndirectTemplate(pPath));
}

void IndirectVFX::SetTemplateReference(IndirectTemplate pReference) {
  // Equals needs both paths to be loadable, so an empty reference gets past this test and reaches
  // the unload below, which is how code turns the effect off.
  if (templateReference.IsLoadable() && dynamicTemplateEnabled && pReference.Equals(templateReference)) return;
  dynamicTemplateEnabled = true;
  UnloadResource();
  templateReference = std::move(pReference);
  LoadResource();
}

void IndirectVFX::LoadResource() {
  if (!templateReference.IsLoadable()) return;
  auto effects = library::GameContainer::Resolve<IFXManager>();
  if (!effects) return;
  engine::GameObject* instance = nullptr;
  if (!effects->RequestVFXInstance(templateReference.LoadablePath(), instance, true) || instance == nullptr) return;
  VFXObject* effect = instance->GetComponent<VFXObject>();
  if (effect == nullptr) return;
  vfxInstance = effect;
  if (Parent) {
    effect->AttachToTarget(transform());
  } else {
    effect->SetTarget(transform());
  }
  effect->ClearParticles();
  effect->Emit(true);
}

void IndirectVFX::UnloadResource() {
  VFXObject* effect = vfxInstance.Get();
  // Forgotten before Recycle, so a repeated unload finds no instance to recycle.
  vfxInstance = {};
  if (effect != nullptr) effect->Recycle();
}

}  // namespace vyk::quillon
