#pragma once
// IUIAppliedEffectsManager: effect assets placed on UI objects (a glow on a button a tutorial
// points at). ApplyEffect loads the effect template and places it on the target with the
// modifiers' "position" and "scale", under the effect id of "EffectKey" ("Default" when absent);
// the removals take the effects off one target or all. The window system's effects service
// implements it and the installer binds it.
//
// Main thread only.

#include <string>

#include "core/Value.h"

namespace vyk::engine {
class GameObject;
}

namespace vyk::quillon {

class IUIAppliedEffectsManager {
 public:
  static constexpr const char* DEFAULT_EFFECT_ID = "Default";
  virtual ~IUIAppliedEffectsManager() = default;
  virtual void ApplyEffect(engine::GameObject* pTarget, const std::string& pEffectAsset,
                           const library::ValueDictionary& pModifiers) = 0;
  // That asset's effects under the default id.
  virtual void RemoveEffect(engine::GameObject* pTarget, const std::string& pEffectAsset) = 0;
  virtual void RemoveEffects(engine::GameObject* pTarget) = 0;
  virtual void RemoveAllEffects() = 0;
};

}  // namespace vyk::quillon
