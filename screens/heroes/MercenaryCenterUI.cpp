/*
 * Builds the mercenary centre's scene and keeps its cards in step with the player's mercenaries. A
 * backpack on the root supplies the list through the root's context; the window listens there and
 * maps the list onto cards, and a card's item component listens to the card's own context to fill
 * the gear indicators. Presses run the other way, from a card's button through the item to the
 * window, which opens the detail window. Listeners are registered in Setup or Initialize and
 * removed in TearDown or OnDestroy. HeroCenterGroupUI fills such cards by another route, straight
 * from the record table.
 */
#include "screens/heroes/MercenaryCenterUI.h"

#include <algorithm>
#include <unordered_map>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "core/IDataCenter.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "screens/heroes/MercBackpack.h"
#include "screens/heroes/ShownParts.h"
#include "binding/views/BoundStates.h"
#include "heroes/cards/UIMercenaryModelContext.h"
#include "heroes/cards/UIMercenaryViews.h"
#include "heroes/deployment/CloneRefs.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "assets/bundles/UIIndirectImage.h"
#include "binding/views/StatefulObject.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon {

using library::Value;

namespace {

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

IWindowUIStack* CurrentStack(const std::shared_ptr<IWindowUIManager>& pWindows) {
  return pWindows ? pWindows->CurrentGameStack() : nullptr;
}

// The table's row of the card's record (the window data keeps a table row).
const data::MercenaryData* TableRow(const IGameData* pGameData, int32_t pId) {
  const auto mercenaries = pGameData ? pGameData->Mercenaries() : nullptr;
  return mercenaries ? mercenaries->GetMercenaryFromId(pId) : nullptr;
}

// The record a card's details show: the table's row of the card's record, else (a card holding
// no record, or one the table lacks) an empty record, which the detail window shows as it can.
const data::MercenaryData* ShownRecord(const IGameData* pGameData, const std::shared_ptr<const data::MercenaryData>& pRecord) {
  // Static, so the address handed out stays valid after the call and in the window data that keeps
  // it.
  static const data::MercenaryData EMPTY_RECORD{};
  const data::MercenaryData* row = pRecord ? TableRow(pGameData, pRecord->Id) : nullptr;
  return row != nullptr ? row : &EMPTY_RECORD;
}

}  // namespace

// ---- window ----

