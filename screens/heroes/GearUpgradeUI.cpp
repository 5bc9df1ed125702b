/*
 * Builds and runs a screen that feeds junk to one gear piece and previews the result.
 * BuildTemplate lays out named children; Setup finds them by name, loads the piece and subscribes
 * to data changes. Taps on junk items and filled slots go through SelectOrDeselect, which edits
 * selectedContexts, the shared list of chosen pieces, and then calls RefreshPreview. That method
 * recomputes slots, junk map, bonus and level and writes them to the model context, which the
 * labels and the server request use. After a successful upgrade OnGearUpgraded reloads the piece
 * and tries the same selection again.
 */
#include "screens/heroes/GearUpgradeUI.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <string_view>

#include <fmt/format.h>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "binding/context/SceneModelContext.h"
#include "binding/converters/ModelContextExtensions.h"
#include "binding/lists/UIArray.h"
#include "binding/lists/UICollectionModelView.h"
#include "binding/views/StatefulObject.h"
#include "binding/views/UIModelScriptingTagView.h"
#include "binding/views/UIModelStateViews.h"
#include "binding/views/UIModelTextView.h"
#include "core/IDataCenter.h"
#include "core/StringFormat.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerVariableUtil.h"
#include "data/core/SimMercenary.h"
#include "data/core/SkillGameData.h"
#include "data/core/TechSharedData.h"
#include "data/text/GameText.h"
#include "heroes/ComboLibrary.h"
#include "heroes/cards/UIMercenaryViews.h"
#include "logic/actions/GameFunctionExecutants.h"
#include "logic/conditions/IObjectiveManager.h"
#include "logic/conditions/ObjectiveEvent.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/armies/SceneRows.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/input/AshButton.h"

