// The bodies of the radial menu's refreshes: the building and slot forms with their timer bars and
// the gift cooldown completion, and the map entity and empty cell forms with the button states of
// the map's tables.
#include <cstdlib>

#include "app/services/IStoreGenericManager.h"
#include "core/MapPlayerSharedData.h"
#include "core/UserSharedData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/CalendarGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MapTileGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/RelicCityGameData.h"
#include "data/text/CellText.h"
#include "data/core/SlotGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/core/StaticTerrainGameData.h"
#include "data/text/GameText.h"
#include "economy/bundles/BundleUIData.h"
#include "economy/gifts/GiftingManager.h"
#include "economy/gifts/GiftingSharedData.h"
#include "economy/production/ManufacturingSharedData.h"
#include "economy/production/ManufacturingUtil.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "map/armies/ArmySharedData.h"
#include "map/model/MapEntityRadialTarget.h"
#include "platform/engine/GameObject.h"
#include "player/ICalendarManager.h"
#include "screens/radial/RadialMenuUI.h"
#include "social/alliance/AllianceSharedData.h"
#include "ui/game/AshveldWorldRules.h"
#include "ui/game/PromptUI.h"

namespace vyk::quillon::radial {

namespace {
// Matches the two-float signature that TimeLabelFormat takes. Only the remaining seconds are used,
// and the cast drops the fraction, so 59.9 is shown as 59.
std::string RemainingTimeText(float, float pRemaining) { return GameText::GetTimeStringFrom(static_cast<int32_t>(pRemaining)); }
}  // namespace

// --- buildings and slots -------------------------------------------------------------------------

void RadialMenuUI::SetForBuilding(int64_t pUniqueId, int32_t pType) {
  // The old panel parts and buttons go before any check, so a call that returns early leaves
  // nothing of the previous target on show.
  ClearOptionalInfoPanelParts();
  ClearButtons();
  // An id or type of -1 means there is no target: the window stays open with its buttons cleared.
  // A valid id whose building can't be found closes the window instead.
  if (pUniqueId == -1 || pType == -1 || !gameData()) return;
  const auto base = dataCenter() ? dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
  const auto building = base ? base->GetBuilding(pUniqueId) : nullptr;
  if (!building) {
    CloseWindow();
    return;
  }
  const auto buildings = gameData()->Building();
  const data::BuildingData* buildingData = buildings ? buildings->GetBuildingByType(pType) : nullptr;
  // The display package is optional. Without it the context still gets its two keys, but the
  // display values are not written in this call.
  if (MainContext) {
    MainContext->SetValue(CONTEXT_KEY, library::Value("Base"));
    MainContext->SetValue(TARGET_KEY, library::Value("Building"));
    if (buildingData != nullptr && buildingData->DisplayPackage) MainContext->SetValues(&*buildingData->DisplayPackage);
  }
  SetupButtonsFromData();
  // dataCenter() needs no check here: the building was found through it, so it was not null above.
  const auto gifting = dataCenter()->GetData<GiftingSharedData>(GiftingSharedData::KEY);
  const auto production = dataCenter()->GetData<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY);
  SetTimerBarsForBuildings(*building, gifting, production);
  // Both callbacks below keep this value and compare it with generation when they run. Once the
  // two differ they do nothing, so a late data change can't draw this building's bars over another
  // target.
  const uint64_t shownFor = generation;
  // The callback captures the id, not the building, and looks the building up again on each
  // change, so the bars use its current level and upgrade state. If the building is gone, the bars
  // stay as they are.
  giftChangedCallback = [this, pUniqueId, shownFor](const std::shared_ptr<GiftingSharedData>& pGifting) {
    if (shownFor != generation || !dataCenter()) return;
    const auto current = dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
    const auto shown = current ? current->GetBuilding(pUniqueId) : nullptr;
    if (shown) {
      SetTimerBarsForBuildings(*shown, pGifting,
                               dataCenter()->GetData<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY));
    }
  };
  // The mirror of the gift callback: here the manufacturing record comes as the argument and the
  // gifting record is read fresh. Both end in SetTimerBarsForBuildings, which rebuilds the whole
  // list, so each needs both records.
  manufacturingChangedCallback = [this, pUniqueId, shownFor](const std::shared_ptr<manufacturing::ManufacturingSharedData>& pData) {
    if (shownFor != generation || !dataCenter()) return;
    const auto current = dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
    const auto shown = current ? current->GetBuilding(pUniqueId) : nullptr;
    if (shown) SetTimerBarsForBuildings(*shown, dataCenter()->GetData<GiftingSharedData>(GiftingSharedData::KEY), pData);
  };
}

