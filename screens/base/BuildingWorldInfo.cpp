/*
 * Keeps a label over a base slot in step with the player's data. Setup copies the target's ids,
 * applies the base record and registers listeners; from then on base changes redraw the whole
 * label, while manufacturing, inventory and research changes only recompute the badge state.
 * OnBaseChanged decides whether the label stands for a building or an empty slot and hands over to
 * the matching set-up method. The stored ids and kind are shared by all these paths, so they must
 * be set before any of them runs. Unsubscribe undoes the registrations and is reached from
 * repeated set-up, tear-down and destruction.
 */
#include "screens/base/BuildingWorldInfo.h"

#include <stdexcept>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "assets/input/IFingerGesturesController.h"
#include "assets/input/SwipeGesture.h"
#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelStateViews.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SlotGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/core/TechSharedData.h"
#include "data/core/UnitGameData.h"
#include "data/text/GameText.h"
#include "economy/production/ManufacturingSharedData.h"
#include "economy/production/ManufacturingUtil.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/Image.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {
using BaseCallback = library::DataContainer<PlayerBaseSharedData>::Callback;
using ManufacturingCallback = library::DataContainer<manufacturing::ManufacturingSharedData>::Callback;
using InventoryCallback = library::DataContainer<InventorySharedData>::Callback;
using TechCallback = library::DataContainer<TechSharedData>::Callback;
using SwipeCallback = AbstractGesture::GestureEvent::Callable;
constexpr const char* NAME_KEY = "LocNameReference";

// Does nothing when the handle no longer leads to an object, so callers need no check for scene
// parts that are unset or gone.
void Show(const engine::Ref<engine::GameObject>& pObject, bool pShown) {
  if (engine::GameObject* object = pObject.Get()) object->SetActive(pShown);
}

engine::GameObject* UIChild(engine::Transform* pParent, const char* pName) {
  engine::GameObject* child = engine::GameObject::CreateUI(pName);
  child->transform()->SetParent(pParent, false);
  return child;
}
}  // namespace

// Takes over only the scene handles and the colour. The services, context, ids, gesture handle and
// subscribed flag start at their defaults, so a clone never tries to remove listeners that only
// its source registered.
BuildingWorldInfo::BuildingWorldInfo(const BuildingWorldInfo& pOther)
    : engine::Cloneable<BuildingWorldInfo, AshveldWorldUI<BuildingWorldInfoData>>(pOther),
      NameRoot(pOther.NameRoot),
      BuildingNameLabel(pOther.BuildingNameLabel),
      NameTween(pOther.NameTween),
      LevelLabel(pOther.LevelLabel),
      UpArrow(pOther.UpArrow),
      RepairIcon(pOther.RepairIcon),
      LevelBacking(pOther.LevelBacking),
      maxLevelTextColor(pOther.maxLevelTextColor) {
  // The copied handles still point at the source's parts. This callback swaps each for its
  // counterpart in the clone; without it, a clone would change the text and visibility of the
  // label it was copied from. A new scene handle needs a line both here and in the initialiser
  // list.
  engine::CloneRemap::AddFixup([this](const engine::CloneRemap& pMap) {
    NameRoot = pMap.CopyOf(NameRoot.Get());
    BuildingNameLabel = pMap.CopyOfAs(BuildingNameLabel.Get());
    NameTween = pMap.CopyOfAs(NameTween.Get());
    LevelLabel = pMap.CopyOfAs(LevelLabel.Get());
    UpArrow = pMap.CopyOf(UpArrow.Get());
    RepairIcon = pMap.CopyOf(RepairIcon.Get());
    LevelBacking = pMap.CopyOf(LevelBacking.Get());
  });
}

// The registered callbacks hold a plain pointer to this object, so they have to be removed before
// it goes, even if TearDown never ran.
BuildingWorldInfo::~BuildingWorldInfo() { Unsubscribe(); }

