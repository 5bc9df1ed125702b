/*
 * Plays audio groups on pooled instances. PlayAudio takes the instances at once, while routines on
 * the main loop wait for the clips and start them later; when an instance completes, its callback
 * returns it to the pool named by its object. Loaded asset names are collected for Dispose to
 * unload, and the shared alive flag keeps callbacks and routines that outlast the controller from
 * touching it. Update ties the mixer's pitch to the time scale.
 */
#include "combat/battlefield/BattlefieldAudioController.h"

#include <utility>

#include "app/runtime/GameContainer.h"
#include "app/runtime/ITask.h"
#include "app/runtime/MainLoopUtility.h"
#include "app/services/IAshveldAssetManager.h"
#include "assets/loaders/BattleAssetManager.h"
#include "platform/di/Container.h"
#include "platform/engine/Asset.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

void BattlefieldAudioController::SetServices(std::shared_ptr<IAshveldAssetManager> pAssetManager,
                                             std::shared_ptr<BattleAssetManager> pPools) {
  assetManager = std::move(pAssetManager);
  pools = std::move(pPools);
}

// Fills only what is still missing, so services given through SetServices take precedence.
// PlayAudio calls it again because the container may not have had them during Initialize.
void BattlefieldAudioController::ResolveServices() {
  di::Container* container = library::GameContainer::Container();
  if (!container) return;
  if (!assetManager) assetManager = container->TryResolve<IAshveldAssetManager>();
  if (!pools) pools = container->TryResolve<BattleAssetManager>();
}

engine::Routine BattlefieldAudioController::Initialize(BattleReplayController* /*pDirector*/) {
  // The wait ends with the load's answer, or when the load is dropped without one.
  auto answered = std::make_shared<bool>(false);
  // The flag is shared because the callback may still run after this routine's frame is gone.
  engine::Coroutine load = Mixer.LoadAsync([answered](std::shared_ptr<engine::AudioMixer>) { *answered = true; });
  while (!*answered && load && load.IsRunning()) co_await engine::WaitForNextFrame{};
  ResolveServices();
  if (pools && DefaultAudioInstance.Get()) {
    pools->Load(DEFAULT_AUDIO_SOURCE_NAME, DefaultAudioInstance->gameObject(), PRELOAD_COUNT);
  }
}

std::string BattlefieldAudioController::PoolNameOf(const AudioReference& pReference) const {
  if (pReference.audioEffectTemplate) return pReference.audioEffectTemplate->gameObject()->name();
  return DEFAULT_AUDIO_SOURCE_NAME;
}

AudioInstance* BattlefieldAudioController::TakeInstance(const std::string& pPoolName, const AudioReference& pReference) {
  if (!pools) return nullptr;
  // A pool with no idle instance is loaded first, from the reference's own template or else the
  // default one; with neither, there is nothing to play on and the result is null.
  if (pools->IdleCount(pPoolName) == 0) {
    AudioInstance* source = pReference.audioEffectTemplate ? pReference.audioEffectTemplate : DefaultAudioInstance.Get();
    if (!source) return nullptr;
    pools->Load(pPoolName, source->gameObject(), PRELOAD_COUNT);
  }
  engine::GameObject* object = nullptr;
  if (!pools->TryRequestResource(pPoolName, object) || !object) return nullptr;
  // The object's name is the key by which HandleAudioInstanceRecycling finds the pool again.
  // Without this line a copy with another name would not go back to the pool it came from.
  object->SetName(pPoolName);
  return object->GetComponent<AudioInstance>();
}

