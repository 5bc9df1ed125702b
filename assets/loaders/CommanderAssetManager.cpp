/*
 * Turns a commander's appearance id or model name into a fresh scene object. Both LoadCommander
 * overloads meet in LoadModel, which starts the asset load and sends its result through CopyOf;
 * the id variants first get a name from ModelNameOf. No record of loads is kept here, so matching
 * each unload to a load is up to the caller.
 */
#include "assets/loaders/CommanderAssetManager.h"

#include <exception>

#include "data/core/CommanderGameData.h"
#include "platform/engine/Asset.h"

namespace vyk::quillon {

namespace {

// A fresh, active copy of a template asset; none for anything else.
engine::GameObject* CopyOf(const std::shared_ptr<engine::Asset>& pAsset) {
  auto stored = std::dynamic_pointer_cast<engine::TemplateAsset>(pAsset);
  engine::GameObject* root = stored ? stored->Root() : nullptr;
  if (root == nullptr) return nullptr;
  engine::GameObject* copy = engine::Instantiate(root);
  copy->SetActive(true);
  return copy;
}

// Loads pModelName and answers once on the main thread with a copy or none.
void LoadModel(IAshveldAssetManager* pAssets, const std::string& pModelName,
               std::function<void(engine::GameObject*)> pAnswer) {
  // No load starts in this case, and the answer comes inside the call.
  if (pAssets == nullptr || pModelName.empty()) {
    pAnswer(nullptr);
    return;
  }
  // The recovery turns a failed load into a null asset ahead of the copy step, so a single path
  // answers both success and failure.
  pAssets->LoadEngineAsset(pModelName)
      ->RecoverInMainThreadWith([](std::exception_ptr) { return std::shared_ptr<engine::Asset>(); })
      ->ThenRunInMainThread([answer = std::move(pAnswer)](const std::shared_ptr<engine::Asset>& pAsset) {
        answer(CopyOf(pAsset));
      });
}

}  // namespace

void CommanderAssetManager::Inject(di::Container& pContainer) {
  if (!gameData) gameData = pContainer.TryResolve<IGameData>();
  if (!assetManager) assetManager = pContainer.TryResolve<IAshveldAssetManager>();
}

std::string CommanderAssetManager::ModelNameOf(int32_t pAppearanceId) const {
  auto table = gameData ? gameData->Commander() : nullptr;
  return table ? table->GetModelNameForCommander(pAppearanceId) : std::string();
}

void CommanderAssetManager::LoadCommander(int32_t pAppearanceId, AppearanceCallback pCallback) {
  LoadModel(assetManager.get(), ModelNameOf(pAppearanceId), [callback = std::move(pCallback), pAppearanceId](
                                                                engine::GameObject* pCopy) {
    if (callback) callback(pCopy, pAppearanceId);
  });
}

void CommanderAssetManager::LoadCommander(const std::string& pModelName, ModelCallback pCallback) {
  LoadModel(assetManager.get(), pModelName, [callback = std::move(pCallback)](engine::GameObject* pCopy) {
    if (callback) callback(pCopy);
  });
}

// The name is looked up anew, so the table must still give the one that was loaded.
void CommanderAssetManager::UnloadCommander(int32_t pAppearanceId) { UnloadCommander(ModelNameOf(pAppearanceId)); }

void CommanderAssetManager::UnloadCommander(const std::string& pModelName) {
  if (!pModelName.empty() && assetManager) assetManager->UnloadAsset(pModelName);
}

}  // namespace vyk::quillon
