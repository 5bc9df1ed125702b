#pragma once
// VYKMixerScriptablesSystem: binds float variables to exposed mixer parameters. Every change of a
// bound variable writes its value (through the binding's curve when UseCurve is set) to the
// parameter and, with a preference key, saves the raw value there; at initialisation a saved
// value is read back into the variable, so bound settings survive restarts.
//
// A variable bound twice, or a binding without a variable, is a set-up error: it is logged and
// the binding is skipped (the first binding of a variable holds).
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/audio/IVYKAudioSystem.h"
#include "core/ScriptableVariable.h"
#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class VYKMixerScriptablesSystem final : public engine::Component, public iVYKAudioSystem {
 public:
  struct ScriptablesMixerBind {
    std::string MixerParameter;
    std::shared_ptr<library::FloatScriptableVariable> Scriptable;
    std::string PlayerPrefsKey;
    bool UseCurve = false;
    engine::AnimationCurve TransformCurve;
  };

  void Initialize(const std::shared_ptr<engine::AudioMixer>& pRootMixer) override;
  void Dispose() override;
  void Reset() override {}
  void Handle_ScriptableVariableChange(library::ScriptableVariableBase& pScriptable);

  // Set in the scene.
  std::vector<ScriptablesMixerBind> Bindings;

 private:
  library::ScriptableVariableBase::TargetedListener Handler() {
    return library::ScriptableVariableBase::TargetedListener::From(
        this, &VYKMixerScriptablesSystem::Handle_ScriptableVariableChange);
  }

  std::unordered_map<const library::ScriptableVariableBase*, const ScriptablesMixerBind*> _bindingMap;
  std::shared_ptr<engine::AudioMixer> _mixer;
};

}  // namespace vyk::quillon