void RadialMenuUI::SetForSlot(int64_t pSlotId, int32_t pSlotType) {
  ClearOptionalInfoPanelParts();
  ClearButtons();
  // pSlotType matters in two places: -1 stops the refresh here, and it serves as the slot type
  // further down when the slot table is absent.
  if (pSlotId == -1 || pSlotType == -1 || !gameData()) return;
  const int32_t slotId = static_cast<int32_t>(pSlotId);
  const auto zones = gameData()->SlotZone();
  const auto slots = gameData()->Slots();
  const auto buildings = gameData()->Building();
  const data::SlotZoneData* zone = zones ? zones->GetZoneDataForSlotId(slotId) : nullptr;
  // The slot table's type wins over the caller's. With the table loaded, pSlotType has no effect
  // on which buildings are considered.
  const int32_t slotType = slots ? slots->GetSlotType(slotId) : pSlotType;
  const auto slotRecord = dataCenter() ? dataCenter()->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY) : nullptr;
  const auto slot = slotRecord ? slotRecord->GetSlot(slotId) : nullptr;
  // A slot that already has a building is not a target for this form, so the window closes before
  // the context is touched.
  if (slot && slot->AttachedBuilding()) {
    CloseWindow();
    return;
  }
  // A slot outside any zone counts as unlocked. Inside a zone, the zone's building requirements
  // decide.
  bool locked = false;
  if (zone != nullptr) {
    const auto base = dataCenter() ? dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY) : nullptr;
    // The requirement list holds optional entries, while AreRequirementsMet takes plain ones, so
    // the empty entries are skipped and the rest copied.
    std::vector<data::requirement::Building> needed;
    if (zone->Requirement && zone->Requirement->Buildings) {
      for (const auto& requirement : *zone->Requirement->Buildings) {
        if (requirement) needed.push_back(*requirement);
      }
    }
    // Without the base record nothing can be proved met, so the zone counts as locked, even when
    // it has no requirements.
    locked = !base || !base->AreRequirementsMet(needed);
  }
  // The slot form is for unlocked slots whose type takes a single building. Missing building data
  // closes the window as well, since the type can't be checked.
  if (locked || !buildings || !buildings->IsSingleBuildingSlot(slotType)) {
    CloseWindow();
  } else if (MainContext) {
    MainContext->SetValue(CONTEXT_KEY, library::Value("Base"));
    MainContext->SetValue(TARGET_KEY, library::Value("Slot"));
    std::vector<const data::BuildingData*> candidates;
    buildings->GetBuildingsForSlot(slotType, candidates);
    // The first candidate for the slot type supplies the name and art for the empty slot. With no
    // candidate, or one without a display package, only the two keys are set.
    if (!candidates.empty() && candidates.front() != nullptr && candidates.front()->DisplayPackage) {
      MainContext->SetValues(&*candidates.front()->DisplayPackage);
    }
  }
  SetupButtonsFromData();
}

