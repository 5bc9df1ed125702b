/*
 * Builds the lists of marches and rallies shown on the war screen and writes them, with their
 * counts, to a UI context. Setup subscribes to army, rally and alliance data; each change starts a
 * rebuild that picks the entries, may wait for scans or player information, and stores the
 * finished dictionaries by filter tag and category. FilterWarListAndSetContext then copies the
 * categories that fit the current filter and publishes them. Since results can arrive late, each
 * rebuild carries a generation number per category, and a callback first checks that the loader
 * still exists and that its number is the latest.
 */
#include "screens/armies/WarContentLoader.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/converters/ModelContextExtensions.h"
#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"
#include "core/Utf16.h"
#include "data/core/LogisticsGameData.h"
#include "log/Debug.h"
#include "map/model/IMapManager.h"
#include "net/messages/GenericAllianceData.h"
#include "platform/di/Container.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon {

using library::Value;
using network::servermessages::ArmyJourneyStatus;

namespace {

constexpr const char* BASIC_INFO = "BasicInfo";
constexpr const char* SCANNED_INFO = "ScannedInfo";

// Fills a service pointer only when it is empty, so one that was set beforehand or copied from
// another loader is kept. When the container is unavailable the pointer stays null, and a later
// call can try again.
template <class T>
void ResolveIfMissing(std::shared_ptr<T>& pService) {
  if (pService || !library::GameContainer::IsAvailable() || library::GameContainer::Container() == nullptr) return;
  pService = library::GameContainer::Container()->TryResolve<T>();
}

// A 64-bit id from a scan entry written as a number or a decimal text; none when absent or not a number.
std::optional<int64_t> ScannedId(const IScanData& pScan, std::string_view pKey) {
  const auto entry = pScan.GetEntryJson(BASIC_INFO, pKey);
  if (!entry) return std::nullopt;
  std::string_view text = *entry;
  // Strips one pair of quotes so that both spellings parse alike: the entry "42" with its quotes
  // and the bare 42 each give 42. The size test keeps a lone quote character from being taken for
  // a pair.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it can't use and still reports success, so the end
  // position is checked as well. For 12x it reads 12 and stops at the x, which gives none rather
  // than 12; an empty text or a number too large for 64 bits fails through the error code.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// The item shares the dictionary it is given instead of copying it, so the two entries written
// here are also seen by whoever else holds that dictionary. A null dictionary is replaced by a new
// one, which means data can be written to without a check.
WarTrackerItem::WarTrackerItem(WarTrackerFilter pFilter, library::ValueDictionaryPtr pData)
    : filter(std::move(pFilter)), data(pData ? std::move(pData) : std::make_shared<library::ValueDictionary>()) {
  data->insert_or_assign("FilterTag", Value(filter.FilterTag));
  data->insert_or_assign("ListIndexPriority", Value(filter.DisplayPriority));
}

// A copy takes over the switches, the filter definitions and the services, but not the context,
// the lists, the generations or the subscriptions. It therefore has to go through its own Setup
// before it lists anything.
WarContentLoader::WarContentLoader(const WarContentLoader& pOther)
    : Cloneable(pOther),
      GetPersonalOutgoingMarches(pOther.GetPersonalOutgoingMarches),
      GetPersonalIncomingMarches(pOther.GetPersonalIncomingMarches),
      GetPersonalArrivedReinforcements(pOther.GetPersonalArrivedReinforcements),
      GetPersonalIncomingReinforcements(pOther.GetPersonalIncomingReinforcements),
      GetAllianceOutgoingMarches(pOther.GetAllianceOutgoingMarches),
      GetAllianceIncomingMarches(pOther.GetAllianceIncomingMarches),
      GetPersonalRallies(pOther.GetPersonalRallies),
      ItemFilterDefinitions(pOther.ItemFilterDefinitions),
      rallyManager(pOther.rallyManager),
      scanManager(pOther.scanManager),
      mapManager(pOther.mapManager),
      taskRunner(pOther.taskRunner),
      userProfileManager(pOther.userProfileManager) {}

// The data centre's callbacks are made from this object's address, so they have to be unregistered
// before the object goes away.
WarContentLoader::~WarContentLoader() { TearDown(); }

std::vector<WarTrackerFilter> WarContentLoader::DefaultDefinitions() {
  const std::pair<const char*, const char*> categories[] = {
      {PERSONAL_OUTGOING_MARCHES, FILTER_KEY_SELF},   {PERSONAL_INCOMING_MARCHES, FILTER_KEY_SELF},
      {MY_REINFORCEMENTS_KEY, FILTER_KEY_SELF},       {ALLIANCE_MARCHES, FILTER_KEY_ALLIANCE},
      {PERSONAL_OUTGOING_RALLIES, FILTER_KEY_SELF},   {PERSONAL_INCOMING_RALLIES, FILTER_KEY_SELF},
      {ALLIANCE_OUTGOING_RALLIES, FILTER_KEY_ALLIANCE}, {ALLIANCE_INCOMING_RALLIES, FILTER_KEY_ALLIANCE},
  };
  std::vector<WarTrackerFilter> out;
  int32_t priority = 0;
  // The position in the table is the priority: PERSONAL_OUTGOING_MARCHES gets 0,
  // MY_REINFORCEMENTS_KEY gets 2 and ALLIANCE_INCOMING_RALLIES gets 7. Moving a row therefore
  // changes the display order.
  for (const auto& [category, tag] : categories) out.push_back({category, priority++, tag});
  return out;
}

void WarContentLoader::ResolveServices() {
  ResolveIfMissing(rallyManager);
  ResolveIfMissing(scanManager);
  ResolveIfMissing(mapManager);
  ResolveIfMissing(taskRunner);
  ResolveIfMissing(userProfileManager);
}

void WarContentLoader::Setup(UIModelContextBase* pContext, std::shared_ptr<library::IDataCenter> pDataCenter,
                             std::shared_ptr<IGameData> pGameData) {
  // Runs before the isInitialized test, so calling Setup again on a running loader still picks up
  // services that were missing the first time, while the rest of the setup isn't repeated.
  ResolveServices();
  if (isInitialized) return;
  context = pContext;
  dataCenter = std::move(pDataCenter);
  gameData = std::move(pGameData);
  // Leaving here keeps isInitialized false, so Refresh, TearDown and the publishing step do
  // nothing, and a later Setup with the needed parts can start afresh.
  if (!dataCenter || !taskRunner) {
    Debug::LogError(DebugFilter(), "The war lists need a data centre and a task runner; nothing is listed.");
    return;
  }
  allianceSharedData = dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY);
  userSharedData = dataCenter->GetData<UserSharedData>(UserSharedData::KEY);
  const auto mapPlayer = dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY);
  const auto baseCell = mapPlayer ? mapPlayer->GetPlayerBaseCell() : std::nullopt;
  // Without a known base cell the location becomes (-1, -1). OnDeploymentDataChanged compares
  // march destinations with this value, which is read once here and not renewed on data changes.
  cachedPlayerLocation = baseCell.value_or(library::Point2D{-1, -1});

