/*
 * Shows one pooled copy of a template under the component. The reference comes from
 * StartingTemplate, copied in by OnEnable, or from a code assignment, after which OnEnable ignores
 * StartingTemplate. Both paths end in LoadResource, which takes a copy from the pools only while
 * CachedTemplateInstance is empty, so a change of template has to return the old copy first.
 * ReturnInstance is the counterpart that empties the field again.
 */
#include "assets/bundles/UIIndirectTemplate.h"

#include <utility>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/runtime/MainLoopUtility.h"
#include "platform/engine/Application.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

namespace {
void SetLayerRecursively(engine::Transform* pTransform, int pLayer) {
  pTransform->gameObject()->SetLayer(pLayer);
  for (int i = 0; i < pTransform->childCount(); ++i) SetLayerRecursively(pTransform->GetChild(i), pLayer);
}
}  // namespace

// Leaves out monoUtil, the instance, the reference in force and the code-driven flag, which
// therefore start at their defaults. A new scene field must be added to this list, or copies
// silently lose its value.
UIIndirectTemplate::UIIndirectTemplate(const UIIndirectTemplate& pOther)
    : engine::Cloneable<UIIndirectTemplate>(pOther),
      ModelRoot(pOther.ModelRoot),
      StartingTemplate(pOther.StartingTemplate),
      ResetScale(pOther.ResetScale),
      scaler(pOther.scaler),
      OnReferenceChange(pOther.OnReferenceChange),
      OnAssetLoaded(pOther.OnAssetLoaded),
      OnAssetUnloaded(pOther.OnAssetUnloaded),
      OnInstanceInstantiated(pOther.OnInstanceInstantiated),
      OnInstanceDestroyed(pOther.OnInstanceDestroyed) {}

void UIIndirectTemplate::SetTemplateReferencePath(const std::string& pPath) {
  SetTemplateReference(pPath.empty() ? IndirectTemplate() : IndirectTemplate(pPath));
}

void UIIndirectTemplate::SetTemplateReference(const IndirectTemplate& pValue) {
  // The flag matters when the starting template is already shown: a first code assignment of the
  // same path still goes through and takes a fresh instance, and only the second one stops here.
  if (pValue.Equals(templateReference) && dynamicTemplateEnabled) return;
  dynamicTemplateEnabled = true;
  OnReferenceChange.Invoke();
  // Must come before LoadResource, which would otherwise find an instance in place and keep
  // showing the old template.
  UnloadResource();
  templateReference = pValue;
  LoadResource();
}

std::shared_ptr<library::IResourceManager> UIIndirectTemplate::Pools() const {
  return library::GameContainer::Resolve<library::IResourceManager>();
}

void UIIndirectTemplate::LoadResource() {
  auto prefab = templateReference.Load();
  // A built-in template the client builds in code is stored under its resource path rather than
  // read from a file: the stored object is the template then.
  engine::GameObject* stored =
      prefab || !templateReference.IsLoadable() ? nullptr : engine::Resources::LoadTemplate(templateReference.LoadablePath());
  if (!prefab && stored == nullptr) return;
  // Raised before the pools are asked, so on a first load ResourceInstance() is still null for
  // these listeners. OnInstanceInstantiated is the event to read it from.
  OnAssetLoaded.Invoke();
  // An instance may still be held here, for example when the object is activated again after a
  // code assignment. It is then only placed again, and the events are raised once more.
  if (!CachedTemplateInstance) {
    engine::GameObject* root = prefab ? prefab->Root() : stored;
    auto pools = Pools();
    if (!root || !pools) return;
    // With ResetScale set, the scale passed here does not last: a scaler of 2 ends as a local
    // scale of 1 in SetTransformForInstance.
    engine::GameObject* instance =
        pools->Acquire(root, transform(), engine::Quaternion::identity(), engine::Vector3{scaler, scaler, scaler});
    if (!instance) return;
    // A new copy keeps the stored template's inactive state; a pooled one comes back active.
    instance->SetActive(true);
    CachedTemplateInstance = instance;
  }
  SetTransformForInstance();
  if (monoUtil) {
    // The routine runs on the main loop utility, not on this component, so the component may be
    // gone by the end of the frame; the Ref is checked for that.
    engine::Ref<UIIndirectTemplate> self(this);
    monoUtil->StartRoutine(DelayOneFrame([self] {
      if (auto* component = self.Get()) component->SetTransformForInstance();
    }));
  }
  OnInstanceInstantiated.Invoke();
}

void UIIndirectTemplate::SetTransformForInstance() {
  engine::GameObject* instance = CachedTemplateInstance.Get();
  if (!instance) return;
  engine::Transform* placed = instance->transform();
  // The parent is set first because the local values that follow are relative to it.
  placed->SetParent(transform(), false);
  placed->SetLocalPosition(engine::Vector3{0, 0, 0});
  placed->SetLocalRotation(engine::Quaternion::identity());
  if (ResetScale) placed->SetLocalScale(engine::Vector3{1, 1, 1});
  SetLayerRecursively(placed, gameObject()->layer());
}

void UIIndirectTemplate::ReturnInstance() {
  engine::GameObject* instance = CachedTemplateInstance.Get();
  if (!instance) return;
  if (engine::Application::isPlaying()) {
    auto pools = Pools();
    // An instance the pools do not take back is destroyed, so it never stays behind under the
    // component.
    if (!pools || !pools->Release(instance)) engine::Destroy(instance);
  } else {
    engine::DestroyImmediate(instance);
  }
  CachedTemplateInstance = {};
}

void UIIndirectTemplate::UnloadResource() {
  if (!ModelRoot || !CachedTemplateInstance) return;
  // Raised while the instance is still held, so listeners can read it through ResourceInstance()
  // one last time.
  OnInstanceDestroyed.Invoke();
  ReturnInstance();
}

engine::Routine UIIndirectTemplate::DelayOneFrame(std::function<void()> pAction) {
  co_await engine::WaitForEndOfFrame{};
  pAction();
}

void UIIndirectTemplate::Awake() {
  if (!ModelRoot) ModelRoot = transform();
  monoUtil = library::MainLoopUtility::Instance();
  // A code assignment made before Awake may already have put its instance under the root, and
  // clearing the children would destroy it.
  if (dynamicTemplateEnabled || !engine::Application::isPlaying()) return;
  // Placeholders left under the root in the scene.
  if (engine::Transform* root = ModelRoot.Get()) {
    // Collected first because destroying during the index walk shifts the children: with A, B and
    // C, removing A moves B to index 0 and index 1 then gives C.
    std::vector<engine::GameObject*> placeholders;
    for (int i = 0; i < root->childCount(); ++i) placeholders.push_back(root->GetChild(i)->gameObject());
    for (engine::GameObject* placeholder : placeholders) engine::DestroyImmediate(placeholder);
  }
}

void UIIndirectTemplate::OnEnable() {
  if (!dynamicTemplateEnabled) {
    if (!StartingTemplate.IsLoadable()) return;
    // The starting instance survived the object's deactivation, so it stays as it is and no event
    // is raised.
    if (StartingTemplate.Equals(templateReference) && CachedTemplateInstance) return;
    if (CachedTemplateInstance && engine::Application::isPlaying()) ReturnInstance();
    CachedTemplateInstance = {};
    templateReference = StartingTemplate;
  }
  LoadResource();
}

void UIIndirectTemplate::OnDisable() {
  // Only the component's own switch returns the instance, not its object's deactivation.
  if (!enabled()) UnloadResource();
}

}  // namespace vyk::quillon
