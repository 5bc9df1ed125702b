#pragma once
// The garage's test world: a unit table (a tank and a jeep of two vehicle roles, a trap, a
// vehicle without a role and a turret), the player variable "ArmyHealingCapacity" (40, raised by
// boost 5) and an inventory record whose entries the tests set and publish under the inventory's
// keys.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/DataContainer.h"
#include "core/IDataCenter.h"
#include "data/core/BoostSharedData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/UnitGameData.h"
#include "records/Obtainable.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::garagetest {

constexpr int32_t TANK = 31;
constexpr int32_t JEEP = 32;
constexpr int32_t MINE = 33;
constexpr int32_t TRUCK = 34;
constexpr int32_t TURRET = 35;
constexpr int32_t CAPACITY_BOOST = 5;
constexpr int64_t BASE_CAPACITY = 40;

inline data::UnitData MakeUnit(int32_t pId, const char* pName, data::UnitCategory pCategory, data::UnitRole pRole) {
  data::UnitData unit;
  unit.UnitId = pId;
  unit.Name = pName;
  unit.Category = pCategory;
  unit.Role = pRole;
  unit.Tier = pId - 30;
  data::DisplayPackageData package;
  package.contents["Icon"] = std::string("icon_") + pName;
  package.contents["LocNameReference"] = std::string("loc_") + pName;
  unit.DisplayPackage = package;
  return unit;
}

class GarageTables : public testing::NullGameData {
 public:
  GarageTables() {
    data::UnitGameDataStorage units;
    units.units.emplace();
    units.units->push_back(MakeUnit(TANK, "tank", data::UnitCategory::Vehicle, data::UnitRole::VehicleAssault));
    units.units->push_back(MakeUnit(TURRET, "turret", data::UnitCategory::Vehicle, data::UnitRole::VehicleHeavy));
    units.units->push_back(MakeUnit(JEEP, "jeep", data::UnitCategory::Vehicle, data::UnitRole::VehicleRecon));
    units.units->push_back(MakeUnit(MINE, "mine", data::UnitCategory::Trap, data::UnitRole::TrapAssault));
    units.units->push_back(MakeUnit(TRUCK, "truck", data::UnitCategory::Vehicle, data::UnitRole::None));
    unitTable = std::make_shared<const UnitGameData>(std::move(units));
    data::GameVariablesDataStorage variables;
    variables.PlayerVariableByName.insert_or_assign(
        "ArmyHealingCapacity",
        data::PlayerVariable("ArmyHealingCapacity", 1,
                             std::make_shared<data::BoostableLong>(BASE_CAPACITY, std::vector<int32_t>{CAPACITY_BOOST}, "Player")));
    variableTable = std::make_shared<GameVariablesGameData>(std::move(variables));
  }
  std::shared_ptr<const UnitGameData> Unit() const override { return unitTable; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variableTable; }
  std::shared_ptr<const UnitGameData> unitTable;
  std::shared_ptr<const GameVariablesGameData> variableTable;
};

// The entries (type, sub type, amount) in insertion order.
class HeldUnits final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override { return GetObtainableQuantity(pType, pSubType) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    for (const auto& entry : held) {
      if (entry.Type == pType && entry.SubType == pSubType) return entry.Amount;
    }
    return 0;
  }
  void GetObtainablesForType(int32_t pType, std::vector<data::Obtainable>& pOutput) const override {
    for (const auto& entry : held) {
      if (entry.Type == pType && entry.Amount > 0) pOutput.push_back(entry);
    }
  }
  void GetObtainablesForType(int32_t pType, std::unordered_map<int32_t, int64_t>& pOutput) const override {
    for (const auto& entry : held) {
      if (entry.Type == pType && entry.Amount > 0) pOutput.insert_or_assign(entry.SubType, entry.Amount);
    }
  }
  std::vector<data::Obtainable> held;
};

// Publishes the record under the whole inventory's key and under the per-type keys of the types
// given (the inventory service notifies the per-type keys of the types that changed).
inline void PublishInventory(library::IDataCenter& pCenter, const std::shared_ptr<HeldUnits>& pUnits, std::vector<int32_t> pTypes) {
  pCenter.CreateDataContainer<InventorySharedData>(InventorySharedData::KEY, std::shared_ptr<InventorySharedData>(pUnits));
  for (int32_t type : pTypes) {
    pCenter.CreateDataContainer<InventorySharedData>(InventoryUtil::GetDataKey(type), std::shared_ptr<InventorySharedData>(pUnits));
  }
}

inline void PublishBoost(library::IDataCenter& pCenter, int64_t pAdditive) {
  auto boosts = std::make_shared<BoostSharedData>();
  boosts->SetPlayerBoost(data::Boost(CAPACITY_BOOST, pAdditive, 0.0F));
  pCenter.CreateDataContainer<BoostSharedData>(BoostSharedData::KEY, boosts);
}

// The obtainable type names the repair gauge looks up: "Unit" 7 and "Damaged" 9.
inline std::shared_ptr<const GlobalTypeGameData> UnitAndDamagedTypes() {
  data::GlobalTypeGameDataStorage storage;
  storage.typeById[7] = std::string("Unit");
  storage.typeById[9] = std::string("Damaged");
  storage.idByType["Unit"] = 7;
  storage.idByType["Damaged"] = 9;
  return std::make_shared<const GlobalTypeGameData>(storage);
}

}  // namespace vyk::quillon::garagetest