// Returns nullopt when the group has nothing to play, but an empty list when there were references
// and no instance could be had. The instances come back before their clips are loaded, so a caller
// must not expect sound yet.
std::optional<std::vector<AudioInstance*>> BattlefieldAudioController::PlayAudio(const AudioGroup* pGroup) {
  if (!pGroup) return std::nullopt;
  std::vector<const AudioReference*> references = pGroup->GetAudioReferences();
  std::erase(references, nullptr);
  if (references.empty()) return std::nullopt;
  ResolveServices();
  std::vector<AudioInstance*> started;
  for (const AudioReference* reference : references) {
    AudioInstance* instance = TakeInstance(PoolNameOf(*reference), *reference);
    if (!instance) continue;
    // The flag is captured by value, so it can still be read after the controller is gone; it must
    // be tested before the raw this is used.
    instance->onPlayCompleteCallbacks = [this, alive = alive](AudioInstance* pInstance) {
      if (*alive) HandleAudioInstanceRecycling(pInstance);
    };
    started.push_back(instance);
    if (!assetManager) continue;
    auto task = assetManager->LoadEngineAsset(reference->assetName);
    std::shared_ptr<library::MainLoopUtility> loop = library::MainLoopUtility::Instance();
    if (!task || !loop) continue;
    // The answer is taken on the main loop, not on this component: a load that completes after
    // the controller is gone is still given back.
    loop->StartRoutine([](std::shared_ptr<library::ITask<std::shared_ptr<engine::Asset>>> pTask,
                          std::shared_ptr<IAshveldAssetManager> pAssets, std::shared_ptr<bool> pAlive,
                          BattlefieldAudioController* pSelf, engine::Ref<AudioInstance> pInstance, AudioReference pReference,
                          bool pLoop) -> engine::Routine {
      while (!pTask->IsFinished()) co_await engine::WaitForNextFrame{};
      if (pTask->Exception()) co_return;
      auto clip = std::dynamic_pointer_cast<engine::AudioClip>(pTask->Result());
      if (!clip) co_return;
      if (!*pAlive) {
        pAssets->UnloadAsset(pReference.assetName);
        co_return;
      }
      // Recorded before the instance is looked up, so the asset is unloaded by Dispose even if
      // nothing is left to play it on.
      pSelf->loadedAssets.push_back(clip);
      pSelf->loadedNames.push_back(pReference.assetName);
      // The instance may have been destroyed during the load, so it is fetched again through the
      // reference.
      if (AudioInstance* live = pInstance.Get()) live->Play(clip, pReference, pLoop, nullptr);
    }(task, assetManager, alive, this, engine::Ref<AudioInstance>(instance), *reference, pGroup->loop));
  }
  return started;
}

void BattlefieldAudioController::HandleAudioInstanceRecycling(AudioInstance* pInstance) {
  if (!pInstance || !pools) return;
  pools->ReturnResource(pInstance->gameObject()->name(), pInstance->gameObject());
}

void BattlefieldAudioController::SetPitch(float pPitch) {
  if (std::shared_ptr<engine::AudioMixer> mixer = Mixer.LoadedAsset()) mixer->SetFloat(PITCH_PARAMETER, pPitch);
}

void BattlefieldAudioController::Update() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  // At normal speed the pitch is 1 whatever the scaler. At a time scale of 0.5, a scaler of 0.4
  // gives -0.5 * 0.4 + 1 = 0.8.
  SetPitch((engine->time().timeScale() - 1.0f) * SlowMotionPitchShiftScaler + 1.0f);
}

void BattlefieldAudioController::Dispose() {
  // The mixer can outlive this controller and would otherwise stay at the slow-motion pitch.
  SetPitch(1.0f);
  loadedAssets.clear();
  std::vector<std::string> loads;
  // Swapping empties the member list, so a second Dispose unloads nothing twice.
  loads.swap(loadedNames);
  if (!assetManager) return;
  for (const std::string& name : loads) assetManager->UnloadAsset(name);
}

void BattlefieldAudioController::OnDestroy() {
  // Dispose gives back what has already arrived. Once the flag is false, a load still under way
  // unloads its own asset instead of adding it to these lists.
  Dispose();
  *alive = false;
}

}  // namespace vyk::quillon