namespace vyk::quillon {

using library::Value;
using library::ValueDictionary;
using library::ValueDictionaryPtr;

namespace {

// The obtainable type for junk. RefreshJunkList queries the inventory with it and RefreshPreview
// builds the slots' obtainables with it, so both describe the same kind of item.
constexpr int32_t JUNK_TYPE = 5;

engine::GameObject* Child(engine::GameObject* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent->transform(), false);
  return child;
}

// Looks up a child by name and returns its T component, or null when the child or the component is
// missing. The names must match those BuildTemplate gives, since Setup fills its references this
// way.
template <class T>
T* Part(engine::Component& pWindow, const char* pName) {
  engine::Transform* found = pWindow.transform()->Find(pName);
  return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

// The junk row of an item or slot context ("Context").
std::shared_ptr<const data::JunkData> JunkOf(UIModelContextBase& pContext) {
  Value context;
  if (!pContext.SearchWithKey("Context", context, false)) return nullptr;
  return context.AsRecord<const data::JunkData>();
}

// Formats with exactly two decimals, so 1.5 becomes "1.50"; the multiplier labels bound under
// "Combo" show this text.
std::string Fixed2(double pValue) { return fmt::format("{:.2f}", pValue); }

// A label pName under pParent showing pKey; it leaves the taps to the controls under it.
void AddLabel(engine::GameObject* pParent, const char* pName, const char* pKey) {
  engine::GameObject* holder = Child(pParent, pName);
  auto* view = holder->AddComponent<UIModelLabelView>();
  view->Key = pKey;
  view->TextComponent = holder->AddComponent<engine::Text>();
  view->TextComponent->SetRaycastTarget(false);
}

}  // namespace

// Covers a window destroyed without TearDown, so that no container keeps a callback to a dead
// object. After a TearDown this does nothing, because Subscribe(false) has already reset the
// containers.
GearUpgradeUI::~GearUpgradeUI() { Subscribe(false); }

// Creates the whole object tree in code. Child names and model keys are the contract with the rest
// of the class: Setup finds the parts by name, and the views show what Setup and RefreshPreview
// write under the same keys. The window component is added only after the lists, so the item
// handlers can't capture it and the later buttons can.
void GearUpgradeUI::BuildTemplate(engine::GameObject* pRoot) {
  engine::GameObject* bar = Child(pRoot, "TitleBar");
  bar->AddComponent<SceneModelContext>();
  for (const char* area : {"Gold", "Close", "Back"}) Child(bar, area);
  TitleBar::BuildInto(bar);
  auto* context = Child(pRoot, "ModelContext")->AddComponent<SceneModelContext>();
  // The piece's experience in its level ("level", "xp"): a bar and "current/next".
  engine::GameObject* experienceBar = Child(context->gameObject(), EXPERIENCE_BAR);
  auto* barView = experienceBar->AddComponent<UIModelExperienceBarView>();
  barView->SliderComponent = experienceBar->AddComponent<engine::Slider>();
  barView->ExperienceTarget = ExperienceTarget::Gear;
  barView->LevelKey = MODEL_VIEW_KEY_LEVEL;
  barView->ExperienceKey = MODEL_VIEW_KEY_XP;
  engine::GameObject* experienceLabel = Child(context->gameObject(), EXPERIENCE_LABEL);
  auto* labelView = experienceLabel->AddComponent<UIModelExperienceLabelView>();
  labelView->TextComponent = experienceLabel->AddComponent<engine::Text>();
  labelView->ExperienceTarget = ExperienceTarget::Gear;
  labelView->LevelKey = MODEL_VIEW_KEY_LEVEL;
  labelView->ExperienceKey = MODEL_VIEW_KEY_XP;
  labelView->TextFormat = "{currentXP}/{nextXP}";
  // The piece's name; the preview of the upgrade: the junk's raw experience, the experience the
  // piece would have, the combinations completed, the chance left over the reached bonus, the
  // multiplier reached and the next one, and the level the piece would reach.
  engine::GameObject* panel = context->gameObject();
  AddLabel(panel, GEAR_NAME_LABEL, "Display/LocNameReference");
  AddLabel(panel, RAW_XP_LABEL, "Combo/SelectedJunkRawXP");
  AddLabel(panel, POTENTIAL_XP_LABEL, "Combo/potentialXpWithMultiplier");
  AddLabel(panel, COMBO_COUNT_LABEL, MODEL_VIEW_KEY_COMBO_COUNT);
  AddLabel(panel, COMBO_CHANCE_LABEL, MODEL_VIEW_KEY_COMBO_CHANCE);
  AddLabel(panel, MULTIPLIER_LABEL, "Combo/xpCurrentMultiplier");
  AddLabel(panel, NEXT_MULTIPLIER_LABEL, "Combo/xpMultiplier");
  AddLabel(panel, POTENTIAL_LEVEL_LABEL, MODEL_VIEW_KEY_POTENTIAL_LEVEL);
  // The piece's skills at that level: each skill's name and description.
  engine::GameObject* skillRows = Child(panel, POTENTIAL_SKILLS);
  engine::GameObject* skillRow = Child(skillRows, "Skill");
  // The row is only the template for the collection view below, so it stays inactive and does not
  // appear as a skill of its own.
  skillRow->SetActive(false);
  auto* skillContext = skillRow->AddComponent<SceneModelContext>();
  scenerows::AddLabelWhenSet(skillRow, ITEM_NAME_LABEL, "Display/LocNameReference");
  AddLabel(skillRow, SKILL_DESCRIPTION_LABEL, "Description");
  auto* skills = skillRows->AddComponent<UICollectionModelView>();
  skills->Key = "PotentialLevelSkills";
  skills->ItemTemplate = engine::Ref<UIModelContextBase>(skillContext);
  // Whether the piece would level up, whether the upgrade can go, and the screen's state.
  scenerows::AddStateLook(panel, MODEL_VIEW_KEY_POTENTIAL_LEVEL_STATE, MODEL_VIEW_KEY_POTENTIAL_LEVEL_STATE, {"DefaultState", "LevelUpState"});
  scenerows::AddStateLook(panel, MODEL_VIEW_COMBINE_AVAILABLE_STATE, MODEL_VIEW_COMBINE_AVAILABLE_STATE,
               {COMBINATION_STATE_UNAVAILABLE, COMBINATION_STATE_AVAILABLE});
  scenerows::AddStateLook(panel, MODEL_VIEW_KEY_CONTENT_STATE, MODEL_VIEW_KEY_CONTENT_STATE, {"SelectJunkState", "CombinationCompleteState"});
  for (const char* name : {"SequenceList", "ItemList", "PropertyArray"}) {
    engine::GameObject* list = Child(pRoot, name);
    auto* item = Child(list, "Item")->AddComponent<SceneModelContext>();
    if (std::string_view(name) == "ItemList") UIModelScriptingTagView::PlaceOn(item->gameObject());  // "JunkItem_{id}"
    if (std::string_view(name) == "PropertyArray") {
      // A property: its name (when its display package has one), and whether it belongs to a
      // completed combination.
      scenerows::AddLabelWhenSet(item->gameObject(), ITEM_NAME_LABEL, "Display/LocNameReference");
      scenerows::AddStateLook(item->gameObject(), MODEL_VIEW_COMBINATION_STATE, MODEL_VIEW_COMBINATION_STATE, {"DefaultState", "ActiveState"});
    } else {
      // A junk (or a filled slot): its name (when its display package has one), how many pieces
      // and its raw experience; a slot is
      // filled (showing its junk), empty or locked.
      engine::GameObject* shown = item->gameObject();
      if (std::string_view(name) == "SequenceList") {
        // The labels of a slot go under the "DefaultState" child of its state look, so they belong
        // to the filled look and not to the empty or locked one. Items of the junk list carry the
        // labels directly.
        shown = scenerows::AddStateLook(item->gameObject(), SLOT_STATE, "State", {"EmptyState", "DefaultState", "LockedState"})
                    ->transform()->Find("DefaultState")->gameObject();
      }
      scenerows::AddLabelWhenSet(shown, ITEM_NAME_LABEL, "Display/LocNameReference");
      AddLabel(shown, ITEM_QUANTITY_LABEL, MODEL_VIEW_KEY_QUANTITY);
      AddLabel(shown, ITEM_RAW_XP_LABEL, "RawXP");
    }
    list->AddComponent<UIArray>();
    // A junk item selects one piece of it; a filled slot gives its piece back.
    void (GearUpgradeUI::*action)(UIModelContextBase*) = nullptr;
    if (std::string_view(name) == "ItemList") action = &GearUpgradeUI::OnItemSelected;
    if (std::string_view(name) == "SequenceList") action = &GearUpgradeUI::OnActiveSelectionSelected;
    // Property entries have no action, so they get neither an image nor a button.
    if (action == nullptr) continue;
    item->gameObject()->AddComponent<engine::Image>();
    item->gameObject()->AddComponent<AshButton>()->onClick.AddPersistentListener(item, [action](UIModelContextBase& pItem) {
      // The window is looked up from the pressed item at the time of the press, because it does
      // not exist yet when this handler is registered. The search starts at the item's own object,
      // and a press with no window above it is ignored.
      if (auto* window = pItem.gameObject()->GetComponentInParent<GearUpgradeUI>(true)) (window->*action)(&pItem);
    });
  }
  auto* window = pRoot->AddComponent<GearUpgradeUI>();
  for (const auto& [name, action] : {std::pair{CLEAR_BUTTON, &GearUpgradeUI::OnClearButtonPressed},
                                     std::pair{COMBINE_BUTTON, &GearUpgradeUI::OnCombineButtonPressed},
                                     std::pair{CONTINUE_BUTTON, &GearUpgradeUI::OnContinueButtonPressed},
                                     std::pair{EQUIP_BUTTON, &GearUpgradeUI::OnEquipButtonPressed}}) {
    engine::GameObject* control = Child(pRoot, name);
    control->AddComponent<engine::Image>();
    // The init capture copies the member pointer out of the structured binding. The handler
    // outlives this loop, so it must not hold a reference to the loop's variable.
    control->AddComponent<AshButton>()->onClick.AddPersistentListener(window, [action = action](GearUpgradeUI& pWindow) {
      (pWindow.*action)();
    });
  }
  // The combinations the player has found so far.
  engine::GameObject* known = Child(pRoot, KNOWN_COMBOS);
  auto* library = known->AddComponent<gear::ComboLibrary>();
  library->Context = known->AddComponent<SceneModelContext>();
  // One row per known combination, with the bonus it adds.
  engine::GameObject* comboRows = Child(known, "Rows");
  engine::GameObject* comboRow = Child(comboRows, "Row");
  comboRow->SetActive(false);
  auto* comboContext = comboRow->AddComponent<SceneModelContext>();
  AddLabel(comboRow, COMBO_BONUS_LABEL, "BonusPercentAdded");
  auto* combos = comboRows->AddComponent<UICollectionModelView>();
  // Takes the key from the library component itself, so the rows stay bound to its list even if
  // that key changes there.
  combos->Key = library->ListKey;
  combos->ItemTemplate = engine::Ref<UIModelContextBase>(comboContext);
  // The upgrade: the server action "UpgradeGear" on the window's context ("ContextInstance",
  // "JunkMap"); once it has answered with success the window reads the piece again.
  engine::GameObject* upgrade = Child(pRoot, UPGRADE_BUTTON);
  upgrade->AddComponent<engine::Image>();
  auto* request = upgrade->AddComponent<ExecuteServerMessageFunction>();
  request->FunctionName = "UpgradeGear";
  // The request works on the same context RefreshPreview writes to, so "JunkMap" must be up to
  // date there before the button is pressed. This is why every successful selection change ends in
  // a preview refresh.
  request->Context = context;
  auto* button = upgrade->AddComponent<AshButton>();
  button->onClick.AddPersistentListener(request, [](ExecuteServerMessageFunction& pRequest) { pRequest.Execute(); });
  button->OnReceivedResponse.AddPersistentListener(window, [](GearUpgradeUI& pWindow) { pWindow.OnGearUpgraded(); });
}

void GearUpgradeUI::RegisterScene() {
  engine::SceneManager::RegisterScene("GearUpgradeUI", [](engine::Scene) {
    BuildTemplate(engine::GameObject::CreateUI("GearUpgradeUI"));
  });
}

void GearUpgradeUI::SelfInject() {
  AshveldUI::SelfInject();
  if (di::Container* container = library::GameContainer::Container()) {
    // The objective manager is optional: without a container the member is left as it was, and
    // OnGearUpgraded tests it before reporting a level gain.
    objectiveManager = container->TryResolve<IObjectiveManager>();
  }
}

// Binds the parts, loads the piece, fills the context and then draws. The order matters: the
// references come first because all later steps go through them, and the piece and its table row
// must be known before RefreshPreview, which returns early without the row. When the piece is not
// found the junk list is still filled, but no preview is computed.
void GearUpgradeUI::Setup(GearUpgradeUIData& pData) {
  title = Part<TitleBar>(*this, "TitleBar");
  sequenceList = Part<UIArray>(*this, "SequenceList");
  itemList = Part<UIArray>(*this, "ItemList");
  propertyArray = Part<UIArray>(*this, "PropertyArray");
  modelContext = Part<UIModelContextBase>(*this, "ModelContext");
  if (TitleBar* bar = title.Get()) bar->SetData(GameText::Get(TITLE), [this] { CloseWindow(); });
  const auto record = dataCenter() ? dataCenter()->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  gearInstanceData = record ? record->GetGear(pData.gearInstanceId) : nullptr;
  const auto table = gameData() ? gameData()->Gear() : nullptr;
  gearData = gearInstanceData && table ? table->GetGearFromId(gearInstanceData->GearId()) : nullptr;
  // The level last seen by the window. OnGearUpgraded compares the new level with it to detect a
  // gain, and RefreshPreview compares it with the maximum level to decide whether an upgrade is
  // available.
  cachedGearLevel = gearInstanceData ? gearInstanceData->Level() : 0;
  UIModelContextBase* context = modelContext.Get();
  if (context != nullptr && gearInstanceData) {
    context->SetContextInstanceData(Value::Record(gearInstanceData));
    if (gearData) context->SetContextData(Value::Record(gearData));
    context->SetValues(gearInstanceData->GetData());
    if (gearData && gearData->DisplayPackage) context->SetValues(&*gearData->DisplayPackage);
    context->SetValue("Gear", Value(ModelContextExtensions::ToModelContext(*gearInstanceData, nullptr, gameData().get(),
                                                                           dataCenter().get())));
  }
  // The lists are initialised before RefreshJunkList and RefreshPreview map entries into them.
  for (UIArray* list : {sequenceList.Get(), itemList.Get(), propertyArray.Get()}) {
    if (list != nullptr) list->Initialize();
  }
  currentScreenState = ScreenState::SelectJunkState;
  if (context != nullptr) context->SetValue("ContentState", Value(std::string("SelectJunkState")));
  // Drops the properties of a piece shown earlier, which would otherwise be counted as belonging
  // to this one in the preview's property index.
  currentGearPropertyContextById.clear();
  // A context handed in by the opener replaces the "Gear" value set above and also supplies the
  // property dictionaries; without one the index stays empty.
  if (pData.gearContext) TakeGearContext(pData.gearContext);
  Subscribe(true);
  RefreshJunkList();
  RefreshPreview();
  AshveldUI::Setup(pData);
}

void GearUpgradeUI::TearDown() {
  // Unsubscribes before the base class tears down, so a data change can't reach a window that is
  // already partly dismantled.
  Subscribe(false);
  AshveldUI::TearDown();
}

// Turns the three data subscriptions on or off together. inventoryContainer doubles as the flag
// for all of them: while it is set a second call with true does nothing, and once it is reset a
// second call with false does nothing. Keep the three in step, since only the first is tested.
// Without a data center nothing is subscribed.
void GearUpgradeUI::Subscribe(bool pOn) {
  if (pOn && !inventoryContainer && dataCenter()) {
    inventoryContainer = dataCenter()->GetDataContainer<InventorySharedData>(InventorySharedData::KEY);
    inventoryContainer->SubscribeOnDataChanged(
        library::DataContainer<InventorySharedData>::Callback::From(this, &GearUpgradeUI::OnInventoryChanged));
    techContainer = dataCenter()->GetDataContainer<TechSharedData>(TechSharedData::KEY);
    techContainer->SubscribeOnDataChanged(library::DataContainer<TechSharedData>::Callback::From(this, &GearUpgradeUI::OnTechChanged));
    rosterContainer = dataCenter()->GetDataContainer<MercenarySharedData>(MercenarySharedData::KEY);
    rosterContainer->SubscribeOnDataChanged(
        library::DataContainer<MercenarySharedData>::Callback::From(this, &GearUpgradeUI::OnRosterChanged));
  } else if (!pOn && inventoryContainer) {
    // The callbacks are built again from the same object and methods as on subscribing, so that
    // the containers can match them; a change to one side needs the same change on the other.
    inventoryContainer->UnsubscribeOnDataChanged(
        library::DataContainer<InventorySharedData>::Callback::From(this, &GearUpgradeUI::OnInventoryChanged));
    techContainer->UnsubscribeOnDataChanged(library::DataContainer<TechSharedData>::Callback::From(this, &GearUpgradeUI::OnTechChanged));
    rosterContainer->UnsubscribeOnDataChanged(
        library::DataContainer<MercenarySharedData>::Callback::From(this, &GearUpgradeUI::OnRosterChanged));
    inventoryContainer.reset();
    techContainer.reset();
    rosterContainer.reset();
  }
}

// Publishes the context as "Gear" and indexes its property dictionaries by id for RefreshPreview.
// The dictionary is edited in place, so the caller's own pointer sees the added flag as well. A
// null context changes nothing, and one without "Properties" is published but adds nothing to the
// index.
void GearUpgradeUI::TakeGearContext(const ValueDictionaryPtr& pContext) {
  if (!pContext) return;
  pContext->insert_or_assign("DoDisableWindowNavigationItems", Value(true));
  if (UIModelContextBase* context = modelContext.Get()) context->SetValue("Gear", Value(pContext));
  library::ValueListPtr properties;
  if (const Value* found = pContext->TryGet("Properties")) found->TryConvertTo(properties);
  if (!properties) return;
  for (const Value& entry : *properties) {
    ValueDictionaryPtr dictionary;
    if (!entry.TryConvertTo(dictionary) || !dictionary) continue;
    int32_t id = 0;
    const Value* idValue = dictionary->TryGet("id");
    // Entries without an id that converts to an integer are skipped, because the preview can match
    // them to a combination only by id. If two entries share an id, the later one replaces the
    // earlier one.
    if (idValue == nullptr || !idValue->TryConvertTo(id)) continue;
    currentGearPropertyContextById.insert_or_assign(id, dictionary);
  }
}

int64_t GearUpgradeUI::JunkLimit() const {
  // A limit of 0 locks all slots in the preview and makes SelectOrDeselect refuse any piece, so
  // missing services block the selection and don't open it.
  if (!gameData() || !dataCenter()) return 0;
  return PlayerVariableUtil::GetValue(JUNK_LIMIT_VARIABLE, *gameData(), *dataCenter());
}

// Writes one junk into a list item or a slot and returns its property dictionaries. The amount
// comes from the obtainable, the rest from the junk's table row, found by SubType. An unknown junk
// returns an empty list and leaves the target as it was.
GearUpgradeUI::PropertyList GearUpgradeUI::PopulateJunk(UIModelContextBase& pTarget, const data::Obtainable& pObtainable) {
  const auto table = gameData() ? gameData()->Gear() : nullptr;
  const auto junk = table ? table->GetJunkDataById(pObtainable.SubType) : nullptr;
  if (!junk) return {};
  if (junk->DisplayPackage) pTarget.SetValues(&*junk->DisplayPackage);
  pTarget.SetValue("RawXP", Value(junk->Experience));
  pTarget.SetContextData(Value::Record(junk));
  // The obtainable is copied into a shared object because the reference may be to a temporary:
  // RefreshPreview passes one that is gone after the call.
  pTarget.SetContextInstanceData(Value::Record(std::make_shared<data::Obtainable>(pObtainable)));
  pTarget.SetValue("ScriptingTagID", Value(library::StringFormat::Format("JunkItem_{0}", junk->Id)));
  // The property dictionaries are made once for each junk id and then reused for each item and
  // slot that shows this junk. RefreshPreview writes "IsPartOfCombination" into these same
  // objects, so the flag is shared between them and has to be cleared at the start of each
  // preview.
  auto cached = propertyCache.find(junk->Id);
  if (cached == propertyCache.end()) {
    PropertyList properties;
    for (int32_t id : junk->properties) {
      auto dictionary = std::make_shared<ValueDictionary>();
      const data::DisplayPackageData* package = table->GetPropertyDisplayPackageById(id);
      dictionary->insert_or_assign("Display", package ? package->ContentsView() : Value());
      dictionary->insert_or_assign("id", Value(id));
      properties.push_back(std::move(dictionary));
    }
    cached = propertyCache.emplace(junk->Id, std::move(properties)).first;
  }
  pTarget.SetValue("quantity", Value(pObtainable.Amount));
  auto list = std::make_shared<library::ValueList>();
  for (const auto& dictionary : cached->second) list->push_back(Value(dictionary));
  pTarget.SetValue("Properties", Value(list));
  // Copies the list but not the dictionaries: the caller gets pointers to the cached ones, so its
  // edits reach the cache.
  return cached->second;
}

// Fills the junk list from the inventory, then takes off the pieces already chosen, so that
// "quantity" means what is still left to choose. Without an inventory the list is mapped empty.
void GearUpgradeUI::RefreshJunkList() {
  UIArray* list = itemList.Get();
  if (list == nullptr) return;
  std::vector<data::Obtainable> junk;
  const auto inventory = dataCenter() ? dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY) : nullptr;
  if (inventory) inventory->GetObtainablesForType(JUNK_TYPE, junk);
  std::map<int32_t, int32_t> selectedById;
  for (const auto& selected : selectedContexts) {
    if (UIModelContextBase* context = selected.Get()) {
      // selectedContexts has one entry per chosen piece, so the same item counted twice here means
      // two pieces of its junk.
      if (const auto row = JunkOf(*context)) ++selectedById[row->Id];
    }
  }
  list->MapData<data::Obtainable, UIModelContextBase>(junk, [this, &selectedById](UIModelContextBase* pItem, const data::Obtainable& pJunk, int32_t) {
    if (pItem == nullptr) return;
    PopulateJunk(*pItem, pJunk);
    const auto found = selectedById.find(pJunk.SubType);
    if (!selectedById.empty() && found != selectedById.end()) {
      // With 5 in the inventory and 2 chosen the item shows 3. If the inventory has dropped to 1
      // while 2 are chosen, the difference of -1 is raised to 0.
      const auto left = std::max<int32_t>(0, static_cast<int32_t>(pJunk.Amount) - found->second);
      pItem->SetValue("quantity", Value(static_cast<double>(left)));
    }
  });
}

