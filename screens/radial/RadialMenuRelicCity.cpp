// The relic city form of the radial menu: the city's name, owner and calendar bar at once, and the
// protection, distance, gifts and boosts once the scan of the city's tile has arrived. The routine
// that waits for the scan belongs to the set-up that started it: tear-down stops it, and a routine
// of an earlier set-up never writes into the menu shown for another selection.
#include <cmath>

#include "binding/converters/ModelContextExtensions.h"
#include "core/IMainLoopUtility.h"
#include "core/MapPlayerSharedData.h"
#include "core/TextMarkup.h"
#include "data/core/CalendarGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/IScanData.h"
#include "data/core/RelicCityGameData.h"
#include "data/core/RelicCityReward.h"
#include "data/text/GameText.h"
#include "economy/gifts/GiftingSharedData.h"
#include "map/armies/IScanManager.h"
#include "net/startup/IServerTimeManager.h"
#include "platform/engine/Routine.h"
#include "player/CalendarUtility.h"
#include "player/ICalendarManager.h"
#include "screens/radial/RadialMenuUI.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"

namespace vyk::quillon::radial {

namespace {
// The first argument is ignored and the second is cut to whole seconds, so 59.9 seconds left reads
// as 59.
std::string RemainingText(float, float pRemaining) { return GameText::GetTimeStringFrom(static_cast<int32_t>(pRemaining)); }
}  // namespace

// Name, owner and calendar bar are written here in one pass, and LoadRelicCityBoosts is started to
// write the rest when its data arrives. A refresh can run this again for the same city, so each
// step replaces what the last run left. BoostState stays "Loading" until the routine reaches its
// last line.
void RadialMenuUI::SetForRelicCities(const std::shared_ptr<map::IMapRelicCityEntity>& pCity) {
  if (!pCity || !gameData() || !MainContext) return;
  MainContext->SetValue("BoostState", library::Value("Loading"));
  const auto packages = gameData()->DisplayPackages();
  std::string name;
  if (packages) {
    std::string id;
    if (packages->GetFromRelicCityId(pCity->RelicCityReference()).TryGet("LocNameReference", id)) name = GameText::Get(id);
  }
  MainContext->SetValue(TARGET_KEY, library::Value("RelicCity"));
  MainContext->SetValue("CityName", library::Value(name));
  const auto target = Data() != nullptr ? Data()->MapEntity : nullptr;
  const bool held = IsSelf(target.get());
  const bool heldByAlly = IsAlly(target.get());
  const auto cities = gameData()->RelicCity();
  const auto calendars = gameData()->Calendar();
  const data::RelicCityData* city = cities ? cities->GetCityByGdRef(pCity->RelicCityReference()) : nullptr;
  const data::CalendarData* calendar = city != nullptr && calendars ? calendars->GetFromReference(city->Calendar.value_or("")) : nullptr;
  relicCityCalendar = city != nullptr ? city->Calendar : std::nullopt;
  const bool active = calendar != nullptr && calendarManager && calendarManager->CalendarUtility().IsActive(calendar);
  // The owner look-up and the routine both carry this number. Setup and TearDown raise generation,
  // so an answer started under 4 that arrives when generation is 5 is dropped instead of landing
  // on another selection's panel.
  const uint64_t shownFor = generation;
  if (active && pCity->HasServerData()) {
    // The callback can run before this call returns, because GetRelicAllianceInfo answers null on
    // the spot for some owner ids. Code after the call must not assume the owner is still pending.
    GetRelicAllianceInfo(*pCity, [this, shownFor](std::shared_ptr<AllianceInfo> pInfo) {
      if (shownFor != generation || !MainContext) return;
      if (pInfo) {
        // The alliance named itself: its tags escaped inside the game's format, which stays as written.
        MainContext->SetValue(
            "OwnerName", library::Value::Literal(GameText::FormatGet("OWNED_BY_FORMAT", library::TextMarkup::EscapeTags(pInfo->Name))));
        MainContext->SetValue("AllianceID", library::Value(pInfo->AllianceId));
        MainContext->SetValue("BannerID", library::Value(pInfo->BannerId));
        MainContext->SetValue("BannerColor", library::Value(pInfo->ColorId));
      } else {
        MainContext->SetValue("OwnerName", library::Value(GameText::Get("NOT_OWNED_TEXT")));
        MainContext->SetValue("AllianceID", library::Value(int32_t{-1}));
        MainContext->SetValue("BannerID", library::Value(int32_t{-1}));
        MainContext->SetValue("BannerColor", library::Value(int32_t{-1}));
      }
    });
  } else {
    MainContext->SetValue("OwnerName", library::Value(GameText::Get("INACTIVE_TEXT")));
    MainContext->SetValue("AllianceID", library::Value(int32_t{-1}));
    MainContext->SetValue("BannerID", library::Value(int32_t{-1}));
    MainContext->SetValue("BannerColor", library::Value(int32_t{-1}));
  }
  // A refresh leaves generation unchanged, so an older routine would still count itself as shown.
  // It is stopped by hand here, or two routines would wait on scans and write the same keys.
  StopRelicRoutine();
  di::Container* container = library::GameContainer::Container();
  if (const auto loop = container != nullptr ? container->TryResolve<library::IMainLoopUtility>() : nullptr) {
    // The loop is kept beside the routine so that StopRelicRoutine can stop it on the loop that
    // started it. The routine takes the city as a shared pointer, which keeps the entity alive
    // while it waits across frames.
    relicLoop = loop;
    relicRoutine = loop->StartRoutine(LoadRelicCityBoosts(pCity, shownFor, held, heldByAlly));
  }
  // The share and bookmark buttons send this name. It is set before the returns below, so a city
  // without a calendar still has it.
  shareLocationName = name;
  if (calendar == nullptr || !calendarManager) return;
  RadialMenuProgressItem* item = Item(0);
  if (item == nullptr) return;
  const CalendarUtility& utility = calendarManager->CalendarUtility();
  // The sums below treat both ticks as offsets from now in seconds, so a tick ten minutes ago
  // counts as -600. The duration comes in milliseconds: 3600000 becomes 3600.
  const float previous = utility.GetPreviousTickInSecs(calendar);
  const float next = utility.GetNextTickInSecs(calendar);
  const float duration = static_cast<float>(calendar->DurationMilliseconds) / 1000.0F;
  const float now = library::Time::Default().RealTime();
  item->SetInfo(RadialMenuProgressItem::TimeLabelFormat(RemainingText));
  if (active) {
    item->SetSlider(false, GameText::FormatGet("CAL_END_TIME", std::string()));
    // With previous at -600 and a duration of 3600, the bar ends at now + 3000 and has a full
    // length of 3600.
    item->StartTimer(now + previous + duration, duration);
  } else {
    item->SetSlider(false, GameText::FormatGet("CAL_START_TIME", std::string()));
    // Between periods the bar runs to the next tick, and its length is the gap since the last
    // period ended. With previous -5000, duration 3600 and next 2200 that is 2200 - (-1400) = 3600
    // seconds, of which 2200 remain.
    item->StartTimer(now + next, next - (previous + duration));
  }
  item->SetAllianceState(held, heldByAlly);
  ShowItem(item);
}

// pDone gets null at once when the owner id is 0 or 1 or when no look-up service resolves, and the
// caller shows that as not owned. Otherwise the look-up answers in its own time. SetForRelicCities
// checks for server data before it calls.
void RadialMenuUI::GetRelicAllianceInfo(const map::IMapRelicCityEntity& pCity, IAllianceDataLookup::Callback pDone) {
  const auto server = pCity.HasServerData() ? pCity.ServerData() : nullptr;
  const int64_t owner = server ? static_cast<int64_t>(server->AllianceId()) : -1;
  if (owner == 0 || owner == 1) {
    pDone(nullptr);
    return;
  }
  const auto lookup = IAllianceDataLookup::Resolve(library::GameContainer::Container());
  if (!lookup) {
    pDone(nullptr);
    return;
  }
  // pDone captures the menu, and the look-up may outlast it. The weak token is tested before pDone
  // runs, because the generation test inside pDone reads a member and would itself touch a
  // destroyed menu.
  const auto life = std::weak_ptr<int>(Lifetime());
  lookup->GetAllianceData(owner, [life, pDone](std::shared_ptr<AllianceInfo> pInfo) {
    if (!life.expired()) pDone(std::move(pInfo));
  });
}

// The destructor, TearDown and each new start of the routine call this, so it must bear being
// called twice: with no loop stored it only resets the handle.
void RadialMenuUI::StopRelicRoutine() {
  const auto loop = std::move(relicLoop);
  relicLoop.reset();
  if (loop && relicRoutine.IsRunning()) loop->StopRoutine(relicRoutine);
  relicRoutine = engine::Coroutine();
}

engine::Routine RadialMenuUI::LoadRelicCityBoosts(std::shared_ptr<map::IMapRelicCityEntity> pCity, uint64_t pShownFor, bool pHeld,
                                                  bool pHeldByAlly) {
  const auto stillShown = [this, pShownFor] { return pShownFor == generation && MainContext; };
  if (!stillShown() || !gameData() || !gameData()->AreMapDataLoaded() || !gameData()->AreMainDataLoaded()) co_return;
  const auto player = dataCenter() ? dataCenter()->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  const auto gifting = dataCenter() ? dataCenter()->GetData<GiftingSharedData>(GiftingSharedData::KEY) : nullptr;
  const library::Point2D base = player ? player->GetPlayerBaseCell().value_or(library::Point2D{}) : library::Point2D{};
  const auto cities = gameData()->RelicCity();
  const data::RelicCityMapData* mapRecord = cities ? cities->GetCityByID(pCity->RelicCityMapId()) : nullptr;
  const data::RelicCityData* city = mapRecord != nullptr ? cities->GetCityByGdRef(mapRecord->RelicCityGdId) : nullptr;
  const float safePeriod = city != nullptr ? static_cast<float>(city->SafePeriodMilliseconds) / 1000.0F : 0.0F;
  di::Container* container = library::GameContainer::Container();
  const auto serverTime = container != nullptr ? container->TryResolve<servertime::IServerTimeManager>() : nullptr;
  const auto server = pCity->HasServerData() ? pCity->ServerData() : nullptr;
  // Both server times are in milliseconds. A stamp 90000 ahead of the server clock gives 90.0
  // seconds remaining. A stamp that is reached or passed, missing server data or a missing clock
  // all leave the city unprotected with 0 remaining.
  const int64_t left = server && serverTime ? server->ProtectedTimestamp() - serverTime->GetCurrentServerEpochTime() : 0;
  const bool isProtected = left > 0;
  const float remaining = isProtected ? static_cast<float>(left) / 1000.0F : 0.0F;
  MainContext->SetValue("safeTime", library::Value::Record(std::make_shared<library::ElapsedTime>(safePeriod, remaining)));
  if (const auto packages = gameData()->DisplayPackages()) {
    MainContext->SetValue("display", packages->GetFromRelicCityId(pCity->RelicCityReference()).ContentsView());
  }
  MainContext->SetValue("isProtected", library::Value(isProtected));
  const library::Point2D cell = pCity->Location();
  const double distance = std::hypot(static_cast<double>(cell.x - base.x), static_cast<double>(cell.y - base.y));
  MainContext->SetValue("distance", library::Value(GameText::GetAmountStringOf(distance)));
  MainContext->SetValue("allianceOwned", library::Value(pHeld));
  if (isProtected && itemCollection) {
    // Index 0 belongs to the calendar bar. A city without a calendar has not asked for it, so an
    // item is appended first to keep the protection bar at index 1.
    if (itemCollection->ItemList.empty()) itemCollection->AppendItem();
    if (RadialMenuProgressItem* item = Item(1)) {
      item->SetInfo(RadialMenuProgressItem::TimeLabelFormat(RemainingText));
      item->SetSlider(false, GameText::FormatGet("PROTECTED_FOR", std::string()));
      item->SetAllianceState(pHeld, pHeldByAlly);
      item->StartTimer(library::Time::Default().RealTime() + remaining, safePeriod);
      ShowItem(item);
    }
  }
  const auto scans = container != nullptr ? container->TryResolve<IScanManager>() : nullptr;
  const auto scan = scans ? scans->ScanMapTile(pCity->RealmId(), cell, relicScanKeys, false, false, "") : nullptr;
  if (!scan) co_return;
  // The scan is polled once a frame. The menu may have moved to another selection during any wait,
  // so stillShown is asked before anything else is touched.
  while (!scan->HasInfoLoaded(relicScanKeys.front())) {
    co_await engine::WaitForNextFrame{};
    if (!stillShown()) co_return;
  }
  if (!gameData()->AreMapDataLoaded() || !gameData()->AreMainDataLoaded()) co_return;
  const bool hasRewards = scan->HasData(relicScanKeys.front(), "RelicCityRewards");
  const auto rewards = scan->GetData<data::RelicCityReward>(relicScanKeys.front(), "RelicCityRewards");
  if (!hasRewards || rewards.GiftsReference.empty()) {
    MainContext->ClearValue("gifts");
  } else {
    auto gifts = std::make_shared<library::ValueList>();
    const data::RelicCityGiftData* list = cities ? cities->GetGiftsByName(rewards.GiftsReference) : nullptr;
    const auto packages = gameData()->DisplayPackages();
    // A gift list that is unknown or has no trees still writes an empty "gifts" list. The key is
    // cleared only when the scan names no gifts at all.
    if (list != nullptr && list->cooldownByGiftTree) {
      for (const auto& [tree, seconds] : *list->cooldownByGiftTree) {
        auto entry = std::make_shared<library::ValueDictionary>();
        (*entry)["Tree"] = library::Value(tree);
        (*entry)["cooldown"] = library::Value(GameText::GetTimeAmountStringFrom(seconds));
        (*entry)["allianceOwned"] = library::Value(pHeld);
        if (packages) (*entry)["display"] = packages->GetFromName(tree).ContentsView();
        if (pHeld) {
          // Only the holders get a collection state. A tree without a cooldown record counts as
          // ready. With a record, elapsedCooldown pairs the full cooldown from the game data with
          // the time the record has left.
          const auto cooldown = gifting ? gifting->GetGiftingCooldownForRelicCity(pCity->RelicCityMapId(), pCity->RealmId(), tree) : nullptr;
          const bool ready = !cooldown || cooldown->RemainingTime().IsFinished();
          (*entry)["readyToCollect"] = library::Value(ready);
          if (cooldown) {
            (*entry)["elapsedCooldown"] = library::Value::Record(
                std::make_shared<library::ElapsedTime>(static_cast<float>(seconds), cooldown->RemainingTime().Remaining()));
          }
          (*entry)["cityId"] = library::Value(pCity->RelicCityMapId());
          (*entry)["realmId"] = library::Value(pCity->RealmId());
        }
        gifts->push_back(library::Value(entry));
      }
    }
    MainContext->SetValue("gifts", library::Value(gifts));
  }
  if (!hasRewards || rewards.PlayerBoostsReference.empty() || cities == nullptr) {
    MainContext->ClearValue("boosts");
  } else {
    auto boosts = std::make_shared<library::ValueList>();
    for (const auto& boost : cities->GetBoostsByName(rewards.PlayerBoostsReference)) {
      boosts->push_back(library::Value(ModelContextExtensions::ToModelContext(boost, gameData().get())));
    }
    MainContext->SetValue("boosts", library::Value(boosts));
  }
  // Written last, so a reader that sees "Loaded" finds gifts and boosts already set or cleared.
  MainContext->SetValue("BoostState", library::Value("Loaded"));
}

}  // namespace vyk::quillon::radial