void MercenaryCenterUI::BuildCardFace(engine::GameObject* pCard, UIMercenaryModelContext* pContext) {
  using Label = UIMercenaryLabelView::LabelType;
  // The pairs tie a child's name to the value its view shows, so a further label needs only a
  // further pair. Raycasts are off so that a tap goes through to the body button behind.
  for (const auto& [name, type] : {std::pair{CARD_NAME, Label::Name}, std::pair{CARD_LEVEL, Label::Level},
                                   std::pair{CARD_POWER, Label::PowerRating}, std::pair{CARD_TIER, Label::Tier}}) {
    engine::GameObject* label = Child(pCard, name);
    auto* view = label->AddComponent<UIMercenaryLabelView>();
    view->TextComponent = label->AddComponent<engine::Text>();
    view->TextComponent->SetRaycastTarget(false);
    view->Type = type;
  }
  using Bar = UIMercenaryBarValueView::ValueType;
  for (const auto& [name, type] : {std::pair{CARD_XP_BAR, Bar::XPProgress}, std::pair{CARD_INTEL_BAR, Bar::IntelProgress}}) {
    engine::GameObject* bar = Child(pCard, name);
    auto* view = bar->AddComponent<UIMercenaryBarValueView>();
    view->SliderComponent = bar->AddComponent<engine::Slider>();
    view->Type = type;
  }
  using Sprite = UIMercenarySpriteView::SpriteType;
  for (const auto& [name, type] : {std::pair{CARD_PORTRAIT, Sprite::Portrait}, std::pair{CARD_HEADSHOT, Sprite::HeadShot},
                                   std::pair{CARD_MARCH_ICON, Sprite::DeploymentStatus}, std::pair{CARD_BORDER, Sprite::Border}}) {
    engine::GameObject* image = Child(pCard, name);
    auto* view = image->AddComponent<UIMercenarySpriteView>();
    view->ImageComponent = image->AddComponent<engine::Image>();
    view->ImageComponent->SetRaycastTarget(false);
    view->Type = type;
  }
  // The silhouette of a mercenary not held: cleared once the player holds one.
  engine::GameObject* silhouette = Child(pCard, CARD_SILHOUETTE);
  auto* status = silhouette->AddComponent<UIMercenaryStatusView>();
  status->ImageComponent = silhouette->AddComponent<engine::Image>();
  status->ImageComponent->SetRaycastTarget(false);
  engine::GameObject* rarity = Child(pCard, CARD_RARITY);
  auto* tint = rarity->AddComponent<UIMercenaryRarityColorView>();
  auto* tintImage = rarity->AddComponent<engine::Image>();
  tintImage->SetRaycastTarget(false);
  tint->GraphicComponent = tintImage;
  engine::GameObject* body = Child(pCard, CARD_FULL_BODY);
  body->AddComponent<engine::RawImage>();
  body->AddComponent<UIMercenaryTextureView>()->UITexture = body->AddComponent<UIIndirectImage>();
  // The ownership and march states, one scene object per state.
  const auto states = [pCard](const char* pName, std::initializer_list<const char*> pStates) {
    // Makes a holder with one child per state name and records each pair. The first name listed is
    // the default, here "NotOwnedState" for ownership and "IdleState" for the march, so the order
    // of the list matters.
    engine::GameObject* object = Child(pCard, pName);
    auto* stateful = object->AddComponent<StatefulObject>();
    for (const char* state : pStates) stateful->stateEntries.push_back(StatefulObject::StateEntry{state, Child(object, state)});
    stateful->defaultStateName = *pStates.begin();
    return stateful;
  };
  auto* owned = Child(pCard, CARD_OWNERSHIP)->AddComponent<UIMercenaryOwnedStateView>();
  owned->StateComponent = states("OwnershipStates", {"NotOwnedState", "RescuableState", "OwnedState", "Mastered"});
  auto* march = Child(pCard, CARD_MARCH_STATE)->AddComponent<UIMercenaryCurrentStatusStateView>();
  march->StateComponent = states("MarchStates", {"IdleState", "DefendingState", "MarchingState", "CapturedState", "RescuedState"});
  // A mercenary not held shows the intel gathered towards recruiting it; a card whose mercenary
  // asks for the player's attention (a rescue ready, a skill or gear to take) carries the mark.
  shownparts::IntelProgress(pCard);
  shownparts::Mark(pCard, "Attention", "BreadCrumbState");
  // A tap on the card's body opens its details.
  engine::GameObject* bodyButton = Child(pCard, CARD_BODY_BUTTON);
  bodyButton->transform()->SetAsFirstSibling();  // under the card's other controls
  bodyButton->AddComponent<engine::Image>();
  bodyButton->AddComponent<AshButton>()->onClick.AddPersistentListener(pContext, [](UIMercenaryModelContext& pCardContext) {
    pCardContext.OnBodyClicked();
  });
}

