/*
 * Loads the game's tables from one asset bundle in two startup jobs and answers look-ups in them.
 * Load caches the bundle's bytes, makes a loading record for each main file present, groups the
 * records into batches by size and decodes each batch in a task. LoadMapAssets then takes the map
 * files' bytes from the same cache, so it depends on Load having run, and empties the cache. Tasks
 * only build tables; routines on the main thread assign them to the tables member. A reset clears
 * the loaded flags so that both jobs can run again.
 */
#include "data/core/GameData.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "app/runtime/TaskRunner.h"
#include "codec/tables/TableCodec.h"
#include "data/core/AchievementGameData.h"
#include "data/core/AllianceGameData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/ConditionGameData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/CommanderGameData.h"
#include "data/core/DecorationGameData.h"
#include "data/core/DeviceScalerData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/EnergyGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/HeroAndEconomyTables.h"
#include "data/core/IndependentMenuGameData.h"
#include "data/core/LightmapGameData.h"
#include "data/core/LogisticsGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/core/NewsGameData.h"
#include "data/core/ObjectiveGameData.h"
#include "data/core/ProbabilityTreeGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/SlotGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/core/TechGameData.h"
#include "data/core/StaticTerrainGameData.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/ResourceType.h"
#include "data/core/TableCreation.h"
#include "core/StringFormat.h"
#include "log/Debug.h"