// Rebuilds the bars from scratch in a fixed order: upgrade, manufacturing, then one per gift tree.
// n is both the index of the next item and the number shown so far, so it grows only after an item
// is filled. For a building that is upgrading and manufacturing with two gift trees, items 0 to 3
// are used and TrimItemList gets 4.
void RadialMenuUI::SetTimerBarsForBuildings(const IPlayerBaseBuilding& pBuilding,
                                            const std::shared_ptr<GiftingSharedData>& pGifting,
                                            const std::shared_ptr<manufacturing::ManufacturingSharedData>& pManufacturing) {
  // Without the collection or the game data nothing is cleared, so the bars already shown stay.
  if (!itemCollection || !gameData()) return;
  const auto buildings = gameData()->Building();
  const data::BuildingData* buildingData = buildings ? buildings->GetBuildingByType(pBuilding.BuildingType()) : nullptr;
  const bool upgrading = pBuilding.IsBeingUpgraded();
  const auto running = pManufacturing ? manufacturing::ManufacturingUtil::GetManufacturingForBuildingAtSlot(pBuilding.SlotId(), *pManufacturing)
                                      : nullptr;
  itemCollection->Clear();
  int32_t n = 0;
  const int32_t level = pBuilding.BuildingLevel();
  if (upgrading) {
    RadialMenuProgressItem* item = Item(0);
    if (item != nullptr) {
      float total = 0;
      if (buildingData != nullptr) {
        // The duration is stored with the level being reached, not the current one: a level 4
        // building reads the requirement of level 5. If that level or its requirement is missing,
        // the total stays 0 and the bar is still shown.
        if (const data::BuildingLevelData* next = buildingData->GetLevelData(level + 1); next != nullptr && next->RequirementToUpgrade) {
          total = static_cast<float>(next->RequirementToUpgrade->Duration);
        }
      }
      item->SetInfo(RadialMenuProgressItem::TimeLabelFormat(RemainingTimeText));
      item->SetSlider(true, GameText::FormatGet("UPGRADING_TO_TEXT", level + 1));
      item->SetAllianceState(true, false);
      item->StartTimer(pBuilding.UpgradeTimestamp(), total);
      ShowItem(item);
      n = 1;
    }
  }
  if (running) {
    // The entry found in the passed record is looked up again by id in the current one, and the
    // timer reads that copy. If it is no longer there, no bar is added and n does not move, so the
    // gift bars take its place.
    const auto current = dataCenter() ? dataCenter()->GetData<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY)
                                      : nullptr;
    const auto again = current ? current->GetManufacturing(running->ManufacturingId()) : nullptr;
    if (again) {
      if (RadialMenuProgressItem* item = Item(n)) {
        const library::ElapsedTime& remaining = again->RemainingTime();
        item->SetInfo(RadialMenuProgressItem::TimeLabelFormat(RemainingTimeText));
        item->SetSlider(true, GameText::FormatGet("MANUFACTURING", level + 1));
        item->SetAllianceState(true, false);
        // The timer takes the moment of finishing, not of starting, so the duration is added to
        // the start: a start of 1000 with a duration of 60 gives 1060.
        item->StartTimer(remaining.StartTimestamp() + remaining.TotalDuration(), remaining.Total());
        ShowItem(item);
        ++n;
      }
    }
  }
  const data::BuildingLevelData* levelData = buildingData != nullptr ? buildingData->GetLevelData(level) : nullptr;
  if (levelData != nullptr) {
    const auto packages = gameData()->DisplayPackages();
    const auto* instantCosts = levelData->GetInstantClaimCooldownCostsByGiftTree();
    di::Container* container = library::GameContainer::Container();
    for (const std::string& tree : levelData->GetGiftTrees()) {
      RadialMenuProgressItem* item = Item(n);
      // Without an item for this index the loop stops and n keeps the number of bars filled so
      // far, which is what the trim at the end needs.
      if (item == nullptr) break;
      // Cooldowns are kept per slot and gift tree, so two trees of the same building have separate
      // timers. No record for the pair gives null.
      const auto cooldown = pGifting ? pGifting->GetGiftingCooldown(GiftingUtil::GetGiftingIdForBuildingAtSlot(pBuilding.SlotId(), tree))
                                     : nullptr;
      const auto total = static_cast<float>(levelData->GetCooldownInSecondsByGiftTree(tree));
      // This text stays on the bar when the display packages are absent or the tree's package has
      // no LocNameReference.
      std::string text = "MISSING NAME";
      if (packages) {
        std::string id;
        if (packages->GetFromName(tree).TryGet("LocNameReference", id)) text = GameText::Get(id);
      }
      // With no cooldown recorded the finish time is 0, while the total still comes from the level
      // data.
      const float finish = cooldown ? cooldown->RemainingTime().StartTimestamp() + cooldown->RemainingTime().TotalDuration() : 0.0F;
      item->SetInfo(RadialMenuProgressItem::TimeLabelFormat(RemainingTimeText));
      item->SetSlider(true, text);
      item->SetAllianceState(true, false);
      // Set for the gift bars alone; the upgrade and manufacturing bars above don't make this
      // call.
      item->SetToDisappearAfterFinished(false);
      item->StartTimer(finish, total);
      ShowItem(item);
      const auto gifts = container != nullptr ? container->TryResolve<IGiftingManager>() : nullptr;
      std::string description;
      const std::vector<data::Obtainable>* costs = nullptr;
      if (instantCosts != nullptr) {
        // costs is set only for a list with at least one entry, which is what makes the
        // price.front() calls below valid.
        if (auto found = instantCosts->find(tree); found != instantCosts->end() && found->second && !found->second->empty()) {
          costs = &*found->second;
        }
      }
      // Two cases follow. With a cost table and a real cooldown, the bar can offer a paid skip.
      // Otherwise there is nothing to pay for, and just a failed collect condition is reported. A
      // tree missing from an existing table gets neither a skip button nor a message.
      if (instantCosts != nullptr && total > 0) {
        if (costs != nullptr && gifts) {
          if (gifts->CanCollectGift(pBuilding.UniqueId(), description)) {
            const int64_t uniqueId = pBuilding.UniqueId();
            // The price is copied because the button's callback runs after this method has
            // returned, when the pointer into the level data may no longer be valid.
            const std::vector<data::Obtainable> price = *costs;
            const uint64_t shownFor = generation;
            item->SetupSkipButton([this, uniqueId, price, shownFor] {
              // A press on a button left from an earlier target is ignored, so it can't spend
              // anything on a building the menu no longer shows.
              if (shownFor == generation) CompleteGiftCooldown(uniqueId, price);
            });
            if (item->skipButton) {
              // The button has room for one price, so the first cost is shown. The whole list
              // still goes to CompleteGiftCooldown, which checks that the player holds all of it.
              if (packages) item->skipButton->SetValue(COST_DISPLAY_KEY, packages->GetFromObtainable(price.front().Type, price.front().SubType).ContentsView());
              item->skipButton->SetValue(COST_AMOUNT_KEY, library::Value(price.front().Amount));
            }
          } else {
            // CanCollectGift has filled description with the reason. The general failure heading
            // is left out here and added in the branch for trees without a paid skip.
            SetGiftConditionFailed(description, false);
          }
        }
      } else if (gifts && !gifts->CanCollectGift(pBuilding.UniqueId(), description)) {
        SetGiftConditionFailed(description, true);
      }
      ++n;
    }
  }
  // Drops the items beyond the n filled in this pass.
  itemCollection->TrimItemList(n);
}

