#pragma once
// SoundManager: the library's sound service. It plays the named sounds of a SoundDefinition on
// named channels: music with cross-fades that may keep the playback position, one-shot effects,
// effects that play for a set time and looped effects the caller controls through a
// SoundFXHandle. Each channel owns a fixed number of SoundItems (audio sources on the channel's
// scene object) taken round-robin; fades are stepped every FADE_RESOLUTION seconds and measured
// in time that runs at the channel's pitch scale. Clips come from an ISoundLoader.
//
// The music and effects volumes (0..1) drive the mixer parameters MUSIC_VOLUME_PARAM and
// SOUNDFX_VOLUME_PARAM (20 x v - 20 dB, -80 dB at 0) and are stored in the preferences under the
// same keys (the value as given, unclamped).
//
// Guarantees:
//   - Before Init (and after TearDown) every play, stop and volume operation does nothing and
//     the volumes read 0.
//   - A sound the definition lacks, a clip the loader does not have, a missing channel or a full
//     effects channel plays nothing; a music channel with every item busy takes the next one.
//   - A clip that arrives as none leaves the item as it was.
//   - A handle is valid while its item lives and has not stopped since; on an invalid handle
//     every operation does nothing (and GetPositionInSamples answers -1).
//
// Main thread only: the fade timers run on the main-loop utility.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/runtime/ITime.h"
#include "app/runtime/Timer.h"
#include "assets/audio/SoundDefinition.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace vyk::library::audio {

// The clip source of the sound manager.
class ISoundLoader {
 public:
  using ClipCallback = std::function<void(std::shared_ptr<engine::AudioClip>)>;
  virtual ~ISoundLoader() = default;
  virtual bool HasClip(const std::string& pClipName) = 0;
  // The callback receives the clip, or none when it cannot be loaded.
  virtual void GetClip(const std::string& pClipName, ClipCallback pOnGetClip) = 0;
  // Gives back the source's clip.
  virtual void ReturnClip(engine::AudioSource* pSource) = 0;
};

struct PlayClipData {
  std::string ClipName;
  float Pitch = 1;
  // The mixer group to play on instead of the item's own; empty for none.
  std::string OverrideMixerGroup;
  // The source to play on instead of the item's own; none for none.
  engine::Ref<engine::AudioSource> OverrideAudio;

  static PlayClipData Create(std::string pClipName) { return {std::move(pClipName), 1, {}, {}}; }
  static PlayClipData Create(std::string pClipName, float pPitch) { return {std::move(pClipName), pPitch, {}, {}}; }
  static PlayClipData Create(std::string pClipName, std::string pOverrideMixerGroup) {
    return {std::move(pClipName), 1, std::move(pOverrideMixerGroup), {}};
  }
  static PlayClipData Create(std::string pClipName, engine::AudioSource* pOverrideAudio) {
    return {std::move(pClipName), 1, {}, pOverrideAudio};
  }
  static PlayClipData Create(std::string pClipName, float pPitch, std::string pOverrideMixerGroup) {
    return {std::move(pClipName), pPitch, std::move(pOverrideMixerGroup), {}};
  }
  static PlayClipData Create(std::string pClipName, float pPitch, engine::AudioSource* pOverrideAudio) {
    return {std::move(pClipName), pPitch, {}, pOverrideAudio};
  }
  static PlayClipData Create(std::string pClipName, std::string pOverrideMixerGroup, engine::AudioSource* pOverrideAudio) {
    return {std::move(pClipName), 1, std::move(pOverrideMixerGroup), pOverrideAudio};
  }
  static PlayClipData Create(std::string pClipName, float pPitch, std::string pOverrideMixerGroup,
                             engine::AudioSource* pOverrideAudio) {
    return {std::move(pClipName), pPitch, std::move(pOverrideMixerGroup), pOverrideAudio};
  }
};

class SoundManager;
class SoundFXHandle;

class SoundItem final : public engine::Component {
 public:
  static constexpr float FADE_RESOLUTION = 0.05f;

