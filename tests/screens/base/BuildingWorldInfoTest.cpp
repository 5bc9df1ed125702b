// The labels over the base's slots: the world UI manager opens one per slot stack (a building
// label over a building, a slot label otherwise), the label shows level, arrow, marker and name by
// the base's state, writes "BuildingState" for its badge, follows its slot's kind and is drawn on
// the selected layer while its building or slot is selected. Selections reach the label through
// the client's selection feed over the real selection records. The gift bubble over a building
// with a ready gift collects it when tapped or selected.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/flow/BasicContext.h"
#include "app/flow/GameContextManager.h"
#include "app/runtime/Time.h"
#include "base/SceneObjectInputHandler.h"
#include "base/PlayerBaseSelectionSharedData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/ManufacturingGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SlotGameData.h"
#include "data/core/SlotZoneGameData.h"
#include "data/core/TechSharedData.h"
#include "data/core/UnitGameData.h"
#include "economy/production/ManufacturingSharedData.h"
#include "economy/production/ManufacturingUtil.h"
#include "logic/conditions/IBaseBuildingEvents.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/model/WorldSelectionFeed.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "assets/loaders/CameraSharedData.h"
#include "platform/engine/Camera.h"
#include "screens/base/BuildingWorldInfo.h"
#include "screens/economy/gifts/GiftBubble.h"
#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "economy/gifts/GiftingManager.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Button.h"
#include "tests/support/UIProbe.h"
#include "tests/app/NullGameData.h"
#include "tests/support/GiftCooldowns.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/AshveldWorldUIManager.h"
#include "ui/windows/stack/WindowUIStackHelper.h"

namespace vyk::quillon::gametest {
namespace {

// Puts labels and gift bubbles over hand-made slots and checks what they show as the base, the
// production, the holdings, the research and the selection change. The fixture publishes simple
// data objects as shared records, binds the services the windows ask for and builds the world UI
// manager last. A test adds slots and buildings, calls Open and then finds the windows on the
// slot's own stack. Later changes are made in two steps, first on the data object and then by
// publishing its record, and the checks follow the publishing.
constexpr int32_t BARRACKS = 7;
constexpr int32_t WORKSHOP = 8;
constexpr int32_t TOWER = 9;
constexpr int32_t SINGLE_TYPE = 5;  // takes the barracks only
constexpr int32_t SHARED_TYPE = 6;  // takes the workshop and the tower
constexpr int32_t TANK = 40;
// The sub type under which the holdings count a damaged tank. It differs from TANK, and the unit
// table below connects the two.
constexpr int32_t DAMAGED_TANK = 41;

// A building whose state is plain public fields, so a test can change it after the labels are
// open. It knows its slot by id only, while the slot holds the building, so the two do not keep
// each other alive.
class Building final : public IPlayerBaseBuilding {
 public:
  Building(int64_t pId, int32_t pType, int32_t pSlot, int32_t pLevel) : id(pId), type(pType), slot(pSlot), level(pLevel) {}
  int32_t BuildingType() const override { return type; }
  int32_t BuildingLevel() const override { return level; }
  int64_t UniqueId() const override { return id; }
  int32_t SlotId() const override { return slot; }
  float UpgradeTimestamp() const override { return upgradeEnds; }
  engine::GameObject* SceneObject() const override { return model; }
  int64_t id;
  int32_t type;
  int32_t slot;
  int32_t level;
  // An end time on the real-time clock. Buildings left at -1 are expected not to be upgrading; the
  // upgrading case sets a time 500 seconds ahead.
  float upgradeEnds = -1.0F;
  // Not owned here. It stays null unless a test gives the building a model, and that test destroys
  // the model itself.
  engine::GameObject* model = nullptr;
};

class Slot final : public IPlayerBaseSlot {
 public:
  Slot(int32_t pId, int32_t pType, engine::GameObject* pObject) : id(pId), type(pType), object(pObject) {}
  int32_t SlotId() const override { return id; }
  int32_t SlotType() const override { return type; }
  // Null stands for an empty slot. Resetting the pointer is how a test demolishes a building,
  // though the base's own list has to be changed as well.
  std::shared_ptr<IPlayerBaseBuilding> AttachedBuilding() const override { return building; }
  engine::GameObject* SceneObject() const override { return object; }
  int32_t id;
  int32_t type;
  engine::GameObject* object;
  std::shared_ptr<Building> building;
};

class Slots final : public PlayerBaseSlotSharedData {
 public:
  // The first slot with the id wins and an unknown id gives null. A test that uses the same id
  // again has to clear the list first, or the older slot would be found.
  std::shared_ptr<IPlayerBaseSlot> GetSlot(int32_t pSlotId) const override {
    for (const auto& slot : slots) {
      if (slot->id == pSlotId) return slot;
    }
    return nullptr;
  }
  // Appends to the caller's list without clearing it, as GetAllBuildings below does too.
  void GetAllSlots(std::vector<std::shared_ptr<IPlayerBaseSlot>>& pOutput) const override {
    for (const auto& slot : slots) pOutput.push_back(slot);
  }
  // The queries by type answer as a base with no fitting slot would, with null, an empty list, -1
  // and 0, whatever slots a test has added.
  std::shared_ptr<IPlayerBaseSlot> GetSlotOfType(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<IPlayerBaseSlot>> GetSlotsOfType(int32_t) const override { return {}; }
  int32_t GetAvailableSlotOfType(int32_t) const override { return -1; }
  int32_t GetAvailableSlotCountForType(int32_t) const override { return 0; }
  std::vector<std::shared_ptr<Slot>> slots;
};

// Holds the buildings a second time, beside the pointers in the slots. Nothing here keeps the two
// in step; AddBuilding fills both, and a test that removes a building has to clear both.
class Base final : public PlayerBaseSharedData {
 public:
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pUniqueId) const override {
    for (const auto& building : buildings) {
      if (building->id == pUniqueId) return building;
    }
    return nullptr;
  }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    for (const auto& building : buildings) pOutput.push_back(building);
  }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
  // Set by hand and not counted from the upgrade times, so a case can have a full queue while the
  // building under test is idle.
  int32_t GetBusyBuildingCount() const override { return busy; }
  std::vector<std::shared_ptr<Building>> buildings;
  int32_t busy = 0;
};

// Refuses or grants upgrades by one switch and grants every other condition. Asking for the fluid
// context throws, so a label that came to need it would not pass unnoticed.
class Conditions final : public IConditionEvaluator {
 public:
  SimFluidContext& Context() override { throw std::logic_error("no fluid context"); }
  bool EvaluateCondition(const std::string&, const std::shared_ptr<IScriptTable>&) override { return true; }
  bool EvaluateCondition(const std::string&, Failures*) override { return true; }
  bool EvaluateConditions(const std::vector<std::string>&, Failures*) override { return true; }
  // Both forms answer the same switch, so turning it off refuses the upgrade of a standing
  // building and the construction offered on an empty slot alike.
  bool EvaluateUpgrade(const IPlayerBaseBuilding&, Failures*) override { return met; }
  bool EvaluateUpgrade(int32_t, int32_t, Failures*) override { return met; }
  bool EvaluateResearch(int32_t, int32_t, Failures*) override { return true; }
  std::shared_ptr<IScriptTable> GetLuaContext() override { return nullptr; }
  bool met = true;
};

class Holdings final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t, int32_t pSubType) const override { return GetObtainableQuantity(0, pSubType) > 0; }
  // The first argument is ignored and any sub type but the damaged tank counts as 0. That is why
  // DoesPlayerHaveObtainable can pass 0 as the type.
  int64_t GetObtainableQuantity(int32_t, int32_t pSubType) const override { return pSubType == DAMAGED_TANK ? damaged : 0; }
  int64_t damaged = 0;
};

