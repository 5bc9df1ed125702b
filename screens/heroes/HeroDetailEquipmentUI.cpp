/*
 * Shows a mercenary's gear slots, lists the pieces that fit a pressed slot, and lets the player
 * equip, take off or upgrade one. BuildInto makes the object tree, whose views read keys from
 * model contexts; the handlers change what is seen by writing those keys, chiefly "PanelState".
 * Setup supplies the mercenary and copies its gear into gearSlotDataSnapshot, a slot index to
 * unique id map. Equip and unequip edit that copy and send it whole through SendWorkingCopy, which
 * reloads it when the change is refused or fails. OnEnable subscribes to gear data and selection
 * events, and OnDisable undoes this.
 */
#include "screens/heroes/HeroDetailEquipmentUI.h"

#include <limits>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "app/services/IWindowUIManager.h"
#include "binding/context/SceneModelContext.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/BoundStates.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelScriptingTagView.h"
#include "binding/converters/ModelContextExtensions.h"
#include "binding/lists/UIArray.h"
#include "core/IDataCenter.h"
#include "core/StringFormat.h"
#include "data/core/ConditionGameData.h"
#include "data/core/DisplayPackageDataExtensions.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SimMercenary.h"
#include "data/text/GameText.h"
#include "heroes/IMercenaryManager.h"
#include "logic/actions/GameWindowUIData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Transform.h"
#include "screens/heroes/GearInventoryDataProvider.h"
#include "screens/heroes/HeroDetailUI.h"
#include "screens/heroes/ShownParts.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon {

using library::Value;

namespace {

// The slot row of a context ("SlotData"), none when absent.
std::optional<data::MercenaryGearSlotData> SlotOf(UIModelContextBase& pContext) {
  // Returns a copy of the row, so the result stays usable after SetSlotsData clears the context it
  // was read from.
  Value slot;
  if (!pContext.SearchWithKey("SlotData", slot, false)) return std::nullopt;
  if (const auto shared = slot.AsRecord<const data::MercenaryGearSlotData>()) return *shared;
  return std::nullopt;
}

// Null means that the context holds no piece. Callers rely on this: OnGearSlotPressed takes it as
// an empty slot, and the button handlers take it as nothing chosen and return.
std::shared_ptr<const IGearData> PieceOf(UIModelContextBase& pContext) {
  Value instance;
  if (!pContext.SearchWithKey("ContextInstance", instance, false)) return nullptr;
  return instance.AsRecordOfKind<const IGearData>();
}

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// A pressable row whose press runs pAction of the panel above it with the row's context.
void PressRunsOnPanel(engine::GameObject* pControl, UIModelContextBase* pItem, void (HeroDetailEquipmentUI::*pAction)(UIModelContextBase*)) {
  // The panel is looked up when the press happens, not when the row is built, because BuildInto
  // makes the slot row before it adds the panel component. The listener is bound to the row's own
  // context, so the action receives the row that was pressed.
  pControl->AddComponent<engine::Image>();
  pControl->AddComponent<AshButton>()->onClick.AddPersistentListener(pItem, [pAction](UIModelContextBase& pTarget) {
    if (auto* panel = pTarget.gameObject()->GetComponentInParent<HeroDetailEquipmentUI>(true)) (panel->*pAction)(&pTarget);
  });
}

// A button that runs pAction of the panel.
void PanelButton(engine::GameObject* pHolder, const char* pName, HeroDetailEquipmentUI* pPanel, void (HeroDetailEquipmentUI::*pAction)()) {
  engine::GameObject* control = Child(pHolder, pName);
  control->AddComponent<engine::Image>();
  control->AddComponent<AshButton>()->onClick.AddPersistentListener(pPanel, [pAction](HeroDetailEquipmentUI& pTarget) { (pTarget.*pAction)(); });
}

}  // namespace

namespace {

// What a gear piece shows wherever it stands (a worn slot, the list of pieces, the chosen piece):
// its icon, name and level, its experience towards the next level (none at its maximum), whether
// it is at its maximum, and the name of the slot it fits.
void PieceFace(engine::GameObject* pHolder) {
  engine::GameObject* icon = Child(pHolder, "PieceIcon");
  auto* iconView = icon->AddComponent<UIModelSpriteView>();
  iconView->Key = "Display/Icon";
  iconView->ImageComponent = icon->AddComponent<engine::Image>();
  // The icon and the level text take no raycasts, which leaves the press to the image of the row
  // they stand on.
  iconView->ImageComponent->SetRaycastTarget(false);
  engine::GameObject* level = Child(pHolder, "PieceLevel");
  auto* levelView = level->AddComponent<UIModelLabelView>();
  levelView->Key = "Level";
  levelView->TextComponent = level->AddComponent<engine::Text>();
  levelView->TextComponent->SetRaycastTarget(false);
  // The names show where the packages give them (a slot's package may name none).
  shownparts::Label(pHolder, "PieceName", "Display/LocNameReference");
  shownparts::Label(pHolder, "SlotName", "SlotDisplay/LocNameReference");
  shownparts::Label(pHolder, "PieceExperience", "Experience", "{0}/{1}", {"ExperienceToNextLevel"});  // none at the maximum
  AddBoundStates(pHolder, "MaxLevelStates", "IsMaxLevel", {"IsNotMaxLevel", "IsMaxLevel"});
}

}  // namespace

