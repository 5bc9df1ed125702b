#pragma once
// VYKAudio: the audio service of the client. Everything that makes a sound asks it to play an
// audio event, by name or by the event itself, without position, at a world position or attached
// to a transform; it hands the event to the player of the event's category. It owns the event
// database (loaded by its start-up job, with the start-up preloads), the mixer, the clip
// preloader that shares loaded clips by event name, and the one audio listener, which follows
// the most recently added host.
//
//   PreloadDatabase_Internal  job ".VYKAudio::PreloadDatabase_Internal" (the class is outside any
//                     namespace), routine, flags 19 (regular manager), level 0, after
//                     ASHVELD_ASSET_MANAGER; PreloadDatabase runs the same body
//   OnGameReset       reset callback, game reset, priority 0
//
// Guarantees:
//   - The first component to start is the instance; later ones stay inert. Every static
//     operation does nothing (none, false) without an instance.
//   - Plays by name before the database is loaded do nothing and log nothing; a name missing
//     from a loaded database logs "VYKAudio could not find an id of {0} in the database".
//   - A database that cannot be loaded or read ends the job (sound never holds up the start-up)
//     with IsInitialized false and the reason logged; the next run of the job tries again.
//   - Random draws of events go through Random(), an injected IRandom (SetRandom).
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/startup/StartupDeclarations.h"
#include "assets/audio/IVYKAudioSystem.h"
#include "assets/audio/IndirectAudioClipPreloader.h"
#include "assets/audio/VYKAudioDatabase.h"
#include "assets/bundles/IndirectAsset.h"
#include "core/IRandom.h"
#include "core/TypeName.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"

namespace vyk::quillon {

class VYKAudio final : public engine::Component, public IDeclaresStartupMethods {
 public:
  using SoundCategory = quillon::SoundCategory;
  static constexpr const char* DEBUG_FILTER = "Audio";
  static constexpr const char* AudioAssetBundleName = "audio";
  static constexpr const char* LISTENER_OBJECT_NAME = "Audio Listener";
  static constexpr const char* LISTENER_LAYER_NAME = "Audio";

  ~VYKAudio() override;

  static const std::vector<MethodDeclaration<VYKAudio>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  // --- static faces ---
  static VYKAudio* instance() { return s_instance; }
  static engine::AudioListener* audioListener();
  static void PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent);
  static VYKAudioSource* PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Vector3 pPosition);
  static VYKAudioSource* PlayEvent(const std::shared_ptr<VYKAudioEvent>& pAudioEvent, engine::Transform* pTarget,
                                   engine::Vector3 pOffset = {});
  static void PlayEvent(const std::string& pAudioEventName);
  static VYKAudioSource* PlayEvent(const std::string& pAudioEventName, engine::Transform* pTarget);
  static VYKAudioSource* PlayEvent(const std::string& pAudioEventName, engine::Vector3 pPosition);
  static bool PreloadAudioEvent(const std::string& pAudioId);
  static void UnloadAudioEvent(const std::string& pAudioId);
  static void UnloadClips();
  static void AddAudioHost(engine::Transform* pHost);
  static void RemoveAudioHost(engine::Transform* pHost);
  // The draws of every event; a VykRandom seeded with 0 until one is given.
  static library::IRandom& Random();
  static void SetRandom(std::shared_ptr<library::IRandom> pRandom);

  // --- instance ---
  // The database's event of that name; none before the database is loaded or for a missing name.
  std::shared_ptr<VYKAudioEvent> GetAudioEvent(const std::string& pId);
  bool IsInitialized() const { return isInitialized; }
  // The database preload routine (the body of the start-up job), for callers that step it.
  engine::Routine PreloadDatabase();
  engine::Routine PreloadDatabase_Internal();
  void OnGameReset();
  void Dispose();
  IndirectAudioClipPreloader& ClipPreloader() { return preloader; }
  const std::vector<iVYKAudioSystem*>& AudioSystems() const { return _audioSystems; }
  iVYKAudioPlayer* PlayerFor(SoundCategory pCategory) const;
  const std::shared_ptr<VYKAudioDatabase>& Database() const { return database; }
  std::shared_ptr<engine::AudioMixer> Mixer() const { return _audioMixer.LoadedAsset(); }
  // The systems are set up and the listener exists.
  bool SystemsReady() const { return systemsReady; }

  // Set in the scene, before the component starts.
  IndirectAudioMixer _audioMixer;
  IndirectAudioDatabase _database;

  std::string_view DebugFilter() const override { return DEBUG_FILTER; }

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine InitializeRoutine();
  void RegisterWithStartup();
  void SpawnAudioListener();
  void UpdateAudioHost();
  VYKAudioSource* Play(const std::shared_ptr<VYKAudioEvent>& pEvent, const engine::Vector3* pPosition,
                       engine::Transform* pTarget, engine::Vector3 pOffset, bool p2D);
  std::shared_ptr<VYKAudioEvent> FindByName(const std::string& pName, bool pLogMissing);

  static inline VYKAudio* s_instance = nullptr;
  static inline engine::Ref<engine::AudioListener> listener;
  static inline std::vector<engine::Ref<engine::Transform>> _listenerHosts;
  static inline engine::Ref<engine::Transform> _defaultListenerHost;
  static inline bool _listenerIsDirty = false;

  std::vector<iVYKAudioSystem*> _audioSystems;
  std::unordered_map<SoundCategory, iVYKAudioPlayer*> _audioPlayerMap;
  IndirectAudioClipPreloader preloader;
  std::shared_ptr<VYKAudioDatabase> database;
  bool databaseAssetHeld = false;
  bool isInitialized = false;
  bool _isRegistered = false;
  bool systemsReady = false;
  bool mixerHeld = false;
};

VYK_TYPE_NAME(VYKAudio, "VYKAudio")

}  // namespace vyk::quillon
