#pragma once
// CommanderAssetManager (ICommanderAssetManager): commander models from the asset bundles, by a
// commander appearance id (the commander table's model name for it) or by a model name. Each
// answer is a fresh, active copy of the model's template; the copies are the caller's to
// destroy, and UnloadCommander gives back the model's load (one per load made).
//
// Guarantees:
//   - Every LoadCommander answers exactly once, on the main thread: with the copy, or with none
//     when the load fails, the asset is no template, or no model name is known for the
//     appearance (then no load is made and none is to be given back).
//   - UnloadCommander of an appearance or name without a model name does nothing.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/services/IAshveldAssetManager.h"
#include "app/services/IGameData.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

class ICommanderAssetManager {
 public:
  using AppearanceCallback = std::function<void(engine::GameObject*, int32_t)>;
  using ModelCallback = std::function<void(engine::GameObject*)>;

  virtual ~ICommanderAssetManager() = default;
  virtual void LoadCommander(int32_t pAppearanceId, AppearanceCallback pCallback) = 0;
  virtual void LoadCommander(const std::string& pModelName, ModelCallback pCallback) = 0;
  virtual void UnloadCommander(int32_t pAppearanceId) = 0;
  virtual void UnloadCommander(const std::string& pModelName) = 0;
};

class CommanderAssetManager final : public ICommanderAssetManager {
 public:
  CommanderAssetManager() = default;
  CommanderAssetManager(std::shared_ptr<IGameData> pGameData, std::shared_ptr<IAshveldAssetManager> pAssetManager)
      : gameData(std::move(pGameData)), assetManager(std::move(pAssetManager)) {}
  // Takes the bound game data and asset manager (when bound).
  void Inject(di::Container& pContainer);

  void LoadCommander(int32_t pAppearanceId, AppearanceCallback pCallback) override;
  void LoadCommander(const std::string& pModelName, ModelCallback pCallback) override;
  void UnloadCommander(int32_t pAppearanceId) override;
  void UnloadCommander(const std::string& pModelName) override;

 private:
  std::string ModelNameOf(int32_t pAppearanceId) const;

  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<IAshveldAssetManager> assetManager;
};

}  // namespace vyk::quillon