  orderedDefinitions = ItemFilterDefinitions;
  // A stable sort keeps definitions of equal priority in the order they were configured. That
  // matters in the loop below, where the last definition of a category replaces the earlier ones:
  // with priorities 1 and 5 for the same category, the one with 5 stays.
  std::stable_sort(orderedDefinitions.begin(), orderedDefinitions.end(),
                   [](const WarTrackerFilter& a, const WarTrackerFilter& b) { return a.DisplayPriority < b.DisplayPriority; });
  definitionsByCategory.clear();
  for (const auto& definition : orderedDefinitions) {
    // The bare lookup creates an empty list. The filter tag thus exists from the start, and
    // filtering by it works before any data has come in.
    dataByFilterTagThenCategory[definition.FilterTag][definition.FilterCategory];
    definitionsByCategory.insert_or_assign(definition.FilterCategory, definition);
  }

  // Holds back publishing while the lists are rebuilt together. Callbacks read the flag when they
  // run, not when they are queued, so work that finishes after Setup has cleared it publishes its
  // own result.
  isBatchingContexts = true;
  // Kept apart from dataCenter so that TearDown unregisters from the very centre that was
  // subscribed to here.
  subscribedCenter = dataCenter;
  subscribedCenter->RegisterOnDataChanged<army::ArmySharedData>(
      army::ArmySharedData::KEY,
      library::DataContainer<army::ArmySharedData>::Callback::From(this, &WarContentLoader::OnDeploymentDataChanged));
  subscribedCenter->RegisterOnDataChanged<RallySharedData>(
      RallySharedData::KEY,
      library::DataContainer<RallySharedData>::Callback::From(this, &WarContentLoader::OnRallyDataChanged));
  subscribedCenter->RegisterOnDataChanged<AllianceSharedData>(
      AllianceSharedData::KEY,
      library::DataContainer<AllianceSharedData>::Callback::From(this, &WarContentLoader::OnAllianceDataChanged));
  // The data centre is subscribed to for later changes; the data it already holds is read by this
  // call. isInitialized is still false meanwhile, so nothing is published until the single call at
  // the end of Setup.
  RebuildAll();
  isBatchingContexts = false;
  isInitialized = true;
  FilterWarListAndSetContext("all");
}

void WarContentLoader::RebuildAll() {
  OnDeploymentDataChanged(dataCenter->GetData<army::ArmySharedData>(army::ArmySharedData::KEY));
  OnRallyDataChanged(dataCenter->GetData<RallySharedData>(RallySharedData::KEY));
}

// Rebuilds from the data centre's present contents without subscribing again, then goes back to
// showing all categories, whatever filter was set before.
void WarContentLoader::Refresh() {
  if (!isInitialized) return;
  isBatchingContexts = true;
  RebuildAll();
  isBatchingContexts = false;
  FilterWarListAndSetContext("all");
}

// Can be called repeatedly, as it does nothing once isInitialized is false. It also runs from the
// destructor, where an escaping exception would end the program, hence the catch around the
// unregistering. The callbacks are formed from the same object and methods as in Setup.
void WarContentLoader::TearDown() {
  if (!isInitialized) return;
  if (subscribedCenter) {
    try {
      subscribedCenter->UnregisterOnDataChanged<army::ArmySharedData>(
          army::ArmySharedData::KEY,
          library::DataContainer<army::ArmySharedData>::Callback::From(this, &WarContentLoader::OnDeploymentDataChanged));
      subscribedCenter->UnregisterOnDataChanged<RallySharedData>(
          RallySharedData::KEY,
          library::DataContainer<RallySharedData>::Callback::From(this, &WarContentLoader::OnRallyDataChanged));
      subscribedCenter->UnregisterOnDataChanged<AllianceSharedData>(
          AllianceSharedData::KEY,
          library::DataContainer<AllianceSharedData>::Callback::From(this, &WarContentLoader::OnAllianceDataChanged));
    } catch (const std::logic_error&) {
      // The data centre was disposed first; its containers went with it.
    }
    subscribedCenter.reset();
  }
  isInitialized = false;
}

