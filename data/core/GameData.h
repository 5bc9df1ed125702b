#pragma once
// GameData: the game data loader. It turns the "game_data" bundle into the run-time tables of
// IGameData (app/services/IGameData.h) and answers the look-ups the rest of the client asks of them.
//
//   Load                   job GAME_DATA_LOADED, routine, flags 0, level 0, after
//                          ASHVELD_ASSET_MANAGER: the 43 main table files
//   LoadMapAssets          job MAP_DATA_ASSET_LOADING, routine, flags 0, level 1, after
//                          GAME_DATA_LOADED: the 4 map files
//   GameResetEventHandler  reset callback, both resets, priority 0
//
// The main load asks the asset manager for the bundle, keeps each asset's bytes under its
// name, and decodes the files in size batches on the task runner's pool threads: files sorted
// shortest first, a batch holding every following file while the batch's first (shortest)
// length plus the file's length stays within MIN_DATA_SIZE_PER_THREAD bytes. One pool task per
// batch; the main thread polls them once per frame.
//
// Guarantees:
//   - Tables are published on the main thread, after their batch's task has finished; a
//     pool thread never writes what the main thread reads.
//   - Each file stands on its own: one that does not decode (or whose table fails to build) is
//     logged with its file name and the codec's reason and keeps the table it had; the rest of
//     its batch and the other batches load. The job then fails naming every failed file, and
//     AllFilesLoaded is not raised (AreMainDataLoaded stays false, so the next start-up loads
//     again). A file absent from the bundle is logged by name; its table stays as it was (null
//     before the first load). The map step does the same for the map files.
//   - A bundle that cannot be loaded, a bundle without any table file, or two assets of one
//     name fail the job with a message naming them; no table changes.
//   - Load after a completed load ends at once and raises nothing; after a reset it loads
//     again, replaces the tables whose files are present and raises AllFilesLoaded again.
//   - A reset never disturbs a running task: each task works on its own copy of the bytes.
//
// Main thread only, except AllFilesLoaded's subscription (any thread).

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/startup/BaseGameManager.h"
#include "app/services/IAshveldAssetManager.h"
#include "app/startup/IBootTexts.h"
#include "app/services/IGameData.h"
#include "app/runtime/ITaskRunner.h"
#include "app/runtime/MulticastDelegate.h"
#include "app/runtime/RoutineProcessor.h"
#include "app/startup/StartupDeclarations.h"
#include "core/IMainLoopUtility.h"
#include "core/TypeName.h"
#include "records/RelicCityMapDataStorage.h"
#include "platform/di/Container.h"
#include "platform/engine/Routine.h"

namespace vyk::quillon {

// A game data file that could not be loaded, or a load that did not complete.
class GameDataLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameData final : public BaseGameManager, public IGameData, public IErrorDisplayPackages {
 public:
  static constexpr const char* JOB_NAME = "GAME_DATA_LOADED";
  static constexpr const char* MAP_JOB_NAME = "MAP_DATA_ASSET_LOADING";
  static constexpr const char* DEBUG_FILTER = "GameData";
  static constexpr const char* BUNDLE_NAME = "game_data";
  static constexpr const char* RELIC_CITY_MAP_FILE = "RelicCityMap.bytes";
  static constexpr int32_t MIN_DATA_SIZE_PER_THREAD = 102400;

  // The loading-time report of developer builds: one line per file and step, appended from
  // any thread under its lock.
  class WatchLog {
   public:
    void Append(std::string_view pName, double pMilliseconds);
    std::string Text() const;

   private:
    mutable std::mutex lock;
    std::string text;
  };

  // One file of the current load: its bytes, and how its table is built and published.
  class GameDataLoadingInfoBase {
   public:
    GameDataLoadingInfoBase(std::string pRawData, std::string pFileName)
        : rawData(std::move(pRawData)), fileName(std::move(pFileName)) {}
    // The report the decoding time goes to (developer builds); null for none.
    void SetWatchLogger(std::shared_ptr<WatchLog> pWatchLogger) { watchLogger = std::move(pWatchLogger); }
    virtual ~GameDataLoadingInfoBase() = default;
    // -1, 0 or 1 as this file is shorter than, as long as or longer than the other.
    int32_t CompareTo(const GameDataLoadingInfoBase& pOther) const;
    // Pool thread: builds the table; a failure is kept, never thrown.
    virtual void Process() = 0;
    // Main thread, after Process: hands a built table to its property.
    virtual void Publish() = 0;

