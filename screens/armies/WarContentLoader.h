#pragma once
// WarContentLoader: the component that turns the army and rally records into the war lists of
// its host window (the war window, the reinforcements popup, the war trackers): one model-context
// dictionary per march or rally, wrapped in a WarTrackerItem with the filter definition of its
// category, published under the category name into the host's context with five counts.
//
//   loader->ItemFilterDefinitions = {{"MyOutgoingMarches", 0, "You"}, ...};   // scene settings
//   loader->Setup(context, dataCenter, gameData);   // subscribes, builds, publishes "all"
//   loader->FilterWarListAndSetContext("You");       // only the lists of that tag
//   loader->TearDown();                              // unsubscribes (also on destruction)
//
// Guarantees:
//   - Categories: "MyOutgoingMarches", "MyIncomingMarches" (no allies' marches), "AllianceMarches"
//     (incoming then outgoing; none of the local user's, none at the base cell known at Setup),
//     "MyReinforcements" (allied marches coming in, then the allied armies staying at the base
//     read from a forced scan of the base tile), and the four rally lists. Invalid marches and
//     marches waiting for or inside a rally are never listed.
//   - Each category is written only by the latest rebuild that started for it: an older answer
//     arriving later is dropped. A category the definitions lack is skipped (logged once).
//   - Filtering: "all" in any letter case shows every list; otherwise a definition's items show
//     when its tag equals the filter ignoring case and some definition's tag is exactly the
//     filter. Excluded categories are published as empty lists.
//   - Counts ("MyPersonalMarchesCount", "MyAllianceMarchesCount", "MyIncomingCount",
//     "MyOutgoingCount", "AllMarchesCount") are written at each recount, also after TearDown;
//     lists are published only while set up.
//   - A player scan of a march's target without "ID" gives the target id -1; an alliance without
//     "AllianceId" the id -1. RetrieveRallyArmiesData of an empty list completes at once.
//   - Nothing runs into a destroyed loader: late scan and task answers are dropped.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/runtime/ITask.h"
#include "app/runtime/ITaskRunner.h"
#include "app/services/IGameData.h"
#include "core/IDataCenter.h"
#include "core/OrderedMap.h"
#include "core/Point2D.h"
#include "core/Value.h"
#include "data/core/ScanArmyData.h"
#include "map/armies/ArmyData.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/IRallyManager.h"
#include "map/armies/IScanManager.h"
#include "map/armies/RallySharedData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "player/IUserProfileManager.h"

namespace vyk::quillon {

class AllianceSharedData;
class MapPlayerSharedData;
class UIModelContextBase;
class UserSharedData;
namespace map {
class IMapManager;
}

// One filter definition of a war list (set in the host's scene).
struct WarTrackerFilter {
  std::string FilterCategory;
  int32_t DisplayPriority = 0;
  std::string FilterTag;
};

// One entry of a war list: its definition and its dictionary, which carries "FilterTag" and
// "ListIndexPriority" of the definition.
class WarTrackerItem {
 public:
  // The kinds of war row.
  enum class WarTrackerItemType : int32_t {
    OutgoingMarch = 0, OutgoingRally = 1, IncomingMarch = 2, IncomingRally = 3,
    AllyOutgoingRally = 4, AllyIncomingRally = 5, AllyOutgoingMarch = 6, AllyIncomingMarch = 7
  };
  WarTrackerItem(WarTrackerFilter pFilter, library::ValueDictionaryPtr pData);
  const WarTrackerFilter& Filter() const { return filter; }
  const library::ValueDictionaryPtr& Data() const { return data; }

 private:
  WarTrackerFilter filter;
  library::ValueDictionaryPtr data;
};

class WarContentLoader final : public engine::Cloneable<WarContentLoader> {
 public:
  using Dictionaries = std::vector<library::ValueDictionaryPtr>;
  using MarchList = std::vector<std::shared_ptr<army::IArmyData>>;
  using RallyList = std::vector<std::shared_ptr<IRallyData>>;
  using RallyTest = std::function<bool(const std::shared_ptr<IRallyData>&)>;
  using RallyFilters = library::OrderedMap<std::string, RallyTest>;
  using RallyContexts = library::OrderedMap<std::string, Dictionaries>;

