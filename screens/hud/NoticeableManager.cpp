/*
 * Keeps a cached count and item list per badge type and tells each type's container when they were
 * re-read. A change in a feature's shared record reaches the callback made by Listen, which passes
 * its batches to OnTypesChanged; that pulls fresh values from the sources into the record and then
 * notifies. Nothing is read until InitializeManager has set isNoticeableManagerInit, and
 * ResetManager returns the service to that waiting state. The containers all share one record
 * object, so a signal carries no values of its own: whoever receives it reads the record again.
 */
#include "screens/hud/NoticeableManager.h"

#include <stdexcept>

#include <fmt/format.h>

#include "combat/missions/BountySharedData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/TechSharedData.h"
#include "economy/gifts/GiftingSharedData.h"
#include "log/Debug.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "map/armies/ArmySharedData.h"
#include "map/armies/RallySharedData.h"
#include "social/alliance/AllianceDonationRequestSharedData.h"
#include "social/alliance/AlliancePendingJoinSharedData.h"
#include "social/alliance/AllianceSharedData.h"
#include "social/feed/FeedSharedData.h"
#include "social/quests/tasks/PlayerTaskManager.h"

namespace vyk::quillon {

namespace {
// One shared empty list, so that the getters returning a reference have something that outlives
// the call when a type has no items.
const INoticeableSource::ContextItems& NoItems() {
  static const INoticeableSource::ContextItems empty;
  return empty;
}
}  // namespace

void NoticeableSharedDataInternal::RegisterSource(const std::string& pKey, std::shared_ptr<INoticeableSource> pSource) {
  TypeSourceDictionary.insert_or_assign(pKey, std::move(pSource));
}

void NoticeableSharedDataInternal::Clear() {
  TypeCountCache.clear();
  TypeContextCache.clear();
}

// Gives registered types a count of 0 in place of the -1 that stands for "not read". Types without
// a source get no entry here and so keep answering -1.
void NoticeableSharedDataInternal::Cache() {
  for (const auto& [key, source] : TypeSourceDictionary) {
    TypeCountCache.insert_or_assign(key, 0);
    TypeContextCache.erase(key);
  }
}

// Replaces both cached values of one type, so count and items come from the same moment. An
// unknown key or a null source leaves the caches as they are.
void NoticeableSharedDataInternal::UpdateFromSource(const std::string& pKey) {
  const auto found = TypeSourceDictionary.find(pKey);
  if (found == TypeSourceDictionary.end() || !found->second) return;
  INoticeableSource& source = *found->second;
  TypeCountCache.insert_or_assign(pKey, source.GetCountForType(pKey));
  // A source may refill one list object for all its types: keep a copy of this type's items.
  TypeContextCache.insert_or_assign(pKey, source.GetContextItemsForType(pKey));
}

int32_t NoticeableSharedDataInternal::GetCountForType(const std::string& pNoticableRef) {
  const auto found = TypeCountCache.find(pNoticableRef);
  return found != TypeCountCache.end() ? found->second : -1;
}

// The reference points into the cache: the type's next update changes the list behind it, and
// Cache or Clear destroys it. A caller that needs the items for longer must copy them.
const INoticeableSource::ContextItems& NoticeableSharedDataInternal::GetContextItemsForType(
    const std::string& pNoticableRef) {
  const auto found = TypeContextCache.find(pNoticableRef);
  return found != TypeContextCache.end() ? found->second : NoItems();
}

NoticeableManager::NoticeableManager(std::shared_ptr<library::IDataCenter> pDataCenter, Sources pSources)
    : dataCenter(std::move(pDataCenter)), noticeableSharedData(std::make_shared<NoticeableSharedDataInternal>()) {
  using D = NoticeableSharedData;
  // Without a data centre the record still works and can be read through the manager, but no
  // containers exist to signal and Listen registers nothing.
  if (dataCenter) {
    ContainerDictionary.insert_or_assign(
        D::KEY, dataCenter->CreateDataContainer<NoticeableSharedData>(D::KEY, noticeableSharedData));
  }
  // One source may serve several types; it is told which one is meant by the key passed to its
  // getters. A new type needs a line here and a batch in RegisterListeners, or it is read once at
  // start-up and then goes stale.
  Register(D::RESCUE_MERC_KEY, pSources.mercenaries);
  Register(D::SKILL_UPGRADE_KEY, pSources.mercenaries);
  Register(D::GEAR_EQUIP_KEY, pSources.mercenaries);
  Register(D::GIFT_READY_KEY, pSources.gifting);
  Register(D::PERSONAL_APPLICATIONS_KEY, pSources.pendingJoins);
  Register(D::PERSONAL_INVITES_KEY, pSources.pendingJoins);
  Register(D::ALLIANCE_APPLICATIONS_KEY, pSources.pendingJoins);
  Register(D::ALLIANCE_INVITES_KEY, pSources.pendingJoins);
  Register(D::UNREAD_PERSONAL_KEY, pSources.feed);
  Register(D::UNREAD_ALLIANCE_KEY, pSources.feed);
  Register(D::UNREAD_PRIVATE_KEY, pSources.feed);
  Register(D::PLAYER_TASKS_KEY, pSources.tasks);
  Register(D::COMPLETED_PLAYER_TASKS_KEY, pSources.tasks);
  Register(D::HAS_REPAIRABLE_KEY, pSources.inventory);
  Register(D::CAN_RESEARCH_KEY, pSources.research);
  Register(D::ALLIANCE_DONATION_REQUESTS_KEY, pSources.donationRequests);
  Register(D::ALLIANCE_DONATION_REQUESTS_AVAILABLE_KEY, pSources.donationRequests);
  Register(D::HAS_INCOMING_ARMY_KEY, pSources.armies);
  Register(D::HAS_OUTGOING_ARMY_KEY, pSources.armies);
  Register(D::HAS_INCOMING_RALLY_KEY, pSources.rallies);
  Register(D::HAS_OUTGOING_RALLY_KEY, pSources.rallies);
  Register(D::BUILDING_SUPPLY_AVAILABLE_KEY, pSources.playerBase);
  Register(D::BOUNTY_MISSION_AVAILABLE_KEY, pSources.cheats);
}

// The flag is cleared before the listeners go, so a callback copy that still runs afterwards sees
// false, or an expired pointer, and returns before touching this object.
NoticeableManager::~NoticeableManager() {
  *alive = false;
  RemoveListeners();
}

void NoticeableManager::Register(const std::string& pKey, const std::shared_ptr<INoticeableSource>& pSource) {
  // The first source of a type wins. Leaving before CreateDataContainer also keeps a repeated key
  // from replacing the container already stored for it.
  if (!pSource || noticeableSharedData->HasSource(pKey)) return;
  if (dataCenter) {
    ContainerDictionary.insert_or_assign(pKey,
                                         dataCenter->CreateDataContainer<NoticeableSharedData>(pKey, noticeableSharedData));
  }
  noticeableSharedData->RegisterSource(pKey, pSource);
}

const std::vector<MethodDeclaration<NoticeableManager>>& NoticeableManager::StartupMethods() {
  static const std::vector<MethodDeclaration<NoticeableManager>> table = {
      {"InitializeManager", &NoticeableManager::InitializeManager,
       InitializingMethodAttribute(InitializingFlag::RegularManager, 5,
                                   {"UI_SYSTEM", "GAME_TEXT_INITIALIZE", "SHARED_SCRIPTING_READY", "PLAYER_BASE_BUILDINGS"}),
       std::nullopt},
      {"ResetManager", &NoticeableManager::ResetManager, std::nullopt,
       ResettingMethodAttribute(ResettingFlags::AnyReset, 0)},
  };
  return table;
}

void NoticeableManager::InitializeManager() {
  if (!PrepareForInitialization()) return;
  // The order matters from here: zero the counts, set the flag, since OnTypesChanged returns at
  // once without it, read everything, and only then listen, so that no record change triggers a
  // batch before the first full read.
  noticeableSharedData->Cache();
  isNoticeableManagerInit = true;
  OnTypesChanged(noticeableSharedData->AllKeys);
  RegisterListeners();
  // ResetManager leaves this flag set, so later initialisations do not log the same list again.
  if (!reportedMissingSources) {
    reportedMissingSources = true;
    std::string missing;
    for (const std::string& key : noticeableSharedData->AllKeys) {
      if (noticeableSharedData->HasSource(key)) continue;
      if (!missing.empty()) missing += ", ";
      missing += key;
    }
    if (!missing.empty()) Debug::Log(DEBUG_FILTER, fmt::format("Badge types without a source: {}.", missing));
  }
  FinishInitialization();
}

// Listeners go first so that no record change can refill the caches being emptied. The containers
// are not signalled here; their subscribers hear of new values at the next InitializeManager.
void NoticeableManager::ResetManager() {
  RemoveListeners();
  noticeableSharedData->Clear();
  isNoticeableManagerInit = false;
  ResetInitialization();
}

// Leaves the caches and the initialised flag alone, so the getters go on answering with the last
// values read. The destructor's later call then finds no listeners left.
void NoticeableManager::Dispose() { RemoveListeners(); }

// The two "no value" answers differ: 0 before initialisation, but -1 afterwards for a type without
// a source, so callers that sum counts must handle negatives.
int32_t NoticeableManager::GetCountForType(const std::string& pNoticableRef) {
  return isNoticeableManagerInit ? noticeableSharedData->GetCountForType(pNoticableRef) : 0;
}

const INoticeableSource::ContextItems& NoticeableManager::GetContextItemsForType(const std::string& pNoticableRef) {
  return isNoticeableManagerInit ? noticeableSharedData->GetContextItemsForType(pNoticableRef) : NoItems();
}

// Two passes on purpose: a subscriber woken by the first key may read the other keys of the batch
// and must find them fresh too. Keys without a source or container fall through both passes
// harmlessly.
void NoticeableManager::OnTypesChanged(const std::vector<std::string>& pKeys) {
  if (!isNoticeableManagerInit) return;
  for (const std::string& key : pKeys) noticeableSharedData->UpdateFromSource(key);
  for (const std::string& key : pKeys) {
    const auto found = ContainerDictionary.find(key);
    if (found != ContainerDictionary.end() && found->second) found->second->NotifyChange();
  }
}

// Each inner list of pBatches is one OnTypesChanged call. The record passed to the callback is
// ignored, because the sources hold the facts.
template <class T>
void NoticeableManager::Listen(const std::string& pKey, std::vector<std::vector<std::string>> pBatches) {
  if (!dataCenter) return;
  // The callback is kept as a named object because the same one has to be handed to the unregister
  // call below. It holds the life flag weakly, so it does not prolong it.
  const typename library::DataContainer<T>::Callback callback(
      [this, life = std::weak_ptr<bool>(alive), batches = std::move(pBatches)](const std::shared_ptr<T>&) {
        const auto held = life.lock();
        if (!held || !*held) return;
        for (const auto& batch : batches) OnTypesChanged(batch);
      });
  dataCenter->RegisterOnDataChanged<T>(pKey, callback);
  // The remover stores key, callback and, through the template, the record type, so
  // RemoveListeners can undo subscriptions of different types from one plain list. The data centre
  // is held weakly: if it is gone, there is nothing to undo.
  removeListeners.push_back([center = std::weak_ptr<library::IDataCenter>(dataCenter), key = pKey, callback] {
    if (const auto held = center.lock()) held->UnregisterOnDataChanged<T>(key, callback);
  });
}

void NoticeableManager::RegisterListeners() {
  // Makes a repeated call harmless: without it each record change would run its batches twice.
  RemoveListeners();
  using D = NoticeableSharedData;
  // Separate braces mean separate batches: the first type is read and signalled before the second
  // is read. A type may also hang on several records, as the gear badge does on this one and the
  // next.
  Listen<MercenarySharedData>(MercenarySharedData::KEY, {{D::RESCUE_MERC_KEY},
                                                         {D::SKILL_UPGRADE_KEY},
                                                         {D::GEAR_EQUIP_KEY},
                                                         {D::BUILDING_SUPPLY_AVAILABLE_KEY}});
  Listen<GearSharedData>(GearSharedData::KEY, {{D::GEAR_EQUIP_KEY}});
  Listen<GiftingSharedData>(GiftingSharedData::KEY, {{D::GIFT_READY_KEY}});
  Listen<AlliancePendingJoinSharedData>(AlliancePendingJoinSharedData::PERSONAL_APPLICATIONS_KEY,
                                        {{D::PERSONAL_APPLICATIONS_KEY}});
  Listen<AlliancePendingJoinSharedData>(AlliancePendingJoinSharedData::PERSONAL_INVITATIONS_KEY,
                                        {{D::PERSONAL_INVITES_KEY}});
  Listen<AlliancePendingJoinSharedData>(AlliancePendingJoinSharedData::ALLIANCE_APPLICATIONS_KEY,
                                        {{D::ALLIANCE_APPLICATIONS_KEY}});
  Listen<AlliancePendingJoinSharedData>(AlliancePendingJoinSharedData::ALLIANCE_INVITATIONS_KEY,
                                        {{D::ALLIANCE_INVITES_KEY}});
  Listen<feed::FeedSharedData>(feed::FeedSharedData::UNREAD_KEY,
                               {{D::UNREAD_PERSONAL_KEY, D::UNREAD_ALLIANCE_KEY, D::UNREAD_PRIVATE_KEY}});
  Listen<AllianceSharedData>(AllianceSharedData::KEY, {{D::UNREAD_ALLIANCE_KEY}, {D::GIFT_READY_KEY}});
  Listen<tasks::PlayerTaskSharedData>(tasks::PlayerTaskSharedData::KEY,
                                      {{D::PLAYER_TASKS_KEY}, {D::COMPLETED_PLAYER_TASKS_KEY}});
  // One inventory change makes three batches: two types are read and then both signalled, next the
  // skill type is read and signalled, then the bounty type. A subscriber woken by the first batch
  // can therefore still see the old skill count.
  Listen<InventorySharedData>(InventorySharedData::KEY,
                              {{D::HAS_REPAIRABLE_KEY, D::ALLIANCE_DONATION_REQUESTS_AVAILABLE_KEY},
                               {D::SKILL_UPGRADE_KEY},
                               {D::BOUNTY_MISSION_AVAILABLE_KEY}});
  Listen<TechSharedData>(TechSharedData::KEY, {{D::CAN_RESEARCH_KEY}});
  Listen<AllianceDonationRequestSharedData>(
      AllianceDonationRequestSharedData::KEY,
      {{D::ALLIANCE_DONATION_REQUESTS_KEY, D::ALLIANCE_DONATION_REQUESTS_AVAILABLE_KEY}});
  Listen<RallySharedData>(RallySharedData::KEY, {{D::HAS_OUTGOING_RALLY_KEY, D::HAS_INCOMING_RALLY_KEY}});
  Listen<army::ArmySharedData>(army::ArmySharedData::KEY, {{D::HAS_INCOMING_ARMY_KEY, D::HAS_OUTGOING_ARMY_KEY}});
  Listen<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, {{D::BUILDING_SUPPLY_AVAILABLE_KEY}});
}

void NoticeableManager::RemoveListeners() {
  // The list is taken out of the member first, so a nested call made while the removers run finds
  // it empty and does not run them again.
  auto listeners = std::move(removeListeners);
  removeListeners.clear();
  for (auto& remove : listeners) {
    // The try stands inside the loop so that one failing remover does not keep the rest from
    // running.
    try {
      remove();
    } catch (const std::logic_error&) {
      // The data centre was disposed first (the container's teardown): its listeners went with it.
    }
  }
}

}  // namespace vyk::quillon
