#include "screens/armies/RelicCityBackpack.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/GameContainer.h"
#include "binding/converters/ModelContextExtensions.h"
#include "core/ExceptionText.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/RelicCityGameData.h"
#include "data/text/GameText.h"
#include "economy/production/TriggerTime.h"
#include "log/Debug.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon {

using library::Value;
using library::ValueDictionary;

namespace {

constexpr std::string_view LOG_FILTER = "RelicCities";

template <class T>
void ResolveIfMissing(std::shared_ptr<T>& pService) {
  if (!pService && library::GameContainer::IsAvailable()) pService = library::GameContainer::Resolve<T>();
}

}  // namespace

RelicCityBackpack::RelicCityBackpack(const RelicCityBackpack& pOther)
    : Cloneable(pOther),
      GetActiveRelicCities(pOther.GetActiveRelicCities),
      GetInactiveRelicCities(pOther.GetInactiveRelicCities),
      OnAllianceBecameNull(pOther.OnAllianceBecameNull),
      relicCityManager(pOther.relicCityManager),
      serverTime(pOther.serverTime),
      calendars(pOther.calendars),
      dataCenter(pOther.dataCenter),
      gameData(pOther.gameData),
      mainLoop(pOther.mainLoop) {}

RelicCityBackpack::RelicCityBackpack() = default;

RelicCityBackpack::~RelicCityBackpack() {
  if (trigger) trigger->Dispose();
}

void RelicCityBackpack::OnStartPopulating() {
  ResolveIfMissing(relicCityManager);
  ResolveIfMissing(serverTime);
  ResolveIfMissing(calendars);
  ResolveIfMissing(dataCenter);
  ResolveIfMissing(gameData);
  ResolveIfMissing(mainLoop);
  lastRealm = -1;
  AllRelicCitiesByActiveStatus.try_emplace(true);
  AllRelicCitiesByActiveStatus.try_emplace(false);
  if (!trigger) trigger = std::make_unique<TriggerTime>([this] { OnSetCustomDataPopulation(); }, mainLoop);
  trigger->Stop();
  if (!subscribed) {
    if (dataCenter) {
      dataCenter->RegisterOnDataChanged<MapPlayerSharedData>(
          MapPlayerSharedData::KEY,
          library::DataContainer<MapPlayerSharedData>::Callback::From(this, &RelicCityBackpack::OnMapPlayerChanged));
      dataCenter->RegisterOnDataChanged<AllianceSharedData>(
          AllianceSharedData::KEY_NOMEMBERUPDATE,
          library::DataContainer<AllianceSharedData>::Callback::From(this, &RelicCityBackpack::OnAllianceChanged));
    }
    if (calendars) {
      calendars->SubscribeCalendarTicked(
          ICalendarManager::CalendarTickedEvent::SimpleDelegate::From(this, &RelicCityBackpack::OnCalendarTicked));
    }
    subscribed = true;
  }
  OnSetCustomDataPopulation();
}

void RelicCityBackpack::OnEndPopulating() {
  ++*generation;
  if (subscribed) {
    if (dataCenter) {
      try {
        dataCenter->UnregisterOnDataChanged<MapPlayerSharedData>(
            MapPlayerSharedData::KEY,
            library::DataContainer<MapPlayerSharedData>::Callback::From(this, &RelicCityBackpack::OnMapPlayerChanged));
        dataCenter->UnregisterOnDataChanged<AllianceSharedData>(
            AllianceSharedData::KEY_NOMEMBERUPDATE,
            library::DataContainer<AllianceSharedData>::Callback::From(this, &RelicCityBackpack::OnAllianceChanged));
      } catch (const std::logic_error&) {
        // The data centre went first (teardown at shutdown): its subscriptions went with it.
      }
    }
    if (calendars) {
      calendars->UnsubscribeCalendarTicked(
          ICalendarManager::CalendarTickedEvent::SimpleDelegate::From(this, &RelicCityBackpack::OnCalendarTicked));
    }
    subscribed = false;
  }
  if (trigger) {
    trigger->Dispose();
    trigger.reset();
  }
}

void RelicCityBackpack::DelayedRefresh() {
  if (trigger) trigger->SetTrigger(REFRESH_DELAY);
}