// Each call sets the same key to a new list of one entry, so when several gift trees fail, the
// text of the last one is shown. With the flag set, the heading takes the first line and the
// reason the second.
void RadialMenuUI::SetGiftConditionFailed(const std::string& pDescription, bool pIncludeCollectFailed) {
  const std::string text = pIncludeCollectFailed ? GameText::Get("giftCollectionFailed") + "\n" + pDescription : pDescription;
  UIModelContextBase* own = OwnContext();
  if (own == nullptr) return;
  auto entry = std::make_shared<library::ValueDictionary>();
  (*entry)["ConditionDescription"] = library::Value(text);
  // The description is bound as a collection, so even a single text has to be wrapped in a list.
  auto list = std::make_shared<library::ValueList>();
  list->emplace_back(entry);
  own->SetValue("DescriptionCollection", library::Value(list));
}

// The one place where the completion request is sent; both the direct path and the confirmed
// prompt of CompleteGiftCooldown end here. Without a gifting manager nothing is sent.
void RadialMenuUI::RequestInstantCompletion(int64_t pUniqueId) {
  di::Container* container = library::GameContainer::Container();
  if (const auto gifts = container != nullptr ? container->TryResolve<IGiftingManager>() : nullptr) {
    gifts->RequestInstantCooldownCompletion(pUniqueId);
  }
}

