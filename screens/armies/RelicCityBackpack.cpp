/*
 * Lists the relic cities of the player's realm, the alliance's own first and then by distance from
 * the player's base, and builds the panel for them. Each refresh gathers the city ids by active
 * state, asks the service for their details and hands the answer to Write, which sorts and
 * publishes the rows. Refreshes come from the start, the row controls, a collected gift and the
 * delayed trigger. The ids are cached between refreshes and renewed when the realm changes or a
 * relevant calendar ticks. A shared generation counter lets just the newest request write.
 */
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
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UICollectionModelView.h"
#include "log/Debug.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "screens/armies/SceneRows.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon {

using library::Value;
using library::ValueDictionary;

namespace {

constexpr std::string_view LOG_FILTER = "RelicCities";

// Keeps a service that was set beforehand. Without a container the pointer stays null, which is
// why the code below tests each service before using it.
template <class T>
void ResolveIfMissing(std::shared_ptr<T>& pService) {
  if (!pService && library::GameContainer::IsAvailable()) pService = library::GameContainer::Resolve<T>();
}

}  // namespace

// The trigger, the subscriptions and the cached cities are left out: the trigger's callback holds
// the original's this, and a copy makes its own state when it starts populating.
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

RelicCityBackpack* RelicCityBackpack::BuildInto(engine::GameObject* pParent) {
  using scenerows::Child;
  engine::GameObject* panel = Child(pParent, PANEL_NAME);
  auto* context = panel->AddComponent<SceneModelContext>();
  auto* list = panel->AddComponent<RelicCityBackpack>();
  list->Context = context;
  list->CurrentBackpackKey = "RelicCityBackpack";
  list->ListKey = LIST_KEY;
  list->GetActiveRelicCities = true;
  list->GetInactiveRelicCities = true;
  list->StartPopulatingOnStart = true;
  scenerows::AddMark(panel, "Loading", "Loading");
  engine::GameObject* cities = Child(panel, "Cities");
  engine::GameObject* row = Child(cities, ROW);
  // The row is the pattern for ItemTemplate and is not shown itself.
  row->SetActive(false);
  auto* rowContext = row->AddComponent<SceneModelContext>();
  scenerows::AddLabel(row, "Distance", "distance");
  scenerows::AddMark(row, "Owned", "allianceOwned");
  scenerows::AddMark(row, "Active", "IsActive");
  // The city's name (when its display package has one), where it is, and whether its protection
  // still holds.
  scenerows::AddLabelWhenSet(row, "Name", "display/LocNameReference");
  UIModelLabelView* cell = scenerows::AddLabel(row, "Location", "Location/x");
  cell->TextComponent->SetRaycastTarget(false);
  cell->AdditionalKeys = {"Location/y"};
  cell->TextFormat = LOCATION_FORMAT;
  scenerows::AddMark(row, "Protected", "isProtected");
  scenerows::AddRowControl(Child(row, REFRESH_CONTROL), rowContext, &RelicCityBackpack::UpdateCityUI);
  engine::GameObject* gift = BuildGiftList(row);
  // The collect action must run on the gift's entry, not the city's, so the gift list is built
  // first and its row context is taken from it.
  auto* giftContext = gift->GetComponent<SceneModelContext>();
  BuildBoostList(row);
  // The collect control, shown while the tree is ready: the server's gift collection on the gift's
  // own entry ("cityId", "realmId", "Tree"); once the server has given the gift the list refreshes.
  engine::GameObject* collect = Child(gift, COLLECT_CONTROL);
  auto* collectShown = collect->AddComponent<UIModelActiveView>();
  collectShown->Key = "readyToCollect";
  // The view sits on the outer object and switches the inner one, so hiding the button does not
  // switch off the view that has to show it again.
  collectShown->Target = Child(collect, "Button");
  engine::Button* collectButton = buttonwiring::AddButton(collectShown->Target.Get());
  auto* collectAction = collectButton->gameObject()->AddComponent<ExecuteServerMessageFunction>();
  collectAction->FunctionName = COLLECT_ACTION;
  collectAction->Context = giftContext;
  collectButton->onClick.AddPersistentListener(collectAction, [](ExecuteServerMessageFunction& pAction) {
    pAction.Execute();
    const auto task = pAction.CachedTask();
    // The list is looked up from the pressed control instead of being captured, so the listener
    // also works in rows copied from the pattern and in a copied panel.
    auto* owner = library::SceneObjectExtensions::GetComponentInParents<RelicCityBackpack>(pAction.gameObject());
    if (!task || owner == nullptr) return;
    // A refused collection changes nothing on the server: the list stays as it is.
    task->ThenRunInMainThread([list = engine::Ref<RelicCityBackpack>(owner)] {
          if (RelicCityBackpack* shown = list.Get()) shown->UpdateCityUI(nullptr);
        })
        ->RecoverInMainThreadWith([](std::exception_ptr pError) {
          Debug::LogWarning(LOG_FILTER, fmt::format("The relic city gift was not collected: {}", library::ExceptionText(pError)));
        });
  });
  auto* rows = cities->AddComponent<UICollectionModelView>();
  rows->Key = LIST_KEY;
  rows->ItemTemplate = rowContext;
  return list;
}