    const std::string& RawData() const { return rawData; }
    const std::string& FileName() const { return fileName; }
    // The failure of Process, empty when it built its table.
    const std::string& Error() const { return error; }
    // The rows of the built table, for tables that count them (RowCount); 0 otherwise.
    size_t Rows() const { return rows; }

   protected:
    std::string rawData;
    std::string fileName;
    std::string error;
    size_t rows = 0;
    std::shared_ptr<WatchLog> watchLogger;
  };

  template <class T>
  class GameDataLoadingInfo final : public GameDataLoadingInfoBase {
   public:
    using Creator = std::function<std::shared_ptr<const T>(const std::string&)>;
    using Setter = std::function<void(std::shared_ptr<const T>)>;
    GameDataLoadingInfo(std::string pRawData, std::string pFileName, Creator pDataCreator, Setter pDataSetter)
        : GameDataLoadingInfoBase(std::move(pRawData), std::move(pFileName)),
          dataCreator(std::move(pDataCreator)),
          dataSetter(std::move(pDataSetter)) {}
    void Process() override;
    void Publish() override {
      if (table) dataSetter(std::move(table));
      table.reset();
    }

   private:
    Creator dataCreator;
    Setter dataSetter;
    std::shared_ptr<const T> table;
  };

  GameData() = default;
  GameData(std::shared_ptr<library::IMainLoopUtility> pMainLoopUtility,
           std::shared_ptr<IAshveldAssetManager> pAssetManager);

  static const std::vector<MethodDeclaration<GameData>>& StartupMethods();
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }

  // Takes the main-loop utility and the asset manager, then registers the declarations.
  void Inject(di::Container& pContainer);

  engine::Routine Load() override;
  engine::Routine LoadMapAssets();
  void GameResetEventHandler();

#define VYK_GAME_DATA_TABLE_GETTER(Property, Type, File) \
  std::shared_ptr<const Type> Property() const override { return tables.Property; }
  VYK_GAME_DATA_TABLES(VYK_GAME_DATA_TABLE_GETTER)
#undef VYK_GAME_DATA_TABLE_GETTER
  // The relic city map file, kept beside the relic city table until that table takes it.
  std::shared_ptr<const data::RelicCityMapDataStorage> RelicCityMap() const { return relicCityMap; }

  bool AreMainDataLoaded() const override { return mainDataLoaded; }
  bool AreMapDataLoaded() const override { return mapDataLoaded; }
  void SubscribeAllFilesLoaded(const AllFilesLoadedCallback& pCallback) override {
    allFilesLoaded.Subscribe(pCallback);
  }
  void UnsubscribeAllFilesLoaded(const AllFilesLoadedCallback& pCallback) override {
    allFilesLoaded.Unsubscribe(pCallback);
  }