class Research final : public TechSharedData {
 public:
  // Null means that no research is under way, which is the state a test starts with.
  std::shared_ptr<const UserTechInfo> GetNextCompletedTech() const override { return running; }
  std::shared_ptr<const UserTechInfo> running;
};

class BuildingEvents final : public IBaseBuildingEvents {
 public:
  // Handed out by reference, so the test can invoke the very event the manager subscribed to.
  BuildingEvent& BuildingConstructed() override { return constructed; }
  BuildingEvent constructed;
};

// A player base on the map, seen through the virtually derived base interface.
class BaseEntity final : public map::IMapBaseEntity {
 public:
  map::MapEntityId Id() const override { return {}; }
  int32_t RealmId() const override { return 0; }
  library::Point2D Location() const override { return {2, 3}; }
  engine::Vector2 Focus() const override { return {}; }
  library::Point2D Size() const override { return {1, 1}; }
  bool Contains(library::Point2D pCell) const override { return pCell == Location(); }
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  int64_t PlayerId() const override { return 1; }
  const std::string& PlayerName() const override { return name; }
  int32_t BaseLevel() const override { return 1; }
  map::AllianceDisplayPtr AllianceDisplayData() const override { return nullptr; }
  std::string name = "Someone";
};

// The game tables behind the labels, built once in the constructor and shared as const from then
// on. The building types, slot types, shops and units refer to each other by the ids and names
// used here, so a change to one row usually needs a look at the others.
class LabelGameData final : public testing::NullGameData {
 public:
  LabelGameData() {
    data::BuildingDataStorage storage;
    storage.buildings.emplace();
    // The barracks: levels 1 to 3, making tanks in a timed shop; the workshop: one level,
    // repairing tanks (untimed); the tower: levels 1 and 2 without a shop.
    storage.buildings->push_back(Row(BARRACKS, SINGLE_TYPE, 3, "TimedShop", "BARRACKS_NAME"));
    storage.buildings->push_back(Row(WORKSHOP, SHARED_TYPE, 1, "RepairShop", "WORKSHOP_NAME"));
    storage.buildings->push_back(Row(TOWER, SHARED_TYPE, 2, "", "TOWER_NAME"));
    buildingTable = std::make_shared<const BuildingGameData>(std::move(storage));
    data::SlotGameDataStorage slots;
    slots.slots.emplace();
    // Slots 3 and 6 take the barracks only, while 4 and 308 take the workshop or the tower. This
    // decides what an empty slot can offer: one possible building on 3 and 6, two on 4 and 308.
    for (const auto& [id, type] : std::vector<std::pair<int32_t, int32_t>>{{3, SINGLE_TYPE}, {4, SHARED_TYPE}, {6, SINGLE_TYPE},
                                                                          {308, SHARED_TYPE}}) {
      data::SlotData slot;
      slot.Id = id;
      slot.Type = type;
      slots.slots->push_back(slot);
    }
    slotTable = std::make_shared<const SlotGameData>(std::move(slots));
    // Zone 1 holds slot 6 and needs a barracks at level 5.
    data::SlotZoneGameDataStorage zones;
    data::SlotZoneData zone;
    zone.Id = 1;
    zone.SlotIdList = std::vector<int32_t>{6};
    zone.Requirement.emplace();
    // No test adds a barracks above level 3, the last level in the building table, so zone 1 and
    // with it slot 6 stays locked.
    zone.Requirement->Buildings = std::vector<std::optional<data::requirement::Building>>{data::requirement::Building{BARRACKS, 5, 1}};
    zones.zones = std::vector<std::optional<data::SlotZoneData>>{zone};
    zoneTable = std::make_shared<const SlotZoneGameData>(std::move(zones));
    data::ManufacturingDataStorage shops;
    shops.manufacturingByName.emplace();
    // Both shops make the same tank and differ in the time for an order, 30 seconds against 0. The
    // state test expects the timed shop to offer its action at once and the untimed one only when
    // there is something to repair.
    shops.manufacturingByName->insert_or_assign("TimedShop", Shop(30.0F));
    shops.manufacturingByName->insert_or_assign("RepairShop", Shop(0.0F));
    manufacturingTable = std::make_shared<const ManufacturingGameData>(std::move(shops));
    data::UnitGameDataStorage units;
    data::UnitData tank;
    tank.UnitId = TANK;
    // Leads from the tank the repair shop lists to the damaged tank the holdings count. Without
    // this entry nothing in the tables would connect the two ids.
    tank.damagedResults = {data::Obtainable{2, DAMAGED_TANK, 1}};
    units.units = std::vector<std::optional<data::UnitData>>{tank};
    unitTable = std::make_shared<const UnitGameData>(std::move(units));
    data::GameVariablesDataStorage variables;
    // One building action at a time and no boosts, so a busy count of 1 already fills the queue.
    variables.PlayerVariableByName.insert_or_assign(
        "MaxSimulataneousBuildingActions",
        data::PlayerVariable("MaxSimulataneousBuildingActions", 1, std::make_shared<data::BoostableLong>(1, std::vector<int32_t>{}, "")));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
  }
  std::shared_ptr<const BuildingGameData> Building() const override { return buildingTable; }
  std::shared_ptr<const SlotGameData> Slots() const override { return slotTable; }
  std::shared_ptr<const SlotZoneGameData> SlotZone() const override { return zoneTable; }
  std::shared_ptr<const ManufacturingGameData> Manufacturing() const override { return manufacturingTable; }
  std::shared_ptr<const UnitGameData> Unit() const override { return unitTable; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }

 private:
  // Makes a type with levels 1 to pLevels, so pLevels is also its highest level: 3 for the
  // barracks, 1 for the workshop. The requirement of each level is present but empty, which leaves
  // the refusal of an upgrade to the condition evaluator.
  static data::BuildingData Row(int32_t pType, int32_t pSlotType, int32_t pLevels, const std::string& pShop, const std::string& pName) {
    data::BuildingData row;
    row.Type = pType;
    row.SlotType = pSlotType;
    row.dataByLevel.emplace();
    for (int32_t level = 1; level <= pLevels; ++level) {
      data::BuildingLevelData data;
      data.LevelID = level;
      data.RequirementToUpgrade.emplace();
      // An empty shop name leaves the reference unset, so the tower has no shop at any level.
      if (!pShop.empty()) data.ManufacturingReference = pShop;
      // The tower's second level gives one gift, "TowerGift", every minute.
      if (pType == TOWER && level == 2) data.cooldownByGiftTree = data::Map<std::string, int32_t>{{"TowerGift", 60}};
      row.dataByLevel->insert_or_assign(level, data);
    }
    // The icon's name is made from the name reference. BARRACKS_NAME gives "BARRACKS_NAME_icon",
    // which the state test reads back from the label's context.
    data::DisplayPackageData package;
    package.contents["LocNameReference"] = pName;
    package.contents["Icon"] = pName + "_icon";
    row.DisplayPackage = package;
    return row;
  }
  // A shop with a single item at index 0; the seconds carry no boosts, so the time is the one
  // passed in.
  static data::ManufacturingData Shop(float pSeconds) {
    data::ManufacturingData shop;
    data::ManufacturingMerchandise item;
    item.Obtainable = data::Obtainable{2, TANK, 1};
    item.CostInSecondsPerOrder = std::make_shared<data::BoostableFloat>(pSeconds, std::vector<int32_t>{}, "");
    shop.merchandiseByIndex.emplace();
    shop.merchandiseByIndex->insert_or_assign(0, item);
    return shop;
  }
  std::shared_ptr<const BuildingGameData> buildingTable;
  std::shared_ptr<const SlotGameData> slotTable;
  std::shared_ptr<const SlotZoneGameData> zoneTable;
  std::shared_ptr<const ManufacturingGameData> manufacturingTable;
  std::shared_ptr<const UnitGameData> unitTable;
  std::shared_ptr<const GameVariablesGameData> variableTable;
};

using testing::GiftCooldown;
using testing::GiftCooldowns;

// Collections completed by the test.
class HandGifts final : public IGiftingManager {
 public:
  // Keeps the task runner because the tasks handed out have to be created by it.
  explicit HandGifts(std::shared_ptr<library::TaskRunner> pRunner) : runner(std::move(pRunner)) {}
  // Notes the building and returns a task that stays open until the test sets a result or an
  // exception on it. Only the latest task is kept in pending, so a test has to finish one
  // collection before it causes the next.
  std::shared_ptr<GiftsTask> RequestGiftsForBuilding(int64_t pBuildingUniqueId) override {
    requested.push_back(pBuildingUniqueId);
    pending = runner->CreateDummyTask<std::vector<data::Obtainable>>();
    return pending;
  }
  // The description is written only on a refusal; when collecting is allowed the caller's string
  // stays as it was.
  bool CanCollectGift(int64_t, std::string& pFailDescription) override {
    if (!allowed) pFailDescription = "NOT_NOW";
    return allowed;
  }
  void RequestInstantCooldownCompletion(int64_t) override {}
  std::shared_ptr<GiftsTask> RequestGiftsForRelicCity(const network::servermessages::RelicCityId&, const std::vector<std::string>&) override {
    return nullptr;
  }
  bool CanCollectGift(const std::string&, std::string&) override { return false; }
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }
  std::shared_ptr<library::TaskRunner> runner;
  std::shared_ptr<library::IDummyTask<std::vector<data::Obtainable>>> pending;
  std::vector<int64_t> requested;
  bool allowed = true;
  ContextItems items;
};

class BuildingWorldInfoTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    // The base fixture goes first, since the bindings and records below are made in what it sets
    // up.
    GameWindowFixture::SetUp();
    testing::UseTexts({{"BARRACKS_NAME", "Barracks"}, {"WORKSHOP_NAME", "Workshop"}, {"TOWER_NAME", "Tower"}});
    BuildingWorldInfo::RegisterScene();
    // The bindings and records come before the manager is built at the end of SetUp, so they are
    // in place when it and its windows look for them.
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<IConditionEvaluator>(conditions);
    container.BindInstance<IBaseBuildingEvents>(events);
    container.BindInstance<IWorldSelectionFeed>(feed);
    // The container is kept because publishing is a separate step: a test changes base and then
    // calls SetData on this record to tell the labels.
    baseRecord = h.dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, base);
    // No handle is kept for this one. The tests that change a slot publish the base record
    // afterwards, and the labels read their slot again on that change.
    h.dataCenter->CreateDataContainer<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY, slots);
    productionRecord =
        h.dataCenter->CreateDataContainer<manufacturing::ManufacturingSharedData>(manufacturing::ManufacturingSharedData::KEY, production);
    holdingsRecord = h.dataCenter->CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, holdings);
    researchRecord = h.dataCenter->CreateDataContainer<TechSharedData>(TechSharedData::KEY, research);
    selectionRecord = h.dataCenter->CreateDataContainer<PlayerBaseSelectionSharedData>(PlayerBaseSelectionSharedData::DATA_KEY, selection);
    mapSelectionRecord = h.dataCenter->CreateDataContainer<map::MapSelectionSharedData>(map::MapSelectionSharedData::KEY, mapSelection);
    engine::GameObject* managerObject = engine::GameObject::Create("WorldUIManagerHost");
    AshveldWorldUIManager::BuildInto(managerObject);
    manager = managerObject->GetComponentInChildren<AshveldWorldUIManager>(true);
  }
  void TearDown() override {
    // The manager closes its windows while the base fixture is still up. A test may have torn it
    // down already, so this can be the second TearDown in a row. The null check covers a SetUp
    // that ended before the manager was found.
    if (manager != nullptr) manager->TearDown();
    GameWindowFixture::TearDown();
  }

  // A slot object with a world window stack (or without one).
  std::shared_ptr<Slot> AddSlot(int32_t pId, bool pWithStack = true) {
    // Makes the slot's object and, if asked, a child object with a window stack, named and layered
    // as the manager's template is. The slot joins the list at the end but no label appears yet;
    // that takes Open, so the slots are added before it.
    engine::GameObject* object = engine::GameObject::Create("Slot_" + std::to_string(pId));
    if (pWithStack) {
      engine::GameObject* stack = engine::GameObject::Create(AshveldWorldUIManager::STACK_TEMPLATE_NAME);
      stack->transform()->SetParent(object->transform(), false);
      stack->AddComponent<WindowUIStack>()->DefaultStackLayers = AshveldWorldUIManager::StackLayers();
    }
    const auto table = gameData->Slots();
    // The type is looked up by id, so a slot should use one of the ids in the slot table: 3, 4, 6
    // or 308.
    auto slot = std::make_shared<Slot>(pId, table->GetSlotType(pId), object);
    slots->slots.push_back(slot);
    return slot;
  }
  // Enters the building in the slot and in the base's list and publishes nothing. The type is not
  // checked against the slot: the state test puts a tower on slot 6, whose type takes the
  // barracks. A building already in the slot is replaced there but stays in the base's list.
  std::shared_ptr<Building> AddBuilding(const std::shared_ptr<Slot>& pSlot, int64_t pId, int32_t pType, int32_t pLevel) {
    auto building = std::make_shared<Building>(pId, pType, pSlot->id, pLevel);
    pSlot->building = building;
    base->buildings.push_back(building);
    return building;
  }
  // Collects the building labels from their layer of the slot's stack, in the order the layer
  // holds them, so the one opened last is at the back. A slot without a stack or without that
  // layer gives an empty list, and windows of another kind are skipped.
  static std::vector<BuildingWorldInfo*> Labels(const std::shared_ptr<Slot>& pSlot) {
    std::vector<BuildingWorldInfo*> out;
    WindowUIStack* stack = pSlot->object->GetComponentInChildren<WindowUIStack>(true);
    if (stack == nullptr) return out;
    const LayerData* layer =
        WindowUIStackHelper::FindLayer(BuildingWorldInfoData::LAYER_NAME, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr) return out;
    for (const auto& window : layer->windows) {
      if (auto* label = dynamic_cast<BuildingWorldInfo*>(window.Get())) out.push_back(label);
    }
    return out;
  }
  void Open() {
    // Opening is followed by Settle so that the windows are up before a test searches the stacks
    // for them.
    manager->InitBaseUI();
    Settle();
  }
  static BuildingWorldInfo* Only(const std::shared_ptr<Slot>& pSlot) {
    const auto labels = Labels(pSlot);
    // Null both for no label and for more than one, so a single null check in a test also proves
    // that there is exactly one.
    return labels.size() == 1 ? labels.front() : nullptr;
  }
  // Reads the object's own flag and not that of its parents. An unset reference counts as not
  // active.
  static bool Active(const engine::Ref<engine::GameObject>& pObject) { return pObject && pObject->activeSelf(); }
  static std::string Get(BuildingWorldInfo* pLabel, const std::string& pKey) {
    // This text remains when the label has no context, so a failed comparison shows that nothing
    // was found and not an empty value.
    std::string value = "(none)";
    if (pLabel->Context() != nullptr) pLabel->Context()->SearchWithKey(pKey, value, false);
    return value;
  }
  // The state as a player sees it, after a frame: the action badge shown or not.
  std::string State(BuildingWorldInfo* pLabel) {
    // The badge follows the written state with the frames, so some have to pass before it is read.
    Settle();
    engine::Transform* badge = pLabel->transform()->Find("ActionBadge");
    if (badge == nullptr) return "(no badge)";
    // A hidden badge reads as BUSY. A slot label, which has no state at all, therefore gives BUSY
    // too.
    return badge->gameObject()->activeSelf() ? BuildingWorldInfo::ACTION_AVAILABLE : BuildingWorldInfo::BUSY;
  }
  // A missing object or image gives a text of its own, which no expected sprite name equals, so
  // the check fails with a readable reason.
  static std::string Sprite(const engine::Ref<engine::GameObject>& pObject) {
    const engine::Image* image = pObject ? pObject->GetComponent<engine::Image>() : nullptr;
    return image != nullptr ? image->sprite() : std::string("(no image)");
  }

  std::shared_ptr<LabelGameData> gameData = std::make_shared<LabelGameData>();
  std::shared_ptr<Conditions> conditions = std::make_shared<Conditions>();
  std::shared_ptr<BuildingEvents> events = std::make_shared<BuildingEvents>();
  // Uses the data centre of the base fixture, whose members exist before those of this class.
  std::shared_ptr<map::WorldSelectionFeed> feed = std::make_shared<map::WorldSelectionFeed>(h.dataCenter);
  std::shared_ptr<Base> base = std::make_shared<Base>();
  std::shared_ptr<Slots> slots = std::make_shared<Slots>();
  std::shared_ptr<manufacturing::ManufacturingSharedDataInternal> production =
      std::make_shared<manufacturing::ManufacturingSharedDataInternal>();
  std::shared_ptr<Holdings> holdings = std::make_shared<Holdings>();
  std::shared_ptr<Research> research = std::make_shared<Research>();
  // The writable type, through which the tests set a selection. The record publishes it as
  // PlayerBaseSelectionSharedData, and the map selection below is split the same way.
  std::shared_ptr<PlayerBaseSelectionSharedDataInternal> selection = std::make_shared<PlayerBaseSelectionSharedDataInternal>();
  std::shared_ptr<map::MapSelectionShareDataInternal> mapSelection = std::make_shared<map::MapSelectionShareDataInternal>();
  std::shared_ptr<library::DataContainer<PlayerBaseSharedData>> baseRecord;
  std::shared_ptr<library::DataContainer<manufacturing::ManufacturingSharedData>> productionRecord;
  std::shared_ptr<library::DataContainer<InventorySharedData>> holdingsRecord;
  std::shared_ptr<library::DataContainer<TechSharedData>> researchRecord;
  std::shared_ptr<library::DataContainer<PlayerBaseSelectionSharedData>> selectionRecord;
  std::shared_ptr<library::DataContainer<map::MapSelectionSharedData>> mapSelectionRecord;
  // Found in SetUp's last step and null until then. The component belongs to its game object, so
  // it is not deleted here.
  AshveldWorldUIManager* manager = nullptr;
};