void RelicCityBackpack::OnCalendarTicked(const std::string& pCalendar, int32_t) {
  const auto cities = gameData ? gameData->RelicCity() : nullptr;
  if (!cities || !cities->IsCalendarPartOfRelicCities(pCalendar)) return;
  hasCalendarTicked = true;
  DelayedRefresh();
}

void RelicCityBackpack::UpdateCityUI(UIModelContextBase*) { OnSetCustomDataPopulation(); }

void RelicCityBackpack::OnSetCustomDataPopulation() {
  if (!relicCityManager) return;
  ++refreshes;
  SetDataToRoot("Loading", Value(true));
  const auto player = dataCenter ? dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  const auto alliance = dataCenter ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
  const int32_t realm = player ? player->GetPlayerCurrentRealm() : 0;
  PopulatedRelicCities.clear();
  OwnedRelicCities.clear();
  const auto info = alliance ? alliance->MyAllianceInfo() : nullptr;
  if (info) {
    if (info->OwnedRelicCityIds) {
      for (const auto& owned : *info->OwnedRelicCityIds) OwnedRelicCities.push_back(owned.ReferenceId);
    }
  } else {
    OnAllianceBecameNull.Invoke();
  }
  if (realm != lastRealm || hasCalendarTicked) {
    for (const bool state : {true, false}) {
      if (state ? !GetActiveRelicCities : !GetInactiveRelicCities) continue;
      AllRelicCitiesByActiveStatus[state] = relicCityManager->GetAllCitiesInState(realm, state);
    }
  }
  lastRealm = realm;
  hasCalendarTicked = false;
  for (const bool state : {true, false}) {
    if (state ? !GetActiveRelicCities : !GetInactiveRelicCities) continue;
    for (const RelicCityId& id : AllRelicCitiesByActiveStatus[state]) PopulatedRelicCities.insert_or_assign(id.ReferenceId, id);
  }
  std::vector<RelicCityId> asked;
  asked.reserve(PopulatedRelicCities.size());
  for (const auto& [reference, id] : PopulatedRelicCities) asked.push_back(id);
  const uint64_t mine = ++*generation;
  engine::Ref<RelicCityBackpack> self(this);
  auto task = relicCityManager->GetRelicCities(asked);
  task->ThenRunInMainThread([self, mine, counter = generation](const std::vector<RelicCityServerCityDataProto>& pCities) {
    RelicCityBackpack* list = self.Get();
    // Only the latest refresh writes.
    if (list == nullptr || *counter != mine) return;
    list->Write(pCities);
  });
  task->RecoverInMainThreadWith([self, mine, counter = generation](std::exception_ptr pError) {
    Debug::LogWarning(LOG_FILTER, fmt::format("The relic cities could not be fetched: {}", library::ExceptionText(pError)));
    RelicCityBackpack* list = self.Get();
    if (list != nullptr && *counter == mine) list->SetDataToRoot("Loading", Value(false));
  });
}

double RelicCityBackpack::Distance(const RelicCityServerCityDataProto& pCity) const {
  const auto player = dataCenter ? dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  const auto base = player ? player->GetPlayerBaseCell() : std::nullopt;
  if (!base || !pCity.location) return 0.0;
  return std::hypot(static_cast<double>(pCity.location->x - base->x), static_cast<double>(pCity.location->y - base->y));
}