// Marches that wait for a rally or travel in one are left out, because rallies have lists of their
// own; otherwise one army could show up both as a march and within its rally.
bool WarContentLoader::IsListable(const army::IArmyData& pMarch) {
  const ArmyJourneyStatus status = pMarch.JourneyStatus();
  return pMarch.DataStatus() != army::ArmyDataStatus::Invalid && status != ArmyJourneyStatus::PendingRallyStart &&
         status != ArmyJourneyStatus::InRally;
}

// Gives 0 while no user is known, so callers get a plain number and needn't handle a missing user.
int64_t WarContentLoader::LocalUserId() const {
  const auto user = userSharedData ? userSharedData->CurrentUserInfo() : nullptr;
  return user ? user->Id() : 0;
}

std::string WarContentLoader::LocalUserName() const {
  const auto user = userSharedData ? userSharedData->CurrentUserInfo() : nullptr;
  return user ? user->Name() : std::string();
}

bool WarContentLoader::IsSelf(int64_t pPlayerId) const { return userSharedData && pPlayerId == LocalUserId(); }

bool WarContentLoader::IsAlly(int64_t pPlayerId) const {
  return allianceSharedData && allianceSharedData->IsUserAnAlly(pPlayerId);
}

void WarContentLoader::GetMyOutgoingMarches(MarchList& pList, const army::ArmySharedData& pData) const {
  pData.GetPersonalOutgoing<army::IArmyData>(pList, [](const auto& pMarch) { return IsListable(*pMarch); });
}

// The counterpart of GetMyIncomingReinforcements. A listable incoming march with an allied owner
// goes there; one with another owner, or with no owner at all, is treated as hostile and comes
// here. The two tests exclude each other, so they must be changed together or a march could land
// in both lists or in neither.
void WarContentLoader::GetMyIncomingEnemyMarches(MarchList& pList, const army::ArmySharedData& pData) const {
  pData.GetPersonalIncoming<army::IArmyData>(pList, [this](const auto& pMarch) {
    return IsListable(*pMarch) && !(pMarch->Owner() && IsAlly(pMarch->Owner()->Id));
  });
}

void WarContentLoader::GetMyIncomingReinforcements(MarchList& pList, const army::ArmySharedData& pData) const {
  pData.GetPersonalIncoming<army::IArmyData>(pList, [this](const auto& pMarch) {
    return IsListable(*pMarch) && pMarch->Owner() && IsAlly(pMarch->Owner()->Id);
  });
}

// The player's own marches are excluded here since the personal lists show them. A march whose
// owner is unknown can't be matched to the player and stays in.
void WarContentLoader::GetMyAllianceOutgoingMarches(MarchList& pList, const army::ArmySharedData& pData) const {
  pData.GetAllianceOutgoing<army::IArmyData>(pList, [this](const auto& pMarch) {
    return IsListable(*pMarch) && !(pMarch->Owner() && IsSelf(pMarch->Owner()->Id));
  });
}

void WarContentLoader::GetMyAllianceIncomingEnemyMarches(MarchList& pList, const army::ArmySharedData& pData) const {
  pData.GetAllianceIncoming<army::IArmyData>(pList, [this](const auto& pMarch) {
    return IsListable(*pMarch) && !(pMarch->Owner() && IsSelf(pMarch->Owner()->Id));
  });
}

// A result may be stored only while its category still carries the number the rebuild began with.
// If a second rebuild starts before the first has finished, the first one's callback finds a
// different number and drops its outdated result. A category that was never begun has no latest
// result.
bool WarContentLoader::IsLatest(const std::string& pCategory, uint64_t pGeneration) const {
  const auto found = generations.find(pCategory);
  return found != generations.end() && found->second == pGeneration;
}

std::vector<WarTrackerItem>* WarContentLoader::ClearedItems(const std::string& pCategory) {
  const auto definition = definitionsByCategory.find(pCategory);
  if (definition == definitionsByCategory.end()) {
    // insert reports whether the category is new to the set, so the warning is logged once per
    // category and not at each data change.
    if (reportedMissing.insert(pCategory).second) {
      Debug::LogWarning(DebugFilter(), fmt::format("The war list '{}' has no filter definition; it is not listed.", pCategory));
    }
    return nullptr;
  }
  // The list is emptied in place and returned for refilling, so callers that only want it cleared
  // can ignore the result.
  auto& items = dataByFilterTagThenCategory[definition->second.FilterTag][pCategory];
  items.clear();
  return &items;
}

void WarContentLoader::ReplaceItems(const std::string& pCategory, const Dictionaries& pDictionaries) {
  std::vector<WarTrackerItem>* items = ClearedItems(pCategory);
  if (items == nullptr) return;
  // at can't fail here: ClearedItems has returned null already if the category has no definition.
  const WarTrackerFilter& definition = definitionsByCategory.at(pCategory);
  for (const auto& dictionary : pDictionaries) items->emplace_back(definition, dictionary);
}

