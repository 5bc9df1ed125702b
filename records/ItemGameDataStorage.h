#pragma once
// The item table ("ItemData.bytes"): every item row and the item collections.
//
// `PlayerItemData` is the (concrete) base of a record family with six
// subtypes, each adding the members of one kind of item. Items are held
// through std::shared_ptr. `useCaseType` is carried as a plain number: files
// may hold use cases this build does not name, and `UseCase()` offers the
// number as an `ItemUseCase`. `DataValueType` is a member of its own; nothing
// ties it to the subtype.
//
// Fresh state: every member 0, false or absent; the storage's array and map
// are absent.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/BattleGameDataStorage.h"
#include "records/DisplayPackageData.h"
#include "records/Enumerations.h"
#include "records/Obtainable.h"
#include "records/RecordTypes.h"

namespace vyk::quillon::data {

// The 56 uses of an item, numbered 0 to 55.
enum class ItemUseCase : int32_t {
  None, RandomTeleport, Teleport, RuinedCityTeleport, ConflictRuinedCityTeleport,
  AllianceTeleportBeacon, AllianceBeacon, ActivateVIP, AddVipPoints, AddCommanderXP,
  TemporaryBoost, AddHeroXP, BoostHeroXP, RenamePlayer, RenameCommander, RenameCity,
  ChangePlayerAppearance, ChangeCommanderAppearance, MoveBuilding, DailyRefreshQuest,
  AllianceRefreshQuest, Chest, Gift, SpeedUp, AllianceSpeedUp, BoostTrainingSpeed,
  BoostConstructionSpeed, AccelerateMarch, BoostMarchSpeed, AddResource, BoostGathering,
  AutoCollectResources, BoostFoodProduction, BoostEnergyProduction, BoostOilProduction,
  BoostMetalProduction, BoostCoinProduction, PeaceShield, AntiScout, BoostAttack, BoostDefense,
  BoostDefenseDebuff, BoostAttackDebuff, BoostMarchSize, DoubleFakeArmy, TripleFakeArmy,
  RecallMarch, UpkeepReduction, ReinforcementEmergency, HeroEquipment, HeroGear,
  AddHeroGearXp, ObtainableJunk, ObtainableIntel, ProbabilityTree, RealmTransfer,
};

struct PlayerItemData {
  virtual ~PlayerItemData() = default;

  ItemUseCase UseCase() const noexcept { return static_cast<ItemUseCase>(useCaseType); }

  int32_t ItemId = 0;
  std::optional<std::string> DebugName;
  int32_t ObtainableType = 0;
  int32_t useCaseType = 0;
  bool IsIndependent = false;
  ItemValueType DataValueType = ItemValueType::Consumable;
  std::optional<DisplayPackageData> DisplayPackage;

  // The display package's "LocNameReference"; none when the package or the key is absent.
  std::optional<std::string> GetNameTextID() const {
    return DisplayPackage ? (*DisplayPackage)["LocNameReference"] : std::nullopt;
  }
};

struct PlayerConsumableItemData : PlayerItemData {
  Text Condition;
};

struct PlayerAmountItemData : PlayerItemData {
  int64_t Amount = 0;
};

struct PlayerPercentItemData : PlayerItemData {
  float Percent = 0.0F;
};

struct PlayerResourceItemData : PlayerItemData {
  std::optional<ResourceAmount> Resource;
};

struct PlayerBoostItemData : PlayerItemData {
  std::optional<TempBoostData> TemporaryBoost;
};

// An item whose use draws from a probability tree.
struct ProbabilityTreeItemData : PlayerItemData {
  Text ProbabilityTree;
  Text Condition;
};

struct ItemGameDataStorage {
  std::optional<std::vector<std::shared_ptr<PlayerItemData>>> items;
  std::optional<Map<std::string, std::optional<std::vector<std::string>>>> CollectionMap;
};

}  // namespace vyk::quillon::data