  std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityData>& pTreeData,
                                                     int32_t pLevel) const override;
  std::vector<data::Obtainable> ConvertToObtainables(const std::vector<data::ProbabilityChanceData>& pTreeData,
                                                     int32_t pLevel) const override;
  data::Obtainable GenerateObtainable(std::string_view pType, std::string_view pSubType,
                                      int64_t pAmount) const override;
  // The same rules over a given global type table (null: not loaded, an error), for other
  // holders of game data tables.
  static data::Obtainable GenerateObtainable(const ::vyk::quillon::GlobalTypeGameData* pGlobalTypes, std::string_view pType,
                                             std::string_view pSubType, int64_t pAmount);
  static std::vector<data::Obtainable> ConvertToObtainables(const ::vyk::quillon::GlobalTypeGameData* pGlobalTypes,
                                                            const std::vector<data::ProbabilityData>& pTreeData,
                                                            int32_t pLevel);

  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override;
  std::shared_ptr<const data::TechData> GetTech(const std::string& pReference) const override;
  std::shared_ptr<const data::ObjectiveData> GetObjectives(const std::string& pName) const override;

  // IErrorDisplayPackages: the general display package named by the error code's decimal text.
  bool AreDisplayPackagesAvailable() const override;
  std::optional<DisplayPackageEntries> GetFromErrorCode(int32_t pErrorCode) const override;

  // The loading records of the last load, shortest first once the batches are formed.
  const std::vector<std::shared_ptr<GameDataLoadingInfoBase>>& MainDataToLoad() const { return mainDataToLoad; }
  // The batches of the last load, as index ranges [first, last] of MainDataToLoad.
  const std::vector<std::pair<size_t, size_t>>& Batches() const { return batches; }
  // The loading-time report of the last main load (developer builds; empty otherwise).
  std::string LoadingTimeReport() const { return lastWatchReport; }
  // One line on the last main load and on the last map step: files loaded, missing, failed.
  const std::string& MainLoadSummary() const { return mainLoadSummary; }
  const std::string& MapLoadSummary() const { return mapLoadSummary; }
  // The byte cache (asset name to bytes), between the main load and the map step.
  const std::unordered_map<std::string, std::string>& GameDataContents() const { return gameDataContents; }

  // The batches of files of these lengths (sorted shortest first), as index ranges.
  static std::vector<std::pair<size_t, size_t>> FormBatches(const std::vector<size_t>& pSortedLengths);

  // The rows of a table whose class counts them; 0 for the others and for none. The caller
  // includes the table's header: on a class only declared, the check below would answer 0 where
  // the loader's own file answers the count, and the linker keeps either body.
  template <class T>
  static size_t RowsOf(const std::shared_ptr<const T>& pTable) {
    static_assert(sizeof(T) > 0, "RowsOf needs the table's class defined: include its header");
    if constexpr (requires(const T& pCounted) { pCounted.RowCount(); }) {
      return pTable ? pTable->RowCount() : 0;
    } else {
      return 0;
    }
  }

 private:
  struct Tables {
#define VYK_GAME_DATA_TABLE_FIELD(Property, Type, File) std::shared_ptr<const Type> Property;
    VYK_GAME_DATA_TABLES(VYK_GAME_DATA_TABLE_FIELD)
#undef VYK_GAME_DATA_TABLE_FIELD
  };

  template <class T>
  void RegisterMainLoadingGameData(const std::string& pFileName, typename GameDataLoadingInfo<T>::Creator pLoadingFunc,
                                   typename GameDataLoadingInfo<T>::Setter pSetter);
  void StartRoutines();
  engine::Routine ProcessAssetContentRoutine(size_t pStart, size_t pEnd);
  void StartRoutineLoading(engine::Routine pRoutine) { routineProcessor.StartRoutine(std::move(pRoutine)); }
  std::shared_ptr<library::ITaskRunner> Runner();

  std::shared_ptr<library::IMainLoopUtility> mainLoopUtility;
  std::shared_ptr<IAshveldAssetManager> assetManager;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  library::RoutineProcessor routineProcessor;
  std::unordered_map<std::string, std::string> gameDataContents;
  std::vector<std::shared_ptr<GameDataLoadingInfoBase>> mainDataToLoad;
  std::vector<std::pair<size_t, size_t>> batches;

  Tables tables;
  std::shared_ptr<const data::RelicCityMapDataStorage> relicCityMap;
  void InitializeWatch();
  void MarkWatch(std::string_view pName, bool pFinish);

  std::shared_ptr<WatchLog> watchLogger;
  std::chrono::steady_clock::time_point watchStart;
  double previousMark = 0;
  std::string lastWatchReport;
  std::string mainLoadSummary;
  std::string mapLoadSummary;
  std::vector<std::string> missingFiles;
  bool mainDataLoaded = false;
  bool mapDataLoaded = false;
  library::MulticastDelegate<> allFilesLoaded;
};

VYK_TYPE_NAME(GameData, "VYK.Quillon.GameData")

}  // namespace vyk::quillon
