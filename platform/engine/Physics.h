#pragma once
// Physics: colliders on named layers and ray casts against them (headless: shapes only, no
// bodies or contacts).
//
// LayerMask names the 32 layers. The engine's built-in layers are named from the start
// ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5); a project names its own
// with SetLayerName. NameToLayer gives -1 for an unknown name; GetMask sets the bit of every known
// name and ignores unknown ones.
//
// A Collider (a box here; the trigger spheres of Audio.h take part too) is cast against while it
// is enabled and its object is active in the hierarchy; a sphere's radius is scaled by the largest
// axis of its object's scale.
// Physics::Raycast returns the nearest hit along the ray within the distance among the colliders
// whose object's layer is in the mask (equal distances: the collider enabled first). A ray that
// starts inside a shape does not hit that shape. The hit gives the point, the surface normal
// there (unit length), the distance and the collider.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ray.h"

namespace vyk::engine {

class Collider;

class SphereCollider;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  // The box hit, or null for a sphere.
  Collider* collider = nullptr;
  // The sphere hit, or null for a box.
  SphereCollider* sphere = nullptr;
};

class LayerMask {
 public:
  static constexpr int LAYER_COUNT = 32;
  // -1 for a name no layer has.
  static int NameToLayer(std::string_view pName);
  // Empty for a layer without a name or out of range.
  static std::string LayerToName(int pLayer);
  // Names a layer (0..31); an empty name clears it. Out of range is ignored.
  static void SetLayerName(int pLayer, std::string pName);
  // The bits of the named layers; unknown names add nothing.
  static int32_t GetMask(std::initializer_list<std::string_view> pNames);
};

class Collider : public Component {
 public:
  // The distance along the ray to this shape's surface within pMaxDistance, or false.
  virtual bool Cast(const Ray& pRay, float pMaxDistance, RaycastHit& pHit) const = 0;

 protected:
  Collider() = default;
  Collider(const Collider& pOther) : Component(pOther) {}
  void OnEnable() override;
  void OnDisable() override;
};

// A box in the object's local space (centre and size), turned and scaled with the object.
class BoxShapeCollider final : public Cloneable<BoxShapeCollider, Collider> {
 public:
  Vector3 center;
  Vector3 size{1, 1, 1};
  bool Cast(const Ray& pRay, float pMaxDistance, RaycastHit& pHit) const override;
};

class Physics {
 public:
  static constexpr int32_t ALL_LAYERS = -1;
  static constexpr int32_t IGNORE_RAYCAST_LAYER = 1 << 2;
  static constexpr int32_t DEFAULT_RAYCAST_LAYERS = ~IGNORE_RAYCAST_LAYER;

  static bool Raycast(Vector3 pOrigin, Vector3 pDirection, RaycastHit& pHit, float pMaxDistance,
                      int32_t pLayerMask = DEFAULT_RAYCAST_LAYERS);
  static bool Raycast(const Ray& pRay, RaycastHit& pHit, float pMaxDistance,
                      int32_t pLayerMask = DEFAULT_RAYCAST_LAYERS);
  // Whether something lies on the segment from pStart to pEnd: the ray cast from the start
  // towards the end, as long as the segment (a zero-length segment hits nothing).
  static bool Linecast(Vector3 pStart, Vector3 pEnd, RaycastHit& pHit, int32_t pLayerMask = DEFAULT_RAYCAST_LAYERS);
  static bool Linecast(Vector3 pStart, Vector3 pEnd, int32_t pLayerMask = DEFAULT_RAYCAST_LAYERS) {
    RaycastHit hit;
    return Linecast(pStart, pEnd, hit, pLayerMask);
  }
  // The colliders that take part in casts, in the order they were enabled.
  static const std::vector<Collider*>& ActiveColliders();

 private:
  friend class Collider;
  static std::vector<Collider*>& Registry();
};

}  // namespace vyk::engine
