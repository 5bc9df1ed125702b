/*
 * Handles presses on HUD and list elements: reads the pressed element's context, checks it against
 * the game tables and the player's records, then opens a window or sends a request. Inject fetches
 * the services that the handlers share, and a handler gives up quietly when something it needs is
 * absent. Equipping gear spans several calls: EquipGearWithMercenarySelection stores the piece and
 * its wearer in fields, OnMercenaryPicked adds the target and its new slot table, and
 * SendGearTable sends that table, at once or after a confirmation. Draws share one static flag
 * that keeps a second one from starting.
 */
#include "screens/hud/UIModelContextFunctions.h"

#include <algorithm>
#include <exception>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "binding/context/UIModelContextBase.h"
#include "core/IDataCenter.h"
#include "core/Point2D.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/core/GameUtil.h"
#include "data/core/GearGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/StoreGameData.h"
#include "data/text/GameText.h"
#include "economy/inventory/TransactionUtil.h"
#include "economy/store/GachaManager.h"
#include "economy/store/StoreManager.h"
#include "heroes/IMercenaryManager.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/di/Container.h"
#include "records/GachaDataStorage.h"
#include "records/ItemGameDataStorage.h"
#include "screens/armies/WarUI.h"
#include "screens/economy/inventory/InventoryPopupUI.h"
#include "screens/heroes/GearUpgradeUI.h"
#include "screens/heroes/MercenaryCenterUI.h"
#include "screens/heroes/MercenaryInventoryDataProvider.h"
#include "social/feed/FeedEvent.h"