// Assembles the parts first and the window's references to them last. Buttons are wired along the
// way with a component pointer as their target, so the component a button calls has to be added
// before its listener: the card item before the card's buttons, the backpack before the sort
// buttons, the window before the squads button.
void MercenaryCenterUI::BuildTemplate(engine::GameObject* pRoot) {
  auto* context = pRoot->AddComponent<SceneModelContext>();
  engine::GameObject* bar = Child(pRoot, "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  auto* title = TitleBar::BuildInto(bar);
  engine::GameObject* cards = Child(pRoot, "MercenaryArray");
  engine::GameObject* card = Child(cards, "Card");
  auto* cardContext = card->AddComponent<UIMercenaryModelContext>();
  BuildCardFace(card, cardContext);
  engine::GameObject* indicators = Child(card, "GearIndicators");
  // An indicator per gear slot: a worn piece ("Default", in its rarity's colour) or an empty slot.
  engine::GameObject* indicator = Child(indicators, "Indicator");
  indicator->AddComponent<SceneModelContext>();
  // Refresh writes one of these two names under "State", so the names have to stay the same in
  // both places.
  AddBoundStates(indicator, "States", "State", {"Default", "Empty"});
  auto* indicatorArray = indicators->AddComponent<UIArray>();
  auto* cardItem = card->AddComponent<HeroCenterItemUI>();
  cardItem->GearIndicatorArray = indicatorArray;
  // The card's details and manage buttons run the card's own handlers (a copied card's run the
  // copy's), which hand the press to the centre the card stands in.
  for (const auto& [name, action] : {std::pair{MercenaryCenterUI::DETAILS_BUTTON, &HeroCenterItemUI::OnDetailsButtonPressed},
                                     std::pair{MercenaryCenterUI::MANAGE_BUTTON, &HeroCenterItemUI::OnManageButtonPressed}}) {
    engine::GameObject* control = Child(card, name);
    control->AddComponent<engine::Image>();
    control->AddComponent<AshButton>()->onClick.AddPersistentListener(cardItem, [action = action](HeroCenterItemUI& pCard) {
      (pCard.*action)();
    });
  }
  auto* array = cards->AddComponent<UIArray>();
  auto* backpack = pRoot->AddComponent<MercBackpack>();
  // The backpack works on the same root context that the window gets below; that shared context is
  // how the list reaches OnCardsChanged.
  backpack->Context = context;
  // Has to match window->backpackKey, the key under which OnDetailsButtonPressed looks for the
  // backpack's registration.
  backpack->CurrentBackpackKey = "MercBackpack";
  backpack->ListKey = "Mercenaries";
  backpack->StartPopulatingOnStart = true;
  // The list's order (rarity or level first) and whether it lists every mercenary of the game.
  for (const auto& [name, action] : {std::pair{MercenaryCenterUI::RARITY_SORT_BUTTON, &MercBackpack::SetRaritySort},
                                     std::pair{MercenaryCenterUI::LEVEL_SORT_BUTTON, &MercBackpack::SetLevelSort},
                                     std::pair{MercenaryCenterUI::SHOW_ALL_BUTTON, &MercBackpack::ToggleIncludeAllHeroes}}) {
    engine::GameObject* control = Child(pRoot, name);
    control->AddComponent<engine::Image>();
    control->AddComponent<AshButton>()->onClick.AddPersistentListener(backpack, [action = action](MercBackpack& pList) { (pList.*action)(); });
  }
  auto* window = pRoot->AddComponent<MercenaryCenterUI>();
  engine::GameObject* squads = Child(pRoot, MercenaryCenterUI::SQUADS_BUTTON);
  squads->AddComponent<engine::Image>();
  squads->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [](MercenaryCenterUI& pWindow) {
    pWindow.OnViewSquadManagement();
  });
  window->Title = title;
  window->MercenaryArray = array;
  window->modelContext = context;
  window->backpackKey = "MercBackpack";
}

void MercenaryCenterUI::RegisterScene() {
  engine::SceneManager::RegisterScene(MercenaryCenterUIData::SCENE_NAME, [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI(MercenaryCenterUIData::SCENE_NAME));
  });
}