// Builds from the inside out: the slot row and its array come first, then the panel component that
// refers to them, then the inventory and details states, whose buttons need the panel pointer.
// Moving the panel's creation below the PanelButton calls would leave them nothing to bind to.
HeroDetailEquipmentUI* HeroDetailEquipmentUI::BuildInto(engine::GameObject* pPanel) {
  auto* panelContext = pPanel->AddComponent<SceneModelContext>();
  engine::GameObject* slotRows = Child(pPanel, SLOTS);
  engine::GameObject* slotRow = Child(slotRows, "Slot");
  auto* slotContext = slotRow->AddComponent<SceneModelContext>();
  UIModelScriptingTagView::PlaceOn(slotRow);  // "SlotContainer_{index}"
  PressRunsOnPanel(slotRow, slotContext, &HeroDetailEquipmentUI::OnGearSlotPressed);
  // A slot shows the icon of its kind and its state: the piece worn there, an empty slot (with the
  // mark of one waiting to be filled), or what it waits for (its condition, or the level it opens at).
  shownparts::Icon(slotRow, "SlotIcon", "SlotDisplay/Icon");
  StatefulObject* slotStates = AddBoundStates(slotRow, "States", "State", {"Default", "EmptyState", "RequirementNotMetState"});
  // The entries stand in the order of the names passed to AddBoundStates, so 0 is "Default", 1
  // "EmptyState" and 2 "RequirementNotMetState". Reordering the names means changing these indexes
  // too; the same holds for the panel and button states below.
  PieceFace(slotStates->stateEntries[0].StateObject.Get());
  shownparts::Mark(slotStates->stateEntries[1].StateObject.Get(), "Attention", "BreadCrumbState");
  shownparts::Label(slotStates->stateEntries[2].StateObject.Get(), "Condition", "ConditionDescription");
  shownparts::Label(slotStates->stateEntries[2].StateObject.Get(), "UnlockLevel", "LevelUnlocked");
  auto* slotArray = slotRows->AddComponent<UIArray>();
  auto* panel = pPanel->AddComponent<HeroDetailEquipmentUI>();
  panel->SlotsArray = slotArray;
  panel->Context = panelContext;
  // "Default": the slots alone; "Inventory": the pieces that fit the pressed slot; "Details": the
  // chosen piece with its actions.
  StatefulObject* panelStates = AddBoundStates(pPanel, PANEL_STATES, "PanelState", {"Default", "Inventory", "Details"});
  engine::GameObject* inventory = panelStates->stateEntries[1].StateObject.Get();
  engine::GameObject* details = panelStates->stateEntries[2].StateObject.Get();
  // The pieces that fit the pressed slot ("InventoryData"), listed beside a chosen piece too, so
  // that another one can be picked.
  for (engine::GameObject* state : {inventory, details}) {
    engine::GameObject* pieceRows = Child(state, PIECES);
    engine::GameObject* pieceRow = Child(pieceRows, "Piece");
    auto* pieceContext = pieceRow->AddComponent<SceneModelContext>();
    PressRunsOnPanel(pieceRow, pieceContext, &HeroDetailEquipmentUI::OnDidSelectGearItem);
    PieceFace(pieceRow);
    auto* pieceList = pieceRows->AddComponent<UICollectionModelView>();
    // RefreshGridData writes this key on the panel's context. Both lists bind to the same key, so
    // one write fills the list in "Inventory" and the one in "Details".
    pieceList->Key = "InventoryData";
    pieceList->ItemTemplate = engine::Ref<UIModelContextBase>(pieceContext);
  }
  // The chosen piece, above its equip, take-off and upgrade buttons.
  PieceFace(Child(details, "Chosen"));
  // SelectGear picks the state: "Unequip" when this mercenary wears the chosen piece, "Equip" in
  // the other cases. The upgrade button stands outside these states and so is shown with either.
  StatefulObject* buttonStates = AddBoundStates(details, "ButtonStates", "ButtonState", {"Equip", "Unequip"});
  PanelButton(buttonStates->stateEntries[0].StateObject.Get(), EQUIP_BUTTON, panel, &HeroDetailEquipmentUI::OnEquipButtonPressed);
  PanelButton(buttonStates->stateEntries[1].StateObject.Get(), UNEQUIP_BUTTON, panel, &HeroDetailEquipmentUI::OnUnequipButtonPressed);
  PanelButton(details, UPGRADE_BUTTON, panel, &HeroDetailEquipmentUI::OnUpgradeButtonPressed);
  for (engine::GameObject* state : {inventory, details}) PanelButton(state, DESELECT_BUTTON, panel, &HeroDetailEquipmentUI::OnGearDeselected);
  return panel;
}