  // Time that runs at a scale (the pitch scale) from a start on the real clock.
  class ScaledElapsedTime {
   public:
    void Start(ITime& pTime, float pNormalDuration, float pTimeScale);
    // Adds the time run so far at the old scale first.
    void SetTimeScale(float pTimeScale);
    float NormalTime() const;
    // NormalTime / NormalDuration (1 when the duration is not above 0).
    float Progress() const;
    bool IsFinished() const { return Progress() >= 1; }

    float NormalDuration = 0;

   private:
    ITime* time = nullptr;
    float storedNormalTime = 0;
    float timeScale = 1;
    float startTimestamp = 0;
    float lastScaleUpdateTimestamp = 0;
  };

  void Setup(std::shared_ptr<engine::AudioMixerGroup> pGroup, std::shared_ptr<ISoundLoader> pLoader,
             SoundManager* pSoundManager, int pPriority, ITime& pTime);

  engine::AudioSource* Audio() const;
  // Not playing, or playing with no clip.
  bool IsFree() const;

  void PlayOnce(const std::string& pAssetName, const PlayClipData& pClipData, float pDelay, float pFadeInDuration);
  void PlayContinuousFor(const std::string& pAssetName, const PlayClipData& pClipData, float pDuration, float pDelay,
                         float pFadeInDuration, float pFadeOutDuration);
  void PlayIndefinitely(const std::string& pAssetName, const PlayClipData& pClipData, float pDelay,
                        float pFadeInDuration, int pStartSamples);
  void Stop(float pDelay, float pFadeDuration);
  void SetPitch(float pPitch);
  void SetGlobalPitchScale(float pScale);

  float BasePitch = 1;
  float GlobalPitchScale = 1;
  std::shared_ptr<SoundFXHandle> Handle;
  engine::Ref<engine::AudioSource> DefaultAudio;
  engine::Ref<engine::AudioSource> OverrideAudio;
  std::shared_ptr<engine::AudioMixerGroup> DefaultMixerGroup;

 protected:
  void OnDestroy() override;

 private:
  enum class Kind { Once, ContinuousFor, Indefinitely };
  void Play(Kind pKind, const std::string& pAssetName, const PlayClipData& pClipData, float pDelay, float pFadeIn,
            float pDuration, float pFadeOut, int pStartSamples);
  void Begin(Kind pKind, std::shared_ptr<engine::AudioClip> pClip, const PlayClipData& pClipData, float pDelay,
             float pFadeIn, float pDuration, float pFadeOut, int pStartSamples);
  void SetClipToSource(std::shared_ptr<engine::AudioClip> pClip, engine::AudioSource* pOverride);
  void FadeIn(float pDelay, float pFade);
  void FadeOut(float pDelay, float pFade);
  void StopNow();
  void StopTimers();
  void StepFadeInStart(Timer&);
  void StepFadeIn(Timer&);
  void StepFadeOutStart(Timer&);
  void StepFadeOut(Timer&);

  std::shared_ptr<ISoundLoader> loader;
  SoundManager* soundManager = nullptr;
  ITime* time = nullptr;
  std::unique_ptr<Timer> FadeInStartTimer, FadeInTimer, FadeOutStartTimer, FadeOutTimer;
  float FadeInDuration = 0;
  float FadeOutDuration = 0;
  float FadeOutStartVolume = 1;
  ScaledElapsedTime FadeInStartElapsedTime, FadeInElapsedTime, FadeOutStartElapsedTime, FadeOutElapsedTime;
};

class SoundFXHandle {
 public:
  explicit SoundFXHandle(SoundItem* pItem) : item(pItem) {}
  bool isValid() const;
  void SetVolume(float pVolume);
  void SetPitch(float pPitch);
  void Stop(float pDelay, float pFadeDuration);
  int GetPositionInSamples() const;
  void SetPositionInSamples(int pSamples);

 private:
  engine::Ref<SoundItem> item;
};

class SoundManager {
 public:
  static constexpr const char* MUSIC_VOLUME_PARAM = "MusicVolume";
  static constexpr const char* SOUNDFX_VOLUME_PARAM = "SoundFXVolume";
  static constexpr const char* AUDIO_ROOT_NAME = "SoundManager";

  class Channel {
   public:
    static constexpr int MUSIC_PRIORITY = 0;
    static constexpr int SFX_PRIORITY = 100;