namespace vyk::quillon {

using library::Value;

namespace {

IWindowUIStack* Current(const std::shared_ptr<IWindowUIManager>& pWindows) { return pWindows ? pWindows->CurrentGameStack() : nullptr; }

// A record without a display package counts as having an empty tribe name.
std::string Tribe(const data::MercenaryData& pRecord) {
  return pRecord.DisplayPackage ? pRecord.DisplayPackage->Get("Tribe") : std::string();
}

}  // namespace

void UIModelContextFunctions::Inject() {
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  // A service is looked up while its pointer is null, so one that was not available in Awake is
  // tried again on the next press, and one already held is kept.
  if (!dataCenter) dataCenter = container->TryResolve<library::IDataCenter>();
  if (!gameData) gameData = container->TryResolve<IGameData>();
  if (!mercenaryManager) mercenaryManager = container->TryResolve<mercenary::IMercenaryManager>();
  if (!windowUIManager) windowUIManager = container->TryResolve<IWindowUIManager>();
  if (!gachaManager) gachaManager = container->TryResolve<IGachaManager>();
  if (!storeManager) storeManager = container->TryResolve<StoreManager>();
}

void UIModelContextFunctions::OpenWarUI() { WarUI::OpenWindow(); }

// ---- mercenaries ----

void UIModelContextFunctions::ManageMercenary(UIModelContextBase* pContext) {
  Inject();
  if (pContext == nullptr || !gameData || !gameData->Mercenaries()) return;
  std::shared_ptr<const IPlayerMercenary> mercenary;
  pContext->SearchWithKey("ContextInstance", mercenary, false);
  std::shared_ptr<const data::MercenaryData> record;
  pContext->SearchWithKey("Context", record, false);
  // The context's record supplies just the id; the window gets the row from the game table. An id
  // without a row opens nothing, while a missing instance is allowed and selects the constructor
  // that takes the row alone.
  const data::MercenaryData* row = record ? gameData->Mercenaries()->GetMercenaryFromId(record->Id) : nullptr;
  if (row == nullptr) return;
  auto data = mercenary ? std::make_shared<HeroDetailUIData>(row, mercenary) : std::make_shared<HeroDetailUIData>(row);
  if (IWindowUIStack* stack = Current(windowUIManager)) stack->ShuffleOpen(data);
}

// ---- gear ----

void UIModelContextFunctions::EquipGearWithMercenarySelection(UIModelContextBase* pContext) {
  Inject();
  if (pContext == nullptr || !gameData || !dataCenter) return;
  std::shared_ptr<const IGearData> piece;
  pContext->SearchWithKey("ContextInstance", piece, false);
  // An element that carries no gear instance can name the piece by uid. A uid that the gear record
  // does not know leaves piece null, which also leaves row null below.
  if (!piece) {
    int64_t uid = 0;
    if (!pContext->SearchWithKey("uid", uid, true)) return;
    const auto record = dataCenter->GetData<GearSharedData>(GearSharedData::KEY);
    piece = record ? record->GetGear(uid) : nullptr;
  }
  const auto table = gameData->Gear();
  const auto row = piece && table ? table->GetGearFromId(piece->GearId()) : nullptr;
  const auto mercenaries = gameData->Mercenaries();
  if (!row || !mercenaries) return;
  const auto roster = dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  // These three fields carry the selection over to OnMercenaryPicked, which runs later from the
  // popup. They are written after the checks above, so an early return keeps the previous
  // selection intact.
  gearTargetDefinition = row;
  gearTargetInstance = piece;
  currentlyEquippedOnMerc = roster ? roster->FindMercWithEquipped(piece->UniqueId()) : nullptr;
  const int32_t slotId = row->GearSlotId;
  // With no wearer, -1 stands in for the id, so that the filter's first test excludes nobody.
  const int32_t holderId = currentlyEquippedOnMerc ? currentlyEquippedOnMerc->MercenaryId() : -1;
  // Captures two plain numbers, so the filter does not depend on this component or its fields
  // later on. With slots of the wanted id unlocked at levels 10 and 30, a level 12 mercenary
  // passes through the first and a level 8 one fails. Whether the slot is filled is not tested
  // here; OnMercenaryPicked does that.
  auto filter = [slotId, holderId](const IPlayerMercenary& pMercenary, const data::MercenaryData& pRecord) {
    if (pMercenary.MercenaryId() == holderId) return false;
    for (auto slot = pRecord.gearSlots.rbegin(); slot != pRecord.gearSlots.rend(); ++slot) {
      if (slot->SlotId == slotId && pMercenary.Level() >= slot->LevelUnlocked) return true;
    }
    return false;
  };
  // Walks the tribes in table order and appends one group per tribe. A mercenary without a table
  // row, or whose tribe is not in the list, does not appear in the result.
  auto sort = [mercenaries](std::vector<std::shared_ptr<const IPlayerMercenary>> pOwned) {
    std::vector<std::shared_ptr<const IPlayerMercenary>> ordered;
    for (const std::string& tribe : mercenaries->GetAllTribeIDs()) {
      std::vector<std::shared_ptr<const IPlayerMercenary>> group;
      for (const auto& mercenary : pOwned) {
        const data::MercenaryData* record = mercenary ? mercenaries->GetMercenaryFromId(mercenary->MercenaryId()) : nullptr;
        if (record != nullptr && Tribe(*record) == tribe) group.push_back(mercenary);
      }
      // The stable sort keeps the incoming order among mercenaries that RaritySort ranks as equal.
      std::stable_sort(group.begin(), group.end(), [&](const auto& x, const auto& y) { return mercenaries->RaritySort(*x, *y) < 0; });
      ordered.insert(ordered.end(), group.begin(), group.end());
    }
    return ordered;
  };
  auto provider = std::make_shared<MercenaryInventoryDataProvider>(filter, sort);
  provider->Setup(dataCenter, gameData);
  IWindowUIStack* stack = Current(windowUIManager);
  if (stack == nullptr) return;
  // Tested before the popup is built, so the player gets an explanation and not an empty list.
  if (provider->FormattedDisplayData().empty()) {
    auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("NO_MERCENARIES_FOR_ITEM_TITLE"),
                                                 GameText::Get("NO_MERCENARIES_FOR_ITEM_TEXT"), true);
    stack->OpenWindow(std::make_shared<PromptUIData>(config));
    return;
  }
  // The popup calls back after this method has returned, so the callback holds a Ref and does
  // nothing once Get yields null.
  engine::Ref<UIModelContextFunctions> self(this);
  auto pick = [self](UIModelContextBase* pItem) {
    if (UIModelContextFunctions* functions = self.Get()) functions->OnMercenaryPicked(pItem);
  };
  // Refreshes a card when its element has both the instance and the record in its context; other
  // elements are left as they are.
  auto perItem = [](UIModelContextBase* pItem, int32_t) {
    if (pItem == nullptr) return;
    if (HeroCenterItemUI* card = pItem->GetComponent<HeroCenterItemUI>()) {
      std::shared_ptr<const IPlayerMercenary> mercenary;
      std::shared_ptr<const data::MercenaryData> record;
      if (pItem->SearchWithKey("ContextInstance", mercenary, false) && mercenary && pItem->SearchWithKey("Context", record, false) && record) {
        card->Refresh();
      }
    }
  };
  stack->OpenWindow(std::make_shared<InventoryPopupUIData>(GameText::Get("SELECT_MERCENARY"), provider, pick, perItem));
}