void WarContentLoader::ConvertAndStore(const std::string& pCategory, const MarchList& pMarches,
                                       std::function<void(int32_t)> pCount, bool pPublish) {
  // The generation begins before the test for an empty list. When the last march disappears, a
  // conversion still under way for the earlier marches thus becomes outdated and can't put them
  // back.
  const uint64_t generation = Begin(pCategory);
  if (pMarches.empty()) {
    ClearedItems(pCategory);
    pCount(0);
    RecountMarches();
    if (pPublish && !isBatchingContexts) FilterWarListAndSetContext(currentFilter);
    return;
  }
  engine::Ref<WarContentLoader> self(this);
  // pCount may hold a plain this pointer because it is called only after the Ref has yielded a
  // living loader. pMarches isn't captured; the result holds everything the callback needs. With
  // pPublish false the items and counts are stored, but the displayed lists wait for the next
  // publishing call.
  CreateMarchContexts(pMarches)->ThenRunInMainThread([self, pCategory, generation, pCount, pPublish](const Dictionaries& pResult) {
    WarContentLoader* loader = self.Get();
    if (loader == nullptr || !loader->IsLatest(pCategory, generation)) return;
    loader->ReplaceItems(pCategory, pResult);
    pCount(static_cast<int32_t>(pResult.size()));
    loader->RecountMarches();
    if (pPublish && !loader->isBatchingContexts) loader->FilterWarListAndSetContext(loader->currentFilter);
  });
}

void WarContentLoader::OnDeploymentDataChanged(const std::shared_ptr<army::ArmySharedData>& pNewData) {
  outgoingMarchesCount = 0;
  incomingMarchesCount = 0;
  allianceMarchesCount = 0;
  if (!pNewData || !taskRunner) return;
  const army::ArmySharedData& data = *pNewData;
  MarchList outgoing;
  MarchList incoming;
  if (GetPersonalOutgoingMarches) GetMyOutgoingMarches(outgoing, data);
  if (GetPersonalIncomingMarches) GetMyIncomingEnemyMarches(incoming, data);
  if (GetPersonalOutgoingMarches) {
    ConvertAndStore(PERSONAL_OUTGOING_MARCHES, outgoing, [this](int32_t pCount) { outgoingMarchesCount = pCount; }, false);
  }
  if (GetAllianceIncomingMarches || GetAllianceOutgoingMarches) {
    MarchList alliance;
    if (GetAllianceIncomingMarches) GetMyAllianceIncomingEnemyMarches(alliance, data);
    if (GetAllianceOutgoingMarches) GetMyAllianceOutgoingMarches(alliance, data);
    const library::Point2D base = cachedPlayerLocation;
    // Alliance incoming and outgoing marches share one list. The player's own marches are taken
    // out of it, as are marches of either direction that head for the player's base cell.
    std::erase_if(alliance, [this, base](const std::shared_ptr<army::IArmyData>& pMarch) {
      return (pMarch->Owner() && IsSelf(pMarch->Owner()->Id)) || pMarch->ToLocation() == base;
    });
    ConvertAndStore(ALLIANCE_MARCHES, alliance, [this](int32_t pCount) { allianceMarchesCount = pCount; }, true);
  }
  if (GetPersonalIncomingMarches) {
    ConvertAndStore(PERSONAL_INCOMING_MARCHES, incoming, [this](int32_t pCount) { incomingMarchesCount = pCount; }, false);
  }
  // Both lists are shared pointers because the callbacks below use them after this method has
  // returned.
  auto reinforcements = std::make_shared<MarchList>();
  if (GetPersonalIncomingReinforcements) GetMyIncomingReinforcements(*reinforcements, data);
  if (!GetPersonalArrivedReinforcements) return;
  // One generation covers both waits, first for the arrived armies and then for their conversion.
  // It is checked after each, since new army data can come in during either.
  const uint64_t generation = Begin(MY_REINFORCEMENTS_KEY);
  auto arrived = std::make_shared<MarchList>();
  engine::Ref<WarContentLoader> self(this);
  const auto mapPlayer = dataCenter ? dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  GetMyArrivedReinforcements(arrived, mapPlayer.get())->ThenRunInMainThread([self, generation, reinforcements, arrived] {
    WarContentLoader* loader = self.Get();
    if (loader == nullptr || !loader->IsLatest(MY_REINFORCEMENTS_KEY, generation)) return;
    reinforcements->insert(reinforcements->end(), arrived->begin(), arrived->end());
    // Only arrived armies go into the count, while the list also holds those on their way. With 2
    // incoming and 3 arrived, the list shows 5 entries and the count is 3.
    const auto arrivedCount = static_cast<int32_t>(arrived->size());
    loader->CreateMarchContexts(*reinforcements)->ThenRunInMainThread([self, generation, arrivedCount](const Dictionaries& pResult) {
      WarContentLoader* current = self.Get();
      if (current == nullptr || !current->IsLatest(MY_REINFORCEMENTS_KEY, generation)) return;
      current->ReplaceItems(MY_REINFORCEMENTS_KEY, pResult);
      current->arrivedReinforcementsCount = arrivedCount;
      current->RecountMarches();
      if (!current->isBatchingContexts) current->FilterWarListAndSetContext(current->currentFilter);
    });
  });
}