// Builds the object tree and wires every handle that the set-up methods use. The model context
// goes on the root, where Setup's search from its own object finds it.
void BuildingWorldInfo::BuildTemplate(engine::GameObject* pRoot) {
  pRoot->AddComponent<SceneModelContext>();
  auto* window = pRoot->AddComponent<BuildingWorldInfo>();
  auto* canvas = pRoot->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  window->WindowCanvas = canvas;
  engine::GameObject* nameRoot = UIChild(pRoot->transform(), "NameRoot");
  window->NameRoot = nameRoot;
  window->BuildingNameLabel = UIChild(nameRoot->transform(), "BuildingNameLabel")->AddComponent<engine::Text>();
  // The tween sits on the name's parent object, the same one that is shown or hidden, so the level
  // and icons beside it are not part of the fade.
  window->NameTween = nameRoot->AddComponent<tween::Tween>();
  engine::GameObject* backing = UIChild(pRoot->transform(), "LevelBacking");
  backing->AddComponent<engine::Image>()->SetSprite(LEVEL_BACKING_SPRITE);
  window->LevelBacking = backing;
  window->LevelLabel = UIChild(backing->transform(), "LevelLabel")->AddComponent<engine::Text>();
  engine::GameObject* arrow = UIChild(pRoot->transform(), "UpArrow");
  arrow->AddComponent<engine::Image>()->SetSprite(UP_ARROW_SPRITE);
  window->UpArrow = arrow;
  engine::GameObject* repair = UIChild(pRoot->transform(), "RepairIcon");
  repair->AddComponent<engine::Image>()->SetSprite(REPAIR_ICON_SPRITE);
  window->RepairIcon = repair;
  // The badge: shown while the building offers an action ("BuildingState" "ActionAvailable"). Its
  // view sits on an object of its own that stays active, so it keeps listening while the badge is off.
  engine::GameObject* badge = UIChild(pRoot->transform(), "ActionBadge");
  badge->AddComponent<engine::Image>()->SetSprite(ACTION_BADGE_SPRITE);
  // Starts off because no state has been written yet, and a building at level 0 gets none from
  // SetBuildingState.
  badge->SetActive(false);
  auto* badgeView = UIChild(pRoot->transform(), "ActionBadgeShown")->AddComponent<UIModelActiveValueView>();
  badgeView->Key = BUILDING_STATE_KEY;
  badgeView->Values = {ACTION_AVAILABLE};
  badgeView->Target = engine::Ref<engine::GameObject>(badge);
  window->SetWindowSize({200.0F, 80.0F});
}

void BuildingWorldInfo::RegisterScene() {
  engine::SceneManager::RegisterScene(SCENE_NAME, [](engine::Scene) { BuildTemplate(engine::GameObject::CreateUI(SCENE_NAME)); });
}

// Reads the data the window was opened with, not the infoType member that follows the slot.
// Without data both this and isSlot are false, so one is not simply the opposite of the other.
bool BuildingWorldInfo::isBuilding() const {
  return Data() != nullptr && Data()->InfoType == BuildingWorldInfoData::DataInfoType::Building;
}
bool BuildingWorldInfo::isSlot() const { return Data() != nullptr && Data()->InfoType == BuildingWorldInfoData::DataInfoType::Slot; }

// Both services are optional. Without the evaluator neither the upgrade arrow nor the construction
// marker is shown; without the gesture controller the name does not react to swipes.
void BuildingWorldInfo::SelfInject() {
  AshveldWorldUI::SelfInject();
  di::Container* container = library::GameContainer::Container();
  if (container == nullptr) return;
  conditionEvaluator = container->TryResolve<IConditionEvaluator>();
  MainBaseGestureController = container->TryResolve<IFingerGesturesController>(IFingerGesturesController::BASE_ID);
}