// Does not call Inject: it relies on the fields and services that EquipGearWithMercenarySelection
// set. It builds the target's complete new slot table first and decides afterwards whether to send
// it directly or to ask.
void UIModelContextFunctions::OnMercenaryPicked(UIModelContextBase* pItem) {
  if (pItem == nullptr || !gearTargetInstance || !gearTargetDefinition || !gameData) return;
  std::shared_ptr<const IPlayerMercenary> target;
  std::shared_ptr<const data::MercenaryData> record;
  pItem->SearchWithKey("ContextInstance", target, false);
  pItem->SearchWithKey("Context", record, false);
  if (!target || !record) return;
  targetMercenaryInstance = target;
  // Maps slot index to gear uid. Starting from what the target wears now keeps its other pieces in
  // the table that is sent.
  currentGearSlotSetup = target->GetAllGearBySlotIndex();
  // Both the piece and the target must be open to change; a refusal of either ends the pick before
  // the new piece enters the table.
  if (!GameUtil::AbleToModifyGear(gearTargetInstance->UniqueId(), gameData.get(), dataCenter.get())) return;
  if (!GameUtil::AbleToModifyMercenary(target->MercenaryId(), true, gameData.get(), dataCenter.get())) return;
  // The first slot of the piece's slot id that the mercenary's level unlocks and that holds
  // nothing: a locked slot or a filled one is never taken.
  int32_t index = -1;
  // The key tested in the table is the position in gearSlots, not the slot id, since several slots
  // can share an id. Take slots with ids 1, 2, 2 unlocked at levels 1, 10, 20, with position 1
  // filled: a level 25 target gets index 2, while a level 15 target gets none and index stays -1.
  for (size_t i = 0; i < record->gearSlots.size(); ++i) {
    const data::MercenaryGearSlotData& slot = record->gearSlots[i];
    if (slot.SlotId == gearTargetDefinition->GearSlotId && target->Level() >= slot.LevelUnlocked &&
        !currentGearSlotSetup.contains(static_cast<int32_t>(i))) {
      index = static_cast<int32_t>(i);
      break;
    }
  }
  if (index < 0) return;
  currentGearSlotSetup.insert_or_assign(index, gearTargetInstance->UniqueId());
  IWindowUIStack* stack = Current(windowUIManager);
  // Taking the piece from another mercenary needs the player's consent. Without a window stack the
  // question cannot be asked, so nothing is sent.
  if (currentlyEquippedOnMerc && currentlyEquippedOnMerc->MercenaryId() != target->MercenaryId()) {
    if (stack == nullptr) return;
    const auto mercenaries = gameData->Mercenaries();
    // An id without a table row or display package yields an empty name, so the question can still
    // be shown.
    const auto nameOf = [&](int32_t pId) {
      const data::MercenaryData* row = mercenaries ? mercenaries->GetMercenaryFromId(pId) : nullptr;
      return row && row->DisplayPackage ? DisplayPackageDataExtensions::GetColorizedName(*row->DisplayPackage) : std::string();
    };
    const std::string gearName =
        gearTargetDefinition->DisplayPackage ? DisplayPackageDataExtensions::GetColorizedName(*gearTargetDefinition->DisplayPackage) : std::string();
    // The two lists pair up by position: the first placeholder takes the gear name, the second the
    // present wearer and the third the target.
    auto config = std::make_shared<PromptConfig>(
        PromptType::Normal, GameText::Get("SWITCH_GEAR"),
        GameText::GetSubstitution("GEAR_IS_CURRENTLY_EQUIPPED", std::vector<std::string>{"{gearName}", "{mercenary1}", "{mercenary2}"},
                                  std::vector<std::string>{gearName, nameOf(currentlyEquippedOnMerc->MercenaryId()), nameOf(target->MercenaryId())}),
        true);
    engine::Ref<UIModelContextFunctions> self(this);
    // Cancelling sends no request. The prepared table stays in its field, but the next pick
    // replaces it with the new target's gear.
    config->AddButton(PromptButtonData(PromptButtonType::Negative, GameText::Get("CANCEL_TEXT"), [stack] {
      stack->CloseTo(InventoryPopupUIData::SCENE_NAME, InventoryPopupUIData::STACK_LAYER, false);
    }));
    // The table is not captured here: SendGearTable reads the fields at the moment of the press,
    // so they must still hold this pick by then.
    config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("SWITCH"), [self] {
      if (UIModelContextFunctions* functions = self.Get()) functions->SendGearTable();
    }));
    stack->OpenWindow(std::make_shared<PromptUIData>(config));
    return;
  }
  SendGearTable();
}