// Moves one piece between a junk item and the selection. The item's "quantity" falls by one on
// selecting and rises by one on deselecting, while selectedContexts gains or loses one entry.
// Returns false when nothing was moved: a null item, a full selection, an item without a quantity,
// or none left.
bool GearUpgradeUI::SelectOrDeselect(UIModelContextBase* pItem, bool pSelected) {
  if (pItem == nullptr) return false;
  if (pSelected) {
    const auto limit = JunkLimit();
    // Both bounds apply, so the smaller one decides: with a limit of 3 and more slots than that,
    // the fourth piece is refused. Deselecting skips this test, so pieces can still be given back
    // after the limit has fallen.
    if (static_cast<int64_t>(selectedContexts.size()) >= SlotCount || static_cast<int64_t>(selectedContexts.size()) >= limit) {
      return false;
    }
  }
  int32_t quantity = 0;
  if (!pItem->SearchWithKey("quantity", quantity, false)) return false;
  const int32_t before = quantity;
  if (pSelected) {
    auto copy = std::make_shared<ValueDictionary>();
    // The shown junk is a new dictionary and not the item's own values, so writing a new
    // "quantity" to the item below does not replace the entry in it.
    for (const auto& [key, value] : pItem->Blackboard()) copy->insert_or_assign(key, value);
    Value properties;
    if (pItem->SearchWithKey("Properties", properties, false)) copy->insert_or_assign("Properties", properties);
    if (UIModelContextBase* context = modelContext.Get()) {
      context->SetValue("CurrentlySelectedJunk", Value(copy));
      context->SetAllKeysDirty();
    }
    // At a quantity of 0 the tap still shows the junk as the current one, but it adds no piece and
    // leaves the item's count alone.
    if (--quantity < 0) return false;
    selectedContexts.emplace_back(pItem);
  } else {
    ++quantity;
    // Removes only the first entry of this item, as each entry stands for one piece. The entries
    // behind it move up one slot: giving back A from A, B, A leaves B, A.
    const auto found = std::find_if(selectedContexts.begin(), selectedContexts.end(),
                                    [pItem](const engine::Ref<UIModelContextBase>& pRef) { return pRef.Get() == pItem; });
    if (found != selectedContexts.end()) selectedContexts.erase(found);
  }
  pItem->SetValue("quantity", Value(quantity));
  // The look changes only when the count crosses zero. Taking the last piece (1 to 0) locks the
  // item, and giving one back (0 to 1) unlocks it; a step from 3 to 2 touches neither.
  if (before >= 1 && quantity == 0) pItem->SetValue("SelectableState", Value(std::string("LockedState")));
  if (before == 0 && quantity >= 1) pItem->SetValue("SelectableState", Value(std::string("DefaultState")));
  RefreshPreview();
  return true;
}