library::ValueDictionaryPtr RelicCityBackpack::Item(const RelicCityServerCityDataProto& pCity, bool pOwned) const {
  auto item = std::make_shared<ValueDictionary>();
  const int32_t reference = pCity.id ? pCity.id->referenceId : 0;
  const int32_t realm = pCity.id ? pCity.id->realmId : 0;
  const library::Point2D cell = pCity.location ? library::Point2D{pCity.location->x, pCity.location->y} : library::Point2D{};
  const auto cities = gameData ? gameData->RelicCity() : nullptr;
  const data::RelicCityMapData* placement = cities ? cities->GetCityMapData(reference) : nullptr;
  const data::RelicCityData* design = cities && placement ? cities->GetCityByGdRef(placement->RelicCityGdId) : nullptr;
  const auto packages = gameData ? gameData->DisplayPackages() : nullptr;
  item->insert_or_assign("display", packages ? packages->GetFromRelicCityId(design ? design->Id : reference).ContentsView()
                                             : Value(std::make_shared<ValueDictionary>()));
  const int64_t now = serverTime ? serverTime->GetCurrentServerEpochTime() : 0;
  const float safeTotal = design ? static_cast<float>(design->SafePeriodMilliseconds) / 1000.0F : 0.0F;
  item->insert_or_assign("safeTime", Value::Record(std::make_shared<const library::ElapsedTime>(
                                         safeTotal, static_cast<float>(pCity.protectedTimestamp - now) / 1000.0F)));
  item->insert_or_assign("isProtected", Value(pCity.protectedTimestamp > now));
  item->insert_or_assign("Location", Value(std::make_shared<ValueDictionary>(ValueDictionary{{"x", Value(cell.x)}, {"y", Value(cell.y)}})));
  item->insert_or_assign("distance", Value(GameText::GetAmountStringOf(Distance(pCity))));
  item->insert_or_assign("allianceOwned", Value(pOwned));
  const auto calendarTable = gameData ? gameData->Calendar() : nullptr;
  const data::CalendarData* calendar = calendarTable && design && design->Calendar ? calendarTable->GetFromReference(*design->Calendar) : nullptr;
  item->insert_or_assign("IsActive", Value(calendars && calendar && calendars->CalendarUtility().IsActive(calendar)));
  if (calendars && calendar) {
    if (const auto interval = calendars->CalendarUtility().GetCurrentCalendarIntervalElapsedTime(calendar)) {
      item->insert_or_assign("Calendar", Value::Record(std::make_shared<const library::ElapsedTime>(*interval)));
    }
  }
  auto gifts = std::make_shared<library::ValueList>();
  const auto* giftData = cities && pCity.rewards ? cities->GetGiftsByName(pCity.rewards->giftsReference.value_or("")) : nullptr;
  if (giftData != nullptr && giftData->cooldownByGiftTree) {
    for (const auto& [tree, cooldown] : *giftData->cooldownByGiftTree) {
      auto gift = std::make_shared<ValueDictionary>();
      gift->insert_or_assign("Tree", Value(tree));
      gift->insert_or_assign("cooldown", Value(cooldown));
      gift->insert_or_assign("allianceOwned", Value(pOwned));
      gift->insert_or_assign("display", packages ? packages->GetFromName(tree).ContentsView() : Value(std::make_shared<ValueDictionary>()));
      if (pOwned) {
        gift->insert_or_assign("cityId", Value(reference));
        gift->insert_or_assign("realmId", Value(realm));
      }
      gifts->push_back(Value(gift));
    }
  }
  item->insert_or_assign("gifts", Value(gifts));
  const std::vector<data::Boost> boosts =
      cities && pCity.rewards ? cities->GetBoostsByName(pCity.rewards->playerBoostsReference.value_or("")) : std::vector<data::Boost>{};
  item->insert_or_assign("boosts", Value(ModelContextExtensions::ToModelContext(boosts, gameData.get())));
  return item;
}

void RelicCityBackpack::Write(const std::vector<RelicCityServerCityDataProto>& pCities) {
  struct Entry {
    library::ValueDictionaryPtr item;
    bool owned;
    double distance;
  };
  std::vector<Entry> entries;
  entries.reserve(pCities.size());
  for (const auto& city : pCities) {
    const int32_t reference = city.id ? city.id->referenceId : 0;
    const bool owned = std::find(OwnedRelicCities.begin(), OwnedRelicCities.end(), reference) != OwnedRelicCities.end();
    entries.push_back({Item(city, owned), owned, Distance(city)});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& pLeft, const Entry& pRight) {
    if (pLeft.owned != pRight.owned) return pLeft.owned;
    return pLeft.distance < pRight.distance;
  });
  std::vector<library::ValueDictionaryPtr> list;
  list.reserve(entries.size());
  for (auto& entry : entries) list.push_back(std::move(entry.item));
  SetData(std::move(list));
  SetDataToRoot("Loading", Value(false));
}

}  // namespace vyk::quillon