TEST_F(BuildingWorldInfoTest, TheManagerOpensOneLabelPerSlotStackAndASecondOnAConstructedBuilding) {
  const auto built = AddSlot(3);
  AddBuilding(built, 500, BARRACKS, 1);
  const auto empty = AddSlot(4);
  const auto bare = AddSlot(6, false);
  Open();
  ASSERT_EQ(Labels(built).size(), 1U);
  ASSERT_EQ(Labels(empty).size(), 1U);
  EXPECT_TRUE(Labels(built).front()->isBuilding());
  EXPECT_EQ(Labels(built).front()->BuildingID(), 500);
  EXPECT_TRUE(Labels(empty).front()->isSlot());
  EXPECT_EQ(Labels(empty).front()->BuildingID(), -1);
  EXPECT_EQ(bare->object->GetComponentInChildren<WindowUIStack>(true), nullptr) << "a slot without a stack gets none";
  // A world-space canvas keeps the size its window set, frame after frame.
  BuildingWorldInfo* label = Labels(built).front();
  ASSERT_NE(label->WindowRect(), nullptr);
  EXPECT_FLOAT_EQ(label->WindowRect()->sizeDelta().x, 200.0F);
  EXPECT_FLOAT_EQ(label->WindowRect()->sizeDelta().y, 80.0F);
  // Set up again (a restart): every stack is reset first, so each slot still has one label.
  manager->InitBaseUI();
  Settle();
  EXPECT_EQ(Labels(built).size(), 1U);
  EXPECT_EQ(Labels(empty).size(), 1U);
  // A building constructed on the empty slot gets a building label on top of the slot label.
  const auto fresh = AddBuilding(empty, 501, TOWER, 1);
  // Adding the building to the data has not opened anything by itself. The event makes the manager
  // open the second label, and the slot label stays beneath it.
  events->constructed.Invoke(fresh);
  Settle();
  const auto both = Labels(empty);
  ASSERT_EQ(both.size(), 2U);
  EXPECT_TRUE(both.back()->isBuilding());
  EXPECT_EQ(both.back()->BuildingID(), 501);
  // Torn down: the stacks are emptied and constructions open nothing.
  manager->TearDown();
  Settle();
  EXPECT_TRUE(Labels(built).empty());
  // The same event as before, now with the manager torn down. A subscription left behind would
  // open a label on the emptied stack.
  events->constructed.Invoke(fresh);
  Settle();
  EXPECT_TRUE(Labels(empty).empty());
}

TEST_F(BuildingWorldInfoTest, LevelArrowAndBackingFollowTheBuildingAndTheQueue) {
  // One building with its circumstances and the look expected of its label. The arrow needs all of
  // these together: a level below the highest, no upgrade running, the conditions met and a free
  // place in the queue.
  struct Case {
    const char* name;
    int32_t type;
    int32_t level;
    bool upgrading;
    bool met;
    int32_t busy;
    std::string levelText;
    bool backing;
    bool arrow;
    bool maxColour;
  };
  // The cases after the first each take away one thing the arrow needs. The barracks reach their
  // maximum at level 3. The workshop is at its maximum with level 1, so it takes the maximum
  // colour, but a type with one level shows neither number nor backing.
  const std::vector<Case> cases = {
      {"below the maximum, all met", BARRACKS, 1, false, true, 0, "1", true, true, false},
      {"being upgraded", BARRACKS, 2, true, true, 0, "2", true, false, false},
      {"condition refused", BARRACKS, 2, false, false, 0, "2", true, false, false},
      {"queue full", BARRACKS, 1, false, true, 1, "1", true, false, false},
      {"at the maximum", BARRACKS, 3, false, true, 0, "3", true, false, true},
      {"a one-level type", WORKSHOP, 1, false, true, 0, "", false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture and use slot 3 and building 500 again. Without the clearing,
    // GetSlot and GetBuilding would still find the first case's objects.
    base->buildings.clear();
    slots->slots.clear();
    const auto slot = AddSlot(3);
    const auto building = AddBuilding(slot, 500, c.type, c.level);
    // The end is set against the same clock the label reads, far enough ahead that the upgrade is
    // still running when the checks are made.
    if (c.upgrading) building->upgradeEnds = library::Time::Default().RealTime() + 500.0F;
    // The switch and the busy count are set before Open because the label takes them in as it
    // opens, and nothing is published afterwards in this test.
    conditions->met = c.met;
    base->busy = c.busy;
    Open();
    BuildingWorldInfo* label = Only(slot);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->LevelLabel->text(), c.levelText);
    EXPECT_EQ(Active(label->LevelBacking), c.backing);
    EXPECT_EQ(Active(label->UpArrow), c.arrow);
    EXPECT_FALSE(Active(label->RepairIcon));
    EXPECT_EQ(Sprite(label->UpArrow), BuildingWorldInfo::UP_ARROW_SPRITE);
    EXPECT_EQ(Sprite(label->LevelBacking), BuildingWorldInfo::LEVEL_BACKING_SPRITE);
    const engine::Vector4 colour = label->LevelLabel->color();
    // Compares red, green and blue and leaves out alpha. The outcome is held against the expected
    // flag, so the cases below the maximum also prove that the colour is a different one.
    EXPECT_EQ(colour.x == label->maxLevelTextColor.x && colour.y == label->maxLevelTextColor.y &&
                  colour.z == label->maxLevelTextColor.z,
              c.maxColour);
    EXPECT_TRUE(Active(label->NameRoot));
    EXPECT_FALSE(label->BuildingNameLabel->text().empty());
    // Closes this case's label before the next case adds a new slot 3.
    manager->TearDown();
    Settle();
  }
}