// Runs when the skip button is pressed, which can be long after the bars were drawn, so every
// condition is checked anew. The order is: can the gift be collected, can the player pay, does the
// price need a confirmation. Each failed step ends the method with its own window, and nothing is
// requested.
void RadialMenuUI::CompleteGiftCooldown(int64_t pUniqueId, const std::vector<data::Obtainable>& pCosts) {
  di::Container* container = library::GameContainer::Container();
  const auto gifts = container != nullptr ? container->TryResolve<IGiftingManager>() : nullptr;
  std::string description;
  if (!gifts || !gifts->CanCollectGift(pUniqueId, description)) {
    OpenPrompt(std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("giftCollectionFailed"), description, true));
    return;
  }
  const auto holdings = dataCenter() ? dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  // A player who can't cover the full price is taken to the bundle window. Missing holdings count
  // as not having enough.
  if (!holdings || !holdings->DoesPlayerHaveAtleast(pCosts)) {
    if (windowUIManager()) {
      if (WindowUIStack* stack = windowUIManager()->CurrentStack()) stack->OpenWindow(std::make_shared<BundleUIData>());
    }
    return;
  }
  const auto types = gameData() ? gameData()->GlobalTypeGameData() : nullptr;
  const int32_t goldId = types ? types->GetResourceIdFromTypeName("Gold") : -1;
  // Points into pCosts, so it is valid only during this call. The prompt's callbacks capture the
  // id and not this pointer.
  const data::Obtainable* gold = nullptr;
  for (const auto& cost : pCosts) {
    if (cost.SubType == goldId) {
      gold = &cost;
      break;
    }
  }
  // The container is not null here, because the gifting manager was resolved from it.
  const auto store = container->TryResolve<IStoreGenericManager>();
  // The confirmation is for gold alone. A price without gold, or an amount for which the store
  // says no prompt is needed, is requested at once. If there is no store to ask, the prompt is
  // shown.
  if (gold == nullptr || (store && !store->ShowPremiumCurrencyPrompt(gold->Amount))) {
    RequestInstantCompletion(pUniqueId);
    return;
  }
  auto config = std::make_shared<PromptConfig>(PromptType::PremiumCurrency, GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_TITLE"),
                                               GameText::Get("SPEND_PREMIUM_CURRENCY_PROMPT_CONTENT"), true);
  config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), nullptr));
  // The prompt is closed before the request goes out, so a second tap cannot pay twice.
  auto prompt = std::make_shared<engine::Ref<PromptUI>>();
  // The window does not exist until OpenPrompt runs, so the confirm button gets a shared reference
  // that is filled in when the prompt opens.
  config->openCallback = [prompt](IWindowUI* pWindow) { *prompt = dynamic_cast<PromptUI*>(pWindow); };
  const uint64_t shownFor = generation;
  // Shared, so every copy of the button's callback sees the same flag and the request goes out
  // once at most.
  auto sent = std::make_shared<bool>(false);
  config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [this, prompt, pUniqueId, sent, shownFor] {
    if (*sent) return;
    *sent = true;
    if (PromptUI* shown = prompt->Get()) shown->CloseWindow();
    // The prompt closes in any case, but the request is sent only if the menu is still on the
    // target the prompt was opened for.
    if (shownFor == generation) RequestInstantCompletion(pUniqueId);
  }));
  OpenPrompt(std::move(config));
}

// --- map entities and cells ----------------------------------------------------------------------

std::string RadialMenuUI::CellText(library::Point2D pCell) {
  return cells::CellText(pCell);
}

size_t RadialMenuUI::RaiderNameIndex(library::Point2D pCell, int32_t pCount) {
  return AshveldWorldRules::RaiderNameIndex(pCell, pCount);
}

std::string RadialMenuUI::getFakeRaiderNameUntilThisIsDrivenProperly(int32_t pLevel, library::Point2D pCell) const {
  return AshveldWorldRules::getFakeRaiderNameUntilThisIsDrivenProperly(pLevel, pCell, gameData().get());
}

std::string RadialMenuUI::GetAllegianceText(bool pIsSelf, bool pIsAlly, bool pNoAllegiance) const {
  return AshveldWorldRules::GetAllegianceText(pIsSelf, pIsAlly, pNoAllegiance);
}

std::string RadialMenuUI::GetAllegianceColor(bool pIsSelf, bool pIsAlly, bool pNoAllegiance) {
  return AshveldWorldRules::GetAllegianceColor(pIsSelf, pIsAlly, pNoAllegiance);
}