// Finds the player's base, scans its cell and appends the armies stationed there to pList before
// completing the task. When a service, the base location or the scan data is unavailable, the task
// completes with nothing added, so the caller can still list incoming reinforcements.
std::shared_ptr<library::ITask<void>> WarContentLoader::GetMyArrivedReinforcements(std::shared_ptr<MarchList> pList,
                                                                                   const MapPlayerSharedData* pMapPlayer) {
  auto done = taskRunner->CreateDummyTask<void>();
  if (!mapManager || !scanManager) {
    done->Done();
    return done;
  }
  // pMapPlayer is read only here, before any waiting. The callbacks carry the realm number, so the
  // plain pointer needn't outlive this call.
  const int32_t realm = pMapPlayer ? pMapPlayer->GetPlayerCurrentRealm() : 0;
  auto cellTask = mapManager->RetrievePlayerBaseLocation(false);
  if (!cellTask) {
    done->Done();
    return done;
  }
  engine::Ref<WarContentLoader> self(this);
  cellTask
      ->ThenRunInMainThread([self, done, pList, realm](const library::Point2D& pCell) {
        WarContentLoader* loader = self.Get();
        if (loader == nullptr || !loader->scanManager) {
          done->Done();
          return;
        }
        std::string costs;
        const auto logistics = loader->gameData ? loader->gameData->Logistics() : nullptr;
        if (logistics && loader->dataCenter) costs = logistics->GetLogisticsReferenceBetween(pCell, pCell, *loader->dataCenter);
        const std::vector<std::string> keys = {SCANNED_INFO};
        auto scan = loader->scanManager->ScanMapTile(realm, pCell, keys, true, false, costs);
        loader->scanManager->WaitForScanData(scan, keys, [self, done, pList, pCell](const std::shared_ptr<IScanData>& pScan) {
          // The loader is looked up again because it may have gone away during the scan. Done is
          // called in that case too, so whatever waits on the task isn't left hanging.
          WarContentLoader* current = self.Get();
          if (current != nullptr && pScan && pScan->HasInfo(SCANNED_INFO) && pScan->HasData(SCANNED_INFO, "Reinforcements")) {
            const auto armies = pScan->GetData<std::vector<data::ScanArmyData>>(SCANNED_INFO, "Reinforcements");
            for (const auto& army : armies) pList->push_back(current->ConvertScannedReinforcementToDetailedArmy(army, pCell));
          }
          done->Done();
        });
      })
      ->RecoverInMainThreadWith([done](std::exception_ptr) { done->Done(); });
  return done;
}

std::shared_ptr<army::ReinforcementArmyData> WarContentLoader::ConvertScannedReinforcementToDetailedArmy(
    const data::ScanArmyData& pArmy, library::Point2D pBaseCell) const {
  return ConvertScannedReinforcementToDetailedArmy(pArmy, pBaseCell, LocalUserId(), LocalUserName());
}

// Rebuilds a full army record from the shorter scan entry so that stationed armies can pass
// through the same conversion as marches. Start and destination are both the base cell, the status
// is Staying and the elapsed time is zero, which describes an army that has arrived. Sender and
// target share one alliance object, built from the sender's alliance id and tag.
std::shared_ptr<army::ReinforcementArmyData> WarContentLoader::ConvertScannedReinforcementToDetailedArmy(
    const data::ScanArmyData& pArmy, library::Point2D pBaseCell, int64_t pTargetId, const std::string& pTargetName) {
  namespace sm = network::servermessages;
  auto alliance = std::make_shared<GenericAllianceData>(pArmy.AllianceId, std::string(), pArmy.AllianceTag);
  auto owner = std::make_shared<GenericPlayerData>(pArmy.OwnerId, pArmy.OwnerName, 0, 0, alliance);
  std::vector<sm::DetailedMercenaryData> mercenaries;
  for (const auto& mercenary : pArmy.Mercenaries) {
    sm::DetailedMercenaryData detailed;
    auto hero = std::make_shared<sm::HeroArmy>();
    hero->HeroId = mercenary.Id;
    hero->Troops = std::vector<sm::Platoon>{sm::Platoon(mercenary.TroopType, mercenary.TroopCount)};
    hero->Position = static_cast<sm::HeroArmyPosition>(mercenary.Slot);
    detailed.MercenaryData = hero;
    detailed.Level = mercenary.MercenaryInfo.Level;
    int32_t unlocked = 0;
    // Skills are present with level 0 while locked, so they are counted by level and not by the
    // size of the collection: levels 0, 2 and 5 give 2 unlocked skills.
    for (const auto& [id, skill] : mercenary.MercenaryInfo.Skills) {
      if (skill.Level > 0) ++unlocked;
    }
    detailed.SkillUnlockedCount = unlocked;
    std::vector<int32_t> gear;
    for (const auto& [slot, piece] : mercenary.MercenaryInfo.Gear) gear.push_back(piece.Id);
    detailed.GearList = gear;
    mercenaries.push_back(std::move(detailed));
  }
  auto target = std::make_shared<GenericPlayerData>(pTargetId, pTargetName, 0, 0, alliance);
  sm::DetailedArmyData record(pArmy.marchId, owner, target, mercenaries, data::ResourceAmount{}, nullptr, pBaseCell.x,
                              pBaseCell.y, pBaseCell.x, pBaseCell.y, ArmyJourneyStatus::Staying,
                              std::make_shared<sm::ElapsedTimeData>(0, network::RelativeTime(0)),
                              sm::MarchIntent::Reinforcement);
  return std::make_shared<army::ReinforcementArmyData>(record, false, pBaseCell);
}