// The order matters: old listeners go first so that a second Setup does not register twice, and
// the context and ids are set before OnBaseChanged, which reads them.
void BuildingWorldInfo::Setup(BuildingWorldInfoData& pData) {
  Unsubscribe();
  context = gameObject()->GetComponentInParent<UIModelContextBase>(true);
  slotId = pData.SlotID;
  buildingId = pData.BuildingID;
  buildingType = pData.BuildingType;
  infoType = pData.InfoType;
  if (dataCenter()) {
    // Fills the label from the present record at once; the registrations below serve later
    // changes.
    OnBaseChanged(dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY));
    dataCenter()->RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY,
                                                              BaseCallback::From(this, &BuildingWorldInfo::OnBaseChanged));
    dataCenter()->RegisterOnDataChanged<manufacturing::ManufacturingSharedData>(
        manufacturing::ManufacturingSharedData::KEY, ManufacturingCallback::From(this, &BuildingWorldInfo::OnManufacturingDataChanged));
    dataCenter()->RegisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY,
                                                             InventoryCallback::From(this, &BuildingWorldInfo::OnInventoryDataChanged));
    dataCenter()->RegisterOnDataChanged<TechSharedData>(TechSharedData::KEY, TechCallback::From(this, &BuildingWorldInfo::OnTechDataChanged));
    // Tells Unsubscribe that there are data listeners to remove. Without a data centre it stays
    // false and only the gesture is handled there.
    subscribed = true;
  }
  SetLayer(WORLD_UI_LAYER);
  if (NameTween) NameTween->ResetToBeginning();
  swipe = MainBaseGestureController ? MainBaseGestureController->GetGesture<SwipeGesture>() : nullptr;
  if (AbstractGesture* gesture = swipe.Get()) {
    gesture->OnGestureDetected.Subscribe(SwipeCallback::From(this, &BuildingWorldInfo::OnSwipe));
    gesture->OnGestureReleased.Subscribe(SwipeCallback::From(this, &BuildingWorldInfo::OnSwipeEnd));
  }
  const auto buildings = gameData() ? gameData()->Building() : nullptr;
  // Uses buildingType after OnBaseChanged may have replaced it. A label opened for a slot that
  // already holds a building of type 5 looks up type 5 here, not the type in its data.
  const data::BuildingData* row = buildings ? buildings->GetBuildingByType(buildingType) : nullptr;
  if (row != nullptr && row->DisplayPackage && context != nullptr) context->SetValues(&*row->DisplayPackage);
  AshveldWorldUI::Setup(pData);
}

void BuildingWorldInfo::TearDown() {
  Unsubscribe();
  AshveldWorldUI::TearDown();
}

// Can be called any number of times: the gesture handle is emptied and the flag cleared, so a
// second call finds nothing to do. Each callback is rebuilt from the same object and method as in
// Setup, so the two sets of registrations must be kept matching; a listener added only there would
// outlive the label.
void BuildingWorldInfo::Unsubscribe() {
  if (AbstractGesture* gesture = swipe.Get()) {
    gesture->OnGestureDetected.Unsubscribe(SwipeCallback::From(this, &BuildingWorldInfo::OnSwipe));
    gesture->OnGestureReleased.Unsubscribe(SwipeCallback::From(this, &BuildingWorldInfo::OnSwipeEnd));
  }
  swipe = nullptr;
  if (!subscribed) return;
  // Cleared before the calls below, so an exception among them does not lead to a second attempt.
  subscribed = false;
  const auto& center = dataCenter();
  if (!center) return;
  // The destructor also comes through here, and an exception leaving a destructor would end the
  // program.
  try {
    center->UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY,
                                                          BaseCallback::From(this, &BuildingWorldInfo::OnBaseChanged));
    center->UnregisterOnDataChanged<manufacturing::ManufacturingSharedData>(
        manufacturing::ManufacturingSharedData::KEY, ManufacturingCallback::From(this, &BuildingWorldInfo::OnManufacturingDataChanged));
    center->UnregisterOnDataChanged<InventorySharedData>(InventorySharedData::KEY,
                                                         InventoryCallback::From(this, &BuildingWorldInfo::OnInventoryDataChanged));
    center->UnregisterOnDataChanged<TechSharedData>(TechSharedData::KEY, TechCallback::From(this, &BuildingWorldInfo::OnTechDataChanged));
  } catch (const std::logic_error&) {
    // The data centre was disposed first: its listeners went with it.
  }
}

// More than a test: when the object is gone it also tears the label down. A caller that gets false
// must return at once without touching the scene parts.
bool BuildingWorldInfo::SanityCheck() {
  if (gameObject() != nullptr && !gameObject()->IsDestroyed()) return true;
  TearDown();
  return false;
}

