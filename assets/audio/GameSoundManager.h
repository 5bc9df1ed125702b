#pragma once
// GameSoundManager: the older music and sound service over the library SoundManager. Its start-up
// job loads the built-in resource "SoundDefinition" (SoundDefinition.h), starts the sound manager
// with it and with a clip source over the asset manager (GameSoundLoader), and starts the base
// music. The audio event service (VYKAudio.h) plays the game's sound; nothing binds this one.
//
//   InitializeManager   job "VYK.Quillon.GameSoundManager::InitializeManager", routine, flags 23
//                       (blocking manager), level 1, after ASHVELD_ASSET_MANAGER
//   ResetManager        reset callback, any reset, priority 0
//
// Guarantees:
//   - A missing or unreadable definition leaves the sound manager uninitialised and starts no
//     music (logged); the job still finishes.
//   - Every clip GetClip delivers is one asset load, given back by one ReturnClip; a clip that
//     cannot be loaded is answered with none (a load of another kind is given back at once).
//
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "app/services/IAshveldAssetManager.h"
#include "app/startup/BaseGameManager.h"
#include "assets/audio/SoundManager.h"
#include "core/TypeName.h"
#include "platform/di/IDisposable.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class GameSoundManager final : public BaseGameManager, public di::IDisposable {
 public:
  static constexpr const char* DEBUG_FILTER = "Audio";
  static constexpr const char* SOUND_DEFINITION = "SoundDefinition";
  static constexpr const char* DEFAULT_MUSIC = "Music_Base";

  class GameSoundLoader final : public library::audio::ISoundLoader {
   public:
    explicit GameSoundLoader(std::shared_ptr<IAshveldAssetManager> pAssetManager)
        : assetManager(std::move(pAssetManager)) {}
    bool HasClip(const std::string& pClipName) override;
    void GetClip(const std::string& pClipName, ClipCallback pOnGetClip) override;
    void ReturnClip(engine::AudioSource* pSource) override;

   private:
    std::shared_ptr<IAshveldAssetManager> assetManager;
  };

  GameSoundManager(std::shared_ptr<IAshveldAssetManager> pAssetManager,
                   std::shared_ptr<library::audio::SoundManager> pSoundManager)
      : assetManager(std::move(pAssetManager)), soundManager(std::move(pSoundManager)) {}

  static const std::vector<MethodDeclaration<GameSoundManager>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  engine::Routine InitializeManager();
  void PlayDefaultMusic();
  void PlayMusic(const std::string& pMusicID, float pCrossFadeTime, bool pMaintainPlaybackPos);
  void ResetManager();
  void Dispose() override;

  const std::shared_ptr<library::audio::SoundManager>& Sounds() const { return soundManager; }

 private:
  void ReleaseDefinition();

  std::shared_ptr<IAshveldAssetManager> assetManager;
  std::shared_ptr<library::audio::SoundManager> soundManager;
  // The definition asset the sound manager holds.
  std::shared_ptr<engine::Asset> definitionAsset;
};

VYK_TYPE_NAME(GameSoundManager, "VYK.Quillon.GameSoundManager")

}  // namespace vyk::quillon
