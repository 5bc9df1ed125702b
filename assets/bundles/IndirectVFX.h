#pragma once
// IndirectVFX: a component that shows a pooled visual effect named by an indirect template
// reference. While enabled it holds one effect instance from the effects manager (attached to
// its transform, or placed there once), and gives it back when disabled or when its reference
// changes.
//
// The effects themselves belong to the battle replay: IFXManager and VFXObject are what this
// component needs of them, implemented there (none bound: nothing is shown).
//
// Guarantees:
//   - With no loadable reference (neither set by code nor in the editor field) nothing is
//     requested; an empty TemplateReferencePath recycles the effect and shows nothing.
//   - Setting a reference equal to the one code set before changes nothing; any other one
//     recycles the effect and requests the new one at once (also while disabled).
//   - At most one instance is held; it is recycled once.
//   - A copy (Instantiate) has the editor fields (Template, Parent) and nothing else: it shows an
//     effect of its own once enabled.
//
// Main thread only.

#include <cstdint>
#include <string>

#include "assets/bundles/IndirectAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

// A pooled effect instance (a component on the instance).
class VFXObject : public engine::Component {
 public:
  // Follow the transform each frame, after a jump to it and a clear of the particles.
  virtual void AttachToTarget(engine::Transform* pTarget) = 0;
  // Jump to the transform's position and rotation once and clear the particles.
  virtual void SetTarget(engine::Transform* pTarget) = 0;
  virtual void ClearParticles() = 0;
  virtual void Emit(bool pOn) = 0;
  // Stop emitting and go back to the pool.
  virtual void Recycle() = 0;
};

class IFXManager {
 public:
  virtual ~IFXManager() = default;
  // Destroys every pooled and handed-out effect and empties the pools.
  virtual void Purge() = 0;
  // Adds pBufferCount instances of the effect to its pool; false for an empty name, a pool that
  // already holds pLimit idle instances, or a missing template.
  virtual bool Load(const std::string& pResourcePath, int32_t pBufferCount, int32_t pLimit) = 0;
  // Puts a handed-out instance back in the pool of its name (once).
  virtual void ReturnVFX(engine::GameObject* pInstance) = 0;
  // A pooled instance of the effect template at the resource path; with pLoadOnDemand an unknown
  // or empty pool is filled first. False when no instance can be had.
  virtual bool RequestVFXInstance(const std::string& pResourcePath, engine::GameObject*& pInstance,
                                  bool pLoadOnDemand) = 0;
};

class IndirectVFX final : public engine::Cloneable<IndirectVFX> {
 public:
  IndirectVFX() = default;
  // A copy takes the editor fields only: the reference code set and the effect shown belong to
  // the original (a copy sharing that instance would recycle it under the original's feet).
  IndirectVFX(const IndirectVFX& pOther)
      : engine::Cloneable<IndirectVFX>(pOther), Template(pOther.Template), Parent(pOther.Parent) {}
  IndirectVFX& operator=(const IndirectVFX&) = delete;

  void OnEnable() override;
  void OnDisable() override;

  void SetTemplateReferencePath(const std::string& pPath);
  const IndirectTemplate& TemplateReference() const { return templateReference; }
  void SetTemplateReference(IndirectTemplate pReference);
  VFXObject* Instance() const { return vfxInstance.Get(); }

  // Editor fields.
  IndirectTemplate Template;
  bool Parent = false;

 private:
  void LoadResource();
  void UnloadResource();

  IndirectTemplate templateReference;
  bool dynamicTemplateEnabled = false;
  engine::Ref<VFXObject> vfxInstance;
};

}  // namespace vyk::quillon