// Compares the stored kind with what the slot holds now. Take a slot label whose slot gains
// building 77 of type 5: the kind becomes Building, the ids become 77 and 5, and the building
// set-up runs. When that building goes, the kind returns to Slot and both ids to -1. If the kind
// still fits, the same set-up runs again with the stored ids.
void BuildingWorldInfo::OnBaseChanged(const std::shared_ptr<PlayerBaseSharedData>& pBaseData) {
  if (!SanityCheck() || !pBaseData || !dataCenter()) return;
  const auto slots = dataCenter()->GetData<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY);
  const auto slot = slots ? slots->GetSlot(slotId) : nullptr;
  // Missing slot data or an unknown slot counts as no building attached, so a building label then
  // turns into a slot label.
  const auto attached = slot ? slot->AttachedBuilding() : nullptr;
  if (infoType == BuildingWorldInfoData::DataInfoType::Slot && attached) {
    // The members are updated before the set-up call because SetBuildingState and later badge
    // updates read them, not just the arguments.
    infoType = BuildingWorldInfoData::DataInfoType::Building;
    buildingId = attached->UniqueId();
    buildingType = attached->BuildingType();
    SetupForBuilding(buildingId, buildingType, *pBaseData);
  } else if (infoType == BuildingWorldInfoData::DataInfoType::Building && !attached) {
    infoType = BuildingWorldInfoData::DataInfoType::Slot;
    buildingId = -1;
    buildingType = -1;
    SetupForSlot(slotId, *pBaseData);
  } else if (infoType == BuildingWorldInfoData::DataInfoType::Slot) {
    SetupForSlot(slotId, *pBaseData);
  } else {
    SetupForBuilding(buildingId, buildingType, *pBaseData);
  }
}

// Accepts a building that is missing from the record: its level counts as 0, which hides the level
// and the arrow and skips the state. With a maximum of 5, level 3 shows "3" and asks for an
// upgrade to 4, while level 5 shows "5" in the maximum colour with no arrow. With a maximum of 1
// no level is shown.
void BuildingWorldInfo::SetupForBuilding(int64_t pBuildingId, int32_t pBuildingType, const PlayerBaseSharedData& pBaseData) {
  const auto building = pBaseData.GetBuilding(pBuildingId);
  const auto buildings = gameData() ? gameData()->Building() : nullptr;
  const data::BuildingData* row = buildings ? buildings->GetBuildingByType(pBuildingType) : nullptr;
  const int32_t maxLevel = row != nullptr ? row->GetMaxLevel() : 1;
  const int32_t level = building ? building->BuildingLevel() : 0;
  const bool showLevel = level >= 1 && maxLevel != 1;
  bool arrow = false;
  if (level < maxLevel) {
    if (building && !building->IsBeingUpgraded() && conditionEvaluator) {
      // The evaluator is asked about the next level, and the queue is looked at only if it agrees.
      // Both can change the arrow, but it is recomputed only when the base record changes or Setup
      // runs.
      arrow = conditionEvaluator->EvaluateUpgrade(pBuildingType, level + 1, nullptr) &&
              GameUtil::IsConstructionQueueFree(gameData().get(), dataCenter().get());
    }
  } else if (LevelLabel) {
    LevelLabel->SetColor(maxLevelTextColor);
  }
  if (building && row != nullptr) SetBuildingState(*building, *row);
  Show(UpArrow, arrow);
  Show(LevelBacking, showLevel);
  // The marker belongs to empty slots. It has to be switched off here because the label may have
  // been a slot label a moment ago.
  Show(RepairIcon, false);
  if (LevelLabel) LevelLabel->SetText(showLevel ? std::to_string(level) : std::string());
  SetBuildingName(pBuildingType);
}