TEST_F(BuildingWorldInfoTest, ASlotLabelShowsTheMarkerOnlyWhereItsOneBuildingCanBeBuiltAndTurnsIntoABuildingLabel) {
  // Three empty slots that differ in what can be built there: one type on slot 3, two types on
  // slot 4, and one type on slot 6 behind the locked zone.
  const auto single = AddSlot(3);
  const auto shared = AddSlot(4);
  const auto locked = AddSlot(6);
  Open();
  BuildingWorldInfo* open = Only(single);
  ASSERT_NE(open, nullptr);
  // The marker needs a single possible type, met conditions and an open zone. Slot 3 has all
  // three, slot 4 fails on the first and slot 6 on the last.
  EXPECT_TRUE(Active(open->RepairIcon));
  EXPECT_EQ(Sprite(open->RepairIcon), BuildingWorldInfo::REPAIR_ICON_SPRITE);
  EXPECT_TRUE(Active(open->LevelBacking));
  EXPECT_FALSE(Active(open->UpArrow));
  EXPECT_EQ(open->LevelLabel->text(), "");
  EXPECT_EQ(State(open), BuildingWorldInfo::BUSY) << "a slot label has no state: no badge";
  EXPECT_EQ(open->BuildingNameLabel->text(), "Barracks");
  BuildingWorldInfo* several = Only(shared);
  ASSERT_NE(several, nullptr);
  EXPECT_FALSE(Active(several->RepairIcon));
  EXPECT_FALSE(Active(several->NameRoot)) << "several possible types: no name";
  BuildingWorldInfo* zone = Only(locked);
  ASSERT_NE(zone, nullptr);
  EXPECT_FALSE(Active(zone->RepairIcon)) << "the zone needs a barracks at level 5";
  EXPECT_FALSE(Active(zone->LevelBacking));
  // The single building's construction refused: neither marker nor backing.
  conditions->met = false;
  // The condition switch has no record of its own, so the base record is published to make the
  // labels ask again. They answer within the call, which is why no Settle stands before the
  // checks.
  baseRecord->SetData(base);
  EXPECT_FALSE(Active(open->RepairIcon));
  EXPECT_FALSE(Active(open->LevelBacking));
  // Built on: at the next base change the label becomes a building label (the opened kind stays).
  conditions->met = true;
  AddBuilding(single, 700, BARRACKS, 2);
  // The label reads its slot again and finds building 700. At level 2 of 3, with the conditions
  // met and the queue empty, it also shows the arrow.
  baseRecord->SetData(base);
  EXPECT_EQ(open->InfoType(), BuildingWorldInfoData::DataInfoType::Building);
  EXPECT_EQ(open->BuildingID(), 700);
  // Tells the kind the label was opened with, while InfoType above follows what stands on the slot
  // now.
  EXPECT_TRUE(open->isSlot());
  EXPECT_EQ(open->LevelLabel->text(), "2");
  EXPECT_TRUE(Active(open->UpArrow));
  // Demolished: back to a slot label.
  single->building.reset();
  // The building has to go from the base's list as well as from the slot, so that both sources
  // agree on an empty slot when the record is published.
  base->buildings.clear();
  baseRecord->SetData(base);
  EXPECT_EQ(open->InfoType(), BuildingWorldInfoData::DataInfoType::Slot);
  EXPECT_EQ(open->BuildingID(), -1);
  EXPECT_TRUE(Active(open->RepairIcon));
}

TEST_F(BuildingWorldInfoTest, TheBuildingStateFollowsJobsShopsDamagedUnitsAndResearch) {
  const auto barracks = AddSlot(3);
  AddBuilding(barracks, 500, BARRACKS, 1);
  const auto workshop = AddSlot(4);
  AddBuilding(workshop, 501, WORKSHOP, 1);
  // Slots 308 and 6 both get a tower at level 1, so the different states expected of the two
  // labels come from the slot and not from the building.
  const auto research = AddSlot(308);
  AddBuilding(research, 502, TOWER, 1);
  const auto tower = AddSlot(6);
  AddBuilding(tower, 503, TOWER, 1);
  Open();
  BuildingWorldInfo* timed = Only(barracks);
  BuildingWorldInfo* repairs = Only(workshop);
  BuildingWorldInfo* lab = Only(research);
  BuildingWorldInfo* plain = Only(tower);
  ASSERT_TRUE(timed != nullptr && repairs != nullptr && lab != nullptr && plain != nullptr);
  EXPECT_EQ(State(timed), BuildingWorldInfo::ACTION_AVAILABLE) << "a timed shop";
  EXPECT_EQ(State(repairs), BuildingWorldInfo::BUSY) << "nothing to repair";
  EXPECT_EQ(State(lab), BuildingWorldInfo::ACTION_AVAILABLE) << "no research due";
  EXPECT_EQ(State(plain), BuildingWorldInfo::BUSY) << "no shop, not the research slot";
  EXPECT_EQ(Get(timed, "Display/Icon"), "BARRACKS_NAME_icon") << "the display package is in the context";
  // One damaged tank: the repair building offers its action at the next inventory change.
  holdings->damaged = 1;
  // The change reaches the label through the inventory record. The shop lists tank 40, its damaged
  // result is 41, and one of those is now held, so there is something to repair.
  holdingsRecord->SetData(holdings);
  EXPECT_EQ(State(repairs), BuildingWorldInfo::ACTION_AVAILABLE);
  // A job at the barracks' slot: busy.
  production->UpdateManufacturing(manufacturing::ManufacturingUtil::GetIdForBuildingAtSlot(3), 40.0F, 20.0F, 1, data::Obtainable{2, TANK, 1},
                                  {});
  // The job was filed under an id made from slot 3 and not under building id 500. A running job
  // outweighs the timed shop, which offered its action a moment ago.
  productionRecord->SetData(production);
  EXPECT_EQ(State(timed), BuildingWorldInfo::BUSY);
  // Research running: the research slot is busy.
  auto tech = std::make_shared<UserTechInfo>();
  tech->CompletionTime = library::Time::Default().RealTime() + 100.0F;
  // The local slot named research hides the fixture's member, so the member has to be reached
  // through this. The completion time lies 100 seconds ahead, so the research is still running
  // when the label looks.
  this->research->running = tech;
  researchRecord->SetData(this->research);
  EXPECT_EQ(State(lab), BuildingWorldInfo::BUSY);
}