// The listeners registered in OnEnable point at this object, so they have to be removed before it
// goes. OnDisable can run a second time here because it resets its listener ids and its flag.
HeroDetailEquipmentUI::~HeroDetailEquipmentUI() { OnDisable(); }

// Runs its body once, whichever of Setup and OnEnable comes first. The slot array is initialized
// here because SetSlotsData maps rows onto it later. Both services are resolved with TryResolve
// and may stay null, so their users test them before use.
void HeroDetailEquipmentUI::Init() {
  if (isInit) return;
  isInit = true;
  if (UIArray* slots = SlotsArray.Get()) slots->Initialize();
  InjectSelf();
  if (di::Container* container = library::GameContainer::Container()) {
    mercenaryManager = container->TryResolve<mercenary::IMercenaryManager>();
    windowUIManager = container->TryResolve<IWindowUIManager>();
  }
  // A Context assigned by BuildInto is kept; the component on the panel's own object is taken just
  // when none was set.
  if (!Context.Get()) Context = GetComponent<UIModelContextBase>();
  if (UIModelContextBase* context = Context.Get()) context->SetValue("PanelState", Value(std::string("Default")));
}

void HeroDetailEquipmentUI::Setup(const data::MercenaryData* pMercenary, std::shared_ptr<const IPlayerMercenary> pPlayerMercenary) {
  // A null mercenary gives an empty slot list, so the panel shows no slots for it.
  Setup(pMercenary, pMercenary ? pMercenary->GetGearSlotData() : std::vector<data::MercenaryGearSlotData>{},
        std::move(pPlayerMercenary));
}

void HeroDetailEquipmentUI::Setup(const data::MercenaryData* pMercenary, const std::vector<data::MercenaryGearSlotData>& pMercenaryGearSlotData,
                                  std::shared_ptr<const IPlayerMercenary> pPlayerMercenary) {
  Init();
  mercenaryData = pMercenary;
  playerMercenary = std::move(pPlayerMercenary);
  // Edits start from the gear the mercenary wears now. The whole map is sent later, so it has to
  // contain the untouched slots as well as the changed one.
  if (playerMercenary) gearSlotDataSnapshot = playerMercenary->GetAllGearBySlotIndex();
  SetSlotsData(pMercenaryGearSlotData);
}

void HeroDetailEquipmentUI::RestoreWorkingCopy() {
  // The roster's copy of the mercenary, as the server last told it.
  std::shared_ptr<const IPlayerMercenary> fresh;
  if (playerMercenary && DataCenter()) {
    if (const auto roster = DataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY)) {
      fresh = roster->GetMercenaryInstance(playerMercenary->MercenaryId());
    }
  }
  // When the roster has no instance to offer, the one already held is kept, and the copy is
  // rebuilt from that. With no mercenary at all the copy becomes empty.
  if (fresh) playerMercenary = fresh;
  gearSlotDataSnapshot = playerMercenary ? playerMercenary->GetAllGearBySlotIndex() : std::map<int32_t, int64_t>{};
}

