/*
 * Loads condition, technology and objective tables from the game data bundle folder and answers
 * look-ups by reference or name. The start-up job asks the asset manager for the folder, decodes
 * the files into a local set of tables and swaps that set in once all of them have succeeded.
 * Look-ups hand out shared pointers to const records, or null when nothing matches. A reset
 * empties the tables and clears the initialisation state, so that the job can load them again.
 */
#include "app/services/GameData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <system_error>

#include "codec/tables/TableCodec.h"
#include "diag/Debug.h"

namespace vyk::quillon {

namespace {

// The bytes of a table file, or none when the file is absent. A file that exists but cannot
// be read is an error.
std::optional<std::string> ReadTableFile(const std::filesystem::path& pPath) {
  std::error_code error;
  // The error_code overload does not throw, which keeps filesystem exceptions from this check away
  // from LoadFromFolder, where GameDataLoadError alone is logged.
  if (!std::filesystem::exists(pPath, error)) return std::nullopt;
  std::ifstream file(pPath, std::ios::binary);
  if (!file) throw GameDataLoadError("Game data file '" + pPath.filename().string() + "' could not be opened.");
  // An empty file yields an empty string rather than none, so it goes to the decoder instead of
  // counting as absent.
  std::ostringstream bytes;
  bytes << file.rdbuf();
  if (file.bad()) throw GameDataLoadError("Game data file '" + pPath.filename().string() + "' could not be read.");
  return bytes.str();
}

// None means an absent file and nothing else; bytes that fail to decode throw. Root cannot be
// deduced from the arguments, so the caller names it.
template <class Root>
std::optional<Root> DecodeTableFile(const std::filesystem::path& pFolder, const char* pFileName) {
  auto bytes = ReadTableFile(pFolder / pFileName);
  if (!bytes) return std::nullopt;
  auto decoded = codec::DecodeTable<Root>(*bytes);
  if (!decoded) {
    throw GameDataLoadError(std::string("Game data file '") + pFileName + "' is corrupt: " + decoded.error().message);
  }
  return std::move(decoded).value();
}

}  // namespace

const std::vector<MethodDeclaration<GameData>>& GameData::StartupMethods() {
  // Load depends on the asset manager's job because it asks that manager for the bundle folder.
  static const std::vector<MethodDeclaration<GameData>> table = {
      {"Load", &GameData::Load, InitializingMethodAttribute(JOB_NAME, InitializingFlag::Nothing, 0, {"ASHVELD_ASSET_MANAGER"}),
       std::nullopt},
      {"GameResetEventHandler", &GameData::GameResetEventHandler, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void GameData::Inject(di::Container& pContainer) {
  // An asset manager already set takes precedence over the container's.
  if (!assetManager) assetManager = pContainer.TryResolve<AshveldAssetManager>();
  BaseGameManager::Inject(pContainer);
}

engine::Routine GameData::Load() {
  if (!PrepareForInitialization()) co_return;
  const std::optional<std::string> folder = assetManager ? assetManager->GetBundleFolder(BUNDLE_NAME) : std::nullopt;
  // Also taken when there is no asset manager. It is not a failure: the job still finishes, and
  // look-ups answer null.
  if (!folder) {
    Debug::Log(DEBUG_FILTER, "No \"game_data\" bundle folder: the game data tables stay empty.");
  } else {
    try {
      LoadFromFolder(*folder);
    } catch (...) {
      // The job fails; the next start-up pass may try again.
      ResetInitialization();
      throw;
    }
  }
  FinishInitialization();
}

// Everything is gathered in a local set first, so a corrupt objectives file leaves all three
// current tables as they were, even though the other two decoded. An absent file is no error, but
// its table is then replaced by an empty one.
void GameData::LoadFromFolder(const std::string& pFolder) {
  const std::filesystem::path folder(pFolder);
  Tables loaded;
  try {
    if (auto storage = DecodeTableFile<data::ConditionDataStorage>(folder, CONDITIONS_FILE)) {
      for (auto& [reference, set] : storage->conditionsByRef) {
        if (set) loaded.conditions[reference] = std::make_shared<const data::ConditionData>(std::move(*set));
      }
    }
    if (auto storage = DecodeTableFile<data::TechDataStorage>(folder, TECHS_FILE)) {
      if (storage->techs) {
        for (auto& tech : *storage->techs) {
          // Empty entries are dropped here, which GetTech relies on: it dereferences each pointer
          // without a check.
          if (tech) loaded.techs.push_back(std::make_shared<const data::TechData>(std::move(*tech)));
        }
      }
    }
    if (auto storage = DecodeTableFile<data::ObjectiveGameDataStorage>(folder, OBJECTIVES_FILE)) {
      for (auto& [name, set] : storage->objectivesByName) {
        if (set) loaded.objectives[name] = std::make_shared<const data::ObjectiveData>(std::move(*set));
      }
    }
  } catch (const GameDataLoadError& error) {
    Debug::LogError(DEBUG_FILTER, error.what());
    throw;
  }
  Debug::Log(DEBUG_FILTER, "Game data loaded: " + std::to_string(loaded.conditions.size()) + " condition sets, " +
                               std::to_string(loaded.techs.size()) + " technologies, " +
                               std::to_string(loaded.objectives.size()) + " objective sets.");
  Keep(std::move(loaded));
}

// Records handed out earlier stay valid after the swap, since their holders share ownership.
void GameData::Keep(Tables pTables) {
  conditions = std::move(pTables.conditions);
  techs = std::move(pTables.techs);
  objectives = std::move(pTables.objectives);
}

void GameData::GameResetEventHandler() {
  Keep(Tables{});
  ResetInitialization();
}

std::shared_ptr<const data::ConditionData> GameData::GetConditionData(const std::string& pReference) const {
  if (pReference.empty()) return nullptr;
  auto found = conditions.find(pReference);
  return found == conditions.end() ? nullptr : found->second;
}

std::shared_ptr<const data::TechData> GameData::GetTech(const std::string& pReference) const {
  if (pReference.empty()) return nullptr;
  // A linear scan in file order, where the first match by name or by decimal id wins: "12" finds
  // the tech with id 12 unless an earlier one is named "12". The id is compared as text, so "012"
  // does not match id 12.
  for (const auto& tech : techs) {
    if ((tech->TechName && *tech->TechName == pReference) || std::to_string(tech->TechId) == pReference) return tech;
  }
  return nullptr;
}

std::shared_ptr<const data::ObjectiveData> GameData::GetObjectives(const std::string& pName) const {
  if (pName.empty()) return nullptr;
  auto found = objectives.find(pName);
  return found == objectives.end() ? nullptr : found->second;
}

}  // namespace vyk::quillon