TEST_F(BuildingWorldInfoTest, ALabelIsDrawnOnTheSelectedLayerWhileItsBuildingOrSlotIsSelected) {
  const auto built = AddSlot(3);
  const auto building = AddBuilding(built, 500, BARRACKS, 1);
  const auto empty = AddSlot(4);
  Open();
  BuildingWorldInfo* buildingLabel = Only(built);
  BuildingWorldInfo* slotLabel = Only(empty);
  ASSERT_TRUE(buildingLabel != nullptr && slotLabel != nullptr);
  // Reads the sorting layer from the label's own canvas, since that is what decides where the
  // label is drawn.
  const auto layer = [](BuildingWorldInfo* pLabel) { return pLabel->WindowCanvas->sortingLayerName(); };
  EXPECT_EQ(layer(buildingLabel), "WorldUI");
  EXPECT_EQ(layer(slotLabel), "WorldUI");
  selection->SetSlotSelection(empty, SceneObjectInputData::Empty(), true);
  // Setting the selection changes only the data; this call publishes it, and the feed passes it on
  // to the labels at once.
  selectionRecord->SetData(selection);
  EXPECT_EQ(layer(slotLabel), "SelectedWorldUI");
  EXPECT_EQ(layer(buildingLabel), "WorldUI");
  // A change of the map selection alone leaves the layers.
  mapSelection->SetSelectedGroundCell({2, 3});
  // The feed covers the map record too, so this change may well reach the labels. As the base
  // selection is the same as before, slot 4 has to stay on the selected layer.
  mapSelectionRecord->SetData(mapSelection);
  EXPECT_EQ(layer(slotLabel), "SelectedWorldUI");
  // One selection replaces the other: choosing building 500 drops slot 4, so one label has to go
  // back as the other comes forward.
  selection->SetBuildingSelection(building, SceneObjectInputData::Empty(), true);
  selectionRecord->SetData(selection);
  EXPECT_EQ(layer(slotLabel), "WorldUI");
  EXPECT_EQ(layer(buildingLabel), "SelectedWorldUI");
  // Torn down: the feed drops the labels' listeners.
  manager->TearDown();
  Settle();
  // Holds only if the labels have taken their listeners off the feed as they closed.
  EXPECT_FALSE(feed->IsListening());
}

// The selection tests of the world window base over the real records.
TEST_F(BuildingWorldInfoTest, SelectionTestsCompareIdsCellsAndTheVeryEntity) {
  using Base = AshveldWorldUI<BuildingWorldInfoData>;
  // Inside this test Base means the window template and hides the data class of the same name. Its
  // selection tests are static, so neither a label nor Open is needed.
  const auto slot = AddSlot(3);
  const auto building = AddBuilding(slot, 500, BARRACKS, 1);
  // No record at all counts as nothing selected, and so does a record in which nothing has been
  // chosen yet.
  EXPECT_FALSE(Base::IsBuildingSelected(500, nullptr));
  EXPECT_FALSE(Base::IsSlotSelected(3, selection.get()));
  selection->SetBuildingSelection(building, SceneObjectInputData::Empty(), true);
  EXPECT_TRUE(Base::IsBuildingSelected(500, selection.get()));
  // 3 is the id of the slot the selected building stands on, so this would pass wrongly if the two
  // kinds of id were mixed up.
  EXPECT_FALSE(Base::IsBuildingSelected(3, selection.get())) << "a building id is not a slot id";
  EXPECT_FALSE(Base::IsSlotSelected(3, selection.get()));
  // Slot 3 holds building 500, yet choosing the slot does not count as choosing the building.
  selection->SetSlotSelection(slot, SceneObjectInputData::Empty(), true);
  EXPECT_TRUE(Base::IsSlotSelected(3, selection.get()));
  EXPECT_FALSE(Base::IsBuildingSelected(500, selection.get()));
  EXPECT_FALSE(Base::IsEmptyTileSelected({2, 3}, nullptr));
  mapSelection->SetSelectedGroundCell({2, 3});
  EXPECT_TRUE(Base::IsEmptyTileSelected({2, 3}, mapSelection.get()));
  // The same numbers the other way round, so a comparison that mixed up the coordinates would
  // show.
  EXPECT_FALSE(Base::IsEmptyTileSelected({3, 2}, mapSelection.get()));
  // An entity is selected as the very object, whichever of its interfaces it is seen through.
  const auto entity = std::make_shared<BaseEntity>();
  // Equal to the first entity in id, location and name, so only the identity of the object can
  // tell the two apart.
  const auto twin = std::make_shared<BaseEntity>();
  mapSelection->SetSelectedEntity(entity);
  EXPECT_FALSE(Base::IsEmptyTileSelected({2, 3}, mapSelection.get())) << "an entity is not the ground";
  // One object can have different addresses when seen through different base classes, above all
  // with virtual inheritance. The answer must be the same for both views here, so the comparison
  // has to go by the whole object and not by the pointer as passed in.
  EXPECT_TRUE(Base::IsMapEntitySelected(static_cast<const map::IMapEntity*>(entity.get()), mapSelection.get()));
  EXPECT_TRUE(Base::IsMapEntitySelected(static_cast<const map::IMapBaseEntity*>(entity.get()), mapSelection.get()));
  EXPECT_FALSE(Base::IsMapEntitySelected(static_cast<const map::IMapEntity*>(twin.get()), mapSelection.get()));
  EXPECT_FALSE(Base::IsMapEntitySelected(static_cast<const map::IMapEntity*>(entity.get()), nullptr));
  // The feed answers the published records through their views.
  EXPECT_EQ(feed->CurrentBaseSelection().get(), static_cast<IBaseSelectionView*>(selection.get()));
  EXPECT_EQ(feed->CurrentMapSelection().get(), static_cast<IMapSelectionView*>(mapSelection.get()));
}