  static constexpr const char* FILTER_KEY_SELF = "You";
  static constexpr const char* FILTER_KEY_ALLIANCE = "Alliance";
  static constexpr const char* FILTER_KEY_ALL = "All";
  static constexpr const char* PERSONAL_OUTGOING_MARCHES = "MyOutgoingMarches";
  static constexpr const char* PERSONAL_INCOMING_MARCHES = "MyIncomingMarches";
  static constexpr const char* MY_REINFORCEMENTS_KEY = "MyReinforcements";
  static constexpr const char* ALLIANCE_MARCHES = "AllianceMarches";
  static constexpr const char* PERSONAL_OUTGOING_RALLIES = "MyOutgoingRallies";
  static constexpr const char* PERSONAL_INCOMING_RALLIES = "MyIncomingRallies";
  static constexpr const char* ALLIANCE_OUTGOING_RALLIES = "AllianceOutgoingRallies";
  static constexpr const char* ALLIANCE_INCOMING_RALLIES = "AllianceIncomingRallies";
  static constexpr const char* PERSONAL_MARCHES_COUNT = "MyPersonalMarchesCount";
  static constexpr const char* PERSONAL_INCOMING_COUNT = "MyIncomingCount";
  static constexpr const char* PERSONAL_OUTGOING_MARCHES_COUNT = "MyOutgoingCount";
  static constexpr const char* ALLIANCE_OUTGOING_MARCHES_COUNT = "MyAllianceMarchesCount";
  static constexpr const char* ALL_MARCHES_COUNT = "AllMarchesCount";

  WarContentLoader() = default;
  WarContentLoader(const WarContentLoader& pOther);
  ~WarContentLoader() override;

  // Scene settings.
  bool GetPersonalOutgoingMarches = true;
  bool GetPersonalIncomingMarches = true;
  bool GetPersonalArrivedReinforcements = true;
  bool GetPersonalIncomingReinforcements = true;
  bool GetAllianceOutgoingMarches = true;
  bool GetAllianceIncomingMarches = true;
  bool GetPersonalRallies = true;
  std::vector<WarTrackerFilter> ItemFilterDefinitions;
  // Every category with one definition of each of the three tags (priorities in category order).
  static std::vector<WarTrackerFilter> DefaultDefinitions();

  // Services; what is not set is resolved from the service container at Setup.
  std::shared_ptr<IRallyManager> rallyManager;
  std::shared_ptr<IScanManager> scanManager;
  std::shared_ptr<map::IMapManager> mapManager;
  std::shared_ptr<library::ITaskRunner> taskRunner;
  std::shared_ptr<IUserProfileManager> userProfileManager;

  void Setup(UIModelContextBase* pContext, std::shared_ptr<library::IDataCenter> pDataCenter,
             std::shared_ptr<IGameData> pGameData);
  void Refresh();
  void TearDown();
  void Dispose() { TearDown(); }
  bool IsInitialized() const { return isInitialized; }

  void FilterWarListAndSetContext(const std::string& pFilter);
  void SetContext();

  void OnDeploymentDataChanged(const std::shared_ptr<army::ArmySharedData>& pNewData);
  void OnRallyDataChanged(const std::shared_ptr<RallySharedData>& pNewData);
  void OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pNewData);

  void GetMyOutgoingMarches(MarchList& pList, const army::ArmySharedData& pData) const;
  void GetMyIncomingEnemyMarches(MarchList& pList, const army::ArmySharedData& pData) const;
  void GetMyIncomingReinforcements(MarchList& pList, const army::ArmySharedData& pData) const;
  void GetMyAllianceOutgoingMarches(MarchList& pList, const army::ArmySharedData& pData) const;
  void GetMyAllianceIncomingEnemyMarches(MarchList& pList, const army::ArmySharedData& pData) const;
  std::shared_ptr<library::ITask<void>> GetMyArrivedReinforcements(std::shared_ptr<MarchList> pList,
                                                                   const MapPlayerSharedData* pMapPlayer);
  std::shared_ptr<library::ITask<Dictionaries>> CreateMarchContexts(const MarchList& pMarches);
  std::shared_ptr<library::ITask<RallyContexts>> CompileRalliesContext(const RallyList& pRallies,
                                                                       const RallyFilters& pFilters);
  RallyContexts SortRallyContextsIntoKeys(const RallyList& pRallies, const RallyFilters& pFilters) const;
  std::shared_ptr<library::ITask<std::shared_ptr<IRallyPlayerData>>> RetrieveRallyPlayerData(
      std::shared_ptr<IRallyPlayerData> pPlayer);
  std::shared_ptr<library::ITask<IRallyData::Armies>> RetrieveRallyArmiesData(const IRallyData::Armies& pArmies);
  // A scanned reinforcement staying at pBaseCell as a march record: its owner the scanned owner
  // (avatar and VIP rank 0) with an alliance of the scanned id and tag and no name, its target the
  // local user, its mercenaries the scanned ones.
  std::shared_ptr<army::ReinforcementArmyData> ConvertScannedReinforcementToDetailedArmy(
      const data::ScanArmyData& pArmy, library::Point2D pBaseCell) const;
  // As above with the given target player (the local user of whichever window converts).
  static std::shared_ptr<army::ReinforcementArmyData> ConvertScannedReinforcementToDetailedArmy(
      const data::ScanArmyData& pArmy, library::Point2D pBaseCell, int64_t pTargetId, const std::string& pTargetName);

