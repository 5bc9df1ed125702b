#pragma once
// UIModelPlaySoundView: copies values of its model context into a sound component
// (PlaySoundBase): for each of its Keys, the context value of that key (searched as a "/" path,
// recursively) goes to the setter of the key's attribute: a text for the sound name and the mixer
// group, an audio source for the source override, a number for the others. It only configures
// the component; it never starts the sound.
//
// Guarantees:
//   - A copy (a window made from its template) configures the copy of its target.
//   - A key the context lacks, or whose value does not convert, leaves that setting as it was.
//   - An attribute type outside the known ones does nothing.
//
// Main thread only.

#include <string>
#include <vector>

#include "assets/audio/PlaySoundBase.h"
#include "platform/engine/Object.h"
#include "binding/views/UIModelView.h"

namespace vyk::quillon {

class UIModelPlaySoundView final : public engine::Cloneable<UIModelPlaySoundView, UIModelView<UIModelContextBase>> {
 public:
  struct SoundKey {
    PlaySoundBase::SoundAttributeType KeyType = PlaySoundBase::SoundAttributeType::SoundName;
    std::string Key;
  };

  // A copy configures the copied sound component.
  void RemapCopiedParts(const engine::CloneRemap& pMap) { engine::RemapToCopy(SoundTarget, pMap); }
  void HandleContextChanged() override;
  void Set(PlaySoundBase::SoundAttributeType pKeyType, const std::string& pKey);
  // Runs the base set-up and, without a target, takes the sound component of its own object.
  void QuickSetup() override;

  // Set in the scene.
  engine::Ref<PlaySoundBase> SoundTarget;
  std::vector<SoundKey> Keys;
};

}  // namespace vyk::quillon