// Redraws every slot row from the slot list, the mercenary and the gear record. Each row ends in
// one of three states, tested in this order: a failed condition, no piece in the slot, a piece
// worn. A slot whose condition fails therefore shows the condition even if a piece is assigned to
// it. Worn pieces are read from playerMercenary, not from the working copy, so an unsent edit does
// not show here.
void HeroDetailEquipmentUI::SetSlotsData(const std::vector<data::MercenaryGearSlotData>& pMercenaryGearSlotData) {
  gearSlots = pMercenaryGearSlotData;
  UIArray* slots = SlotsArray.Get();
  if (slots == nullptr) return;
  const auto record = DataCenter() ? DataCenter()->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  const auto packages = GameData() ? GameData()->DisplayPackages() : nullptr;
  const auto table = GameData() ? GameData()->Gear() : nullptr;
  slots->MapData<data::MercenaryGearSlotData, UIModelContextBase>(
      gearSlots, [&](UIModelContextBase* pRow, const data::MercenaryGearSlotData& pSlot, int32_t pIndex) {
        if (pRow == nullptr) return;
        // Each branch below writes just the keys of its own state. Without clearing first, a
        // reused row could keep the name of a piece since taken off, or an old
        // "ConditionDescription".
        pRow->ClearValues();
        pRow->SetValue("SlotIndex", Value(pIndex));
        pRow->SetValue("SlotData", Value::Record(std::make_shared<const data::MercenaryGearSlotData>(pSlot)));
        pRow->SetValue("SlotDisplay", packages ? packages->GetFromGearSlotId(pSlot.SlotId).ContentsView() : Value());
        pRow->SetValue("ScriptingTagID", Value(library::StringFormat::Format("SlotContainer_{0}", pIndex)));
        pRow->gameObject()->SetActive(true);
        // -1 stands for no piece in this slot, and a missing mercenary is treated the same way.
        const int64_t uid = playerMercenary ? playerMercenary->GetGearIdAssignedToSlotIndex(pIndex) : -1;
        const std::string condition = pSlot.Condition.value_or("");
        // The check is skipped when the slot has no condition or there is no evaluator, and the
        // slot is then judged by its piece and level alone.
        if (!condition.empty() && conditionEvaluator && !conditionEvaluator->EvaluateCondition(condition, nullptr)) {
          const auto set = GameData()->GetConditionData(condition);
          pRow->SetValue("ConditionDescription", Value(set ? ConditionGameData::GetLocalizedDescription(*set) : std::string()));
          pRow->SetValue("State", Value(std::string("RequirementNotMetState")));
          if (set) pRow->SetContextData(Value::Record(set));
          return;
        }
        if (uid == -1) {
          // The opening level itself counts as reached: with LevelUnlocked 10, a level 9 mercenary
          // gets "RequirementNotMetState" and a level 10 one "EmptyState". Without a mercenary the
          // slot is shown as not met.
          const bool unlocked = playerMercenary && playerMercenary->Level() >= pSlot.LevelUnlocked;
          pRow->SetValue("State", Value(std::string(unlocked ? "EmptyState" : "RequirementNotMetState")));
          pRow->SetValue("BreadCrumbState",
                         Value(playerMercenary ? GameUtil::GetGearBreadCrumbState(pSlot, uid, playerMercenary->Level()) : false));
          pRow->SetValue("LevelUnlocked", Value(pSlot.LevelUnlocked));
          return;
        }
        const auto piece = record ? record->GetGear(uid) : nullptr;
        // The face is filled only when both the piece and its table row are found. The slot is
        // marked "Default" below in either case, because a piece id is assigned to it.
        if (piece && table && table->GetGearFromId(piece->GearId())) {
          // The braces fill the fields by position: gear id, level, unique id, experience. The
          // gear id names the kind of piece and the unique id the single piece, so they must not
          // change places.
          const SimMercenaryGear gear{piece->GearId(), piece->Level(), piece->UniqueId(), piece->Experience()};
          pRow->SetValues(ModelContextExtensions::ToModelContext(gear, mercenaryData, GameData().get(), DataCenter().get()));
          pRow->SetContextInstanceData(Value::Record(piece));
        }
        pRow->SetValue("State", Value(std::string("Default")));
      });
}

// Called on each change of the gear data and once from OnEnable. Besides the slots it replaces the
// chosen piece by the record with the same unique id in the new data; otherwise the details would
// go on showing the level and experience of the old record. A chosen piece that is no longer in
// the data is left as it was.
void HeroDetailEquipmentUI::RefreshDetailsData(std::shared_ptr<GearSharedData> pData) {
  if (!playerMercenary) return;
  SetSlotsData(mercenaryData ? mercenaryData->GetGearSlotData() : gearSlots);
  UIModelContextBase* context = Context.Get();
  const auto selected = context != nullptr ? PieceOf(*context) : nullptr;
  if (selected && pData) {
    if (const auto fresh = pData->GetGear(selected->UniqueId())) SelectGear(fresh);
  }
}

void HeroDetailEquipmentUI::RefreshGridData() {
  UIModelContextBase* context = Context.Get();
  // The provider is created in the first OnEnable, so a call before that changes nothing.
  if (context == nullptr || !inventoryDataProvider) return;
  auto list = std::make_shared<library::ValueList>();
  for (const auto& item : inventoryDataProvider->FormattedDisplayData()) list->push_back(Value(item));
  context->SetValue("InventoryData", Value(list));
}