// The copied references first point into the source's tree. When a tree is being cloned, a fixup
// swaps them for their counterparts in the copy; in any other copy they stay as they are. The
// listening flag is left out, as the source's registration names the source and not the copy.
MercenaryCenterUI::MercenaryCenterUI(const MercenaryCenterUI& pOther)
    : Cloneable(pOther),
      Title(pOther.Title),
      MercenaryArray(pOther.MercenaryArray),
      modelContext(pOther.modelContext),
      backpackKey(pOther.backpackKey) {
  if (!engine::CloneRemap::IsCopying()) return;
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The fixup may run after the copy is gone, so the token is checked before any member is
    // touched.
    if (self.expired()) return;
    Title = pMap.CopyOfAs(Title.Get());
    MercenaryArray = pMap.CopyOfAs(MercenaryArray.Get());
    modelContext = pMap.CopyOfAs(modelContext.Get());
  });
}

void MercenaryCenterUI::Setup(MercenaryCenterUIData& pData) {
  if (TitleBar* bar = Title.Get()) bar->SetData(GameText::Get("HERO_CENTER_TITLE"), [this] { CloseWindow(); });
  // A second Setup without a TearDown between must not register the callback twice, hence the
  // flag. The listener is in place before the base Setup runs.
  if (UIModelContextBase* context = modelContext.Get(); context != nullptr && !listening) {
    context->RegisterForKeyChanged(CARDS_KEY, ContextKeyChangedCallback::From(this, &MercenaryCenterUI::OnCardsChanged));
    listening = true;
  }
  AshveldUI::Setup(pData);
}

void MercenaryCenterUI::TearDown() {
  if (UIModelContextBase* context = modelContext.Get(); context != nullptr && listening) {
    context->UnregisterForKeyChanged(CARDS_KEY, ContextKeyChangedCallback::From(this, &MercenaryCenterUI::OnCardsChanged));
  }
  // Cleared even when the context is gone, so that a later Setup registers anew.
  listening = false;
  AshveldUI::TearDown();
}

// Turns the list in the event into cards. A value that is not a list leaves the cards as they are,
// while an empty list goes on to the mapping with no entries; entries that are not dictionaries
// are dropped.
void MercenaryCenterUI::OnCardsChanged(const BlackboardValueEventData& pEventData) {
  UIArray* array = MercenaryArray.Get();
  const library::ValueListPtr& list = pEventData.value.AsList();
  if (array == nullptr || !list) return;
  std::vector<library::ValueDictionaryPtr> cards;
  for (const Value& entry : *list) {
    if (const auto& card = entry.AsDictionary()) cards.push_back(card);
  }
  const auto roster = dataCenter() ? dataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  array->Initialize();
  array->MapData<library::ValueDictionaryPtr, UIModelContextBase>(
      cards, [&roster, windows = windowUIManager()](UIModelContextBase* pCard, const library::ValueDictionaryPtr& pEntry, int32_t) {
        if (pCard == nullptr) return;
        // Cleared first, so that a key of an earlier entry does not linger when the new entry
        // lacks it.
        pCard->ClearValues();
        pCard->SetValues(pEntry);
        // The card's views read its record and the player's mercenary from the card's context.
        if (auto* card = dynamic_cast<UIMercenaryModelContext*>(pCard)) {
          std::shared_ptr<const data::MercenaryData> record;
          std::shared_ptr<const IPlayerMercenary> held;
          card->SearchWithKey("Context", record, false);
          card->SearchWithKey("ContextInstance", held, false);
          // Both Setup forms need the record: the first brings the roster and window manager, the
          // second the held mercenary, which is null for one the player lacks. A card without a
          // record keeps just the plain values set above.
          if (record) {
            card->Setup(record, roster, windows);  // the body's press opens the details through it
            card->Setup(record, held, roster);
          }
        }
        pCard->gameObject()->SetActive(true);
      });
}