namespace {

// The menu's alliance record as the shared ownership rules read it.
class RecordedAlliance final : public IAllianceRelations {
 public:
  // Keeps a plain pointer and does not own the record. The methods below create it on the stack
  // for a single rules call, while allianceSharedData holds the data. Null is allowed and reads as
  // having no alliance.
  explicit RecordedAlliance(const AllianceSharedData* pData) : data(pData) {}
  std::optional<int64_t> OwnAllianceId() const override {
    // The id is given only when alliance info is present; otherwise the rules get no value instead
    // of a meaningless id.
    return data != nullptr && data->MyAllianceInfo() ? std::optional<int64_t>(data->MyAllianceId()) : std::nullopt;
  }
  bool IsUserAnAlly(int64_t pPlayerId) const override { return data != nullptr && data->IsUserAnAlly(pPlayerId); }

 private:
  const AllianceSharedData* data;
};

}  // namespace

// No value means the user record or the current user is not there yet, which the rules can tell
// apart from any real id.
std::optional<int64_t> RadialMenuUI::CurrentUserId() const {
  const auto user = userSharedData ? userSharedData->CurrentUserInfo() : nullptr;
  return user ? std::optional<int64_t>(user->Id()) : std::nullopt;
}

int64_t RadialMenuUI::GetOwnerID(const IRadialMenuTarget* pEntity) const { return AshveldWorldRules::GetOwnerID(pEntity); }

bool RadialMenuUI::IsSelf(const IRadialMenuTarget* pEntity) const {
  const RecordedAlliance alliance(allianceSharedData.get());
  return AshveldWorldRules::IsSelf(pEntity, CurrentUserId(), &alliance);
}

bool RadialMenuUI::IsAlly(const IRadialMenuTarget* pEntity) const {
  const RecordedAlliance alliance(allianceSharedData.get());
  return AshveldWorldRules::IsAlly(pEntity, &alliance);
}

bool RadialMenuUI::IsOwnerless(const IRadialMenuTarget* pEntity) const { return AshveldWorldRules::IsOwnerless(pEntity); }

// Reduces the player's own outgoing reinforcements to the two facts the shared rules need: the
// target cell and whether the march is still under way. Without army data the list is empty, so no
// location counts as reinforced.
std::vector<OutgoingReinforcement> RadialMenuUI::OutgoingReinforcements() const {
  std::vector<OutgoingReinforcement> marches;
  const auto armies = dataCenter() ? dataCenter()->GetData<army::ArmySharedData>(army::ArmySharedData::KEY) : nullptr;
  if (!armies) return marches;
  std::vector<std::shared_ptr<army::IReinforcementArmyData>> outgoing;
  armies->GetPersonalOutgoing<army::IReinforcementArmyData>(outgoing);
  for (const auto& march : outgoing) {
    if (march) marches.push_back({march->ToLocation(), march->JourneyStatus() == army::ArmyJourneyStatus::InProgress});
  }
  return marches;
}

// The list is rebuilt from the army data on every call, so the answer follows the current marches.
// With MovingOnly false, marches that are no longer in progress count too.
bool RadialMenuUI::DoesLocationHaveReinforcements(library::Point2D pCell, bool MovingOnly) const {
  return AshveldWorldRules::DoesLocationHaveReinforcements(OutgoingReinforcements(), pCell, MovingOnly);
}

bool RadialMenuUI::isMyBaseArmyDestination(const IRadialMenuTarget* pEntity) const {
  const auto player = dataCenter() ? dataCenter()->GetData<MapPlayerSharedData>(MapPlayerSharedData::KEY) : nullptr;
  return AshveldWorldRules::isMyBaseArmyDestination(pEntity, player.get());
}

bool RadialMenuUI::isEntityAttackingRally(const IRadialMenuTarget* pEntity) {
  return AshveldWorldRules::isEntityAttackingRally(pEntity);
}

bool RadialMenuUI::isEntityUnoccupiedResource(const IRadialMenuTarget* pEntity) {
  return AshveldWorldRules::isEntityUnoccupiedResource(pEntity);
}

DeployReason RadialMenuUI::MostLikelyDeployReason(const IRadialMenuTarget* pEntity) const {
  const RecordedAlliance alliance(allianceSharedData.get());
  return AshveldWorldRules::MostLikelyDeployReason(pEntity, CurrentUserId(), &alliance);
}

std::string RadialMenuUI::getFakeRaiderIconUntilThisIsDrivenProperly(int32_t pLevel, library::Point2D pCell) const {
  return AshveldWorldRules::getFakeRaiderIconUntilThisIsDrivenProperly(pLevel, pCell, gameData().get());
}