// Last step of both equip paths. The table goes out whole, for the target alone, and the selection
// popup is closed even when there was no manager or target to send for.
void UIModelContextFunctions::SendGearTable() {
  if (mercenaryManager && targetMercenaryInstance) mercenaryManager->SetMercenaryGear(targetMercenaryInstance->MercenaryId(), currentGearSlotSetup);
  if (IWindowUIStack* stack = Current(windowUIManager)) stack->CloseTo(InventoryPopupUIData::SCENE_NAME, InventoryPopupUIData::STACK_LAYER, true);
}

void UIModelContextFunctions::UnequipGear(UIModelContextBase* pModel) {
  Inject();
  if (pModel == nullptr || !dataCenter) return;
  std::shared_ptr<const IGearData> piece;
  if (!pModel->SearchWithKey("ContextInstance", piece, false) || !piece) return;
  const auto roster = dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  if (!roster) return;
  // Owned and defensive mercenaries are gathered in one list, so a piece worn by either kind can
  // be found.
  std::vector<std::shared_ptr<const IPlayerMercenary>> holders;
  roster->GetOwnedMercenaries(holders);
  roster->GetDefensiveMercenaries(holders);
  for (auto holder = holders.rbegin(); holder != holders.rend(); ++holder) {
    if (!*holder || !(*holder)->HasGearEquipped(piece->UniqueId())) continue;
    const int32_t index = (*holder)->GetSlotIndexOfGear(piece->UniqueId());
    // Ends the method instead of moving on to another holder: once the wearer is found, a missing
    // index or a refused change means that nothing is sent.
    if (index == -1 || !GameUtil::AbleToModifyGear(piece->UniqueId(), gameData.get(), dataCenter.get()) ||
        !GameUtil::AbleToModifyMercenary((*holder)->MercenaryId(), true, gameData.get(), dataCenter.get())) {
      return;
    }
    // The request takes a complete table, so the present one is copied, one entry is erased and
    // the rest is sent. With {0: 11, 2: 15}, taking off piece 15 sends {0: 11}.
    std::map<int32_t, int64_t> table = (*holder)->GetAllGearBySlotIndex();
    table.erase(index);
    if (mercenaryManager) mercenaryManager->SetMercenaryGear((*holder)->MercenaryId(), table);
    return;
  }
}