// Converts marches to dictionaries and completes when the last one is ready. Marches with a target
// player are scanned first to fill in that player's name and alliance; the others are converted at
// once. Results are appended as they become ready, so their order can differ from that of
// pMarches. For an empty list the task is set straight away, because no conversion would ever
// complete it.
std::shared_ptr<library::ITask<WarContentLoader::Dictionaries>> WarContentLoader::CreateMarchContexts(
    const MarchList& pMarches) {
  auto done = taskRunner->CreateDummyTask<Dictionaries>();
  if (pMarches.empty()) {
    done->Set(Dictionaries{});
    return done;
  }
  struct Gather {
    Dictionaries result;
    size_t expected = 0;
  };
  auto gather = std::make_shared<Gather>();
  // The expected number is fixed before the first conversion. With 3 marches of which 1 needs no
  // scan, that one brings the result to 1 of 3, and the task is set when the second scan brings it
  // to 3. Each march must therefore reach convert exactly once.
  gather->expected = pMarches.size();
  auto convert = [gather, done](const army::IArmyData& pMarch) {
    gather->result.push_back(ModelContextExtensions::ToModelContext(pMarch, nullptr, nullptr));
    if (gather->result.size() == gather->expected) done->Set(gather->result);
  };
  for (const auto& march : pMarches) {
    auto* reinforcement = dynamic_cast<army::ReinforcementArmyData*>(march.get());
    auto* attack = dynamic_cast<army::AttackPlayerArmyData*>(march.get());
    const std::shared_ptr<GenericPlayerData>* target =
        reinforcement ? &reinforcement->Target() : attack ? &attack->Target() : nullptr;
    if (target == nullptr || !*target || !scanManager) {
      convert(*march);
      continue;
    }
    const std::vector<std::string> keys = {BASIC_INFO};
    auto scan = scanManager->ScanPlayer((*target)->Id, keys, false, false, "");
    // Capturing march keeps the army alive until the scan answers, which also keeps the two plain
    // pointers into it valid.
    scanManager->WaitForScanData(scan, keys, [march, reinforcement, attack, convert](const std::shared_ptr<IScanData>& pScan) {
      if (pScan) {
        const auto allianceId = ScannedId(*pScan, "AllianceId").value_or(-1);
        auto alliance = std::make_shared<GenericAllianceData>(allianceId, std::string(),
                                                              pScan->GetData<std::string>(BASIC_INFO, "AllianceTag"));
        auto player = std::make_shared<GenericPlayerData>(ScannedId(*pScan, "ID").value_or(-1),
                                                          pScan->GetData<std::string>(BASIC_INFO, "Name"), 1, 1, alliance);
        if (reinforcement != nullptr) reinforcement->RetrieveTarget(player);
        if (attack != nullptr) attack->RetrieveTarget(player);
      }
      // Runs with or without scan data. If a march were skipped when its scan gave nothing, the
      // result would never reach the expected size and the entire list would stay unfinished.
      convert(*march);
    });
  }
  return done;
}

void WarContentLoader::OnRallyDataChanged(const std::shared_ptr<RallySharedData>& pNewData) {
  allianceRalliesCount = 0;
  incomingRalliesCount = 0;
  outgoingRalliesCount = 0;
  RallyList rallies;
  if (GetPersonalRallies && pNewData) pNewData->GetRallies(rallies);
  RallyFilters filters;
  const int64_t self = LocalUserId();
  IRallyManager* manager = rallyManager.get();
  // These filters hold plain pointers to the loader and the manager. They are run by
  // SortRallyContextsIntoKeys, which CompileRalliesContext calls only on a loader that still
  // exists.
  filters.insert_or_assign(PERSONAL_OUTGOING_RALLIES, [manager, self](const std::shared_ptr<IRallyData>& pRally) {
    return manager != nullptr && manager->IsMemberInRally(self, pRally->RallyId());
  });
  // A rally led by an ally is listed here only if the player hasn't joined it; once joined, it
  // moves to the personal outgoing list.
  filters.insert_or_assign(ALLIANCE_OUTGOING_RALLIES, [this, manager, self](const std::shared_ptr<IRallyData>& pRally) {
    return pRally->Leader() && IsAlly(pRally->Leader()->Id()) &&
           !(manager != nullptr && manager->IsMemberInRally(self, pRally->RallyId()));
  });
  filters.insert_or_assign(PERSONAL_INCOMING_RALLIES,
                           [self](const std::shared_ptr<IRallyData>& pRally) { return pRally->TargetID() == self; });
  filters.insert_or_assign(ALLIANCE_INCOMING_RALLIES, [this, self](const std::shared_ptr<IRallyData>& pRally) {
    return pRally->TargetID() != self && IsAlly(pRally->TargetID());
  });
  std::map<std::string, uint64_t> started;
  // All four categories begin together, before the test for empty rallies, so an earlier
  // compilation still waiting for player information can't refill lists that this call clears.
  for (const auto& [key, test] : filters) started[key] = Begin(key);
  if (rallies.empty() || !taskRunner) {
    for (const auto& [key, test] : filters) ClearedItems(key);
    RecountMarches();
    FilterWarListAndSetContext(currentFilter);
    return;
  }
  engine::Ref<WarContentLoader> loaderRef(this);
  CompileRalliesContext(rallies, filters)->ThenRunInMainThread([loaderRef, started](const RallyContexts& pResult) {
    WarContentLoader* loader = loaderRef.Get();
    if (loader == nullptr) return;
    const int64_t me = loader->LocalUserId();
    for (const auto& [key, dictionaries] : pResult) {
      const auto generation = started.find(key);
      if (generation == started.end() || !loader->IsLatest(key, generation->second)) continue;
      if (key == PERSONAL_OUTGOING_RALLIES || key == ALLIANCE_OUTGOING_RALLIES) {
        for (const auto& dictionary : dictionaries) {
          const Value* id = dictionary ? dictionary->TryGet("ID") : nullptr;
          const int64_t rallyId = id != nullptr ? id->TryToInt64().value_or(0) : 0;
          const char* state = "IsNotMember";
          // Leadership is tested before membership, so a leader who also counts as a member is
          // marked IsLeader. Without a rally manager the state stays IsNotMember.
          if (loader->rallyManager && loader->rallyManager->IsLeaderOf(rallyId)) {
            state = "IsLeader";
          } else if (loader->rallyManager && loader->rallyManager->IsMemberInRally(me, rallyId)) {
            state = "IsMember";
          }
          dictionary->insert_or_assign("MembershipState", Value(state));
        }
      }
      loader->ReplaceItems(key, dictionaries);
      const auto count = static_cast<int32_t>(dictionaries.size());
      if (key == PERSONAL_OUTGOING_RALLIES) loader->outgoingRalliesCount = count;
      if (key == PERSONAL_INCOMING_RALLIES) loader->incomingRalliesCount = count;
    }
    int32_t alliance = 0;
    for (const char* key : {ALLIANCE_OUTGOING_RALLIES, ALLIANCE_INCOMING_RALLIES}) {
      const auto found = pResult.find(key);
      if (found != pResult.end()) alliance += static_cast<int32_t>(found->second.size());
    }
    loader->allianceRalliesCount = alliance;
    loader->RecountMarches();
    if (!loader->isBatchingContexts) loader->FilterWarListAndSetContext(loader->currentFilter);
  });
}