// Puts a piece into the panel's context and opens "Details". It returns without touching the
// context when the piece is null or its gear id has no row in the gear table, so the previous
// choice then stays.
void HeroDetailEquipmentUI::SelectGear(const std::shared_ptr<const IGearData>& pGearInstance) {
  UIModelContextBase* context = Context.Get();
  const auto table = GameData() ? GameData()->Gear() : nullptr;
  if (!pGearInstance || context == nullptr || !table || !table->GetGearFromId(pGearInstance->GearId())) return;
  const auto record = DataCenter() ? DataCenter()->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  const data::MercenaryData* holder = record ? record->GetOwnerOfGear(pGearInstance->UniqueId()) : nullptr;
  const SimMercenaryGear gear{pGearInstance->GearId(), pGearInstance->Level(), pGearInstance->UniqueId(), pGearInstance->Experience()};
  // Cleared before the new values go in, so that a piece nobody wears does not keep the owner
  // shown for the piece chosen before it.
  context->ClearValue("OwnerDisplay");
  context->SetValues(ModelContextExtensions::ToModelContext(gear, holder, GameData().get(), DataCenter().get()));
  context->SetContextInstanceData(Value::Record(pGearInstance));
  context->SetValue("PanelState", Value(std::string("Details")));
  // Only this mercenary's own piece can be taken off here. If mercenary 7 wears it and the panel
  // shows 7, the button is "Unequip"; if the panel shows 9, it is "Equip", and pressing it leads
  // to the question about taking the piece from 7.
  const bool worn = holder != nullptr && playerMercenary && holder->Id == playerMercenary->MercenaryId();
  context->SetValue("ButtonState", Value(std::string(worn ? "Unequip" : "Equip")));
}

void HeroDetailEquipmentUI::OnGearSlotPressed(UIModelContextBase* pContext) {
  UIModelContextBase* context = Context.Get();
  if (pContext == nullptr || context == nullptr) return;
  const auto slot = SlotOf(*pContext);
  if (!slot) return;
  const auto equipped = PieceOf(*pContext);
  // The list is narrowed to this slot before the state changes, and it is prepared for a filled
  // slot too, since "Details" shows the other candidates beside the worn piece.
  RefreshInventory(equipped, *slot);
  if (equipped) {
    context->SetValue("PanelState", Value(std::string("Details")));
    SelectGear(equipped);
  } else {
    context->SetValue("PanelState", Value(std::string("Inventory")));
  }
  RefreshGridData();
  const auto packages = GameData() ? GameData()->DisplayPackages() : nullptr;
  context->SetValue("SlotDisplay", packages ? packages->GetFromGearSlotId(slot->SlotId).ContentsView() : Value());
}

void HeroDetailEquipmentUI::RefreshInventory(const std::shared_ptr<const IGearData>& pEquippedGearInstance,
                                             const data::MercenaryGearSlotData& pSlotData) {
  if (!inventoryDataProvider) return;
  const int32_t slotId = pSlotData.SlotId;
  // The smallest int64 only fills the variable when no piece is worn; hasEquipped decides whether
  // the comparison counts.
  const int64_t equipped = pEquippedGearInstance ? pEquippedGearInstance->UniqueId() : std::numeric_limits<int64_t>::min();
  const bool hasEquipped = pEquippedGearInstance != nullptr;
  // The values are captured by copy because the filter can run after this call has returned. For
  // slot id 3 with piece 42 worn, it keeps the pieces whose table row has GearSlotId 3, except 42.
  // The filter is set before ForceUpdate so that the update already uses it.
  inventoryDataProvider->ChangeFilter([slotId, equipped, hasEquipped](const IGearData& pPiece, const data::GearData& pRow) {
    return pRow.GearSlotId == slotId && (!hasEquipped || pPiece.UniqueId() != equipped);
  });
  inventoryDataProvider->ForceUpdate(DataCenter() ? DataCenter()->GetData<GearSharedData>(GearSharedData::KEY) : nullptr);
}

void HeroDetailEquipmentUI::OnDidSelectGearItem(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  if (const auto piece = PieceOf(*pContext)) SelectGear(piece);
}

// Returns whether the slot is selected afterwards. Pressing slot 2 stores 2 and returns true;
// pressing it again stores the smallest int32 and returns false. OnGearDeselected and ResetUI
// store -1 instead, so a reader of "SelectedSlotIndex" has to take both values as no selection.
bool HeroDetailEquipmentUI::ToggleSlotSelection(UIModelContextBase* pSelectedSlotContext) {
  UIModelContextBase* context = Context.Get();
  if (pSelectedSlotContext == nullptr || context == nullptr) return false;
  int32_t index = -1;
  pSelectedSlotContext->SearchWithKey("SlotIndex", index, false);
  int32_t selected = -1;
  if (context->SearchWithKey("SelectedSlotIndex", selected, false) && selected == index) {
    context->SetValue("SelectedSlotIndex", Value(std::numeric_limits<int32_t>::min()));
    return false;
  }
  context->SetValue("SelectedSlotIndex", Value(index));
  return true;
}

