/*
 * Loads the realm's relic cities page by page and publishes them as a dictionary under TargetKey
 * of the Target context. Starting the view or asking for more runs Populate, a coroutine that
 * fetches the alliance's cities, then a page of the active ones, and ends in RePopulate, which
 * sorts what is loaded and rewrites the rows. combinedCities holds what has been loaded so far,
 * allianceCities the owned part. The paging counts on both, so the alliance step has to come
 * first.
 */
#include "screens/map/UIModelRelicCitiesView.h"

#include <algorithm>

#include "app/runtime/GameContainer.h"
#include "binding/converters/ModelContextExtensions.h"
#include "core/MapPlayerSharedData.h"
#include "data/core/RelicCityGameData.h"
#include "platform/di/Container.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceManager.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon {

using library::Value;

namespace {

// Keeps a service that is already set, such as one taken over by the copy constructor, and leaves
// the pointer as it is when there is no container.
template <class T>
void ResolveIfMissing(std::shared_ptr<T>& pService) {
  if (pService || library::GameContainer::Container() == nullptr) return;
  pService = library::GameContainer::Container()->TryResolve<T>();
}

// The squared distance orders cells just as the true one does and needs no root: from (10, 10) to
// (13, 14) it is 9 + 16 = 25.
float SquaredDistance(library::Point2D pCell, library::Point2D pBase) {
  const auto dx = static_cast<float>(pCell.x - pBase.x);
  const auto dy = static_cast<float>(pCell.y - pBase.y);
  return dx * dx + dy * dy;
}

}  // namespace

// Hands on the settings and the services, but not the loaded cities, the limit or the flags, so a
// copy does its own alliance check and loads its own pages.
UIModelRelicCitiesView::UIModelRelicCitiesView(const UIModelRelicCitiesView& pOther)
    : Cloneable(pOther),
      LimitPerDisplay(pOther.LimitPerDisplay),
      Target(pOther.Target),
      TargetKey(pOther.TargetKey),
      OnlyAllianceOwned(pOther.OnlyAllianceOwned),
      MoreButton(pOther.MoreButton),
      calendarManager(pOther.calendarManager),
      relicCityManager(pOther.relicCityManager),
      serverTime(pOther.serverTime),
      allianceManager(pOther.allianceManager),
      gameData(pOther.gameData),
      dataCenter(pOther.dataCenter) {}

void UIModelRelicCitiesView::StartView(bool pInvokedFromStart) {
  UIModelView::StartView(pInvokedFromStart);
  ResolveIfMissing(calendarManager);
  ResolveIfMissing(relicCityManager);
  ResolveIfMissing(serverTime);
  ResolveIfMissing(allianceManager);
  ResolveIfMissing(gameData);
  ResolveIfMissing(dataCenter);
  context->insert_or_assign("loading", Value(true));
  // The limit goes back to one page, but cities loaded earlier stay in combinedCities. With 20
  // loaded and a page of 10, a new start fetches nothing and only rebuilds the rows.
  currentLimit = LimitPerDisplay;
  if (pInvokedFromStart || UpdateOn == UpdateType::WhenEnabled) {
    if (gameObject()->activeInHierarchy()) StartCoroutine(Populate());
  }
}

// Falls back to the default cell when the data centre, the player record or the base location is
// missing, so sorting still works, measured from there.
library::Point2D UIModelRelicCitiesView::BaseCell() const {
  const auto player = dataCenter ? dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  const auto location = player ? player->GetPlayerBaseLocation() : nullptr;
  return location ? location->Cell() : library::Point2D{};
}

void UIModelRelicCitiesView::SortByDistance(std::vector<RelicCityId>& pIds, library::Point2D pBase) const {
  const auto cities = gameData ? gameData->RelicCity() : nullptr;
  auto distance = [&](const RelicCityId& pId) {
    // A city without a map record is measured from the default cell and not dropped.
    const data::RelicCityMapData* placement = cities ? cities->GetCityMapData(pId.ReferenceId) : nullptr;
    const library::Point2D cell = placement ? library::Point2D{placement->Location.x, placement->Location.y} : library::Point2D{};
    return SquaredDistance(cell, pBase);
  };
  // Stable, so cities equally far away keep the order in which they came.
  std::stable_sort(pIds.begin(), pIds.end(),
                   [&](const RelicCityId& a, const RelicCityId& b) { return distance(a) < distance(b); });
}