TEST_F(BuildingWorldInfoTest, ATapOnAReadyGiftBubbleCollectsItPlaysTheOpeningAndAFailedCollectionShowsTheGiftAgain) {
  GiftBubble::RegisterScene();
  auto gifts = std::make_shared<HandGifts>(h.taskRunner);
  auto cooldowns = std::make_shared<GiftCooldowns>();
  // Bound in this test and not in SetUp, and before Open, so the manager finds it when it opens
  // the bubbles.
  container.BindInstance<IGiftingManager>(gifts);
  // The overlay the icons fly on, and the context cameras a world-space giver is seen through.
  NotificationUI::ResetClassState();
  NotificationOverlayUI::RegisterScene();
  NotificationOverlayUI::OpenOn(*Stack());
  Settle();
  engine::Camera* camera = engine::GameObject::Create("BaseCamera")->AddComponent<engine::Camera>();
  // The same camera is published under the base key and the map key, so the way from the world to
  // the screen does not depend on which of the two is asked for.
  h.dataCenter->CreateDataContainer<CameraSharedData>(CameraSharedData::BASE_KEY, std::make_shared<CameraSharedDataInternal>(camera));
  h.dataCenter->CreateDataContainer<CameraSharedData>(CameraSharedData::MAP_KEY, std::make_shared<CameraSharedDataInternal>(camera));
  const auto* overlay = dynamic_cast<NotificationOverlayUI*>(&NotificationUI::Instance()->Overlay());
  ASSERT_NE(overlay, nullptr);
  // Kept so that the test can announce the new cooldown at the end.
  auto giftRecord = h.dataCenter->CreateDataContainer<GiftingSharedData>(GiftingSharedData::KEY, cooldowns);
  const auto slot = AddSlot(4);
  // Level 2 matters here, since the tower's row has a gift at that level only.
  const auto tower = AddBuilding(slot, 700, TOWER, 2);
  // The tower's model takes taps on the base: a click on it is a selection of the tower.
  auto contexts = std::make_shared<library::GameContextManager>(h.heartbeat);
  contexts->PushContext(std::make_shared<library::BasicContext>(std::string(GameUtil::MAIN_BASE_CONTEXT)));
  // The pushed context becomes current over some frames. The loop lets one pass at a time until
  // the manager is idle in the base context, and gives up after 60.
  for (int i = 0; i < 60 && !(contexts->IsIdle() && contexts->GetCurrentContextName() == std::string(GameUtil::MAIN_BASE_CONTEXT)); ++i) Settle(1);
  tower->model = engine::GameObject::Create("TowerModel");
  auto* towerInput = tower->model->AddComponent<SceneObjectInputHandler>();
  towerInput->Inject(h.bus, contexts);
  // Counts the clicks that reach the tower's model, which tells a tap passed on by the bubble from
  // a selection made in the data. The listener holds this local by reference, so the model is
  // destroyed before the test ends.
  int towerClicks = 0;
  towerInput->AddObjectClickedEvent(
      ISceneObjectInputHandler::ClickDelegate([&](ISceneObjectInputHandler*, const ClickData&) { ++towerClicks; }));
  const auto plain = AddSlot(3);
  AddBuilding(plain, 701, BARRACKS, 1);
  Open();
  // Gives the last window on the bubble layer, or null if there is none. It expects the slot to
  // have a stack, which holds for the slots of this test.
  const auto bubbleOf = [](const std::shared_ptr<Slot>& pSlot) -> GiftBubble* {
    WindowUIStack* stack = pSlot->object->GetComponentInChildren<WindowUIStack>(true);
    const LayerData* layer =
        WindowUIStackHelper::FindLayer(GiftBubbleData::LAYER_NAME, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    if (layer == nullptr || layer->windows.empty()) return nullptr;
    return dynamic_cast<GiftBubble*>(layer->windows.back().Get());
  };
  GiftBubble* bubble = bubbleOf(slot);
  ASSERT_NE(bubble, nullptr) << "a bubble over every slot that holds a building";
  engine::GameObject* idle = bubble->BubbleIdleRoot.Get();
  ASSERT_NE(idle, nullptr);
  // Ready means that there is no cooldown entry under the gift's id, which is made of the slot's
  // id and the gift's name. The building's id 700 has no part in it.
  EXPECT_TRUE(idle->activeSelf()) << "no cooldown recorded for \"building_slot_4_TowerGift\": ready";
  ASSERT_NE(bubbleOf(plain), nullptr);
  EXPECT_FALSE(bubbleOf(plain)->BubbleIdleRoot.Get()->activeSelf()) << "the barracks has no gift";

  // Not collectable now: a tap on the bubble selects its building instead, as a tap on the tower
  // would; a selection of the tower collects nothing either.
  gifts->allowed = false;
  EXPECT_TRUE(::vyk::testing::UIProbe::Press(*idle, ""));
  EXPECT_TRUE(gifts->requested.empty());
  EXPECT_TRUE(idle->activeSelf());
  EXPECT_EQ(towerClicks, 1) << "the bubble's tap did not select its building";
  selection->SetBuildingSelection(slot->building, SceneObjectInputData::Empty(), true);
  selectionRecord->SetData(selection);
  EXPECT_TRUE(gifts->requested.empty());
  EXPECT_EQ(towerClicks, 1) << "the selection path does not click the building";
  // Takes the selection off the tower before collecting is allowed, so the request counted next
  // comes from the tap and not from the selection.
  selection->SetSlotSelection(plain, SceneObjectInputData::Empty(), true);
  selectionRecord->SetData(selection);

  // The bubble's own button collects: the opening plays, the gift hides, the icons fly from it.
  gifts->allowed = true;
  EXPECT_TRUE(::vyk::testing::UIProbe::Press(*idle, ""));
  // The request names the building by its unique id 700, not by slot 4.
  EXPECT_EQ(gifts->requested, (std::vector<int64_t>{700}));
  EXPECT_FALSE(idle->activeSelf());
  engine::Animator* opening = bubble->BubbleCollectingAnimator.Get();
  ASSERT_NE(opening, nullptr);
  EXPECT_TRUE(opening->gameObject()->activeSelf());
  EXPECT_EQ(overlay->CachedObtainablesProvider(), idle->transform()) << "the reward icons fly from the gift";
  ::vyk::testing::UIProbe::Press(*idle, "");
  EXPECT_EQ(gifts->requested.size(), 1U) << "a hidden gift is not collected twice";

  // The collection times out: no cooldown was started, so the gift shows again.
  gifts->pending->SetException(std::make_exception_ptr(std::runtime_error("timed out")));
  // Gives the failed task time to reach the bubble. The cooldowns still have no entry for the
  // gift, so it counts as ready and is shown again.
  Settle(2);
  EXPECT_TRUE(idle->activeSelf());

  // Selecting another building collects nothing; selecting the bubble's building collects.
  selection->SetBuildingSelection(plain->building, SceneObjectInputData::Empty(), true);
  // The barracks are published as selected first, so the tower's selection below is a real change.
  // The count stays at 1, as this is not the bubble's building.
  selectionRecord->SetData(selection);
  EXPECT_EQ(gifts->requested.size(), 1U);
  selection->SetBuildingSelection(slot->building, SceneObjectInputData::Empty(), true);
  selectionRecord->SetData(selection);
  ASSERT_EQ(gifts->requested.size(), 2U) << "a selection of the building with a ready gift collects it";
  EXPECT_FALSE(idle->activeSelf());

  // Collected for real: the reply's cooldown keeps the gift hidden.
  cooldowns->byId["building_slot_4_TowerGift"] = std::make_shared<const GiftCooldown>("building_slot_4_TowerGift", 60.0F);
  // The cooldown is entered before the task succeeds, so the bubble finds it when it looks again.
  // In the other order the gift would still count as ready at that moment, as it did after the
  // timeout.
  gifts->pending->Set(std::vector<data::Obtainable>{{1, 0, 100}});
  giftRecord->NotifyChange();
  Settle(2);
  EXPECT_FALSE(idle->activeSelf());
  // The model goes with its game contexts while the engine's heartbeat still runs.
  engine::DestroyImmediate(tower->model);
  // The building would otherwise go on handing out a pointer to a destroyed object through
  // SceneObject.
  tower->model = nullptr;
}

}  // namespace
}  // namespace vyk::quillon::gametest