void HeroDetailEquipmentUI::OnGearDeselected() {
  if (UIModelContextBase* context = Context.Get()) {
    context->SetValue("SelectedSlotIndex", Value(-1));
    context->SetValue("PanelState", Value(std::string("Default")));
  }
}

void HeroDetailEquipmentUI::ResetUI() {
  if (UIModelContextBase* context = Context.Get()) {
    context->SetValue("PanelState", Value(std::string("Default")));
    context->SetValue("SelectedSlotIndex", Value(-1));
  }
}

std::shared_ptr<const IGearData> HeroDetailEquipmentUI::SelectedPiece() const {
  UIModelContextBase* context = Context.Get();
  return context != nullptr ? PieceOf(*context) : nullptr;
}

// Sends the complete slot map, which the caller has already edited. The task is null when the
// manager or the mercenary is missing or when the manager returns none, and pOnSuccess is not run
// in that case. Callers put their redraw in pOnSuccess, so the panel changes after the server's
// answer and not on the press.
void HeroDetailEquipmentUI::SendWorkingCopy(std::function<void()> pOnSuccess) {
  std::shared_ptr<network::ResponseTask> task;
  if (mercenaryManager && playerMercenary) task = mercenaryManager->SetMercenaryGear(playerMercenary->MercenaryId(), gearSlotDataSnapshot);
  if (!task) {
    // Refused before sending: the working copy goes back to the mercenary's own gear.
    RestoreWorkingCopy();
    return;
  }
  // The answer can arrive after the panel is gone. The weak pointer to alive expires with the
  // panel, and both handlers test it before they touch any member.
  std::weak_ptr<bool> weak = alive;
  task->ThenRunInMainThread([weak, pOnSuccess](const std::shared_ptr<network::servermessages::BaseResponseMessage>&) {
        if (!weak.expired() && pOnSuccess) pOnSuccess();
      })
      ->RecoverInMainThreadWith([this, weak](std::exception_ptr) {
        if (!weak.expired()) RestoreWorkingCopy();
      });
}