// Gathers the table row, the player's mercenary and the list's show-all setting for the detail
// window. A card without a record still opens it, since ShownRecord does not answer null and
// row->Id can be read.
void MercenaryCenterUI::OnDetailsButtonPressed(UIModelContextBase* pModelContextBase) {
  if (pModelContextBase == nullptr) return;
  const auto roster = dataCenter() ? dataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  std::shared_ptr<const data::MercenaryData> record;
  pModelContextBase->SearchWithKey("Context", record, false);
  const data::MercenaryData* row = ShownRecord(gameData().get(), record);
  const auto mercenary = roster ? roster->GetMercenaryInstance(row->Id) : nullptr;
  bool showAll = false;
  if (UIModelContextBase* context = modelContext.Get()) {
    Value found;
    // The backpack is found through its registration in the window's context at the time of the
    // press. If the key, the record or the backpack's type does not fit, showAll stays false.
    if (context->SearchWithKey(backpackKey, found, false)) {
      if (const auto registration = found.AsRecord<BackpackRegistration>()) {
        if (auto* backpack = dynamic_cast<MercBackpack*>(registration->backpack.Get())) showAll = backpack->IncludeAllHeroes;
      }
    }
  }
  auto data = std::make_shared<HeroDetailUIData>(row, mercenary);
  data->SetShowAll(showAll);
  if (IWindowUIStack* stack = CurrentStack(windowUIManager())) stack->ShuffleOpen(data);
}

void MercenaryCenterUI::OnViewSquadManagement() {
  if (IWindowUIStack* stack = CurrentStack(windowUIManager())) stack->ShuffleOpen(std::make_shared<SquadManagementUIData>());
}

// ---- card ----

HeroCenterItemUI::HeroCenterItemUI(const HeroCenterItemUI& pOther) : Cloneable(pOther), GearIndicatorArray(pOther.GearIndicatorArray) {
  // Without the remap a cloned card would fill the indicators of the card it was copied from.
  if (engine::CloneRemap::IsCopying()) RemapRefsOnClone(*this, GearIndicatorArray);
}

// The context's listener is bound to this object and has to go before the object does. OnDestroy
// may already have run; it nulls modelContext, so a second call does nothing.
HeroCenterItemUI::~HeroCenterItemUI() { OnDestroy(); }

void HeroCenterItemUI::Initialize() {
  if (initialized) return;
  // Set before the rest because Refresh calls Initialize again; the nested call has to return at
  // once or the two would call each other without end.
  initialized = true;
  modelContext = GetComponent<UIModelContextBase>();
  if (di::Container* container = library::GameContainer::Container()) {
    GameData = container->TryResolve<IGameData>();
    DataCenter = container->TryResolve<library::IDataCenter>();
    windowManager = container->TryResolve<IWindowUIManager>();
  }
  // The context may have been filled before this component listened, so its present values are
  // shown first and later changes come through the listener.
  Refresh();
  if (UIModelContextBase* context = modelContext.Get()) {
    context->RegisterForKeyChanged("Context", ContextKeyChangedCallback::From(this, &HeroCenterItemUI::HandleContextChanged));
  }
}

void HeroCenterItemUI::OnDestroy() {
  if (UIModelContextBase* context = modelContext.Get()) {
    context->UnregisterForKeyChanged("Context", ContextKeyChangedCallback::From(this, &HeroCenterItemUI::HandleContextChanged));
  }
  modelContext = nullptr;
}

void HeroCenterItemUI::HandleContextChanged(const BlackboardValueEventData&) { Refresh(); }

