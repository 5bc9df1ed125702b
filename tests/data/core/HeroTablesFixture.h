#pragma once
// Small hero tables for the tests of the mercenary, unit, gear and skill tables and of what is
// built from them (simulated and marching mercenaries, troop records): a game data service that
// answers those tables, each built from its encoded file.

#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "codec/tables/TableCodec.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SkillGameData.h"
#include "data/core/UnitGameData.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::testing {

inline std::shared_ptr<data::BoostableInt> Boostable(int32_t pValue, std::vector<int32_t> pIds = {}) {
  return std::make_shared<data::BoostableInt>(pValue, std::move(pIds), "Player");
}

inline data::UnitData Vehicle(const std::string& pName, data::UnitRole pRole, int32_t pTier, int32_t pLoad) {
  data::UnitData unit;
  unit.Name = pName;
  unit.UnitId = CSVToJSONUtil::GetStringHash(pName);
  unit.Role = pRole;
  unit.Category = data::UnitCategory::Vehicle;
  unit.Tier = pTier;
  unit.Load = Boostable(pLoad, {77});
  return unit;
}

// Assault vehicles of tiers 1 to 4 (loads 10, 20, 30, 40), one recon vehicle of tier 1 and a
// generic trap of tier 2.
inline data::UnitGameDataStorage Units() {
  data::UnitGameDataStorage storage;
  storage.units.emplace();
  for (int32_t tier = 1; tier <= 4; ++tier) {
    storage.units->push_back(Vehicle("assault_" + std::to_string(tier), data::UnitRole::VehicleAssault, tier, 10 * tier));
  }
  storage.units->push_back(Vehicle("recon_1", data::UnitRole::VehicleRecon, 1, 5));
  auto trap = Vehicle("mines", data::UnitRole::TrapGeneric, 2, 0);
  trap.Category = data::UnitCategory::Trap;
  storage.units->push_back(trap);
  return storage;
}

inline int32_t Hash(const std::string& pName) { return CSVToJSONUtil::GetStringHash(pName); }

// Mercenary "Ada" (assault, rarity 3, gear slots "weapon" from level 1 and "armor" from level 5,
// skills "Burn" from level 1 and "Shield" from level 10) on progression "hero" of 3 levels
// (troop limits 100, 200, 300).
inline data::MercenariesData MercenaryRoot() {
  data::MercenaryData ada;
  ada.Reference = "Ada";
  ada.Id = Hash("Ada");
  ada.ProgressionReference = "hero";
  ada.ProgressionId = Hash("hero");
  ada.VehicleRole = static_cast<int32_t>(data::UnitRole::VehicleAssault);
  ada.PreferredPosition = 2;
  ada.Rarity = 3;
  ada.gearSlots.push_back(data::MercenaryGearSlotData{Hash("weapon"), std::string("weapon"), 1, std::nullopt});
  ada.gearSlots.push_back(data::MercenaryGearSlotData{Hash("armor"), std::string("armor"), 5, std::nullopt});
  ada.skillData.push_back(data::MercenarySkillData{Hash("Burn"), 1, {}, std::nullopt});
  ada.skillData.push_back(data::MercenarySkillData{Hash("Shield"), 10, {}, std::nullopt});
  data::MercenariesData root;
  root.mercenaries.push_back(ada);
  data::Map<int32_t, std::optional<data::MercenaryLevelData>> levels;
  for (int32_t level = 1; level <= 3; ++level) levels.emplace(level, data::MercenaryLevelData{1000 * level, 100 * level, std::nullopt});
  root.levelDataByProgressionId.emplace(Hash("hero"), levels);
  return root;
}

inline std::shared_ptr<data::GearData> Gear(const std::string& pName, const std::string& pSlot) {
  auto gear = std::make_shared<data::GearData>();
  gear->Reference = pName;
  gear->Id = Hash(pName);
  gear->GearSlot = pSlot;
  gear->GearSlotId = Hash(pSlot);
  return gear;
}

inline data::GearGameDataStorage GearStorage() {
  data::GearGameDataStorage storage;
  storage.gear = {Gear("sword", "weapon"), Gear("axe", "weapon"), Gear("plate", "armor")};
  return storage;
}

// One of the player's swords.
struct SwordPiece final : IGearData {
  SwordPiece(int64_t pUniqueId, int32_t pLevel) : uniqueId(pUniqueId), level(pLevel) {}
  int32_t GearId() const override { return Hash("sword"); }
  int64_t UniqueId() const override { return uniqueId; }
  int32_t Level() const override { return level; }
  int64_t uniqueId;
  int32_t level;
};

