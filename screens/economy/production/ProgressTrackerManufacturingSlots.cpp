/*
 * Turns each change of the player base record into two groups of tracker slots. Awake builds a
 * pool per template and then registers for the record; each delivery rebuilds the building lists,
 * splits them by kind of shop and maps them onto the pools, calling Setup on the slots. The
 * manufacturing pool is mapped first because its count decides where the repair slots begin.
 * TearDown ends the registration and is reached from both OnDestroy and the destructor.
 */
#include "screens/economy/production/ProgressTrackerManufacturingSlots.h"

#include <stdexcept>

#include "app/runtime/GameContainer.h"
#include "app/services/IGameData.h"
#include "data/core/BuildingGameData.h"
#include "data/core/GameUtil.h"
#include "data/core/ManufacturingGameData.h"
#include "logic/conditions/IPlayerBaseBuilding.h"
#include "platform/di/Container.h"
#include "platform/engine/CloneRemap.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon {

namespace {
// Keeps a service that is already set. With no container the pointer stays null: without a data
// centre Awake does not register, and without game data no building passes the sorting.
template <class T>
void Resolve(std::shared_ptr<T>& pService) {
  if (pService) return;
  if (di::Container* container = library::GameContainer::Container()) pService = container->TryResolve<T>();
}
}  // namespace

ProgressTrackerManufacturingSlots::ProgressTrackerManufacturingSlots(const ProgressTrackerManufacturingSlots& pOther)
    : Cloneable(),
      ItemRoot(pOther.ItemRoot),
      ManufacturingSlotTemplate(pOther.ManufacturingSlotTemplate),
      RepairSlotTemplate(pOther.RepairSlotTemplate) {
  engine::CloneRemap::AddFixup([self = LifeToken(), this](const engine::CloneRemap& pMap) {
    // The token tells whether the copy still exists; without this test the fixup could write into
    // a destroyed object. The pools are not copied, as Awake makes them from the copy's own
    // references.
    if (self.expired()) return;
    ItemRoot = pMap.CopyOfAs(ItemRoot.Get());
    ManufacturingSlotTemplate = pMap.CopyOfAs(ManufacturingSlotTemplate.Get());
    RepairSlotTemplate = pMap.CopyOfAs(RepairSlotTemplate.Get());
  });
}

ProgressTrackerManufacturingSlots::~ProgressTrackerManufacturingSlots() {
  // A slot destroyed with its scene after the container's teardown finds the bus and the data
  // centre disposed: their listeners went with them.
  try {
    // After a completed OnDestroy subscribed is false and this does nothing.
    TearDown();
  } catch (const std::logic_error&) {
  }
}

void ProgressTrackerManufacturingSlots::Awake() {
  Resolve(datacenter);
  Resolve(gameData);
  // Slots go under ItemRoot, or under this object's own transform when none is set.
  engine::Transform* root = ItemRoot ? ItemRoot.Get() : transform();
  if (ProgressTrackerManufacturingSlot* slot = ManufacturingSlotTemplate.Get()) {
    slotCollection.emplace(slot, root);
    // The template is the source for slots and not a slot itself, so it is hidden.
    // OnPlayerBaseChanged switches the mapped slots on.
    slot->gameObject()->SetActive(false);
  }
  if (ProgressTrackerRepairSlot* slot = RepairSlotTemplate.Get()) {
    instantSlotCollection.emplace(slot, root);
    slot->gameObject()->SetActive(false);
  }
  listener = decltype(listener)::From(this, &ProgressTrackerManufacturingSlots::OnPlayerBaseChanged);
  if (!datacenter) return;
  // Registration comes last: the true argument asks for the current record at once, so the pools,
  // gameData and the listener have to be ready by now.
  subscribed = true;
  GameUtil::RegisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, listener, true, datacenter.get());
}

void ProgressTrackerManufacturingSlots::OnDestroy() {
  try {
    TearDown();
  } catch (const std::logic_error&) {
    // At shut-down the data centre or the bus may go first: their listeners went with them.
  }
}