void GearUpgradeUI::OnItemSelected(UIModelContextBase* pContext) { SelectOrDeselect(pContext, true); }

void GearUpgradeUI::OnActiveSelectionSelected(UIModelContextBase* pContext) {
  if (pContext == nullptr) return;
  // Only a filled slot gives a piece back: a slot emptied since keeps the junk it showed last,
  // and a press on it must not take away a piece that sits in another slot.
  std::string state;
  if (!pContext->SearchWithKey("State", state, false) || state != "DefaultState") return;
  const auto slotJunk = JunkOf(*pContext);
  if (!slotJunk) return;
  // The slot is a different context from the list item its junk came from, so the item is found
  // through the junk id. Pieces of the same junk are interchangeable, and the first entry that
  // matches will do.
  for (const auto& selected : selectedContexts) {
    UIModelContextBase* item = selected.Get();
    const auto row = item != nullptr ? JunkOf(*item) : nullptr;
    if (row && row->Id == slotJunk->Id) {
      SelectOrDeselect(item, false);
      // Must return at once: SelectOrDeselect has erased an element of the vector this loop walks,
      // which makes its iterators invalid.
      return;
    }
  }
}

void GearUpgradeUI::OnClearButtonPressed() {
  // Works on a copy because SelectOrDeselect erases from selectedContexts while the loop runs.
  // Going through it for each piece, and not just clearing the list, restores the quantities and
  // looks of the items.
  const auto selected = selectedContexts;
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) SelectOrDeselect(it->Get(), false);
  // Drops entries whose item no longer exists; SelectOrDeselect returns early for a null item and
  // leaves them in the list.
  selectedContexts.clear();
  RefreshPreview();
}