// The same gear, the sword on progression "blade" of two levels: level 1 goes on only when the
// set "NeedsForge" holds, level 2 has no condition.
inline data::GearGameDataStorage LockedBladeStorage() {
  auto storage = GearStorage();
  storage.gear[0]->ProgressionId = Hash("blade");
  data::GearGameDataStorage::LevelsByLevel levels;
  levels.emplace(1, data::GearLevelData{100, std::string("NeedsForge")});
  levels.emplace(2, data::GearLevelData{200, std::nullopt});
  storage.levelDataByReference.emplace(Hash("blade"), levels);
  return storage;
}

// The player's holdings as a map of (type, sub type) to quantity.
class HeldObtainables final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override {
    return GetObtainableQuantity(pType, pSubType) > 0;
  }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    auto found = quantities.find({pType, pSubType});
    return found == quantities.end() ? 0 : found->second;
  }
  std::map<std::pair<int32_t, int32_t>, int64_t> quantities;
};

// The player's roster: the held mercenaries by id, and the ids ready to be rescued (a held one
// never is).
class HeldRoster final : public MercenarySharedData {
 public:
  bool HasMercenary(int32_t pId) const override { return held.contains(pId); }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    auto found = held.find(pId);
    return found == held.end() ? nullptr : found->second;
  }
  bool IsMercenaryReadyToRescue(int32_t pId, library::IDataCenter*) const override {
    return !HasMercenary(pId) && rescuable.contains(pId);
  }
  std::shared_ptr<const IPlayerMercenary> FindMercWithEquipped(int64_t pGearUniqueId) const override {
    for (const auto& [id, mercenary] : held) {
      if (mercenary->HasGearEquipped(pGearUniqueId)) return mercenary;
    }
    return nullptr;
  }
  int32_t GetSquadDefensivePriority(int32_t pSquadID) const override { return priorities.at(pSquadID); }
  std::map<int32_t, std::shared_ptr<const IPlayerMercenary>> held;
  std::set<int32_t> rescuable;
  std::map<int32_t, int32_t> priorities;  // squad id -> defensive priority
};

class HeroGameData : public NullGameData {
 public:
  HeroGameData()
      : mercenaries(MercenariesGameData::Create(codec::EncodeTable(MercenaryRoot()))),
        units(UnitGameData::Create(codec::EncodeTable(Units()))),
        gear(GearGameData::Create(codec::EncodeTable(GearStorage()))) {}

  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  std::shared_ptr<const GearGameData> Gear() const override { return gear; }
  std::shared_ptr<const SkillGameData> Skills() const override { return skills; }

  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const UnitGameData> units;
  std::shared_ptr<const GearGameData> gear;
  std::shared_ptr<const SkillGameData> skills;
};

// The hero tables with computer-controlled unlock conditions on Ada's skills ("Burn" needs
// pBurn, "Shield" pShield; none when empty) and game variables whose content reaches level
// pContentMaximum.
class ConditionedHeroGameData : public HeroGameData {
 public:
  ConditionedHeroGameData(const std::string& pBurn, const std::string& pShield, int32_t pContentMaximum) {
    auto root = MercenaryRoot();
    if (!pBurn.empty()) root.mercenaries[0].skillData[0].NPCUnlockCondition = pBurn;
    if (!pShield.empty()) root.mercenaries[0].skillData[1].NPCUnlockCondition = pShield;
    mercenaries = MercenariesGameData::Create(codec::EncodeTable(root));
    data::GameVariablesDataStorage storage;
    storage.Variables["contentMaximumLevel"] = std::to_string(pContentMaximum);
    variables = std::make_shared<const GameVariablesGameData>(storage);
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  const data::MercenaryData& Ada() const { return *mercenaries->GetMercenaryFromId(Hash("Ada")); }

  std::shared_ptr<const GameVariablesGameData> variables;
};

// The player's inventory holding exactly the given units (obtainable type 7), one of each.
class HeldUnits final : public InventorySharedData {
 public:
  explicit HeldUnits(std::set<int32_t> pUnits) : units(std::move(pUnits)) {}
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override {
    return pType == 7 && units.contains(pSubType);
  }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    return DoesPlayerHaveObtainable(pType, pSubType) ? 1 : 0;
  }
  std::set<int32_t> units;
};

}  // namespace vyk::quillon::testing