// Works out two separate things: whether construction can be offered, which drives the marker, and
// whether the slot has one possible building, which drives the name. A closed zone with a single
// candidate therefore shows the name without the marker.
void BuildingWorldInfo::SetupForSlot(int32_t pSlotId, const PlayerBaseSharedData& pBaseData) {
  const auto zones = gameData() ? gameData()->SlotZone() : nullptr;
  const auto slotTable = gameData() ? gameData()->Slots() : nullptr;
  const auto buildings = gameData() ? gameData()->Building() : nullptr;
  const data::SlotZoneData* zone = zones ? zones->GetZoneDataForSlotId(pSlotId) : nullptr;
  const int32_t slotType = slotTable ? slotTable->GetSlotType(pSlotId) : -1;
  // A zone is open unless it lists building requirements that are not met, so a slot without a
  // zone or with an empty list counts as open.
  bool zoneOpen = true;
  if (zone != nullptr && zone->Requirement && zone->Requirement->Buildings && !zone->Requirement->Buildings->empty()) {
    std::vector<data::requirement::Building> needed;
    for (const auto& requirement : *zone->Requirement->Buildings) {
      // Null entries are dropped, as the check below takes plain values.
      if (requirement) needed.push_back(*requirement);
    }
    zoneOpen = pBaseData.AreRequirementsMet(needed);
  }
  std::vector<const data::BuildingData*> candidates;
  if (buildings) buildings->GetBuildingsForSlot(slotType, candidates);
  bool offers = false;
  // The front candidate is read only after the list is known to be non-empty and the entry not
  // null; this order must be kept.
  if (zoneOpen && buildings && buildings->IsSingleBuildingSlot(slotType) && !candidates.empty() && candidates.front() != nullptr) {
    // Building something new is asked as an upgrade to level 1. Without an evaluator nothing is
    // offered.
    offers = conditionEvaluator && conditionEvaluator->EvaluateUpgrade(candidates.front()->Type, 1, nullptr);
  }
  Show(RepairIcon, offers);
  // The level backing doubles as the marker's background here, which is why the level text is
  // blanked below instead of keeping an old number.
  Show(LevelBacking, offers);
  if (LevelLabel) LevelLabel->SetText(std::string());
  Show(UpArrow, false);
  // Counts the candidates themselves; with none or several there is no single name to show, so the
  // whole name object is hidden.
  if (candidates.size() == 1 && candidates.front() != nullptr) {
    SetBuildingName(candidates.front()->Type);
  } else {
    Show(NameRoot, false);
  }
}

// Also switches the name object back on, which SetupForSlot may have hidden. A type without a row
// or display package leaves the text empty but the object shown.
void BuildingWorldInfo::SetBuildingName(int32_t pBuildingType) {
  const auto buildings = gameData() ? gameData()->Building() : nullptr;
  const data::BuildingData* row = buildings ? buildings->GetBuildingByType(pBuildingType) : nullptr;
  if (BuildingNameLabel) {
    BuildingNameLabel->SetText(row != nullptr && row->DisplayPackage ? GameText::Get(row->DisplayPackage->Get(NAME_KEY)) : std::string());
  }
  Show(NameRoot, true);
}

// One item with a time above zero makes the whole shop timed: times of 0 and 30 give true, while
// only zeros or unset times give false. An unknown shop is false as well.
bool BuildingWorldInfo::ContainsTimedManufacturing(const std::string& pShop) const {
  const auto table = gameData() ? gameData()->Manufacturing() : nullptr;
  const data::ManufacturingData* shop = table ? table->GetShop(pShop) : nullptr;
  if (shop == nullptr) return false;
  for (const data::ManufacturingMerchandise* item : shop->GetMerchandise()) {
    if (item != nullptr && item->CostInSecondsPerOrder && static_cast<float>(*item->CostInSecondsPerOrder) > 0.0F) return true;
  }
  return false;
}

