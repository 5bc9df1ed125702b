#pragma once
// IComponentEnabler: a component that switches its object's moving parts (animations, particle
// systems, animators, tweens, tagged components) off, remembering which were on, and back on
// again. The base scene and the map's entity objects are switched through it.

namespace vyk::quillon {

class IComponentEnabler {
 public:
  virtual ~IComponentEnabler() = default;
  virtual void Enable(bool pEnabled) = 0;
  virtual bool IsEnabled() const = 0;
};

}  // namespace vyk::quillon