void UIModelRelicCitiesView::Publish() {
  if (UIModelContextBase* target = Target.Get()) target->SetValue(TargetKey, Value(context));
}

// Runs over several frames: it yields while a request is open and goes on once that has finished.
// The flag set first makes ShowMore ignore presses until RePopulate clears it.
engine::Routine UIModelRelicCitiesView::Populate() {
  populating = true;
  const library::Point2D base = BaseCell();
  // The callbacks below hold this reference and not the bare pointer, because a reply may come in
  // after the view is gone.
  engine::Ref<UIModelRelicCitiesView> self(this);
  if (!checkedAlliance) {
    // Set before the first wait, so the alliance's cities are requested once per view and added to
    // combinedCities once.
    checkedAlliance = true;
    auto refresh = allianceManager ? allianceManager->RequestMyAllianceInfo() : nullptr;
    // A failed refresh leaves the alliance record as it was; the fill goes on with it.
    if (refresh) refresh->RecoverInMainThreadWith([](std::exception_ptr) {});
    while (refresh && !refresh->IsFinished()) co_yield nullptr;
    // Published before any city is there, so the panel can already read the "loading" entry while
    // the requests run.
    Publish();
    const auto alliance = dataCenter ? dataCenter->GetData<AllianceSharedData>(AllianceSharedData::KEY) : nullptr;
    const auto info = alliance ? alliance->MyAllianceInfo() : nullptr;
    if (info && info->OwnedRelicCityIds && relicCityManager) {
      std::vector<RelicCityId> owned = *info->OwnedRelicCityIds;
      SortByDistance(owned, base);
      auto task = relicCityManager->GetRelicCities(owned);
      if (task) {
        task->ThenRunInMainThread([self](const std::vector<RelicCityServerCityDataProto>& pCities) {
              if (UIModelRelicCitiesView* view = self.Get()) view->allianceCities = pCities;
            })
            ->RecoverInMainThreadWith([](std::exception_ptr) {});
        while (!task->IsFinished()) co_yield nullptr;
      }
      combinedCities.insert(combinedCities.end(), allianceCities.begin(), allianceCities.end());
    }
    // The owned cities are loaded together whatever the page size. With a limit of 10 and 12 owned
    // the limit becomes 12, so no active city is fetched until ShowMore raises it.
    currentLimit = std::max(currentLimit, static_cast<int32_t>(allianceCities.size()));
  }
  const int32_t realm = MapPlayerSharedData::CurrentRealmOf(dataCenter.get());
  // The sorted ids are kept after the first pass. Later pages are cut from this list by position,
  // so its order must not change between them.
  if (!activeCityIds) {
    std::vector<RelicCityId> active = relicCityManager ? relicCityManager->GetAllActiveCities(realm) : std::vector<RelicCityId>{};
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
      const bool owned = std::any_of(allianceCities.begin(), allianceCities.end(), [&](const RelicCityServerCityDataProto& pCity) {
        return pCity.id && pCity.id->referenceId == it->ReferenceId;
      });
      if (owned) active.erase(std::next(it).base());
    }
    SortByDistance(active, base);
    activeCityIds = std::move(active);
  }
  if (static_cast<int32_t>(combinedCities.size()) < currentLimit && !OnlyAllianceOwned && relicCityManager) {
    // k is the number of active cities already loaded, m the end of the page. With no alliance
    // cities, 10 loaded, a limit of 20 and 25 active ids, the page runs from 10 up to but not
    // including 20. If a request fails, k does not move and the next pass asks from the same
    // place.
    const auto k = combinedCities.size() - allianceCities.size();
    const auto m = std::min(static_cast<size_t>(currentLimit), activeCityIds->size());
    if (k < m) {
      const std::vector<RelicCityId> page(activeCityIds->begin() + static_cast<std::ptrdiff_t>(k),
                                          activeCityIds->begin() + static_cast<std::ptrdiff_t>(m));
      auto task = relicCityManager->GetRelicCities(page);
      if (task) {
        task->ThenRunInMainThread([self](const std::vector<RelicCityServerCityDataProto>& pCities) {
              if (UIModelRelicCitiesView* view = self.Get()) {
                view->combinedCities.insert(view->combinedCities.end(), pCities.begin(), pCities.end());
              }
            })
            ->RecoverInMainThreadWith([](std::exception_ptr) {});
        while (!task->IsFinished()) co_yield nullptr;
      }
    }
  }
  context->insert_or_assign("cities", Value(citiesContext));
  // Counts the cities loaded so far, the alliance's and the others alike.
  context->insert_or_assign("totalCitiesOwned", Value(static_cast<int32_t>(combinedCities.size())));
  RePopulate(gameData, dataCenter);
}

