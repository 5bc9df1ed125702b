#pragma once
// Transform: a scene object's place in the hierarchy and in space.
//
// Every scene object has exactly one Transform, made with it and destroyed
// with it. Local values are relative to the parent; world values are
// computed from the chain of parents on each read (nothing is cached, so a
// read never sees a stale parent). World scale (lossyScale) is exact only
// without rotated, non-uniformly scaled parents, as in the engine this stands
// in for.
//
// Re-parenting:
// - SetParent(p, true) keeps the world position, rotation and (as far as it
//   can be expressed) scale; SetParent(p, false) keeps the local values.
// - The object becomes the last child of p (or the last root of its scene
//   for p == nullptr), joins p's scene, and gets OnEnable / OnDisable calls
//   when its active-in-hierarchy state changes.
// - Making an object a child of itself or of one of its descendants is
//   refused (logged; nothing changes).
//
// Sibling indices are positions among the parent's children (among the
// scene's roots for a root object); SetSiblingIndex clamps to the valid range.
//
// A UI object's Transform is a RectTransform (RectTransform.h), made with the
// object by GameObject::CreateUI.
//
// Main thread only.

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace vyk::engine {

class Transform : public Component {
 public:
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 pValue) {
    localPosition_ = pValue;
    MarkChanged();
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion pValue) {
    localRotation_ = pValue.normalized();
    MarkChanged();
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 pValue) {
    localScale_ = pValue;
    MarkChanged();
  }

  // The changed flag: set when the transform is made and whenever its placement (position,
  // rotation, scale or parent) or an ancestor's changes, even to the same value; cleared only
  // by hand. Readers that act on movement clear it once they have seen it.
  bool hasChanged() const { return hasChanged_; }
  void SetHasChanged(bool pValue) { hasChanged_ = pValue; }

  // Rotates the transform so that its forward axis points at pWorldPosition, with its up
  // axis as close to pWorldUp as the forward axis allows. Nothing when the target is the
  // transform's own position.
  void LookAt(Vector3 pWorldPosition, Vector3 pWorldUp = Vector3::up());

  Vector3 position() const;
  void SetPosition(Vector3 pWorld);
  Quaternion rotation() const;
  void SetRotation(Quaternion pWorld);
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 pLocal) const;
  Vector3 InverseTransformPoint(Vector3 pWorld) const;
  // A vector (rotation and scale, no translation) from local to world space and back; a zero
  // scale axis maps to 0 on the way back.
  Vector3 TransformVector(Vector3 pLocal) const;
  Vector3 InverseTransformVector(Vector3 pWorld) const;
  Vector3 TransformDirection(Vector3 pLocal) const { return rotation() * pLocal; }
  Vector3 InverseTransformDirection(Vector3 pWorld) const {
    return Quaternion::Inverse(rotation()) * pWorld;
  }

  Transform* parent() const { return parent_; }
  void SetParent(Transform* pParent, bool pWorldPositionStays = true);
  // The topmost ancestor (itself for a root).
  Transform* root() const;
  // True for the transform itself and for every descendant of pParent.
  bool IsChildOf(const Transform* pParent) const;

  int childCount() const { return static_cast<int>(children_.size()); }
  // nullptr for an index out of range.
  Transform* GetChild(int pIndex) const;
  // A descendant by path of child names separated by '/' ("Arm/Hand"); each
  // part names a direct child (the first of that name); nullptr when a part
  // is missing. Inactive children are found too.
  Transform* Find(std::string_view pPath) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int pIndex);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Makes every child a root of this object's scene, keeping world placement.
  void DetachChildren();

 protected:
  // Made only by the engine, with its object (GameObject::Create, CreateUI).
  Transform() = default;

 private:
  friend class Engine;
  friend class GameObject;
  friend struct detail::EngineImpl;
  // Sets the changed flag of this transform and of every descendant.
  void MarkChanged();
  std::vector<Transform*>& SiblingList();
  const std::vector<Transform*>* SiblingListIfAny() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  bool hasChanged_ = true;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace vyk::engine