// Works through its refusals in order: nothing usable chosen, a piece of the same kind already
// worn, a holder that may not be changed now, no free slot. Only then is the piece equipped, after
// a question if another mercenary wears it.
void HeroDetailEquipmentUI::OnEquipButtonPressed() {
  const auto piece = SelectedPiece();
  const auto table = GameData() ? GameData()->Gear() : nullptr;
  const auto row = piece && table ? table->GetGearFromId(piece->GearId()) : nullptr;
  if (!playerMercenary || !piece || !row) return;
  const auto roster = DataCenter() ? DataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  const auto holder = roster ? roster->FindMercWithEquipped(piece->UniqueId()) : nullptr;
  // A piece nobody wears counts as free. Past the refusal below, a non-null holder is thus one
  // that may be changed.
  const bool holderFree = !holder || GameUtil::AbleToModifyMercenary(holder->MercenaryId(), true, GameData().get(), DataCenter().get());
  const auto record = DataCenter() ? DataCenter()->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  for (int64_t uid : playerMercenary->GetGearIDs()) {
    const auto worn = record ? record->GetGear(uid) : nullptr;
    // Compares gear ids, not unique ids, so two separate pieces of one kind cannot be worn
    // together. If the mercenary wears piece 42 of gear id 5, piece 77 of gear id 5 is refused,
    // and so is 42 itself.
    if (worn && worn->GearId() == piece->GearId()) {
      if (stack != nullptr) {
        auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("WARNING_TEXT"),
                                                     GameText::Get("DUPLICATED_GEAR_TEXT"), true);
        stack->OpenWindow(std::make_shared<PromptUIData>(config));
      }
      return;
    }
  }
  const auto packages = GameData()->DisplayPackages();
  const auto mercenaries = GameData()->Mercenaries();
  const auto nameOf = [&](int32_t pMercId) {
    const data::MercenaryData* merc = mercenaries ? mercenaries->GetMercenaryFromId(pMercId) : nullptr;
    return merc && merc->DisplayPackage ? DisplayPackageDataExtensions::GetColorizedName(*merc->DisplayPackage) : std::string();
  };
  const std::string gearName = row->DisplayPackage ? DisplayPackageDataExtensions::GetColorizedName(*row->DisplayPackage) : std::string();
  if (!holderFree) {
    if (stack != nullptr) {
      auto config = std::make_shared<PromptConfig>(
          PromptType::Normal, GameText::Get("WARNING_TEXT"),
          GameText::GetSubstitution("GEAR_IS_BUSY", std::vector<std::string>{"{gearName}", "{mercenary1}"},
                                    std::vector<std::string>{gearName, nameOf(holder->MercenaryId())}),
          false);
      // Confirming here just closes the popups; the piece stays with its busy holder.
      config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), [stack] { stack->CloseAll("Popup"); }));
      stack->OpenWindow(std::make_shared<PromptUIData>(config));
    }
    return;
  }
  // The first free slot of the piece's slot id; a filled slot is never overwritten.
  int32_t freeIndex = -1;
  for (size_t i = 0; i < gearSlots.size(); ++i) {
    // The slot's position in gearSlots is the key of the working copy. With slot ids 1, 2, 2 and
    // index 1 filled, a piece for slot id 2 goes to index 2; with both filled, freeIndex stays -1
    // and the press does nothing.
    if (gearSlots[i].SlotId == row->GearSlotId && !gearSlotDataSnapshot.contains(static_cast<int32_t>(i))) {
      freeIndex = static_cast<int32_t>(i);
      break;
    }
  }
  if (freeIndex < 0) return;
  const int64_t uid = piece->UniqueId();
  // Shared by both ways to the end: run at once when nobody wears the piece, or as the confirm
  // action when it has to leave another mercenary. It writes the copy first and then sends it; the
  // slots and the list are redrawn on success.
  auto equip = [this, freeIndex, uid] {
    gearSlotDataSnapshot.insert_or_assign(freeIndex, uid);
    SendWorkingCopy([this] {
      SetSlotsData(mercenaryData ? mercenaryData->GetGearSlotData() : gearSlots);
      RefreshGridData();
    });
  };
  if (!holder) {
    equip();
    return;
  }
  if (stack != nullptr) {
    auto config = std::make_shared<PromptConfig>(
        PromptType::Normal, GameText::Get("WARNING_TEXT"),
        GameText::GetSubstitution("GEAR_IS_CURRENTLY_EQUIPPED", std::vector<std::string>{"{gearName}", "{mercenary1}", "{mercenary2}"},
                                  std::vector<std::string>{gearName, nameOf(holder->MercenaryId()), nameOf(playerMercenary->MercenaryId())}),
        false);
    config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("CONFIRM_TEXT"), equip));
    stack->OpenWindow(std::make_shared<PromptUIData>(config));
  }
}

void HeroDetailEquipmentUI::OnUnequipButtonPressed() {
  const auto piece = SelectedPiece();
  if (!piece || !playerMercenary) return;
  // Both the piece and the mercenary must be open to change. A refusal here is silent, unlike in
  // OnEquipButtonPressed.
  if (!GameUtil::AbleToModifyGear(piece->UniqueId(), GameData().get(), DataCenter().get())) return;
  if (!GameUtil::AbleToModifyMercenary(playerMercenary->MercenaryId(), true, GameData().get(), DataCenter().get())) return;
  const int32_t index = playerMercenary->GetSlotIndexOfGear(piece->UniqueId());
  if (index == -1) return;
  // Removing the entry is what marks the slot as empty in the map that is sent. If sending fails,
  // SendWorkingCopy reloads the map and the entry returns.
  gearSlotDataSnapshot.erase(index);
  SendWorkingCopy([this, index] {
    UIModelContextBase* context = Context.Get();
    UIArray* slots = SlotsArray.Get();
    UIModelContextBase* row = slots != nullptr ? slots->GetItem<UIModelContextBase>(index) : nullptr;
    if (context == nullptr) return;
    if (row == nullptr) {
      context->SetValue("PanelState", Value(std::string("Default")));
      return;
    }
    // The piece is taken out of the row so that the next press on this slot finds none and opens
    // "Inventory".
    row->SetContextInstanceData(Value());
    if (const auto slot = SlotOf(*row)) {
      // Null for the worn piece means that nothing is left out, so the piece just taken off can
      // appear in the list again.
      RefreshInventory(nullptr, *slot);
      context->SetValue("PanelState", Value(std::string("Inventory")));
    } else {
      context->SetValue("PanelState", Value(std::string("Default")));
    }
  });
}