void GearUpgradeUI::OnEquipButtonPressed() {
  if (windowUIManager()) {
    if (IWindowUIStack* stack = windowUIManager()->CurrentGameStack()) stack->ShuffleReplaceTop(std::make_shared<MercenaryCenterUIData>());
  }
}

// Recomputes the whole preview from the piece and selectedContexts, and nothing is carried over
// from the last run except the property dictionaries, whose flags are reset. It is called after
// each change of the selection. Without the context, the gear table or the piece's row it returns
// before writing anything.
void GearUpgradeUI::RefreshPreview() {
  UIModelContextBase* context = modelContext.Get();
  const auto table = gameData() ? gameData()->Gear() : nullptr;
  if (context == nullptr || !table || !gearData) return;
  // 1. The property index starts from the piece's own properties.
  propertyContextById.clear();
  // propertyContextById maps an id to all dictionaries that show it, from the piece and from the
  // slots alike, so that step 13 can mark them all at once. The flags are cleared here because the
  // dictionaries survive from one preview to the next.
  for (const auto& [id, dictionary] : currentGearPropertyContextById) {
    dictionary->insert_or_assign("IsPartOfCombination", Value(false));
    propertyContextById[id].push_back(dictionary);
  }
  // 2.-3. The slots.
  const int64_t limit = JunkLimit();
  std::vector<std::shared_ptr<const data::JunkData>> slotted;
  if (UIArray* slots = sequenceList.Get()) {
    // Only the length of this vector matters: it makes the list map SlotCount entries, and the
    // zeros in it are not read.
    std::vector<int32_t> positions(static_cast<size_t>(std::max(0, SlotCount)));
    int64_t n = 0;
    slots->MapData<int32_t, UIModelContextBase>(positions, [&](UIModelContextBase* pSlot, const int32_t&, int32_t) {
      if (pSlot == nullptr) return;
      // n is not advanced for a locked slot, so it stays at the limit and the slots after it are
      // locked too. With a limit of 2 the first two slots are usable and the third looks up
      // "junkConsume2".
      if (n >= limit) {
        pSlot->SetValue("State", Value(std::string("LockedState")));
        const auto condition = gameData()->GetConditionData(fmt::format("junkConsume{}", n));
        pSlot->SetContextData(condition ? Value::Record(condition) : Value());
        return;
      }
      UIModelContextBase* selected = n < static_cast<int64_t>(selectedContexts.size()) ? selectedContexts[static_cast<size_t>(n)].Get() : nullptr;
      const auto junk = selected != nullptr ? JunkOf(*selected) : nullptr;
      if (junk) {
        // A slot holds a single piece, so the amount is 1 whatever the inventory has; three pieces
        // of one junk fill three slots.
        for (const auto& dictionary : PopulateJunk(*pSlot, data::Obtainable{JUNK_TYPE, junk->Id, 1})) {
          int32_t id = 0;
          if (const Value* idValue = dictionary->TryGet("id"); idValue != nullptr && idValue->TryConvertTo(id)) {
            // A cached dictionary may still carry true from the last preview, so it is reset
            // before the combinations are computed.
            dictionary->insert_or_assign("IsPartOfCombination", Value(false));
            propertyContextById[id].push_back(dictionary);
          }
        }
        slotted.push_back(junk);
        pSlot->SetValue("State", Value(std::string("DefaultState")));
      } else {
        pSlot->SetValue("State", Value(std::string("EmptyState")));
      }
      ++n;
      pSlot->SetAllKeysDirty();
    });
  }
  // 4. The junk map.
  auto junkMap = std::make_shared<ValueDictionary>();
  std::map<int32_t, int64_t> counts;
  std::vector<int32_t> order;
  for (const auto& junk : slotted) {
    // Counts pieces per junk id and notes each id at its first appearance. Slots holding 7, 3, 7
    // give the order 7, 3 and the map "7" to 2, "3" to 1.
    if (counts[junk->Id]++ == 0) order.push_back(junk->Id);
  }
  for (int32_t id : order) junkMap->insert_or_assign(std::to_string(id), Value(counts[id]));
  context->SetValue("JunkMap", Value(junkMap));
  // 5.-7. Properties, raw experience and the combination bonus.
  std::vector<int32_t> propertyIds = gearData->properties;
  int64_t raw = 0;
  for (const auto& junk : slotted) {
    propertyIds.insert(propertyIds.end(), junk->properties.begin(), junk->properties.end());
    raw += junk->Experience;
  }
  // Both values stay 0 when the context lacks the key. They are read from the context, so Setup
  // and OnGearUpgraded must write the piece's data there before they refresh the preview.
  int32_t experience = 0;
  int32_t level = 0;
  context->SearchWithKey("xp", experience, false);
  context->SearchWithKey("level", level, false);
  const data::GearLevelData* levelRow = table->GetLevelData(*gearData, level);
  const GearGameData::ComboBonus bonus = table->CalculateComboBonuses(propertyIds);
  // 8. The potential experience.
  const int64_t potential =
      experience + static_cast<int64_t>(std::trunc(static_cast<float>(raw) * bonus.currentExpMultiplier));
  // 9. The combination values and the preview dictionary.
  context->SetValue("comboCount", Value(std::to_string(bonus.comboCount)));
  context->SetValue("comboChance", Value(bonus.percentageChance));
  context->SetValue("xpCurrentMultiplier", Value(bonus.currentExpMultiplier));
  context->SetValue("xpMultiplier", Value(bonus.expMultiplier));
  auto combo = std::make_shared<ValueDictionary>();
  combo->insert_or_assign("SelectedJunkRawXP", Value(raw));
  const int64_t cap = levelRow ? levelRow->expForNextLevel : 0;
  // This value leaves the multiplier out and stops at what the current level needs: 40 plus 105
  // with a need of 120 gives 120. Without a level row the cap is 0.
  combo->insert_or_assign("SelectedJunkPotentialXP", Value(std::min<int64_t>(experience + raw, cap)));
  combo->insert_or_assign("comboCount", Value(std::to_string(bonus.comboCount)));
  combo->insert_or_assign("comboChance", Value(bonus.percentageChance));
  combo->insert_or_assign("MultiplierIsBiggerThanOne", Value(bonus.currentExpMultiplier > 1.0F));
  combo->insert_or_assign("xpCurrentMultiplier", Value(Fixed2(bonus.currentExpMultiplier)));
  combo->insert_or_assign("xpMultiplier", Value(Fixed2(bonus.expMultiplier)));
  combo->insert_or_assign("potentialXpWithMultiplier", Value(potential));
  context->SetValue("Combo", Value(combo));
  // 10. The level the piece would reach.
  int32_t potentialLevel = level;
  int64_t left = potential;
  // Spends the potential experience level by level. With 250 and needs of 100 and then 120, 150 is
  // left after the first level and 30 after the second, so the piece gains two levels. The
  // comparison is strict, so a total equal to the need stays on that level. A missing row for the
  // next level ends the loop, which keeps it from running past the table.
  for (const data::GearLevelData* row = levelRow; row != nullptr && left > row->expForNextLevel;) {
    left -= row->expForNextLevel;
    ++potentialLevel;
    row = table->GetLevelData(*gearData, potentialLevel);
  }
  // 11.-12. Skills at that level.
  auto skills = std::make_shared<library::ValueList>();
  const auto skillTable = gameData()->Skills();
  const auto packages = gameData()->DisplayPackages();
  // Descriptions are taken at the potential level and not the current one, so the text changes as
  // soon as the chosen junk is enough for a level. Without a skill table the description is empty,
  // but the entry is still listed.
  for (int32_t skillId : gearData->skillIds) {
    auto entry = std::make_shared<ValueDictionary>();
    entry->insert_or_assign("Description",
                            Value(skillTable ? skillTable->GetSkillLocalizedDescriptionOrEmpty(skillId, potentialLevel) : std::string()));
    entry->insert_or_assign("Display", packages ? packages->GetFromSkillId(skillId).ContentsView() : Value());
    skills->push_back(Value(entry));
  }
  context->SetValue("PotentialLevelSkills", Value(skills));
  context->SetValue("potentialLevel", Value(potentialLevel));
  context->SetValue("PotentialLevelState", Value(std::string(potentialLevel == level ? "DefaultState" : "LevelUpState")));
  // 13. Properties of completed combinations.
  for (int32_t id : bonus.successfulProperties) {
    const auto found = propertyContextById.find(id);
    if (found == propertyContextById.end()) continue;
    for (const auto& dictionary : found->second) dictionary->insert_or_assign("IsPartOfCombination", Value(true));
  }
  // 14. The property entries.
  if (UIArray* entries = propertyArray.Get()) {
    const std::vector<int32_t>& completed = bonus.successfulProperties;
    entries->MapData<int32_t, UIModelContextBase>(propertyIds, [&](UIModelContextBase* pEntry, const int32_t& pId, int32_t) {
      if (pEntry == nullptr) return;
      if (const data::DisplayPackageData* package = table->GetPropertyDisplayPackageById(pId)) pEntry->SetValues(package);
      // The test is by id, so when a property in a completed combination occurs several times,
      // each of its entries becomes active.
      const bool active = std::find(completed.begin(), completed.end(), pId) != completed.end();
      pEntry->SetValue("CombinationState", Value(std::string(active ? "ActiveState" : "DefaultState")));
    });
  }
  // 15. Whether the upgrade may be sent.
  int32_t maximum = 0;
  // A failed lookup of the maximum level counts as 0, which turns the upgrade off for a piece of
  // level 0 or higher and lets the preview finish.
  try {
    maximum = table->GetMaxLevel(*gearData);
  } catch (const std::exception&) {
    maximum = 0;
  }
  // Needs at least one chosen piece and a level below the maximum: at level 9 of 10 one junk is
  // enough, at 10 of 10 no selection makes it available.
  const bool available = !selectedContexts.empty() && cachedGearLevel < maximum;
  context->SetValue("CombineAvailableState", Value(std::string(available ? "AvailableState" : "UnavailableState")));
  context->SetAllKeysDirty();
}