    Channel(const ChannelData& pData, std::shared_ptr<engine::AudioMixerGroup> pGroup, SoundManager& pManager);
    // Probes every item once, round-robin; none when an effects channel is full.
    SoundItem* GetNextFreeSoundFXItem();
    // The sample position of the item before nextItemIndex (music channels with items), else 0.
    int CurrentPlaybackPosition() const;
    void StopAll(float pDelay, float pFadeDuration);
    void SetGlobalPitchScale(float pScale);
    const std::vector<engine::Ref<SoundItem>>& Items() const { return soundItems; }
    engine::GameObject* Object() const { return object.Get(); }
    int NextItemIndex() const { return nextItemIndex; }

    std::string ChannelName;
    bool IsMusic = false;

   private:
    engine::Ref<engine::GameObject> object;
    std::vector<engine::Ref<SoundItem>> soundItems;
    int nextItemIndex = 0;
    bool isReturningNullIfFull = true;
  };

  // Makes the audio root "SoundManager" with the audio listener; pTime is the clock of the fades.
  explicit SoundManager(ITime* pTime = nullptr);
  ~SoundManager();
  SoundManager(const SoundManager&) = delete;
  SoundManager& operator=(const SoundManager&) = delete;

  void Init(std::shared_ptr<SoundDefinition> pSoundDefinition, std::shared_ptr<ISoundLoader> pSoundLoader);
  void TearDown();
  bool InitCheckFail() const { return !hasInit; }
  const std::shared_ptr<SoundDefinition>& GetSoundDefinition() const { return soundDefinition; }

  void PlayMusic(const PlayClipData& pClipData, float pCrossFadeDuration, float pDelay, bool maintainPlaybackPosition);
  void StopMusic(float pFadeDuration);
  void PlaySoundFXOneShot(const PlayClipData& pClipData, float pDelay = 0, float pFadeInDuration = -1);
  void PlaySoundFXFor(const PlayClipData& pClipData, float pDuration, float pDelay = 0, float pFadeInDuration = -1,
                      float pFadeOutDuration = 0);
  // A handle bound to the item that plays; one bound to nothing (never valid) when none was free.
  std::shared_ptr<SoundFXHandle> PlayControlledSoundFX(const PlayClipData& pClipData, float pDelay = 0,
                                                       float pFadeInDuration = 0, int pStartSamples = 0);
  void StopAll();
  // For the named channels that exist, or for every channel when none are named.
  void SetPitchScale(float pPitch, const std::vector<std::string>& pChannelNames = {});
  void SetPosition(engine::Vector3 pPosition);
  engine::GameObject* GetAudioRoot() const { return AudioRoot.Get(); }
  std::shared_ptr<engine::AudioMixerGroup> GetMixerGroup(const std::string& pMixerGroupName) const;
  const Channel* FindChannel(const std::string& pName) const;

  float GetMusicVolume() const { return hasInit ? MusicVolume : 0; }
  float GetSoundFXVolume() const { return hasInit ? SoundFXVolume : 0; }
  void SetMusicVolume(float pVolume);
  void SetSoundFXVolume(float pVolume);
  void LoadMixerVolumes();
  void SetMixerVolume(const char* pParam, float pValue);
  // 20 x v - 20 dB above 0, -80 dB at or below 0.
  static float LevelOf(float pValue);

  ITime& Time() const { return *time; }

 private:
  struct Choice {
    Channel* channel = nullptr;
    SoundItem* item = nullptr;
    std::string assetName;
  };
  Choice GetNextItemForSound(const std::string& pName);

  ITime* time;
  engine::Ref<engine::GameObject> AudioRoot;
  std::shared_ptr<engine::AudioMixer> MasterMixer;
  std::shared_ptr<engine::AudioMixerGroup> MusicGroup;
  std::shared_ptr<engine::AudioMixerGroup> SoundFXGroup;
  float MusicVolume = 1;
  float SoundFXVolume = 1;
  std::unordered_map<std::string, Channel> ChannelDictionary;
  std::shared_ptr<SoundDefinition> soundDefinition;
  std::shared_ptr<ISoundLoader> soundLoader;
  bool hasInit = false;
};

}  // namespace vyk::library::audio
