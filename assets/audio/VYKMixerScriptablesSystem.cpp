/*
 * Keeps mixer parameters and stored preferences in step with the bound variables. Initialize maps
 * each accepted variable's address to its binding and registers one listener on it; later changes
 * arrive at Handle_ScriptableVariableChange, which finds the binding again through that map. The
 * map points into Bindings, so that vector must not be resized or replaced between Initialize and
 * Dispose.
 */
#include "assets/audio/VYKMixerScriptablesSystem.h"

#include <fmt/format.h>

#include "assets/audio/VYKAudio.h"
#include "log/Debug.h"
#include "platform/engine/PlayerPrefs.h"

namespace vyk::quillon {

void VYKMixerScriptablesSystem::Initialize(const std::shared_ptr<engine::AudioMixer>& pRootMixer) {
  _mixer = pRootMixer;
  _bindingMap.clear();
  for (const auto& binding : Bindings) {
    if (!binding.Scriptable) {
      Debug::LogError(VYKAudio::DEBUG_FILTER,
                      fmt::format("The mixer binding of \"{}\" has no variable", binding.MixerParameter));
      continue;
    }
    if (!_bindingMap.emplace(binding.Scriptable.get(), &binding).second) {
      Debug::LogError(VYKAudio::DEBUG_FILTER, fmt::format("The variable \"{}\" is bound to the mixer twice",
                                                          binding.Scriptable->Name()));
      continue;
    }
    // Registered before a saved value is restored, because the restoring path does not call the
    // handler itself: it relies on the change notice to write the mixer.
    binding.Scriptable->RegisterVariableChangeListener(Handler());
    const bool saved = !binding.PlayerPrefsKey.empty() && engine::PlayerPrefs::HasKey(binding.PlayerPrefsKey);
    if (!saved) {
      Handle_ScriptableVariableChange(*binding.Scriptable);
    } else {
      library::ScriptableVariableExtensions::TrySetValue(
          std::static_pointer_cast<library::ScriptableVariable<float>>(binding.Scriptable),
          engine::PlayerPrefs::GetFloat(binding.PlayerPrefsKey));
    }
    float written = 0;
    if (_mixer && _mixer->GetFloat(binding.MixerParameter, written)) {
      Debug::Log(VYKAudio::DEBUG_FILTER, fmt::format("Mixer {} = {} dB ({} {})", binding.MixerParameter, written,
                                                     saved ? "saved" : "setting", binding.Scriptable->Value()));
    }
  }
}

void VYKMixerScriptablesSystem::Handle_ScriptableVariableChange(library::ScriptableVariableBase& pScriptable) {
  auto found = _bindingMap.find(&pScriptable);
  if (found == _bindingMap.end()) return;
  const ScriptablesMixerBind& binding = *found->second;
  // The raw value is what gets saved. If a curve turns 0.5 into -6, 0.5 is stored, so the next
  // restore passes through the curve once, not twice.
  const float raw = binding.Scriptable->Value();
  const float value = binding.UseCurve ? binding.TransformCurve.Evaluate(raw) : raw;
  if (_mixer) _mixer->SetFloat(binding.MixerParameter, value);
  if (!binding.PlayerPrefsKey.empty()) engine::PlayerPrefs::SetFloat(binding.PlayerPrefsKey, raw);
}

void VYKMixerScriptablesSystem::Dispose() {
  // Walks the map, not Bindings, so skipped bindings are left alone.
  for (const auto& [variable, binding] : _bindingMap) binding->Scriptable->UnregisterVariableChangeListener(Handler());
  _bindingMap.clear();
  engine::PlayerPrefs::Save();
  _mixer.reset();
}

}  // namespace vyk::quillon