// Checks the sources in order of priority and stops at the first that decides: a running job, then
// the shop, then the research slot, then the default. A running job therefore wins over a shop
// that could take orders. At level 0, or without a context or data centre, nothing is written and
// the previous value stays.
void BuildingWorldInfo::SetBuildingState(const IPlayerBaseBuilding& pBuilding, const data::BuildingData& pBuildingData) {
  if (pBuilding.BuildingLevel() == 0 || context == nullptr || !dataCenter()) return;
  const auto write = [this](const char* pState) { context->SetValue(BUILDING_STATE_KEY, library::Value(pState)); };
  const auto production = dataCenter()->GetData<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY);
  // Jobs are matched by the label's slot, not by the building's id.
  if (production && manufacturing::ManufacturingUtil::GetManufacturingForBuildingAtSlot(slotId, *production)) {
    write(BUSY);
    return;
  }
  const data::BuildingLevelData* level = pBuildingData.GetLevelData(pBuilding.BuildingLevel());
  const std::string shopName = level != nullptr ? level->ManufacturingReference.value_or(std::string()) : std::string();
  const auto table = gameData() ? gameData()->Manufacturing() : nullptr;
  // A level without a reference skips the lookup. A name that the table does not know ends up the
  // same way, as no shop, and falls through to the research check.
  const data::ManufacturingData* shop = table && !shopName.empty() ? table->GetShop(shopName) : nullptr;
  if (shop != nullptr) {
    if (ContainsTimedManufacturing(shopName)) {
      write(ACTION_AVAILABLE);
      return;
    }
    // The game data needs no check here, since the shop was found through it.
    const auto units = gameData()->Unit();
    const auto inventory = dataCenter()->GetData<InventorySharedData>(InventorySharedData::KEY);
    int64_t damaged = 0;
    // Adds up the held damaged forms of each unit the shop offers. Holding 2 of one and 0 of
    // another gives 2, hence an available action. If the unit table or the inventory is missing,
    // each item is skipped, the sum stays 0 and the state is busy. Only a sum above zero matters,
    // so a unit listed twice does no harm.
    for (const data::ManufacturingMerchandise* item : shop->GetMerchandise()) {
      if (item == nullptr || !item->Obtainable || !units || !inventory) continue;
      const data::UnitData* unit = units->GetUnitDataById(item->Obtainable->SubType);
      if (unit == nullptr) continue;
      for (const data::Obtainable& result : unit->GetDamagedResults()) damaged += inventory->GetObtainableQuantity(result.Type, result.SubType);
    }
    write(damaged > 0 ? ACTION_AVAILABLE : BUSY);
    return;
  }
  if (slotId == RESEARCH_SLOT_ID) {
    const auto research = dataCenter()->GetData<TechSharedData>(TechSharedData::KEY);
    // The next completed technology is one still being researched.
    write(research && research->GetNextCompletedTech() ? BUSY : ACTION_AVAILABLE);
    return;
  }
  write(BUSY);
}

// Looks the building up again by the stored ids, as they may have changed since Setup. It touches
// only the state value; name, level and arrow wait for the next base change.
void BuildingWorldInfo::UpdateBuildingBadge() {
  if (!SanityCheck() || !dataCenter()) return;
  const auto base = dataCenter()->GetData<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY);
  const auto building = base ? base->GetBuilding(buildingId) : nullptr;
  const auto buildings = gameData() ? gameData()->Building() : nullptr;
  const data::BuildingData* row = buildings ? buildings->GetBuildingByType(buildingType) : nullptr;
  if (building && row != nullptr) SetBuildingState(*building, *row);
}

// This handler and the two after it ignore the record they are given, because the state depends on
// several records together and is read afresh from the data centre.
void BuildingWorldInfo::OnManufacturingDataChanged(const std::shared_ptr<manufacturing::ManufacturingSharedData>&) {
  UpdateBuildingBadge();
}
void BuildingWorldInfo::OnInventoryDataChanged(const std::shared_ptr<InventorySharedData>&) { UpdateBuildingBadge(); }
void BuildingWorldInfo::OnTechDataChanged(const std::shared_ptr<TechSharedData>&) { UpdateBuildingBadge(); }

// Plays the tween forward from the start that Setup reset it to; the release of the swipe plays it
// back.
void BuildingWorldInfo::OnSwipe() {
  if (SanityCheck() && NameTween) NameTween->PlayForward();
}

void BuildingWorldInfo::OnSwipeEnd() {
  if (SanityCheck() && NameTween) NameTween->PlayReverse();
}

// Leaves early without tearing down, unlike the data listeners. A null base selection keeps the
// present layer. The ids compared come from the data the label was opened with, as does the kind
// that isBuilding reports, so the two always belong together.
void BuildingWorldInfo::OnSelectionChanged(const std::shared_ptr<IBaseSelectionView>& pBaseSelection,
                                           const std::shared_ptr<IMapSelectionView>& /*pMapSelection*/) {
  if (gameObject() == nullptr || gameObject()->IsDestroyed() || !pBaseSelection || Data() == nullptr) return;
  const bool selected = isBuilding() ? IsBuildingSelected(Data()->BuildingID, pBaseSelection.get())
                                     : IsSlotSelected(Data()->SlotID, pBaseSelection.get());
  SetLayer(selected ? SELECTED_WORLD_UI_LAYER : WORLD_UI_LAYER);
}

}  // namespace vyk::quillon