// A city counts as active only if the whole chain is there: a wrapped relic city entity with
// server data, its game data, its calendar, and a calendar manager that reports it active. Any gap
// gives false, which MapEntityState turns into "Inactive".
bool RadialMenuUI::IsRelicCityActive(const IRadialMenuTarget& pEntity) const {
  const auto* wrapped = dynamic_cast<const map::MapEntityRadialTarget*>(&pEntity);
  const auto city = wrapped != nullptr ? std::dynamic_pointer_cast<map::IMapRelicCityEntity>(wrapped->Entity()) : nullptr;
  if (!city || !city->HasServerData() || !gameData() || !calendarManager) return false;
  const auto cities = gameData()->RelicCity();
  const auto calendars = gameData()->Calendar();
  const data::RelicCityData* data = cities ? cities->GetCityByGdRef(city->RelicCityReference()) : nullptr;
  const data::CalendarData* calendar = data != nullptr && calendars ? calendars->GetFromReference(data->Calendar.value_or("")) : nullptr;
  return calendar != nullptr && calendarManager->CalendarUtility().IsActive(calendar);
}

// Picks the button state for a map target and returns it with the entity's table name and level.
// The tests in each case run from the most specific to the most general and the first match wins,
// so changing their order changes which buttons appear.
std::string RadialMenuUI::MapEntityState(const IRadialMenuTarget& pEntity, std::string& pEntityName, int32_t& pLevel) {
  const bool hasAlliance = allianceSharedData && allianceSharedData->MyAllianceInfo() != nullptr;
  const bool self = IsSelf(&pEntity);
  const bool ally = IsAlly(&pEntity);
  const auto* wrapped = dynamic_cast<const map::MapEntityRadialTarget*>(&pEntity);
  const map::MapEntityPtr entity = wrapped != nullptr ? wrapped->Entity() : nullptr;
  // Reset first, because only player bases and resources have a level here; all other targets
  // report 0.
  pLevel = 0;
  switch (pEntity.IdType()) {
    case RadialTargetType::PlayerBase: {
      pEntityName = "PlayerBase";
      if (const auto base = std::dynamic_pointer_cast<map::IMapBaseEntity>(entity)) pLevel = base->BaseLevel();
      const bool reinforced = DoesLocationHaveReinforcements(pEntity.Location(), false);
      // Marches on the move are a subset of all reinforcements, so the second query is made only
      // when the first found something.
      const bool inbound = reinforced && DoesLocationHaveReinforcements(pEntity.Location(), true);
      // Self is tested before ally, so a target that is both gets the self state.
      if (self && hasAlliance) return "SelfEntity_PlayerHasAlliance";
      if (self) return "SelfEntity_PlayerNoAlliance";
      // Must come before the reinforced test, which is also true for a moving march. An ally's
      // base with a march on its way gives "AllyEntity_InboundReinforcements"; once none is moving
      // it gives "AllyEntity_Reinforced".
      if (inbound && ally) return "AllyEntity_InboundReinforcements";
      if (ally && reinforced) return "AllyEntity_Reinforced";
      if (ally) return "AllyEntity_NotReinforced";
      if (hasAlliance) return "OtherEntity_PlayerHasAlliance";
      return "OtherEntity_PlayerNoAlliance";
    }
    case RadialTargetType::MarchingArmy:
      pEntityName = "MarchingArmy";
      // Attacking a rally takes precedence over returning when both hold for the player's own
      // army.
      if (isEntityAttackingRally(&pEntity) && self) return "SelfEntity_AttackingRally";
      if (self && isMyBaseArmyDestination(&pEntity)) return "SelfEntity_Returning";
      if (!self) return "OtherEntity";
      return "SelfEntity_Default";
    case RadialTargetType::StationaryArmy:
      pEntityName = "StationaryArmy";
      if (self) return "SelfEntity";
      if (ally) return "AllyEntity";
      if (hasAlliance) return "OtherEntity_PlayerHasAlliance";
      return "OtherEntity_PlayerNoAlliance";
    case RadialTargetType::Resource:
      pEntityName = "Resource";
      if (const auto resource = std::dynamic_pointer_cast<map::IMapResourceEntity>(entity)) pLevel = resource->Level();
      // Occupation is settled first, since the states below describe the occupier's relation to
      // the player.
      if (!pEntity.IsOccupied()) return "UnoccupiedResource";
      if (self) return "SelfEntity";
      if (ally) return "AllyEntity";
      if (hasAlliance) return "EnemyEntity_PlayerHasAlliance";
      return "EnemyEntity_PlayerNoAlliance";
    case RadialTargetType::NeutralArmyCamp:
      pEntityName = "NeutralArmyCamp";
      return hasAlliance ? "PlayerHasAlliance" : "PlayerNoAlliance";
    case RadialTargetType::StaticTerrain:
      pEntityName = "StaticTerrain";
      return STATE_DEFAULT;
    case RadialTargetType::TeleportPlacement:
      pEntityName = "TeleportPlacement";
      return STATE_DEFAULT;
    case RadialTargetType::RelicCity: {
      pEntityName = "RelicCity";
      if (!IsRelicCityActive(pEntity)) return "Inactive";
      const bool reinforced = DoesLocationHaveReinforcements(pEntity.Location(), false);
      const bool inbound = reinforced && DoesLocationHaveReinforcements(pEntity.Location(), true);
      // "Self" here stands for the player's alliance, not the player: the city has to be held by
      // an ally, and the player needs an alliance.
      if (hasAlliance && ally) {
        if (inbound) return "Active_Self_InboundReinforcements";
        if (reinforced) return "Active_Self_Reinforced";
        return "Active_Self";
      }
      if (hasAlliance) return "Active_Other";
      return "Active_SelfNoAlliance";
    }
  }
  // Reached by target types without a case above, which are treated as an empty tile.
  pEntityName = "EmptyTile";
  return STATE_DEFAULT;
}

