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
#include <vector>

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
  // Several materials (one per sub-mesh): the first is the material above, the others follow it.
  // Empty for a renderer without materials.
  std::vector<std::shared_ptr<Material>> sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> all;
    if (!sharedMaterialObject_ && extraMaterials_.empty()) return all;
    all.push_back(sharedMaterialObject_);
    all.insert(all.end(), extraMaterials_.begin(), extraMaterials_.end());
    return all;
  }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> pMaterials) {
    SetSharedMaterialObject(pMaterials.empty() ? nullptr : pMaterials.front());
    extraMaterials_.assign(pMaterials.size() > 1 ? pMaterials.begin() + 1 : pMaterials.end(), pMaterials.end());
    extraMaterialsCopied_ = false;
  }
  // The renderer's own copies of all its materials, made on first use (as material() does), in
  // the order of sharedMaterials; empty for a renderer without materials.
  std::vector<Material*> materials() {
    std::vector<Material*> all;
    if (!sharedMaterialObject_ && extraMaterials_.empty()) return all;
    all.push_back(material());
    if (!extraMaterialsCopied_) {
      for (auto& extra : extraMaterials_) extra = extra ? std::make_shared<Material>(*extra) : std::make_shared<Material>();
      extraMaterialsCopied_ = true;
    }
    for (const auto& extra : extraMaterials_) all.push_back(extra.get());
    return all;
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
        extraMaterials_(pOther.extraMaterials_),
        lightmapIndex_(pOther.lightmapIndex_) {}

 private:
  std::string sharedMaterial_;
  std::shared_ptr<Material> sharedMaterialObject_;
  std::shared_ptr<Material> material_;
  std::vector<std::shared_ptr<Material>> extraMaterials_;
  bool extraMaterialsCopied_ = false;
  int lightmapIndex_ = -1;
};

class MeshRenderer final : public Cloneable<MeshRenderer, Renderer> {};

class SkinnedMeshRenderer final : public Cloneable<SkinnedMeshRenderer, Renderer> {};

// A flat picture (a sprite, by name) tinted by color (white: untinted).
class SpriteRenderer final : public Cloneable<SpriteRenderer, Renderer> {
 public:
  Color color = Color::white();
  std::string sprite;
};

class ParticleSystemRenderer final : public Cloneable<ParticleSystemRenderer, Renderer> {};

// A line through its points (world space). positionCount() is the number of points; a new count
// keeps the first points and adds zero ones; SetPosition outside 0 .. count - 1 is ignored and
// GetPosition there gives zero.
class LineRenderer final : public Cloneable<LineRenderer, Renderer> {
 public:
  Color startColor = Color::white();
  Color endColor = Color::white();
  float startWidth = 1;
  float endWidth = 1;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int pCount) { positions_.resize(pCount > 0 ? static_cast<size_t>(pCount) : 0); }
  void SetPosition(int pIndex, Vector3 pPosition) {
    if (pIndex >= 0 && pIndex < positionCount()) positions_[static_cast<size_t>(pIndex)] = pPosition;
  }
  Vector3 GetPosition(int pIndex) const {
    return pIndex >= 0 && pIndex < positionCount() ? positions_[static_cast<size_t>(pIndex)] : Vector3();
  }
  // Replaces every point (and the count).
  void SetPositions(const std::vector<Vector3>& pPositions) { positions_ = pPositions; }
  const std::vector<Vector3>& Positions() const { return positions_; }

 private:
  std::vector<Vector3> positions_;
};

}  // namespace vyk::engine
