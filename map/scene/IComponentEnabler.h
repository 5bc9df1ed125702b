#pragma once
// IComponentEnabler: the component on a map object that switches its moving parts (animations,
// particle systems, animators, tweens, tagged components) off, remembering which were on, and back
// on again.

namespace vyk::quillon::map {

class IComponentEnabler {
 public:
  virtual ~IComponentEnabler() = default;
  virtual void Enable(bool pEnabled) = 0;
  virtual bool IsEnabled() const = 0;
};

}  // namespace vyk::quillon::map
