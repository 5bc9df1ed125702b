#pragma once
// UIIndirectTemplate: the UI component that shows one instance of a template object (a model, an
// effect, a widget) named by an indirect reference (IndirectTemplate). The instance comes from
// the named object pools (IResourceManager, resolved from the service container), sits under the
// component with a neutral transform on the component's layer, and goes back to the pools when
// the component is disabled or the reference changes. Views read it through ResourceInstance.
//
// Guarantees:
//   - Setting the reference already in force (same resource path) after a code assignment keeps
//     the instance and raises nothing.
//   - A new reference raises OnReferenceChange, returns the old instance to the pools, then loads
//     the new template (built-in templates only: the load is synchronous) and takes an instance.
//   - Each load takes one reference on the template that this component never gives back, so a
//     template once shown stays loaded (the pools keep copies of it).
//   - Deactivating the object keeps the instance; disabling the component returns it.
//   - A reference that gives no template shows nothing and raises no event.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "assets/bundles/IndirectAsset.h"
#include "core/IMainLoopUtility.h"
#include "core/IResourceManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/engine/UIEvent.h"

namespace vyk::quillon {

class UIIndirectTemplate final : public engine::Cloneable<UIIndirectTemplate> {
 public:
  static constexpr std::string_view DEBUG_FILTER = "AssetManager";

  UIIndirectTemplate() = default;
  // A copy (Instantiate of a window or model template) takes the scene fields only: it shows its
  // own instance, starts from its own starting template, and its root is the copy of the
  // original's root when that lies in the copied subtree.
  UIIndirectTemplate(const UIIndirectTemplate& pOther);
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(ModelRoot, pMap); }

  // Scene fields.
  engine::Ref<engine::Transform> ModelRoot;  // the component's own transform when unset
  IndirectTemplate StartingTemplate;
  bool ResetScale = true;
  float scaler = 1.0f;
  engine::UIEvent<> OnReferenceChange;
  engine::UIEvent<> OnAssetLoaded;
  engine::UIEvent<> OnAssetUnloaded;  // never raised
  engine::UIEvent<> OnInstanceInstantiated;
  engine::UIEvent<> OnInstanceDestroyed;

  engine::GameObject* ResourceInstance() const { return CachedTemplateInstance.Get(); }
  // An empty path clears the template.
  void SetTemplateReferencePath(const std::string& pPath);
  const IndirectTemplate& TemplateReference() const { return templateReference; }
  void SetTemplateReference(const IndirectTemplate& pValue);

  void LoadResource();
  void UnloadResource();
  void SetTransformForInstance();
  engine::Routine DelayOneFrame(std::function<void()> pAction);

  std::string_view DebugFilter() const override { return DEBUG_FILTER; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<library::IResourceManager> Pools() const;
  void ReturnInstance();

  std::shared_ptr<library::IMainLoopUtility> monoUtil;
  engine::Ref<engine::GameObject> CachedTemplateInstance;
  IndirectTemplate templateReference;
  bool dynamicTemplateEnabled = false;
};

}  // namespace vyk::quillon
