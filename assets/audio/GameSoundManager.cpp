/*
 * Supplies the library's sound manager with its definition and with clips from the game's asset
 * manager. InitializeManager loads the definition asset, passes it to Init with a GameSoundLoader,
 * and starts the default music; ResetManager stops playback, tears down and unloads the asset.
 * Clips are held as counted references, which GetClip takes and ReturnClip gives back.
 */
#include "assets/audio/GameSoundManager.h"

#include <fmt/format.h>

#include "log/Debug.h"
#include "platform/engine/Resources.h"

namespace vyk::quillon {

using library::audio::PlayClipData;
using library::audio::SoundDefinition;

// The start-up job names ASHVELD_ASSET_MANAGER as its prerequisite because the loader it creates
// draws clips from the asset manager.
const std::vector<MethodDeclaration<GameSoundManager>>& GameSoundManager::StartupMethods() {
  static const std::vector<MethodDeclaration<GameSoundManager>> table = {
      {"InitializeManager", &GameSoundManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::BlockingManager, 1, {"ASHVELD_ASSET_MANAGER"}), std::nullopt},
      {"ResetManager", &GameSoundManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

// Once PrepareForInitialization has agreed, a missing or unreadable definition is logged and the
// routine still reaches FinishInitialization.
engine::Routine GameSoundManager::InitializeManager() {
  if (!PrepareForInitialization()) co_return;
  auto request = engine::Resources::LoadAssetAsync(SOUND_DEFINITION);
  while (!request->IsDone()) co_await engine::WaitForNextFrame{};
  const std::shared_ptr<engine::Asset>& asset = request->asset();
  if (asset && soundManager) {
    std::shared_ptr<SoundDefinition> definition;
    // This text is what gets logged for an asset of another kind, since FromJson is not called
    // then.
    std::string error = "it is not a sound definition";
    if (asset->kind() == engine::AssetKind::DesignAsset) definition = SoundDefinition::FromJson(asset->bytes(), &error);
    if (!definition) {
      Debug::LogError(DEBUG_FILTER, fmt::format("The sound definition \"{}\" cannot be read: {}", SOUND_DEFINITION, error));
    }
    // Kept only when parsing succeeded, so that ReleaseDefinition can unload it later.
    if (definition) definitionAsset = asset;
    soundManager->Init(definition, std::make_shared<GameSoundLoader>(assetManager));
    PlayDefaultMusic();
  } else if (!asset) {
    Debug::LogError(DEBUG_FILTER, fmt::format("The built-in resource \"{}\" is missing", SOUND_DEFINITION));
  }
  FinishInitialization();
}

void GameSoundManager::PlayDefaultMusic() {
  if (soundManager) soundManager->PlayMusic(PlayClipData::Create(DEFAULT_MUSIC), 2, 1, true);
}

void GameSoundManager::PlayMusic(const std::string& pMusicID, float pCrossFadeTime, bool pMaintainPlaybackPos) {
  if (soundManager) soundManager->PlayMusic(PlayClipData::Create(pMusicID), pCrossFadeTime + 1, 1, pMaintainPlaybackPos);
}

void GameSoundManager::ReleaseDefinition() {
  if (definitionAsset) engine::Resources::UnloadAsset(definitionAsset);
  definitionAsset.reset();
}

// Playback is stopped and torn down before the definition asset is unloaded. Without a definition
// those steps are skipped, but the initialisation state is still reset.
void GameSoundManager::ResetManager() {
  if (soundManager && soundManager->GetSoundDefinition()) {
    soundManager->StopAll();
    soundManager->TearDown();
    ReleaseDefinition();
  }
  ResetInitialization();
}

void GameSoundManager::Dispose() {
  if (soundManager && soundManager->GetSoundDefinition()) ReleaseDefinition();
}

// --- the clip source ----------------------------------------------------------------------------

bool GameSoundManager::GameSoundLoader::HasClip(const std::string& pClipName) {
  return assetManager && assetManager->DoesAssetExist(pClipName);
}

// Without an asset manager the callback runs with null inside this call; otherwise it runs later
// on the main thread. A failed load is recovered as a null asset, so the callback still gets its
// answer.
void GameSoundManager::GameSoundLoader::GetClip(const std::string& pClipName, ClipCallback pOnGetClip) {
  if (!pOnGetClip) return;
  if (!assetManager) {
    pOnGetClip(nullptr);
    return;
  }
  // The continuation holds the asset manager weakly: a load the manager still holds must not
  // keep the manager alive through its own continuation.
  std::weak_ptr<IAshveldAssetManager> weakAssets = assetManager;
  assetManager->LoadEngineAsset(pClipName)
      ->RecoverInMainThreadWith([](std::exception_ptr) { return std::shared_ptr<engine::Asset>(); })
      ->ThenRunInMainThread([weakAssets, pClipName, callback = std::move(pOnGetClip)](const std::shared_ptr<engine::Asset>& pAsset) {
        // The cast gives null both for a failed load and for an asset that is not an audio clip;
        // only the second holds a reference to return.
        auto clip = std::dynamic_pointer_cast<engine::AudioClip>(pAsset);
        // A load of another kind is still a reference: given back, it leaves no count behind.
        if (pAsset && !clip) {
          if (auto assets = weakAssets.lock()) assets->UnloadAsset(pClipName);
        }
        callback(std::move(clip));
      });
}

void GameSoundManager::GameSoundLoader::ReturnClip(engine::AudioSource* pSource) {
  if (!pSource || !pSource->clip()) return;
  // The clip's name is the key for the unload, so it must be read before SetClip(nullptr) detaches
  // the clip.
  if (assetManager) assetManager->UnloadAsset(pSource->clip()->name());
  pSource->SetClip(nullptr);
}

}  // namespace vyk::quillon