void RadialMenuUI::SetTimerBarsForStaticTerrain(const std::string& pGroup) {
  // Terrain groups not on the list show no timer, and the item collection is left untouched.
  if (std::find(terrainToShowTimersOn.begin(), terrainToShowTimersOn.end(), pGroup) == terrainToShowTimersOn.end()) return;
  RadialMenuProgressItem* item = Item(0);
  if (item == nullptr) return;
  item->SetInfo(RadialMenuProgressItem::TimeLabelFormat(RemainingTimeText));
  item->SetSlider(true, GameText::FormatGet("CAL_START_TIME", std::string()));
  item->SetAllianceState(false, true);
  item->StartTimer(4446000.0F, 7776000.0F);
  ShowItem(item);
}

// Without a main context it returns before clearing, so the previous panel and buttons stay.
// Otherwise the context is filled first, and the buttons are rebuilt last.
void RadialMenuUI::SetForEmptyTile(library::Point2D pCell) {
  if (!MainContext) return;
  MainContext->SetValue(CONTEXT_KEY, library::Value("Map"));
  MainContext->SetValue(TARGET_KEY, library::Value("EmptyTile"));
  MainContext->SetValue("Type", library::Value(GameText::Get("EMPTY_MAPTILE")));
  MainContext->SetValue("OwnerName", library::Value(GameText::Get("MAPTILE_UNOCCUPIED_TEXT")));
  MainContext->SetValue("Allegiance", library::Value(GameText::Get("NONE_TEXT")));
  MainContext->SetValue("Location", library::Value(CellText(pCell)));
  // The share name is the same text as the tile's type, so a shared empty cell is named as it is
  // in the panel.
  shareLocationName = GameText::Get("EMPTY_MAPTILE");
  ClearOptionalInfoPanelParts();
  ClearButtons();
  SetupButtonsFromData();
}

// Refreshes the menu only when the tick is for the calendar of the relic city shown. References
// are compared without regard to case, so "City_A" matches "city_a", and different lengths are
// ruled out before the loop indexes both strings.
void RadialMenuUI::TickRelicCityCalendar(const std::string& pCalendarReference, int32_t) {
  if (!relicCityCalendar) return;
  const std::string& mine = *relicCityCalendar;
  if (mine.size() != pCalendarReference.size()) return;
  for (size_t i = 0; i < mine.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, and char may be signed, hence
    // the casts.
    if (std::tolower(static_cast<unsigned char>(mine[i])) != std::tolower(static_cast<unsigned char>(pCalendarReference[i]))) return;
  }
  RefreshUI();
}

}  // namespace vyk::quillon::radial
