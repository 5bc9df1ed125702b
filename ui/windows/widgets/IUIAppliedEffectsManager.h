#pragma once
// IUIAppliedEffectsManager: the service that puts an effect (a copy of a template asset, such as a
// glow or a pointing hand) on a UI element and takes it off again; the tutorial's script commands
// use it. An effect is known by its target, its asset name and its effect id (the modifier
// "EffectKey", or "Default"), so that several effects can sit on one element and be removed
// selectively. The modifiers are a dictionary of named values ("position", "scale").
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
  virtual ~IUIAppliedEffectsManager() = default;
  // pModifiers may be null (no modifiers).
  virtual void ApplyEffect(engine::GameObject* pTarget, const std::string& pAssetName,
                           const library::ValueDictionary* pModifiers) = 0;
  virtual void RemoveEffect(engine::GameObject* pTarget, const std::string& pAssetName, const std::string& pEffectID) = 0;
  virtual void RemoveEffect(engine::GameObject* pTarget, const std::string& pAssetName) = 0;
  virtual void RemoveEffects(engine::GameObject* pTarget) = 0;
  virtual void RemoveEffects(const std::string& pAssetName) = 0;
  virtual void RemoveEffects(const std::string& pAssetName, const std::string& pEffectID) = 0;
  virtual void RemoveEffectsByID(const std::string& pEffectID) = 0;
  virtual void RemoveAllEffects() = 0;
};

}  // namespace vyk::quillon