  void RecountMarches();
  int32_t allIncomingCount() const { return incomingMarchesCount + incomingRalliesCount; }
  int32_t allOutgoingCount() const { return outgoingMarchesCount + outgoingRalliesCount; }
  int32_t personalFeedCount() const { return allIncomingCount() + allOutgoingCount(); }
  int32_t allianceFeedCount() const { return allianceMarchesCount + allianceRalliesCount + arrivedReinforcementsCount; }

  // Read views for hosts and tests.
  const std::map<std::string, WarTrackerFilter>& ItemFilterDefinitionsByCategory() const { return definitionsByCategory; }
  const std::map<std::string, std::map<std::string, std::vector<WarTrackerItem>>>& DataByFilterTagThenCategory() const {
    return dataByFilterTagThenCategory;
  }
  const library::OrderedMap<std::string, std::vector<WarTrackerItem>>& FilteredDisplayDataByCategory() const {
    return filteredDisplayDataByCategory;
  }
  const std::string& CurrentFilter() const { return currentFilter; }
  library::Point2D CachedPlayerLocation() const { return cachedPlayerLocation; }

 protected:
  void OnDestroy() override { TearDown(); }

 private:
  void RebuildAll();
  // A new generation of the category's content; only the latest one may write.
  uint64_t Begin(const std::string& pCategory) { return ++generations[pCategory]; }
  bool IsLatest(const std::string& pCategory, uint64_t pGeneration) const;
  // The category's item list, cleared; null (logged once) when no definition names it.
  std::vector<WarTrackerItem>* ClearedItems(const std::string& pCategory);
  void ReplaceItems(const std::string& pCategory, const Dictionaries& pDictionaries);
  void ConvertAndStore(const std::string& pCategory, const MarchList& pMarches, std::function<void(int32_t)> pCount,
                       bool pPublish);
  bool IsAlly(int64_t pPlayerId) const;
  bool IsSelf(int64_t pPlayerId) const;
  int64_t LocalUserId() const;
  std::string LocalUserName() const;
  void ResolveServices();
  static bool IsListable(const army::IArmyData& pMarch);

  engine::Ref<UIModelContextBase> context;
  std::shared_ptr<library::IDataCenter> dataCenter;
  std::shared_ptr<IGameData> gameData;
  std::shared_ptr<AllianceSharedData> allianceSharedData;
  std::shared_ptr<UserSharedData> userSharedData;
  std::vector<WarTrackerFilter> orderedDefinitions;
  std::map<std::string, WarTrackerFilter> definitionsByCategory;
  std::map<std::string, std::map<std::string, std::vector<WarTrackerItem>>> dataByFilterTagThenCategory;
  library::OrderedMap<std::string, std::vector<WarTrackerItem>> filteredDisplayDataByCategory;
  std::map<std::string, uint64_t> generations;
  std::set<std::string> reportedMissing;
  std::string currentFilter = "all";
  bool isBatchingContexts = false;
  bool isInitialized = false;
  library::Point2D cachedPlayerLocation{-1, -1};
  int32_t allianceMarchesCount = 0;
  int32_t arrivedReinforcementsCount = 0;
  int32_t allianceRalliesCount = 0;
  int32_t outgoingMarchesCount = 0;
  int32_t outgoingRalliesCount = 0;
  int32_t incomingMarchesCount = 0;
  int32_t incomingRalliesCount = 0;
  std::vector<std::string> allianceScanKeys{"BasicInfo", "BannerInfo"};
  std::shared_ptr<library::IDataCenter> subscribedCenter;
};

}  // namespace vyk::quillon
