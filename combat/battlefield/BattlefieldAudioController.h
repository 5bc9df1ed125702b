#pragma once
// BattlefieldAudioController: the replay scene's sounds. It plays audio groups on pooled audio
// instances, loads the clips they name and releases exactly the loads it made, and bends the
// pitch of the sound-effect mix with the engine's time scale so that slowed-down moments sound
// slowed down too. The battlefield manager runs Initialize during the director's set-up; the
// director disposes the controller when it goes.
//
// Guarantees:
//   - Initialize waits for the mixer's load (a mixer that never loads, or a load that is
//     cancelled, ends the wait), takes its services from the game container where none were
//     given, and preloads 4 instances of DefaultAudioInstance into the pool "DEFAULT".
//   - Pools are named after the template of a reference ("DEFAULT" for references without
//     one); a pool with no idle instance grows by 4 before one is taken, and every instance taken
//     bears its pool's name, which is how it goes back on completion.
//   - PlayAudio returns the instances started, before their clips have loaded; none for a
//     missing group or one that yields no reference. A clip that never loads leaves its
//     instance taken without playing.
//   - Each frame, once the mixer is loaded, "SoundFXPitch" = (time scale - 1) x
//     SlowMotionPitchShiftScaler + 1. Dispose puts it back to 1 and unloads every clip load
//     it recorded (one unload per load); it may run more than once, and it also runs when the
//     controller's object is destroyed, so that its loads are released whatever goes first.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/audio/AudioGroup.h"
#include "assets/bundles/IndirectAsset.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace vyk::engine {
class AudioClip;
class Transform;
}  // namespace vyk::engine

namespace vyk::quillon {

class BattleAssetManager;
class BattleReplayController;
class FollowTarget;
class IAshveldAssetManager;

class BattlefieldAudioController final : public engine::Component {
 public:
  static constexpr const char* DEFAULT_AUDIO_SOURCE_NAME = "DEFAULT";
  static constexpr const char* PITCH_PARAMETER = "SoundFXPitch";
  static constexpr int PRELOAD_COUNT = 4;

  // Set in the scene.
  engine::Ref<AudioInstance> DefaultAudioInstance;
  engine::Ref<engine::Transform> AudioObjectRoot;
  IndirectAudioMixer Mixer;
  float SlowMotionPitchShiftScaler = 0.5f;
  engine::Ref<FollowTarget> audioListenerFollow;

  engine::Routine Initialize(BattleReplayController* pDirector);
  // The instances started, or none when the group is missing or yields no reference.
  std::optional<std::vector<AudioInstance*>> PlayAudio(const AudioGroup* pGroup);
  void HandleAudioInstanceRecycling(AudioInstance* pInstance);
  void Dispose();

  // The services (the game container's when unset).
  void SetServices(std::shared_ptr<IAshveldAssetManager> pAssetManager, std::shared_ptr<BattleAssetManager> pPools);
  BattleAssetManager* AudioSourcePool() const { return pools.get(); }
  // One entry per completed clip load.
  const std::vector<std::shared_ptr<engine::AudioClip>>& LoadedAssets() const { return loadedAssets; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  void ResolveServices();
  void SetPitch(float pPitch);
  std::string PoolNameOf(const AudioReference& pReference) const;
  AudioInstance* TakeInstance(const std::string& pPoolName, const AudioReference& pReference);

  std::vector<std::shared_ptr<engine::AudioClip>> loadedAssets;
  // The names the completed loads were asked by, one per entry of loadedAssets: each is released
  // by the name it was loaded by.
  std::vector<std::string> loadedNames;
  std::shared_ptr<IAshveldAssetManager> assetManager;
  std::shared_ptr<BattleAssetManager> pools;
  // Lets a clip's late answer know the controller is gone.
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace vyk::quillon
