#pragma once
// Physics: colliders on named layers, ray casts against them, trigger volumes and bodies
// (headless: nothing is simulated; a body's velocity is state that forces change).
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
// Trigger volumes: a trigger box (BoxShapeCollider with isTrigger) or trigger sphere
// (SphereCollider, Audio.h) checks in each frame's update which enabled spheres on objects with a
// Rigidbody overlap it and tells the ITriggerListener components of its own object who entered
// (in the order the spheres were enabled) and who left; a trigger that is disabled or whose object
// goes inactive tells everyone inside that they left. A sphere overlaps a box when the point of
// the box nearest to the sphere's centre is closer than its radius (in world units).
//
// Rigidbody: velocity, mass (default 1) and the kinematic switch. A kinematic body takes no forces.
// AddForce: Impulse adds force / mass to the velocity, VelocityChange adds the force itself, and
// Force and Acceleration add one fixed time step's worth (force x fixedDeltaTime, divided by the
// mass for Force). AddExplosionForce pushes the body away from the explosion's centre (moved down
// by the upward modifier) with the force scaled down linearly to 0 at the radius (radius 0: full
// force at any distance); a body beyond the radius, or at the centre itself, gets nothing. Every
// force received is added to TotalImpulse (in impulse units, force x the step for Force) until
// ClearTotalImpulse; nothing moves the object.
//
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ray.h"

namespace vyk::engine {

class Collider;

class SphereCollider;

// Components on a trigger's object that hear colliders enter and leave it.
class ITriggerListener {
 public:
  virtual ~ITriggerListener() = default;
  virtual void OnTriggerEnter(SphereCollider* pOther) = 0;
  virtual void OnTriggerExit(SphereCollider* pOther) = 0;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody final : public Cloneable<Rigidbody> {
 public:
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool pValue) { useGravity_ = pValue; }
  bool isKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool pValue) { isKinematic_ = pValue; }
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 pValue) { velocity_ = pValue; }
  float mass() const { return mass_; }
  // Values of 0 or less (and NaN) are ignored.
  void SetMass(float pValue) {
    if (pValue > 0) mass_ = pValue;
  }

  void AddForce(Vector3 pForce, ForceMode pMode = ForceMode::Force);
  void AddExplosionForce(float pForce, Vector3 pPosition, float pRadius, float pUpwardsModifier = 0,
                         ForceMode pMode = ForceMode::Force);
  Vector3 TotalImpulse() const { return totalImpulse_; }
  void ClearTotalImpulse() { totalImpulse_ = Vector3(); }

 private:
  bool useGravity_ = true;
  bool isKinematic_ = false;
  float mass_ = 1.0f;
  Vector3 velocity_;
  Vector3 totalImpulse_;
};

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
  BoxShapeCollider() = default;
  BoxShapeCollider(const BoxShapeCollider& pOther)
      : Cloneable(pOther), center(pOther.center), size(pOther.size), isTrigger_(pOther.isTrigger_) {}

  Vector3 center;
  Vector3 size{1, 1, 1};
  bool Cast(const Ray& pRay, float pMaxDistance, RaycastHit& pHit) const override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool pValue) { isTrigger_ = pValue; }
  // Whether a sphere of the world radius at the world point overlaps the box.
  bool Overlaps(Vector3 pCentre, float pRadius) const;
  // The spheres inside this trigger, oldest first.
  std::vector<SphereCollider*> Inside() const;

 protected:
  void OnDisable() override;
  void Update() override;

 private:
  void Tell(SphereCollider* pOther, bool pEntered);
  bool isTrigger_ = false;
  std::vector<Ref<SphereCollider>> inside_;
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