void UIModelContextFunctions::UpgradeGear(UIModelContextBase* pModel) {
  Inject();
  if (pModel == nullptr || !dataCenter) return;
  int64_t uid = 0;
  if (!pModel->SearchWithKey("uid", uid, true)) return;
  const auto record = dataCenter->GetData<GearSharedData>(GearSharedData::KEY);
  const auto piece = record ? record->GetGear(uid) : nullptr;
  // The piece must exist in the player's record and be open to change before its window opens. A
  // piece that someone wears must pass the same test for its wearer below; an unworn piece skips
  // that test.
  if (!piece || !GameUtil::AbleToModifyGear(uid, gameData.get(), dataCenter.get())) return;
  const auto roster = dataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY);
  const auto holder = roster ? roster->FindMercWithEquipped(uid) : nullptr;
  if (holder && !GameUtil::AbleToModifyMercenary(holder->MercenaryId(), true, gameData.get(), dataCenter.get())) return;
  if (IWindowUIStack* stack = Current(windowUIManager)) stack->OpenWindow(std::make_shared<GearUpgradeUIData>(uid, nullptr));
}

// ---- draws, store, feed, rewards, map ----

void UIModelContextFunctions::RollGacha(UIModelContextBase* pModel) {
  Inject();
  // The flag is static, so a draw started from another instance blocks this one too. It is read
  // before any price test or request.
  if (pModel == nullptr || rollingGacha) return;
  const auto offer = pModel->GetContextAny<std::shared_ptr<const data::Gacha>>();
  if (!offer || !offer->Reference || offer->Reference->empty()) return;
  std::vector<data::Obtainable> costs;
  // Empty cost entries are skipped, and the others are copied because the test takes values.
  for (const auto& cost : offer->costs) {
    if (cost) costs.push_back(*cost);
  }
  TransactionServices services;
  services.dataCenter = dataCenter.get();
  services.gameData = gameData.get();
  // Runs while the flag is still clear, so a price that cannot be met leaves the next draw
  // possible.
  if (!TransactionUtil::TestTransaction(costs, true, services)) return;
  auto task = gachaManager ? gachaManager->RunGacha(*offer->Reference) : nullptr;
  // No task: nothing is in flight, so nothing stays locked.
  if (!task) return;
  // Set before the continuations are attached. If it were set after them, a draw that had already
  // finished could clear the flag first and leave it locked for good.
  rollingGacha = true;
  std::weak_ptr<bool> weak = alive;
  // The continuation gets its own shared pointer to the window manager and a static flag, so it
  // needs nothing from this component, which may be gone when the draw ends.
  auto windows = windowUIManager;
  task->ThenRunInMainThread([windows](const std::shared_ptr<const std::vector<data::Obtainable>>& pRewards) {
        // Unlocks before the window is opened, so the next draw does not depend on a window stack
        // being there. A null reward list is shown as an empty one.
        rollingGacha = false;
        if (IWindowUIStack* stack = Current(windows)) {
          stack->OpenWindow(std::make_shared<RewardListUIData>(pRewards ? *pRewards : std::vector<data::Obtainable>{}));
        }
      })
      ->RecoverInMainThreadWith([](std::exception_ptr) {
        // A failed draw opens no reward window but unlocks the next draw.
        rollingGacha = false;
      });
}

void UIModelContextFunctions::BuyPlayerItem(UIModelContextBase* pModelContext) {
  Inject();
  if (pModelContext == nullptr || !gameData) return;
  std::shared_ptr<const data::PlayerItemData> item;
  pModelContext->SearchWithKey("Context", item, false);
  const auto store = gameData->Store();
  // The price comes from the store's row for the item id, so an item that the store does not list
  // ends at the next check.
  const data::StoreGood* good = item && store ? store->GetStoreGood(item->ItemId) : nullptr;
  if (good == nullptr) return;
  TransactionServices services;
  services.dataCenter = dataCenter.get();
  services.gameData = gameData.get();
  // The gold test comes first; when it fails, no purchase request leaves the client.
  if (!TransactionUtil::TestTransaction(std::string(TransactionUtil::RESOURCE_GOLD_REFERENCE), good->Price, true, services)) return;
  if (storeManager) storeManager->BuyItemRequest(item->ItemId, 1, TransactionUtil::RESOURCE_GOLD_REFERENCE);
}