// Runs after a successful answer: reads the piece again, reports a level gain and rebuilds the
// selection against the new inventory. If the piece can't be found any more or the context is
// gone, it stops before changing the model or the selection.
void GearUpgradeUI::OnGearUpgraded() {
  currentScreenState = ScreenState::SelectJunkState;
  UIModelContextBase* context = modelContext.Get();
  const auto record = dataCenter() ? dataCenter()->GetData<GearSharedData>(GearSharedData::KEY) : nullptr;
  const auto piece = record && gearInstanceData ? record->GetGear(gearInstanceData->UniqueId()) : nullptr;
  if (!piece || context == nullptr) return;
  gearInstanceData = piece;
  context->SetContextInstanceData(Value::Record(piece));
  context->SetValues(piece->GetData());
  auto gearContext = ModelContextExtensions::ToModelContext(*piece, record->GetOwnerOfGear(piece->UniqueId()), gameData().get(),
                                                            dataCenter().get());
  // The dictionary must exist from here on, because "HasLeveledUp" is written to it below.
  if (!gearContext) gearContext = std::make_shared<ValueDictionary>();
  TakeGearContext(gearContext);
  // The comparison is with the level seen before the upgrade, so a jump from 4 to 6 counts as one
  // gain. The cached level is then raised, which keeps the next upgrade from reporting the same
  // gain again.
  const bool levelledUp = piece->Level() > cachedGearLevel;
  gearContext->insert_or_assign("HasLeveledUp", Value(levelledUp));
  if (levelledUp) {
    cachedGearLevel = piece->Level();
    OnGearLevelledUp.Invoke();
    if (objectiveManager) {
      // The level and name are set before the event is evaluated, so that its conditions can read
      // them. step is held until the end of this block and so spans both the values and the
      // evaluation.
      auto step = objectiveManager->FluidContext().StepUp();
      objectiveManager->FluidContext().Set(SimFluidContext::Key::Level, Value(piece->Level()));
      objectiveManager->FluidContext().Set(SimFluidContext::Key::Name, Value(gearData && gearData->Reference ? *gearData->Reference : std::string()));
      objectiveManager->EvaluateEvent(ObjectiveEvent::GearLevelUp, 1);
    }
  }
  // The same selection again, where the inventory still allows it.
  const auto previous = selectedContexts;
  for (auto it = previous.rbegin(); it != previous.rend(); ++it) SelectOrDeselect(it->Get(), false);
  selectedContexts.clear();
  RefreshJunkList();
  // Goes forward so that the pieces return to their slots in the old order. A piece is refused
  // when its item has none left or the limit is reached, and the others are still tried.
  for (const auto& item : previous) SelectOrDeselect(item.Get(), true);
  // Needed even though each successful reselection refreshes the preview: with nothing reselected,
  // this call is the one that shows the new piece with empty slots.
  RefreshPreview();
}

}  // namespace vyk::quillon