// Shows one indicator per gear slot for the mercenary in the card's context. It runs from
// Initialize, on a change of "Context" and directly from the group's mapping, and initialises the
// card if that has not happened yet.
void HeroCenterItemUI::Refresh() {
  Initialize();
  UIModelContextBase* context = modelContext.Get();
  if (context == nullptr) return;
  // Emptied before the search, so that a missing key does not leave the previous mercenary in
  // place.
  mercenaryData = nullptr;
  playerMerc = nullptr;
  context->SearchWithKey("Context", mercenaryData, false);
  context->SearchWithKey("ContextInstance", playerMerc, false);
  // A mercenary that is not owned keeps the indicators it had.
  if (!playerMerc || !mercenaryData) return;
  const auto gear = DataCenter ? DataCenter->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  const auto table = GameData ? GameData->Gear() : nullptr;
  std::vector<std::string> entries;
  const auto slots = mercenaryData->GetGearSlotData();
  for (size_t index = 0; index < slots.size(); ++index) {
    // An id of -1 marks a slot with nothing in it. The lookups after it chain through null, so a
    // missing piece or table simply gives a null row.
    const int64_t uid = playerMerc->GetGearIdAssignedToSlotIndex(static_cast<int32_t>(index));
    const auto piece = uid != -1 && gear ? gear->GetGear(uid) : nullptr;
    const auto row = piece && table ? table->GetGearFromId(piece->GearId()) : nullptr;
    std::string colour;
    if (row && row->DisplayPackage) colour = row->DisplayPackage->Get("RarityColor");
    // An empty string stands for an empty slot. With a piece coloured "RarityTint_2" in slot 0 and
    // -1 in slot 1, entries is {"RarityTint_2", ""}, and the mapping below sets "Default" with
    // that colour and then "Empty".
    entries.push_back(piece ? colour : std::string());
  }
  UIArray* array = GearIndicatorArray.Get();
  if (array == nullptr) return;
  array->Initialize();
  array->MapData<std::string, UIModelContextBase>(entries, [](UIModelContextBase* pItem, const std::string& pColour, int32_t) {
    if (pItem == nullptr) return;
    if (pColour.empty()) {
      pItem->SetValue("State", Value(std::string("Empty")));
    } else {
      pItem->SetValue("State", Value(std::string("Default")));
      pItem->SetValue("RarityColor", Value(pColour));
    }
    pItem->gameObject()->SetActive(true);
  });
}

void HeroCenterItemUI::OnDetailsButtonPressed() {
  Initialize();
  UIModelContextBase* context = modelContext.Get();
  if (context == nullptr) return;
  // A card of the mercenary centre opens its details through the centre, which tells the detail
  // window whether the list shows every mercenary.
  if (auto* centre = gameObject()->GetComponentInParent<MercenaryCenterUI>(true)) {
    centre->OnDetailsButtonPressed(context);
    return;
  }
  // Outside a centre the card does the centre's work itself with the services Initialize resolved,
  // but passes no show-all setting and uses OpenWindow where the centre uses ShuffleOpen.
  const auto roster = DataCenter ? DataCenter->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  std::shared_ptr<const data::MercenaryData> record;
  context->SearchWithKey("Context", record, false);
  mercenaryData = record;
  const data::MercenaryData* row = ShownRecord(GameData.get(), record);
  const auto mercenary = roster ? roster->GetMercenaryInstance(row->Id) : nullptr;
  if (IWindowUIStack* stack = CurrentStack(windowManager)) stack->OpenWindow(std::make_shared<HeroDetailUIData>(row, mercenary));
}

// ---- tribe group ----

void HeroCenterGroupUI::RemapCopiedParts(const engine::CloneRemap& pMap) {
  // A copied group would otherwise write its display and cards into the group it was copied from.
  engine::RemapToCopy(Context, pMap);
  engine::RemapToCopy(MercenaryArray, pMap);
}