// Returns the gift's pattern row, not the list, so that BuildInto can hang the collect control on
// it.
engine::GameObject* RelicCityBackpack::BuildGiftList(engine::GameObject* pRow) {
  using scenerows::Child;
  engine::GameObject* gifts = Child(pRow, GIFTS_LIST);
  engine::GameObject* gift = scenerows::AddRelicGiftRows(gifts, GIFT_ROW);
  scenerows::AddMark(gift, "Owned", "allianceOwned");
  scenerows::AddLabelWhenSet(gift, "Name", "display/LocNameReference");
  return gift;
}

void RelicCityBackpack::BuildBoostList(engine::GameObject* pRow) {
  using scenerows::Child;
  engine::GameObject* boosts = Child(pRow, BOOSTS_LIST);
  engine::GameObject* boost = Child(boosts, BOOST_ROW);
  boost->SetActive(false);
  auto* boostContext = boost->AddComponent<SceneModelContext>();
  scenerows::AddLabelWhenSet(boost, BOOST_NAME, "display/LocNameReference");
  UIModelLabelView* description = scenerows::AddLabel(boost, BOOST_DESCRIPTION, "description");
  description->AttemptLocalizeKey = false;
  description->TextComponent->SetRaycastTarget(false);
  // These rows are filled from the "boosts" entry, so a city without boosts leaves just the hidden
  // pattern.
  auto* boostRows = boosts->AddComponent<UICollectionModelView>();
  boostRows->Key = "boosts";
  boostRows->ItemTemplate = boostContext;
}

// Covers a list destroyed while still populating: the trigger's callback uses this and must not
// fire afterwards.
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
  // No refresh uses -1 for missing player data (that is realm 0), so the first refresh after a
  // start asks for the city ids anew instead of reusing those of an earlier run.
  lastRealm = -1;
  AllRelicCitiesByActiveStatus.try_emplace(true);
  AllRelicCitiesByActiveStatus.try_emplace(false);
  // Comes after mainLoop is resolved because the trigger is built with it. Stop then clears a wait
  // left from an earlier start, since the refresh at the end of this method runs at once.
  if (!trigger) trigger = std::make_unique<TriggerTime>([this] { OnSetCustomDataPopulation(); }, mainLoop);
  trigger->Stop();
  if (!subscribed) {
    if (dataCenter) {
      dataCenter->RegisterOnDataChanged<MapPlayerSharedData>(
          MapPlayerSharedData::KEY,
          library::DataContainer<MapPlayerSharedData>::Callback::From(this, &RelicCityBackpack::OnMapPlayerChanged));
      // Alliance changes are heard under KEY_NOMEMBERUPDATE while the refresh reads the data under
      // KEY. OnEndPopulating has to unregister with the same key as here.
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
  // Raised first so that a request still under way finds a different number and writes nothing
  // into the stopped list.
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
  // The next start builds a new trigger; until then DelayedRefresh finds none and does nothing.
  if (trigger) {
    trigger->Dispose();
    trigger.reset();
  }
}

void RelicCityBackpack::DelayedRefresh() {
  if (trigger) trigger->SetTrigger(REFRESH_DELAY);
}

// Calendars that play no part in relic cities are ignored. The flag is set before the delay starts
// and stays set until a refresh uses it, so an earlier refresh from another source also renews the
// ids.
void RelicCityBackpack::OnCalendarTicked(const std::string& pCalendar, int32_t) {
  const auto cities = gameData ? gameData->RelicCity() : nullptr;
  if (!cities || !cities->IsCalendarPartOfRelicCities(pCalendar)) return;
  hasCalendarTicked = true;
  DelayedRefresh();
}

// The row's context is not used: the control on one city refreshes the whole list.
void RelicCityBackpack::UpdateCityUI(UIModelContextBase*) { OnSetCustomDataPopulation(); }

// Returns before touching "Loading" when there is no city service. Otherwise the owned ids are
// rebuilt on every refresh, as they come from shared data at hand, while the ids by state are
// asked for only when needed.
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
    // Raised on each refresh that finds no alliance info, not just when an alliance is lost, so
    // listeners have to bear repeats.
    OnAllianceBecameNull.Invoke();
  }
  // With realm 7 shown, another refresh in realm 7 reuses the cached ids; a move to realm 8 or a
  // calendar tick asks for them again.
  if (realm != lastRealm || hasCalendarTicked) {
    for (const bool state : {true, false}) {
      // For true the active setting decides, for false the inactive one; a state that is switched
      // off is neither asked for nor merged below.
      if (state ? !GetActiveRelicCities : !GetInactiveRelicCities) continue;
      AllRelicCitiesByActiveStatus[state] = relicCityManager->GetAllCitiesInState(realm, state);
    }
  }
  lastRealm = realm;
  // Cleared after both states have been read, so one tick renews both lists.
  hasCalendarTicked = false;
  for (const bool state : {true, false}) {
    if (state ? !GetActiveRelicCities : !GetInactiveRelicCities) continue;
    // Keyed by reference id, so a city present in both states is asked for once; the inactive
    // entry wins because it is merged second.
    for (const RelicCityId& id : AllRelicCitiesByActiveStatus[state]) PopulatedRelicCities.insert_or_assign(id.ReferenceId, id);
  }
  std::vector<RelicCityId> asked;
  asked.reserve(PopulatedRelicCities.size());
  for (const auto& [reference, id] : PopulatedRelicCities) asked.push_back(id);
  // If refresh 5 is still waiting when refresh 6 starts, the answer to 5 finds 6 in the counter
  // and is dropped, whichever arrives first. This also keeps OwnedRelicCities in step with the
  // answer that Write handles.
  const uint64_t mine = ++*generation;
  engine::Ref<RelicCityBackpack> self(this);
  auto task = relicCityManager->GetRelicCities(asked);
  if (!task) return;
  // A failed request keeps the list and "Loading" until a later refresh succeeds.
  task->ThenRunInMainThread([self, mine, counter = generation](const std::vector<RelicCityServerCityDataProto>& pCities) {
        RelicCityBackpack* list = self.Get();
        // Only the latest refresh writes.
        if (list == nullptr || *counter != mine) return;
        list->Write(pCities);
      })
      ->RecoverInMainThreadWith([](std::exception_ptr pError) {
    Debug::LogWarning(LOG_FILTER, fmt::format("The relic cities could not be fetched: {}", library::ExceptionText(pError)));
  });
}