// The rally filters depend on who is an ally, so a change in the alliance sorts the rallies anew
// even if they haven't changed themselves. The new alliance data has to be stored first, as IsAlly
// reads it.
void WarContentLoader::OnAllianceDataChanged(const std::shared_ptr<AllianceSharedData>& pNewData) {
  allianceSharedData = pNewData;
  OnRallyDataChanged(rallyManager && rallyManager->SharedData() ? rallyManager->SharedData()->Data()
                                                                : dataCenter->GetData<RallySharedData>(RallySharedData::KEY));
}

// Loads player information for each rally, then sorts all of them in one go. Returns null for no
// rallies or no task runner, which OnRallyDataChanged rules out before it chains on the result.
std::shared_ptr<library::ITask<WarContentLoader::RallyContexts>> WarContentLoader::CompileRalliesContext(
    const RallyList& pRallies, const RallyFilters& pFilters) {
  if (pRallies.empty() || !taskRunner) return nullptr;
  auto done = taskRunner->CreateDummyTask<RallyContexts>();
  const int32_t realm = MapPlayerSharedData::CurrentRealmOf(dataCenter.get());
  struct Count {
    size_t left = 0;
  };
  auto count = std::make_shared<Count>();
  // Set to the full number before the loop. Counting up inside it would let a rally that needs no
  // loading bring the counter to zero while others are still to come.
  count->left = pRallies.size();
  engine::Ref<WarContentLoader> self(this);
  // Rallies and filters are captured as copies, because the caller's locals are gone by the time
  // the last load finishes. If the loader is gone as well, an empty result still completes the
  // task.
  auto oneDone = [self, done, count, pRallies, pFilters] {
    if (--count->left != 0) return;
    WarContentLoader* loader = self.Get();
    done->Set(loader != nullptr ? loader->SortRallyContextsIntoKeys(pRallies, pFilters) : RallyContexts{});
  };
  for (const auto& rally : pRallies) {
    auto load = rally->LazyLoadPlayerInfo(*taskRunner, userProfileManager, scanManager, realm);
    if (!load) {
      oneDone();
      continue;
    }
    // A failed load leaves this rebuild incomplete: the lists keep their earlier content.
    load->ThenRunInMainThread(oneDone)->RecoverInMainThreadWith([](std::exception_ptr) {
      Debug::LogWarning("", "A rally's player information did not load; the rally lists keep their earlier content.");
    });
  }
  return done;
}

WarContentLoader::RallyContexts WarContentLoader::SortRallyContextsIntoKeys(const RallyList& pRallies,
                                                                            const RallyFilters& pFilters) const {
  RallyContexts out;
  for (const auto& [key, test] : pFilters) {
    for (const auto& rally : pRallies) {
      // The lookup creates the key even when no rally passes the test. OnRallyDataChanged goes
      // through the keys of the result, so a category without matches must be present for its old
      // entries to be cleared.
      Dictionaries& list = out[key];
      if (!test || test(rally)) list.push_back(ModelContextExtensions::ToModelContext(*rally, false, gameData.get(), nullptr));
    }
  }
  return out;
}