void HeroDetailEquipmentUI::OnUpgradeButtonPressed() {
  const auto piece = SelectedPiece();
  if (!piece) return;
  const auto roster = DataCenter() ? DataCenter()->GetData<MercenarySharedData>(MercenarySharedData::KEY) : nullptr;
  const auto holder = roster ? roster->FindMercWithEquipped(piece->UniqueId()) : nullptr;
  const bool gearFree = GameUtil::AbleToModifyGear(piece->UniqueId(), GameData().get(), DataCenter().get());
  const bool holderBusy = holder && !GameUtil::AbleToModifyMercenary(holder->MercenaryId(), false, GameData().get(), DataCenter().get());
  const auto table = GameData() ? GameData()->Gear() : nullptr;
  const auto row = table ? table->GetGearFromId(piece->GearId()) : nullptr;
  // A row exists only if the table does, so testing row covers both. A level without data or
  // without a condition gives an empty string, and the upgrade then has no condition to meet.
  const data::GearLevelData* level = row ? table->GetLevelData(*row, piece->Level()) : nullptr;
  const std::string condition = level && level->condition ? *level->condition : std::string();
  IWindowUIStack* stack = windowUIManager ? windowUIManager->CurrentGameStack() : nullptr;
  // Tested before the busy checks, so a player who lacks the requirement is told about it even
  // while the piece or its holder is busy. The prompt's button passes the condition set on to
  // HandleGoTo.
  if (!condition.empty() && conditionEvaluator && !conditionEvaluator->EvaluateCondition(condition, nullptr)) {
    const auto set = GameData()->GetConditionData(condition);
    if (stack != nullptr) {
      auto config = std::make_shared<PromptConfig>(PromptType::Normal, GameText::Get("ConditionFailedTitle"),
                                                   set ? ConditionGameData::GetLocalizedDescription(*set) : std::string(), true);
      config->AddButton(PromptButtonData(PromptButtonType::Positive, GameText::Get("GO_TO_TEXT"), [set] {
        auto request = std::make_shared<library::ValueDictionary>();
        request->insert_or_assign("Context", set ? Value::Record(set) : Value());
        GameUtil::HandleGoTo(request);
      }));
      stack->OpenWindow(std::make_shared<PromptUIData>(config));
    }
    return;
  }
  if (holderBusy || !gearFree) return;
  // The window receives the piece's unique id rather than the record held here. Changes to the
  // gear data come back to this panel through RefreshDetailsData.
  if (stack != nullptr) stack->OpenWindow(std::make_shared<GearUpgradeUIData>(piece->UniqueId(), nullptr));
}

void HeroDetailEquipmentUI::OnEnable() {
  Init();
  // An id of 0 means not registered. Together with the listening flag below, this keeps a repeated
  // OnEnable from adding the same listener twice.
  if (selectListener == 0) selectListener = HeroDetailUI::OnDidSelectAnotherMerc().AddListener([this] { OnDidSelectAnotherMerc(); });
  if (!inventoryDataProvider) inventoryDataProvider = std::make_shared<GearInventoryDataProvider>();
  // Set up on each enable, as OnDisable purges the provider but keeps the object.
  inventoryDataProvider->Setup(DataCenter(), GameData());
  if (gridListener == 0) gridListener = inventoryDataProvider->OnDisplayDataUpdated.AddListener([this] { RefreshGridData(); });
  if (DataCenter() && !listening) {
    gearContainer = DataCenter()->GetDataContainer<GearSharedData>(GearSharedData::KEY);
    gearContainer->SubscribeOnDataChanged(
        library::DataContainer<GearSharedData>::Callback::From(this, &HeroDetailEquipmentUI::RefreshDetailsData));
    listening = true;
  }
  // The subscription reports only later changes, so the current data is pulled once by hand.
  RefreshDetailsData(gearContainer ? gearContainer->Data() : nullptr);
  RefreshGridData();
  // Must come last: RefreshDetailsData may select the earlier piece again, and SelectGear opens
  // "Details". Writing "Default" afterwards makes the panel open on its slots.
  if (UIModelContextBase* context = Context.Get()) context->SetValue("PanelState", Value(std::string("Default")));
}

void HeroDetailEquipmentUI::OnDisable() {
  if (selectListener != 0) HeroDetailUI::OnDidSelectAnotherMerc().RemoveListener(selectListener);
  selectListener = 0;
  if (listening && gearContainer) {
    // The callback is built from the same object and method as in OnEnable, because that pair is
    // what identifies the subscription to remove.
    gearContainer->UnsubscribeOnDataChanged(
        library::DataContainer<GearSharedData>::Callback::From(this, &HeroDetailEquipmentUI::RefreshDetailsData));
  }
  listening = false;
  gearContainer.reset();
  if (inventoryDataProvider) {
    inventoryDataProvider->OnDisplayDataUpdated.RemoveListener(gridListener);
    gridListener = 0;
    inventoryDataProvider->Purge();
  }
}

}  // namespace vyk::quillon