void UIModelContextFunctions::OpenCorrespondingFeed(UIModelContextBase* pContextTarget) {
  Inject();
  if (pContextTarget == nullptr) return;
  const auto event = pContextTarget->GetContextAny<std::shared_ptr<const feed::FeedEvent>>();
  if (!event) return;
  // Stays empty for a category that the switch does not map, and then no window opens. Alliance
  // news and alliance chat share one chat, as do the two player categories.
  std::optional<ChatUIData::ChatUIDataType> chat;
  switch (event->Group.Category) {
    case feed::FeedGroupCategory::Alliance:
    case feed::FeedGroupCategory::AllianceChat:
      chat = ChatUIData::ChatUIDataType::Alliance;
      break;
    case feed::FeedGroupCategory::PlayerChat:
    case feed::FeedGroupCategory::PlayerNotification:
      chat = ChatUIData::ChatUIDataType::System;
      break;
    case feed::FeedGroupCategory::Global:
      chat = ChatUIData::ChatUIDataType::Global;
      break;
    default:
      break;
  }
  if (!chat) return;
  if (IWindowUIStack* stack = Current(windowUIManager)) stack->ShuffleOpen(std::make_shared<ChatUIData>(*chat));
}

namespace {

// Collects copies in the order of the elements, skipping null elements and those without an
// obtainable, so the result can be shorter than the input.
std::vector<data::Obtainable> ObtainablesOf(const std::vector<UIModelContextBase*>& pItems) {
  std::vector<data::Obtainable> list;
  for (UIModelContextBase* item : pItems) {
    std::shared_ptr<data::Obtainable> obtainable;
    if (item != nullptr && item->SearchWithKey("Context", obtainable, false) && obtainable) list.push_back(*obtainable);
  }
  return list;
}

}  // namespace

void UIModelContextFunctions::ShowRewardsPopupForObtainablesReceived(const std::vector<UIModelContextBase*>& pObtainablesArray) {
  Inject();
  // Opens the window even when the list is empty, unlike the saved variant below.
  if (IWindowUIStack* stack = Current(windowUIManager)) stack->ShuffleOpen(std::make_shared<RewardListUIData>(ObtainablesOf(pObtainablesArray)));
}

void UIModelContextFunctions::ShowRewardsPopupForObtainablesSaved(const std::vector<UIModelContextBase*>& pObtainablesArray) {
  Inject();
  std::vector<data::Obtainable> list = ObtainablesOf(pObtainablesArray);
  const auto types = gameData ? gameData->GlobalTypeGameData() : nullptr;
  // Stays -1 when the type table is missing or the lookup throws, so the popup can still be shown
  // without a known gold id.
  int32_t gold = -1;
  if (types) {
    try {
      gold = types->GetResourceIdFromTypeName(TransactionUtil::RESOURCE_GOLD_REFERENCE);
    } catch (const std::exception&) {
      gold = -1;
    }
  }
  // Gold is left out of this popup. If its id is 3, entries with SubType 1, 3, 5 become 1, 5; a
  // list of nothing but gold ends up empty and opens no window.
  std::erase_if(list, [gold](const data::Obtainable& pObtainable) { return pObtainable.SubType == gold; });
  if (list.empty()) return;
  auto data = std::make_shared<RewardListUIData>(std::move(list));
  data->SetWindowState(RewardListUIData::SAVED_STATE_VALUE);
  if (IWindowUIStack* stack = Current(windowUIManager)) stack->ShuffleOpen(data);
}

void UIModelContextFunctions::GoToMapLocationFromLabel(const std::string& pText) {
  Inject();
  if (pText.empty()) return;
  // The label's text doubles as the data: text that does not parse as a point neither moves the
  // map nor closes a window.
  const auto cell = library::Point2D::TryParseFromString(pText);
  if (!cell) return;
  GameUtil::GoToMapCoordinates(*cell);
  if (windowUIManager) windowUIManager->CloseCurrentToHUD();
}

}  // namespace vyk::quillon