// Fills the group in one pass: the display package by name, then the player's mercenaries, those
// ready to rescue and those with intel, in that order. Records in none of these are left out. The
// data is read at the call and not watched here, so a change needs another Setup.
void HeroCenterGroupUI::Setup(const std::string& pTribeID, const std::shared_ptr<MercenarySharedData>& pHeroData) {
  InjectSelf();
  if (!Context.Get()) Context = GetComponent<UIModelContextBase>();
  if (!MercenaryArray.Get()) MercenaryArray = GetComponent<UIArray>();
  const auto game = GameData();
  if (UIModelContextBase* context = Context.Get(); context != nullptr && game && game->DisplayPackages()) {
    context->SetValue("Display", UIModelContextBase::RawContents(game->DisplayPackages()->GetFromName(pTribeID)));
  }
  // Serves twice: to sort records into the lists below and to give a card its held mercenary.
  // emplace keeps the first entry should an id occur twice.
  std::unordered_map<int32_t, std::shared_ptr<const IPlayerMercenary>> owned;
  if (pHeroData) {
    std::vector<std::shared_ptr<const IPlayerMercenary>> held;
    pHeroData->GetOwnedMercenaries(held);
    for (const auto& mercenary : held) {
      if (mercenary) owned.emplace(mercenary->MercenaryId(), mercenary);
    }
  }
  const auto mercenaries = game ? game->Mercenaries() : nullptr;
  const auto inventory = DataCenter() ? DataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  std::vector<const data::MercenaryData*> ownedList;
  std::vector<const data::MercenaryData*> rescueList;
  std::vector<const data::MercenaryData*> intelList;
  if (mercenaries) {
    for (const data::MercenaryData* record : mercenaries->GetMercenaries()) {
      if (record == nullptr) continue;
      // The chain puts a record into at most one list, so it does not get two cards. Ownership is
      // tested first here, whereas MercSorter ranks rescue-ready above owned.
      if (owned.contains(record->Id)) {
        ownedList.push_back(record);
      } else if (pHeroData && pHeroData->IsMercenaryReadyToRescue(record->Id, DataCenter().get())) {
        rescueList.push_back(record);
      } else if (inventory && inventory->GetObtainableQuantity(MercBackpack::MERCENARY_INTEL_TYPE, record->Id) != 0) {
        intelList.push_back(record);
      }
    }
  }
  // Higher rarity first, then higher id: the rarity and id pairs (3, 10), (5, 2), (5, 7) come out
  // as (5, 7), (5, 2), (3, 10).
  const auto byRarity = [](const data::MercenaryData* x, const data::MercenaryData* y) {
    return x->Rarity != y->Rarity ? x->Rarity > y->Rarity : x->Id > y->Id;
  };
  std::vector<const data::MercenaryData*> all;
  for (auto* list : {&ownedList, &rescueList, &intelList}) {
    // Sorted inside its own list and then appended, so an owned mercenary of rarity 1 still stands
    // before an intel one of rarity 5.
    std::stable_sort(list->begin(), list->end(), byRarity);
    all.insert(all.end(), list->begin(), list->end());
  }
  // With nobody to show the whole group is hidden, and the array is not touched.
  if (all.empty()) {
    gameObject()->SetActive(false);
    return;
  }
  UIArray* array = MercenaryArray.Get();
  if (array == nullptr) return;
  array->Initialize();
  array->MapData<const data::MercenaryData*, HeroCenterItemUI>(
      all, [&](HeroCenterItemUI* pCard, const data::MercenaryData* const& pRecord, int32_t) {
        if (pCard == nullptr) return;
        if (UIModelContextBase* context = pCard->GetComponent<UIModelContextBase>()) {
          // The pointer shares ownership of the table but points at this record, so the table
          // lives as long as a card holds it.
          const std::shared_ptr<const data::MercenaryData> record(mercenaries, pRecord);
          const auto found = owned.find(pRecord->Id);
          const std::shared_ptr<const IPlayerMercenary> held = found != owned.end() ? found->second : nullptr;
          // An empty value is written when none is held, so that a card used before does not keep
          // another mercenary's instance.
          context->SetContextInstanceData(held ? Value::Record(held) : Value());
          if (auto* card = dynamic_cast<UIMercenaryModelContext*>(context)) {
            // A mercenary card's face reads its typed record and held mercenary.
            card->Setup(record, held, pHeroData);
          } else {
            context->SetContextData(Value::Record(record));
          }
        }
        // Called outright because the item listens to "Context" alone, and a change in the held
        // mercenary has to show as well.
        pCard->Refresh();
      });
}

}  // namespace vyk::quillon