void ProgressTrackerManufacturingSlots::TearDown() {
  if (subscribed && datacenter) {
    GameUtil::UnregisterOnDataChanged<PlayerBaseSharedData>(PlayerBaseSharedData::KEY, listener, datacenter.get());
  }
  subscribed = false;
}

bool ProgressTrackerManufacturingSlots::ContainsTimedManufacturing(const data::ManufacturingData& pShop) {
  // Stops at the first timed entry: costs of 0, none and 30 give true at the third. Null entries
  // are passed over, and a shop without entries gives false, which puts its building among the
  // repair slots.
  for (const data::ManufacturingMerchandise* merchandise : pShop.GetMerchandise()) {
    if (merchandise != nullptr && merchandise->CostInSecondsPerOrder && merchandise->CostInSecondsPerOrder->Value > 0.0F) {
      return true;
    }
  }
  return false;
}

void ProgressTrackerManufacturingSlots::OnPlayerBaseChanged(const std::shared_ptr<PlayerBaseSharedData>& pRecord) {
  // The lists are members, so clearing them keeps buildings of the previous record out. With a
  // null record they stay empty and the pools are mapped onto empty lists.
  buildings.clear();
  manufacturingBuildings.clear();
  instantManufacturingBuildings.clear();
  if (pRecord) pRecord->GetAllBuildings(buildings);
  const auto table = gameData ? gameData->Building() : nullptr;
  const auto shops = gameData ? gameData->Manufacturing() : nullptr;
  for (const auto& building : buildings) {
    if (!building || !table || !shops) continue;
    const data::BuildingData* row = table->GetBuildingByType(building->BuildingType());
    const data::BuildingLevelData* level = row != nullptr ? row->GetLevelData(building->BuildingLevel()) : nullptr;
    const data::ManufacturingData* shop = level != nullptr ? shops->GetShop(level->ManufacturingReference.value_or("")) : nullptr;
    // The shop comes from the building's current level, so a level change can move a building to
    // the other list. Each building that gets past this test goes into exactly one list.
    if (shop == nullptr) continue;
    (ContainsTimedManufacturing(*shop) ? manufacturingBuildings : instantManufacturingBuildings).push_back(building);
  }
  int32_t made = 0;
  if (slotCollection) {
    slotCollection->MapData<std::shared_ptr<IPlayerBaseBuilding>>(
        manufacturingBuildings,
        [this](ProgressTrackerManufacturingSlot* pSlot, const std::shared_ptr<IPlayerBaseBuilding>& pBuilding, int32_t pIndex) {
          // Setup comes before activation because enabling a slot registers its listener, whose
          // first call needs the building.
          pSlot->Setup(pBuilding, 2 * pIndex, gameData);
          pSlot->gameObject()->SetActive(true);
        });
    // Without a manufacturing template made stays 0 and the repair slots begin at index 0.
    made = static_cast<int32_t>(slotCollection->Count());
  }
  if (instantSlotCollection) {
    instantSlotCollection->MapData<std::shared_ptr<IPlayerBaseBuilding>>(
        instantManufacturingBuildings,
        [this, made](ProgressTrackerRepairSlot* pSlot, const std::shared_ptr<IPlayerBaseBuilding>& pBuilding, int32_t pIndex) {
          // With three manufacturing slots made is 3, so the repair slots get 6, 8 and so on,
          // continuing 0, 2 and 4.
          pSlot->Setup(pBuilding, 2 * (pIndex + made), gameData);
          pSlot->gameObject()->SetActive(true);
        });
  }
}

std::vector<ProgressTrackerManufacturingSlot*> ProgressTrackerManufacturingSlots::ManufacturingSlots() const {
  // The list is empty until Awake has made the pool, and stays so without a template.
  return slotCollection ? slotCollection->Items() : std::vector<ProgressTrackerManufacturingSlot*>{};
}

std::vector<ProgressTrackerRepairSlot*> ProgressTrackerManufacturingSlots::RepairSlots() const {
  return instantSlotCollection ? instantSlotCollection->Items() : std::vector<ProgressTrackerRepairSlot*>{};
}

}  // namespace vyk::quillon
