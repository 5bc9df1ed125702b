#pragma once
// GameData: the game data tables of the client, loaded at start-up from the "game_data"
// bundle folder, and the look-ups the application frame asks of them.
//
//   Load                   job GAME_DATA_LOADED, routine, flags 0, level 0, after
//                          ASHVELD_ASSET_MANAGER
//   GameResetEventHandler  reset callback, both resets, priority 0
//
// Tables read (each optional; a table whose file is absent stays empty):
//   "Conditions.bytes"  the condition sets by reference
//   "TechsData.bytes"   the technologies (looked up by name, or by id written as a number)
//   "Objectives.bytes"  the objective sets by name
//
// Guarantees:
//   - Load decodes every table before it keeps any: a file that cannot be read or decoded is
//     logged with its file name and the codec's reason, fails the job and leaves the tables
//     as they were (empty after a reset). No partly loaded table is ever seen.
//   - Without a "game_data" bundle folder the tables stay empty; that is logged once per Load.
//   - The look-ups answer null for an empty or unknown reference and while nothing is loaded.
//     A record handed out is shared with the tables and never changed afterwards.
//   - GameResetEventHandler drops the tables and the initialisation state.
//
// As a service: the container makes it with the default constructor and calls Inject, which
// takes the asset manager (for the bundle folder) and registers the declarations.
//
// Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/services/AshveldAssetManager.h"
#include "app/startup/BaseGameManager.h"
#include "app/services/IGameData.h"
#include "app/startup/StartupDeclarations.h"
#include "core/TypeName.h"
#include "platform/di/Container.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

class GameData final : public BaseGameManager, public IGameData {
 public:
  static constexpr const char* JOB_NAME = "GAME_DATA_LOADED";
  static constexpr const char* DEBUG_FILTER = "GameData";
  static constexpr const char* BUNDLE_NAME = "game_data";
  static constexpr const char* CONDITIONS_FILE = "Conditions.bytes";
  static constexpr const char* TECHS_FILE = "TechsData.bytes";
  static constexpr const char* OBJECTIVES_FILE = "Objectives.bytes";

  GameData() = default;
  explicit GameData(std::shared_ptr<AshveldAssetManager> pAssetManager) : assetManager(std::move(pAssetManager)) {}

  static const std::vector<MethodDeclaration<GameData>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  void Inject(di::Container& pContainer);

  engine::Routine Load();
  void GameResetEventHandler();

  // Loads the tables of one folder; throws GameDataLoadError (already logged) on a bad file.
  void LoadFromFolder(const std::string& pFolder);

  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override;
  std::shared_ptr<const data::TechData> GetTech(const std::string& pReference) const override;
  std::shared_ptr<const data::ObjectiveData> GetObjectives(const std::string& pName) const override;

  size_t ConditionCount() const { return conditions.size(); }
  size_t TechCount() const { return techs.size(); }
  size_t ObjectiveCount() const { return objectives.size(); }

 private:
  struct Tables {
    std::unordered_map<std::string, std::shared_ptr<const data::ConditionData>> conditions;
    std::vector<std::shared_ptr<const data::TechData>> techs;
    std::unordered_map<std::string, std::shared_ptr<const data::ObjectiveData>> objectives;
  };
  void Keep(Tables pTables);

  std::shared_ptr<AshveldAssetManager> assetManager;
  std::unordered_map<std::string, std::shared_ptr<const data::ConditionData>> conditions;
  std::vector<std::shared_ptr<const data::TechData>> techs;
  std::unordered_map<std::string, std::shared_ptr<const data::ObjectiveData>> objectives;
};

// A game data file that could not be read or decoded.
class GameDataLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

VYK_TYPE_NAME(GameData, "VYK.Quillon.GameData")

}  // namespace vyk::quillon
