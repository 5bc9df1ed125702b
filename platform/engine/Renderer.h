#pragma once
// Renderer and its kinds: what draws an object (a mesh, a skinned mesh, a
// particle system, a line).
//
// Headless: a renderer holds its material's name, its material (Asset.h) and
// its enabled flag for inspection; nothing is drawn. Code that needs the exact kind of a renderer
// compares typeid, so each kind is its own final class.
//
// Main thread only.

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

enum class ShadowCastingMode : int32_t { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

class Renderer : public Component {
 public:
  // The material's asset name; empty for none.
  const std::string& sharedMaterial() const { return sharedMaterial_; }
  void SetSharedMaterial(std::string pValue) { sharedMaterial_ = std::move(pValue); }
  // The tag of the renderer's object.
  const std::string& tag() const { return gameObject()->tag(); }
  bool CompareTag(std::string_view pTag) const { return gameObject()->CompareTag(pTag); }

  // The material the renderer was given (shared with others), none when unset.
  const std::shared_ptr<Material>& sharedMaterialObject() const { return sharedMaterialObject_; }
  void SetSharedMaterialObject(std::shared_ptr<Material> pMaterial) {
    sharedMaterialObject_ = std::move(pMaterial);
    material_.reset();
  }
  // The renderer's own copy of its material, made on first use (from the shared one, or a new
  // material when there is none).
  Material* material() {
    if (!material_) {
      material_ = sharedMaterialObject_ ? std::make_shared<Material>(*sharedMaterialObject_)
                                        : std::make_shared<Material>(sharedMaterial_);
      sharedMaterialObject_ = material_;
    }
    return material_.get();
  }
  // Makes the copy the renderer's material from now on (and the one it shares).
  void SetMaterial(std::shared_ptr<Material> pMaterial) {
    material_ = pMaterial;
    sharedMaterialObject_ = std::move(pMaterial);
  }

  // The drawn box in the object's local space (set by whoever builds the object), and that box
  // in world space: the axis-aligned box around its corners carried by the object's transform.
  Bounds localBounds;
  Bounds bounds() const;

  // Baked lighting: the entry of the engine's lightmaps the renderer reads (-1 for none, 0 to
  // LAST_LIGHTMAP_INDEX an entry) and the scale (x, y) and offset (z, w) of its lightmap
  // coordinates. Another index is refused with std::out_of_range naming it; nothing changes.
  static constexpr int LAST_LIGHTMAP_INDEX = 254;
  int lightmapIndex() const { return lightmapIndex_; }
  void SetLightmapIndex(int pIndex) {
    if (pIndex < -1 || pIndex > LAST_LIGHTMAP_INDEX) {
      throw std::out_of_range("lightmap index " + std::to_string(pIndex) + " is outside -1 to 254");
    }
    lightmapIndex_ = pIndex;
  }
  Vector4 lightmapScaleOffset{1, 1, 0, 0};
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  // Draw order among transparent renderers: the sorting layer's name ("Default" unless set) and
  // the order inside it. Kept only.
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

 protected:
  Renderer() = default;
  // A copy shares the original's current material and makes its own copy on first use.
  Renderer(const Renderer& pOther)
      : Component(pOther),
        localBounds(pOther.localBounds),
        lightmapScaleOffset(pOther.lightmapScaleOffset),
        shadowCastingMode(pOther.shadowCastingMode),
        receiveShadows(pOther.receiveShadows),
        sortingLayerName(pOther.sortingLayerName),
        sortingOrder(pOther.sortingOrder),
        sharedMaterial_(pOther.sharedMaterial_),
        sharedMaterialObject_(pOther.sharedMaterialObject_),
        lightmapIndex_(pOther.lightmapIndex_) {}

 private:
  std::string sharedMaterial_;
  std::shared_ptr<Material> sharedMaterialObject_;
  std::shared_ptr<Material> material_;
  int lightmapIndex_ = -1;
};

class MeshRenderer final : public Cloneable<MeshRenderer, Renderer> {};

class SkinnedMeshRenderer final : public Cloneable<SkinnedMeshRenderer, Renderer> {};

class ParticleSystemRenderer final : public Cloneable<ParticleSystemRenderer, Renderer> {};

class LineRenderer final : public Cloneable<LineRenderer, Renderer> {
 public:
  int positionCount = 0;
  Color startColor = Color::white();
  Color endColor = Color::white();
};

}  // namespace vyk::engine