// Enriches the player object in place, first with the profile and then with a scan of the
// alliance. Each step is optional: with no profile, alliance or scan manager, or after a failure,
// the task yields the player with what has been gathered so far.
std::shared_ptr<library::ITask<std::shared_ptr<IRallyPlayerData>>> WarContentLoader::RetrieveRallyPlayerData(
    std::shared_ptr<IRallyPlayerData> pPlayer) {
  auto done = taskRunner->CreateDummyTask<std::shared_ptr<IRallyPlayerData>>();
  auto profile = pPlayer && userProfileManager ? userProfileManager->GetPlayerProfile(pPlayer->Id(), false) : nullptr;
  if (!profile) {
    done->Set(pPlayer);
    return done;
  }
  // The callbacks use the scan manager through a weak pointer and a copy of the keys, not through
  // this loader. They can thus finish after the loader is gone and don't keep the manager alive.
  std::weak_ptr<IScanManager> weakScans = scanManager;
  const auto keys = allianceScanKeys;
  profile
      ->ThenRunInMainThread([done, pPlayer, weakScans, keys](const std::optional<network::servermessages::PlayerProfileData>& pProfile) {
        if (!pProfile) {
          done->Set(pPlayer);
          return;
        }
        pPlayer->RetrieveProfile(*pProfile);
        const auto scans = weakScans.lock();
        const auto& alliance = pPlayer->Alliance();
        if (!alliance || !scans) {
          done->Set(pPlayer);
          return;
        }
        auto scan = scans->ScanAlliance(alliance->Id(), keys, false, false, "");
        scans->WaitForScanData(scan, keys, [done, pPlayer](const std::shared_ptr<IScanData>& pScan) {
          if (pPlayer->Alliance() && pScan) pPlayer->Alliance()->RetrieveProfile(*pScan);
          done->Set(pPlayer);
        });
      })
      ->RecoverInMainThreadWith([done, pPlayer](std::exception_ptr) { done->Set(pPlayer); });
  return done;
}

// Completes with the same armies once each owner has been handled. An army that is null or has no
// owner still counts, since RetrieveRallyPlayerData completes at once for a null player; 4 armies,
// 1 of them without an owner, need 4 completions.
std::shared_ptr<library::ITask<IRallyData::Armies>> WarContentLoader::RetrieveRallyArmiesData(
    const IRallyData::Armies& pArmies) {
  auto done = taskRunner->CreateDummyTask<IRallyData::Armies>();
  if (pArmies.empty()) {
    done->Set(pArmies);
    return done;
  }
  auto left = std::make_shared<size_t>(pArmies.size());
  for (const auto& army : pArmies) {
    RetrieveRallyPlayerData(army ? army->Owner() : nullptr)->ThenRunInMainThread([done, left, pArmies] {
      if (--*left == 0) done->Set(pArmies);
    });
  }
  return done;
}

// Derives the displayed totals from the separate counts. With 2 outgoing marches, 1 outgoing
// rally, 1 incoming march, 3 alliance marches, 2 arrived reinforcements and 1 alliance rally,
// personal is 4, personal incoming 1, personal outgoing 3, alliance 6 and the overall total 10.
void WarContentLoader::RecountMarches() {
  UIModelContextBase* target = context.Get();
  if (target == nullptr) return;
  const int32_t alliance = allianceMarchesCount + arrivedReinforcementsCount;
  target->SetValue(PERSONAL_MARCHES_COUNT, Value(outgoingMarchesCount + outgoingRalliesCount + incomingMarchesCount + incomingRalliesCount));
  target->SetValue(ALLIANCE_OUTGOING_MARCHES_COUNT, Value(alliance + allianceRalliesCount));
  target->SetValue(PERSONAL_INCOMING_COUNT, Value(incomingMarchesCount + incomingRalliesCount));
  target->SetValue(PERSONAL_OUTGOING_MARCHES_COUNT, Value(outgoingMarchesCount + outgoingRalliesCount));
  target->SetValue(ALL_MARCHES_COUNT, Value(outgoingMarchesCount + outgoingRalliesCount + incomingMarchesCount +
                                            incomingRalliesCount + alliance + allianceRalliesCount));
}

// Refills the displayed lists from the stored ones, which stay untouched, so changing the filter
// needs no rebuild. Categories that don't fit the filter are left empty rather than removed. The
// filter is remembered, so that later data changes publish under the same choice.
void WarContentLoader::FilterWarListAndSetContext(const std::string& pFilter) {
  if (!isInitialized) return;
  const bool all = library::EqualsIgnoreCaseAscii(pFilter, "all");
  const bool tagExists = dataByFilterTagThenCategory.contains(pFilter);
  for (const auto& definition : orderedDefinitions) {
    // A later definition of a category owns it.
    if (definitionsByCategory.at(definition.FilterCategory).FilterTag != definition.FilterTag ||
        definitionsByCategory.at(definition.FilterCategory).DisplayPriority != definition.DisplayPriority) {
      continue;
    }
    auto& shown = filteredDisplayDataByCategory[definition.FilterCategory];
    shown.clear();
    if (all || (library::EqualsIgnoreCaseAscii(definition.FilterTag, pFilter) && tagExists)) {
      const auto& items = dataByFilterTagThenCategory[definition.FilterTag][definition.FilterCategory];
      shown.insert(shown.end(), items.begin(), items.end());
    }
  }
  currentFilter = pFilter;
  SetContext();
}

void WarContentLoader::SetContext() {
  UIModelContextBase* target = context.Get();
  if (target == nullptr) return;
  // Empty categories are written too, which clears rows shown under the previous filter. Each call
  // creates new list objects, while the dictionaries inside them are those of the stored items.
  for (const auto& [category, items] : filteredDisplayDataByCategory) {
    auto list = std::make_shared<library::ValueList>();
    for (const auto& item : items) list->push_back(Value(item.Data()));
    target->SetValue(category, Value(list));
  }
}

}  // namespace vyk::quillon