// Straight-line distance in cells: base (10, 10) and city (13, 14) give 5. Without a base or a
// location it is 0, which puts the city at the front of its group.
double RelicCityBackpack::Distance(const RelicCityServerCityDataProto& pCity) const {
  const auto player = dataCenter ? dataCenter->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  const auto base = player ? player->GetPlayerBaseCell() : std::nullopt;
  if (!base || !pCity.location) return 0.0;
  return std::hypot(static_cast<double>(pCity.location->x - base->x), static_cast<double>(pCity.location->y - base->y));
}

// Without the server time, which the converter takes by reference, the city still gets a row, but
// an empty one. The other services are passed as pointers and may be null.
library::ValueDictionaryPtr RelicCityBackpack::Item(const RelicCityServerCityDataProto& pCity, bool pOwned) const {
  // The relic city converter, with the alliance's gift cooldowns for an owned city.
  if (!serverTime) return std::make_shared<ValueDictionary>();
  return ModelContextExtensions::ToModelContext(pCity, gameData.get(), dataCenter.get(), calendars.get(), *serverTime, pOwned, true);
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
    // A city without an id is looked up as 0 and is owned only if 0 is among the owned ids.
    const int32_t reference = city.id ? city.id->referenceId : 0;
    const bool owned = std::find(OwnedRelicCities.begin(), OwnedRelicCities.end(), reference) != OwnedRelicCities.end();
    entries.push_back({Item(city, owned), owned, Distance(city)});
  }
  // Owned at 40, not owned at 5 and owned at 12 come out as 12, 40, 5. The sort is stable, so
  // equal distances keep the order of the answer.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& pLeft, const Entry& pRight) {
    if (pLeft.owned != pRight.owned) return pLeft.owned;
    return pLeft.distance < pRight.distance;
  });
  std::vector<library::ValueDictionaryPtr> list;
  list.reserve(entries.size());
  // The items are moved out after the sort, when the entries are no longer needed.
  for (auto& entry : entries) list.push_back(std::move(entry.item));
  SetData(std::move(list));
  // Lowered after the rows are set, so the mark does not go out over the old list.
  SetDataToRoot("Loading", Value(false));
}

}  // namespace vyk::quillon
