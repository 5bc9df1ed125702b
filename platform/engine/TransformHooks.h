#pragma once
// ITransformParentChangedHandler: the parent-changed hook of a component. When a transform gets
// another parent (Transform::SetParent), every enabled, awoken component of an active object of
// the moved subtree that implements it hears OnTransformParentChanged, the moved object first,
// each object before those below it, then the two parents' OnTransformChildrenChanged.
//
//   class Fitter : public Cloneable<Fitter>, public ITransformParentChangedHandler {
//     void OnTransformParentChanged() override { Refit(); }
//   };
//
// Main thread only.

namespace vyk::engine {

class ITransformParentChangedHandler {
 public:
  virtual ~ITransformParentChangedHandler() = default;
  virtual void OnTransformParentChanged() = 0;
};

}  // namespace vyk::engine