// Requests no cities: it sorts and rewrites those already loaded. The game data and data centre
// for the rows are looked up anew, since the local pointers start empty.
void UIModelRelicCitiesView::OnRePopulate() {
  std::shared_ptr<IGameData> data;
  std::shared_ptr<library::IDataCenter> center;
  ResolveIfMissing(data);
  ResolveIfMissing(center);
  RePopulate(data, center);
}

void UIModelRelicCitiesView::RePopulate(const std::shared_ptr<IGameData>& pGameData,
                                        const std::shared_ptr<library::IDataCenter>& pDataCenter) {
  const library::Point2D base = BaseCell();
  // Both the reference id and the realm id must agree; a city without an id counts as not owned.
  auto isOwned = [this](const RelicCityServerCityDataProto& pCity) {
    return std::any_of(allianceCities.begin(), allianceCities.end(), [&](const RelicCityServerCityDataProto& pOwned) {
      return pOwned.id && pCity.id && pOwned.id->referenceId == pCity.id->referenceId && pOwned.id->realmId == pCity.id->realmId;
    });
  };
  auto distance = [base](const RelicCityServerCityDataProto& pCity) {
    return pCity.location ? SquaredDistance({pCity.location->x, pCity.location->y}, base) : SquaredDistance({}, base);
  };
  std::stable_sort(combinedCities.begin(), combinedCities.end(),
                   [&](const RelicCityServerCityDataProto& a, const RelicCityServerCityDataProto& b) {
                     const bool aOwned = isOwned(a);
                     const bool bOwned = isOwned(b);
                     // Ownership outranks distance: an owned city at squared distance 400 stands
                     // before another at 25.
                     if (aOwned != bOwned) return aOwned;
                     return distance(a) < distance(b);
                   });
  for (size_t i = 0; i < combinedCities.size(); ++i) {
    library::ValueDictionaryPtr entry;
    // Rows are reused by position and emptied first, so no key of the city that stood there before
    // remains. Cities are only ever added to combinedCities, so there are no surplus rows to
    // remove.
    if (i < citiesContext->size() && citiesContext->at(i).AsDictionary()) {
      entry = citiesContext->at(i).AsDictionary();
      entry->clear();
    } else {
      entry = std::make_shared<library::ValueDictionary>();
      if (i < citiesContext->size()) {
        citiesContext->at(i) = Value(entry);
      } else {
        citiesContext->push_back(Value(entry));
      }
    }
    // Without a server time the row stays in the list as an empty dictionary, which keeps rows and
    // cities in step.
    if (serverTime) {
      // The ownership argument is taken from the position alone, which holds because the sort has
      // put the owned cities first.
      const auto display = ModelContextExtensions::ToModelContext(combinedCities[i], pGameData.get(), pDataCenter.get(),
                                                                  calendarManager.get(), *serverTime,
                                                                  i < allianceCities.size(), true);
      if (display) {
        for (const auto& [key, value] : *display) entry->insert_or_assign(key, value);
      }
    }
  }
  context->insert_or_assign("loading", Value(false));
  populating = false;
  Publish();
  // With 3 alliance cities and 12 active ids the button goes once 15 are loaded. Before the ids
  // are first fetched they count as 0.
  const size_t everything = allianceCities.size() + (activeCityIds ? activeCityIds->size() : 0);
  if (everything == combinedCities.size()) {
    if (engine::GameObject* more = MoreButton.Get()) more->SetActive(false);
  }
}

void UIModelRelicCitiesView::ShowMore() {
  // A press during a load is dropped, so the limit does not grow and no second coroutine works on
  // the same lists.
  if (populating) return;
  currentLimit += LimitPerDisplay;
  if (gameObject()->activeInHierarchy()) StartCoroutine(Populate());
}

}  // namespace vyk::quillon