namespace vyk::quillon {

namespace {

// The asset name of a file: its name without the extension.
std::string AssetNameOf(const std::string& pFileName) {
  // Cuts at the last dot only: "Energy.bytes" gives "Energy" and "a.b.bytes" gives "a.b".
  const auto dot = pFileName.rfind('.');
  return dot == std::string::npos ? pFileName : pFileName.substr(0, dot);
}

std::string JoinNames(const std::vector<std::string>& pNames) {
  std::string joined;
  for (const auto& name : pNames) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

// --- loading records ----------------------------------------------------------------------------

int32_t GameData::GameDataLoadingInfoBase::CompareTo(const GameDataLoadingInfoBase& pOther) const {
  // Orders records by their byte count for StartRoutines. The sizes are compared, not subtracted,
  // since an unsigned difference would wrap.
  if (rawData.size() < pOther.rawData.size()) return -1;
  if (rawData.size() > pOther.rawData.size()) return 1;
  return 0;
}

void GameData::WatchLog::Append(std::string_view pName, double pMilliseconds) {
  // Formatted before the lock is taken, so batches that finish files at the same moment wait for
  // each other only during the append.
  const std::string line = library::StringFormat::Format("{0,-32}", std::string(pName)) +
                           library::StringFormat::FormatValue(pMilliseconds, "00.00") + "\n";
  std::lock_guard<std::mutex> guard(lock);
  text += line;
}

// Returns a copy made under the lock, so no reference to the growing text leaves it.
std::string GameData::WatchLog::Text() const {
  std::lock_guard<std::mutex> guard(lock);
  return text;
}

// Runs inside a batch's task and lets no exception out. A failure becomes text in error, which
// Load reads later, so one bad file does not stop the files after it in the batch.
template <class T>
void GameData::GameDataLoadingInfo<T>::Process() {
  const auto started = std::chrono::steady_clock::now();
  // The destructor writes the time on every way out, failures included.
  struct Report {
    const std::shared_ptr<WatchLog>& log;
    const std::string& name;
    std::chrono::steady_clock::time_point started;
    ~Report() {
      if (log) log->Append(name, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
    }
  } report{watchLogger, fileName, started};
  try {
    table = dataCreator(rawData);
    // A creator that answers null without throwing still counts as a failed file.
    if (!table) error = "the table was not built";
    rows = RowsOf(table);
  } catch (const std::exception& failure) {
    // RowsOf can throw after the table was built; the reset keeps a record with a caught failure
    // from also holding a table.
    table.reset();
    error = failure.what();
  } catch (...) {
    table.reset();
    error = "unknown failure";
  }
}

// --- the service --------------------------------------------------------------------------------

GameData::GameData(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
                   std::shared_ptr<IAshveldAssetManager> pAssetManager)
    : mainLoopUtility(std::move(pMainLoopUtility)), assetManager(std::move(pAssetManager)) {
  GameDataJson::RegisterAllowedTypes();
}

const std::vector<MethodDeclaration<GameData>>& GameData::StartupMethods() {
  // LoadMapAssets names JOB_NAME as its prerequisite because it uses the bytes and the relic city
  // table that Load leaves behind. The reset handler has no initializing attribute, only a
  // resetting one.
  static const std::vector<MethodDeclaration<GameData>> table = {
      {"Load", &GameData::Load, InitializingMethodAttribute(JOB_NAME, InitializingFlag::Nothing, 0, {"ASHVELD_ASSET_MANAGER"}),
       std::nullopt},
      {"LoadMapAssets", &GameData::LoadMapAssets,
       InitializingMethodAttribute(MAP_JOB_NAME, InitializingFlag::Nothing, 1, {JOB_NAME}), std::nullopt},
      {"GameResetEventHandler", &GameData::GameResetEventHandler, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void GameData::Inject(di::Container& pContainer) {
  // What the constructor received is kept and only the gaps are filled from the container. If the
  // asset manager is still null afterwards, Load throws.
  if (!mainLoopUtility) mainLoopUtility = pContainer.TryResolve<library::IMainLoopUtility>();
  if (!assetManager) assetManager = pContainer.TryResolve<IAshveldAssetManager>();
  BaseGameManager::Inject(pContainer);
}

// Created on first use, when mainLoopUtility has been set by the constructor or by Inject, and
// then shared by both jobs.
std::shared_ptr<library::ITaskRunner> GameData::Runner() {
  // A runner of its own without a thread limit, so no batch ever waits for a thread.
  if (!taskRunner) taskRunner = std::make_shared<library::TaskRunner>(mainLoopUtility);
  return taskRunner;
}

// Joins a file's cached bytes with the function that decodes them and the one that stores the
// table. A main file absent from the cache is only noted and warned about, whereas LoadMapAssets
// treats an absent map file as a failure.
template <class T>
void GameData::RegisterMainLoadingGameData(const std::string& pFileName,
                                           typename GameDataLoadingInfo<T>::Creator pLoadingFunc,
                                           typename GameDataLoadingInfo<T>::Setter pSetter) {
  const std::string name = AssetNameOf(pFileName);
  auto bytes = gameDataContents.find(name);
  if (bytes == gameDataContents.end()) {
    missingFiles.push_back(pFileName);
    Debug::LogWarning(DEBUG_FILTER, "Game data file '" + pFileName + "' is not in the bundle '" + BUNDLE_NAME +
                                        "': its table stays as it was.");
    return;
  }
  auto info = std::make_shared<GameDataLoadingInfo<T>>(bytes->second, name, std::move(pLoadingFunc), std::move(pSetter));
  // The logger is null when no watch was started, and Process then writes no time.
  info->SetWatchLogger(watchLogger);
  mainDataToLoad.push_back(std::move(info));
}

// Answers inclusive index pairs over lengths in ascending order. Each file is tested against the
// first file of its batch, not against the batch's total. With a limit of 100, the lengths 10, 20,
// 80, 95, 99 give (0,2), since 10 + 95 exceeds 100, then (3,3), since 95 + 99 does, and last
// (4,4).
std::vector<std::pair<size_t, size_t>> GameData::FormBatches(const std::vector<size_t>& pSortedLengths) {
  std::vector<std::pair<size_t, size_t>> formed;
  if (pSortedLengths.empty()) return formed;
  size_t start = 0;
  // Compared in 64 bits: a length near the type's limit cannot wrap the sum.
  uint64_t first = pSortedLengths[0];
  for (size_t i = 1; i < pSortedLengths.size(); ++i) {
    if (first + pSortedLengths[i] > static_cast<uint64_t>(MIN_DATA_SIZE_PER_THREAD)) {
      formed.emplace_back(start, i - 1);
      start = i;
      first = pSortedLengths[i];
    }
  }
  // The loop closes a batch only when the next one begins, so the last is closed here; a single
  // file gives (0,0).
  formed.emplace_back(start, pSortedLengths.size() - 1);
  return formed;
}

void GameData::StartRoutines() {
  // Sorted before the lengths are taken, because the batch indices refer to positions in the
  // sorted list. Files of equal size keep their registration order.
  std::stable_sort(mainDataToLoad.begin(), mainDataToLoad.end(),
                   [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
  std::vector<size_t> lengths;
  lengths.reserve(mainDataToLoad.size());
  for (const auto& info : mainDataToLoad) lengths.push_back(info->RawData().size());
  batches = FormBatches(lengths);
  for (const auto& [start, end] : batches) StartRoutineLoading(ProcessAssetContentRoutine(start, end));
}

// pEnd is inclusive, hence the + 1 for the end iterator. mainDataToLoad must keep its order and
// contents until this routine has copied its slice.
engine::Routine GameData::ProcessAssetContentRoutine(size_t pStart, size_t pEnd) {
  // The task holds its own records: a reset that clears the list leaves the task's intact.
  std::vector<std::shared_ptr<GameDataLoadingInfoBase>> batch(mainDataToLoad.begin() + static_cast<ptrdiff_t>(pStart),
                                                              mainDataToLoad.begin() + static_cast<ptrdiff_t>(pEnd) + 1);
  // One task works through its batch file by file, so the parallelism is between batches, not
  // between files.
  auto task = Runner()->RunTask([batch] {
    for (const auto& info : batch) info->Process();
  });
  while (!task->IsFinished()) co_await engine::WaitForNextFrame{};
  // Back on the main thread: publish what was built.
  for (const auto& info : batch) info->Publish();
}

// Does nothing once the main data is loaded, until GameResetEventHandler clears the flag. On
// failure the initialization is reset and the exception passed on, but tables already published by
// finished batches stay in place.
engine::Routine GameData::Load() {
  if (mainDataLoaded) co_return;
  if (!assetManager) throw GameDataLoadError("GameData: no asset manager to load the bundle '" + std::string(BUNDLE_NAME) + "' from");
  PrepareForInitialization();
#if defined(VYK_DEBUG) || defined(PRINT_DATA_LOADING_DETAILS)
  InitializeWatch();
#endif
  // Each successful bundle load is one reference, released once whatever happens next.
  bool bundleHeld = false;
  try {
    auto bundle = assetManager->LoadBundle(BUNDLE_NAME);
    while (!bundle->IsFinished()) co_await engine::WaitForNextFrame{};
    const IAshveldAssetManager::BundleAssets assets = bundle->Result();
    // Set only after Result has returned: if the load fails before this, there is no reference for
    // the handler to release.
    bundleHeld = true;

    gameDataContents.clear();
    for (const auto& asset : assets) {
      if (!asset) continue;
      // emplace does not overwrite, so a false result reveals a repeated name. The cache is
      // emptied before the throw so that no partial set of files is left in it.
      if (!gameDataContents.emplace(asset->name(), asset->bytes()).second) {
        gameDataContents.clear();
        throw GameDataLoadError("The bundle '" + std::string(BUNDLE_NAME) + "' holds two assets named '" +
                                asset->name() + "'");
      }
    }

    // Records of an earlier run go first, since StartRoutines batches the whole list and the
    // summary counts it.
    mainDataToLoad.clear();
    batches.clear();
    missingFiles.clear();
// Expands once for each main table: the file name finds the bytes, CreateTable decodes them, and
// the lambda stores the result in the member of tables with the given property name.
#define VYK_GAME_DATA_REGISTER(Property, Type, File)                                                   \
  RegisterMainLoadingGameData<Type>(File, &CreateTable<Type>, [this](std::shared_ptr<const Type> pTable) { \
    tables.Property = std::move(pTable);                                                               \
  });
    VYK_GAME_DATA_MAIN_TABLES(VYK_GAME_DATA_REGISTER)
#undef VYK_GAME_DATA_REGISTER
    if (mainDataToLoad.empty()) {
      throw GameDataLoadError("The bundle '" + std::string(BUNDLE_NAME) + "' holds no game data file");
    }

    StartRoutines();
    // The first step runs in this frame.
    while (true) {
      // Update comes before the count test, so no frame is spent waiting if all routines end in
      // their first step.
      routineProcessor.Update();
      if (routineProcessor.Count() == 0) break;
      co_await engine::WaitForNextFrame{};
    }
    // Cleared before the call, so an exception from UnloadBundle cannot make the handler unload a
    // second time.
    bundleHeld = false;
    assetManager->UnloadBundle(BUNDLE_NAME);
#if defined(VYK_DEBUG) || defined(PRINT_DATA_LOADING_DETAILS)
    MarkWatch("Main data loaded", true);
#endif

    std::vector<std::string> failed;
    size_t rows = 0;
    // Read only now that every batch routine has ended, so no task is still writing to a record.
    for (const auto& info : mainDataToLoad) {
      rows += info->Rows();
      if (info->Error().empty()) continue;
      Debug::LogError(DEBUG_FILTER, "Game data file '" + info->FileName() + ".bytes' could not be loaded: " + info->Error());
      failed.push_back(info->FileName() + ".bytes");
    }
    // Files absent from the bundle have no record and count in neither number: 30 records with one
    // failure read "29 of 30", and absent files are named at the end.
    mainLoadSummary = "game data: " + std::to_string(mainDataToLoad.size() - failed.size()) + " of " +
                      std::to_string(mainDataToLoad.size()) + " files loaded in " + std::to_string(batches.size()) +
                      " batches, " + std::to_string(rows) + " rows in the tables that count them; failed: " +
                      (failed.empty() ? std::string("none") : JoinNames(failed)) +
                      "; not in the bundle: " + (missingFiles.empty() ? std::string("none") : JoinNames(missingFiles));
    Debug::Log(DEBUG_FILTER, mainLoadSummary);
    // Thrown after the summary is logged, so the log is complete on failure too and the exception
    // names every failed file.
    if (!failed.empty()) throw GameDataLoadError("Game data files could not be loaded: " + JoinNames(failed));
  } catch (...) {
    // Drops the batch routines still waiting, so that none of them publishes a table after the
    // failure.
    routineProcessor.Clear();
    if (bundleHeld) assetManager->UnloadBundle(BUNDLE_NAME);
    ResetInitialization();
    throw;
  }
  // Set before the event, so a handler that starts Load again gets the early return.
  mainDataLoaded = true;
  allFilesLoaded.Invoke();
  FinishInitialization();
}

// Builds the map tables in one task, publishes those that succeeded and only then throws if some
// file failed. The run uses up the cached bytes, so another one needs Load to have filled the
// cache again.
engine::Routine GameData::LoadMapAssets() {
  if (mapDataLoaded) {
    // The map tables are already in place, so the cached bytes are just freed.
    gameDataContents.clear();
    co_return;
  }
  // Unset bytes mean the file was not in the cache, which differs from a file of zero length. An
  // empty error means the file was loaded.
  struct MapFile {
    std::string fileName;
    std::optional<std::string> bytes;
    std::string error;
  };
  // Shared with the task, so the files outlive this routine should it be destroyed while waiting.
  auto files = std::make_shared<std::vector<MapFile>>();
// The same table list is expanded here and again inside the task, so a file's position links it to
// its table. The relic city map, which is not in that list, has to stay last.
#define VYK_GAME_DATA_MAP_FILE(Property, Type, File) files->push_back({File, std::nullopt, {}});
  VYK_GAME_DATA_MAP_TABLES(VYK_GAME_DATA_MAP_FILE)
#undef VYK_GAME_DATA_MAP_FILE
  files->push_back({RELIC_CITY_MAP_FILE, std::nullopt, {}});
  // Each file's bytes move into the task, which owns them.
  for (auto& file : *files) {
    auto cached = gameDataContents.find(AssetNameOf(file.fileName));
    if (cached != gameDataContents.end()) file.bytes = std::move(cached->second);
  }
  // Read on the main thread and passed by value, so the task never touches tables.
  const bool haveRelicCity = tables.RelicCity != nullptr;

  struct Built {
    Tables tables;
    std::shared_ptr<const data::RelicCityMapDataStorage> relicCityMap;
  };
  auto built = std::make_shared<Built>();
  auto task = Runner()->RunTask([files, built, haveRelicCity] {
    // Runs one file's step and turns a standard exception into that file's error text, so the
    // files after it are still built.
    auto build = [](MapFile& pFile, auto pCreate) {
      if (!pFile.bytes) {
        pFile.error = "it is not in the bundle";
        return;
      }
      try {
        pCreate(*pFile.bytes);
      } catch (const std::exception& failure) {
        pFile.error = failure.what();
      }
    };
    // Advances in the order in which files was filled; after the last listed table it stands at
    // the relic city map.
    size_t index = 0;
#define VYK_GAME_DATA_MAP_BUILD(Property, Type, File) \
  build((*files)[index++], [&](const std::string& pBytes) { built->tables.Property = CreateTable<Type>(pBytes); });
    VYK_GAME_DATA_MAP_TABLES(VYK_GAME_DATA_MAP_BUILD)
#undef VYK_GAME_DATA_MAP_BUILD
    MapFile& relicCityFile = (*files)[index];
    // Only a file that is present gets this error. An absent one goes to build, which reports it
    // as not in the bundle.
    if (!haveRelicCity && relicCityFile.bytes) {
      relicCityFile.error = "there is no relic city table to add it to";
    } else {
      build(relicCityFile, [&](const std::string& pBytes) {
        built->relicCityMap = DecodeRoot<data::RelicCityMapDataStorage>(pBytes);
      });
    }
  });
  while (!task->IsFinished()) co_await engine::WaitForNextFrame{};

  // Main thread: publish what was built, then report what was not.
  size_t rows = 0;
// The rows are counted before the move, which empties the pointer. A table that failed to build is
// null here and leaves the earlier one in place.
#define VYK_GAME_DATA_MAP_PUBLISH(Property, Type, File) \
  rows += RowsOf(built->tables.Property);               \
  if (built->tables.Property) tables.Property = std::move(built->tables.Property);
  VYK_GAME_DATA_MAP_TABLES(VYK_GAME_DATA_MAP_PUBLISH)
#undef VYK_GAME_DATA_MAP_PUBLISH
  if (built->relicCityMap) {
    relicCityMap = std::move(built->relicCityMap);
    // The relic city table takes the placements as a new table sharing its definitions.
    if (tables.RelicCity) tables.RelicCity = tables.RelicCity->WithMapData(relicCityMap);
    Debug::Log(DEBUG_FILTER, "Relic city map: " + std::to_string(relicCityMap->relicCityById.size()) + " cities placed.");
  }
  // Emptied before the failures are thrown, so the bytes are released in that case too.
  gameDataContents.clear();
  std::vector<std::string> failed;
  for (const auto& file : *files) {
    if (file.error.empty()) continue;
    Debug::LogError(DEBUG_FILTER, "Map data file '" + file.fileName + "' could not be loaded: " + file.error);
    failed.push_back(file.fileName);
  }
  // The relic city map counts as a file here but adds nothing to the rows.
  mapLoadSummary = "map data: " + std::to_string(files->size() - failed.size()) + " of " +
                   std::to_string(files->size()) + " files loaded, " + std::to_string(rows) + " rows; failed: " +
                   (failed.empty() ? std::string("none") : JoinNames(failed));
  Debug::Log(DEBUG_FILTER, mapLoadSummary);
  if (!failed.empty()) throw GameDataLoadError("Map data files could not be loaded: " + JoinNames(failed));
  // Reached only when every file was loaded; after a failure the flag stays false.
  mapDataLoaded = true;
}

// Has to run before the tables are registered, because each record receives the logger at
// registration.
void GameData::InitializeWatch() {
  watchStart = std::chrono::steady_clock::now();
  previousMark = 0;
  watchLogger = std::make_shared<WatchLog>();
}

// A finishing mark logs the time since InitializeWatch, other marks the time since the previous
// one: marks at 120 and 200 ms log 120 and 80, and a finish at 250 logs 250. The finish drops the
// logger, so later marks do nothing.
void GameData::MarkWatch(std::string_view pName, bool pFinish) {
  if (!watchLogger) return;
  const double now = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - watchStart).count();
  watchLogger->Append(pName, pFinish ? now : now - previousMark);
  previousMark = now;
  if (!pFinish) return;
  lastWatchReport = watchLogger->Text();
  Debug::Log(DEBUG_FILTER, "Game data loading times (ms):\n" + lastWatchReport);
  watchLogger.reset();
}

// Clears the flags and the cached bytes only. The tables stay readable until the next load
// publishes new ones.
void GameData::GameResetEventHandler() {
  mainDataLoaded = false;
  mapDataLoaded = false;
  gameDataContents.clear();
  ResetInitialization();
}

// --- obtainables --------------------------------------------------------------------------------

data::Obtainable GameData::GenerateObtainable(const ::vyk::quillon::GlobalTypeGameData* pGlobalTypes, std::string_view pType,
                                              std::string_view pSubType, int64_t pAmount) {
  // The member overload passes the table Load publishes, which is null until then.
  if (!pGlobalTypes) throw GameDataLoadError("The global types are not loaded");
  const int32_t type = pGlobalTypes->GetIdFromTypeName(pType);
  int32_t subType = 0;
  // A resource's sub type is an enum value found by name, and an unknown name throws. For other
  // types it is the hash of the name.
  if (pType == "Resource") {
    const auto resource = ResourceTypeFromName(pSubType);
    if (!resource) throw std::invalid_argument("'" + std::string(pSubType) + "' is no ResourceType");
    subType = static_cast<int32_t>(*resource);
  } else {
    subType = CSVToJSONUtil::GetStringHash(pSubType);
  }
  return data::Obtainable{type, subType, pAmount};
}

std::vector<data::Obtainable> GameData::ConvertToObtainables(const ::vyk::quillon::GlobalTypeGameData* pGlobalTypes,
                                                             const std::vector<data::ProbabilityData>& pTreeData,
                                                             int32_t pLevel) {
  // Needed besides the test in GenerateObtainable, because the loop calls GetRelativeAmount
  // through the pointer first. It also makes an empty list throw when the table is null.
  if (!pGlobalTypes) throw GameDataLoadError("The global types are not loaded");
  std::vector<data::Obtainable> obtainables;
  obtainables.reserve(pTreeData.size());
  for (const auto& entry : pTreeData) {
    // An entry without a type or reference gets a fallback text and is still processed, so the
    // result has one obtainable per entry, in order.
    const std::string type = entry.Type.value_or("");
    const std::string reference = entry.Reference.value_or("");
    const int64_t amount = pGlobalTypes->GetRelativeAmount(type, reference, entry.Value, pLevel);
    obtainables.push_back(GenerateObtainable(pGlobalTypes, type, reference, amount));
  }
  return obtainables;
}

data::Obtainable GameData::GenerateObtainable(std::string_view pType, std::string_view pSubType,
                                              int64_t pAmount) const {
  return GenerateObtainable(tables.GlobalTypeGameData.get(), pType, pSubType, pAmount);
}

std::vector<data::Obtainable> GameData::ConvertToObtainables(const std::vector<data::ProbabilityData>& pTreeData,
                                                             int32_t pLevel) const {
  return ConvertToObtainables(tables.GlobalTypeGameData.get(), pTreeData, pLevel);
}

// Converts the entries into a temporary ProbabilityData list that lives until the call returns.
std::vector<data::Obtainable> GameData::ConvertToObtainables(
    const std::vector<data::ProbabilityChanceData>& pTreeData, int32_t pLevel) const {
  return ConvertToObtainables(std::vector<data::ProbabilityData>(pTreeData.begin(), pTreeData.end()), pLevel);
}

// --- look-ups -----------------------------------------------------------------------------------

std::shared_ptr<const data::ConditionData> GameData::GetConditionData(const std::string& pReference) const {
  if (!tables.Conditions) return nullptr;
  return tables.Conditions->GetConditionData(pReference);
}

std::shared_ptr<const data::TechData> GameData::GetTech(const std::string& pReference) const {
  if (pReference.empty() || !tables.Tech) return nullptr;
  for (const auto& tech : tables.Tech->Techs()) {
    // Matches the name or the decimal id, so "12" finds a tech named "12" or one with id 12,
    // whichever comes first in the table.
    if ((tech.TechName && *tech.TechName == pReference) || std::to_string(tech.TechId) == pReference) {
      // Points at the tech but shares ownership of the whole table, so the result stays valid
      // after a reload replaces the table.
      return std::shared_ptr<const data::TechData>(tables.Tech, &tech);
    }
  }
  return nullptr;
}

std::shared_ptr<const data::ObjectiveData> GameData::GetObjectives(const std::string& pName) const {
  const auto* objectives = pName.empty() || !tables.Objectives ? nullptr : tables.Objectives->GetObjectives(pName);
  // Shares ownership of the table in the same way as GetTech.
  return objectives ? std::shared_ptr<const data::ObjectiveData>(tables.Objectives, objectives) : nullptr;
}

// Lets a caller tell a table that is not loaded from an unknown code, since GetFromErrorCode
// answers nullopt for both.
bool GameData::AreDisplayPackagesAvailable() const { return tables.DisplayPackages != nullptr; }

std::optional<DisplayPackageEntries> GameData::GetFromErrorCode(int32_t pErrorCode) const {
  if (!tables.DisplayPackages) return std::nullopt;
  const data::DisplayPackageData& package = tables.DisplayPackages->GetFromErrorCode(pErrorCode);
  // Compares addresses, not contents, so a package that exists but has no contents gives an empty
  // map and not nullopt.
  if (&package == &tables.DisplayPackages->EmptyPackage()) return std::nullopt;
  DisplayPackageEntries entries;
  for (const auto& [key, value] : package.contents) {
    // Keys without a value are left out. The values are copied, so the result does not depend on
    // the table's lifetime.
    if (value) entries.emplace(key, *value);
  }
  return entries;
}

}  // namespace vyk::quillon
