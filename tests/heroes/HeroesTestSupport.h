/*
 * Builds the in-memory tables and the hand-filled inventory that the roster tests run on. The
 * constructor of RosterGameData fills one storage per table and wraps each in a shared const
 * object, which the overrides return. The tables refer to one another by number and by name, so
 * related rows have to change together. FakeInventory answers both of its queries from one public
 * map; writing to that map changes what the player owns but announces nothing.
 */
#pragma once
// Fixtures of the mercenary tests: a game data service with mercenaries 1 to 9 (preferred rows
// Front, Middle, Rear by id % 3; mercenary 8 a turret; mercenary 5 needing 10 intel to rescue)
// and an inventory record a test fills by hand.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "data/core/DisplayPackageGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/ItemGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "data/core/PlayerHoldings.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::heroestest {

class RosterGameData final : public testing::NullGameData {
 public:
  static constexpr int32_t TURRET = 8;
  static constexpr int32_t RESCUABLE = 5;
  static constexpr int32_t SQUAD_EMBLEM_TYPE = 31;

  RosterGameData() {
    data::MercenariesData root;
    for (int32_t id = 1; id <= 9; ++id) {
      data::MercenaryData merc;
      merc.Id = id;
      // Ids 3, 6 and 9 get 0 (Front), 1, 4 and 7 get 1 (Middle), 2, 5 and 8 get 2 (Rear), so
      // mercenaries 1, 2 and 3 fill three different rows.
      merc.PreferredPosition = id % 3;
      if (id == RESCUABLE) merc.Acquisition = data::MercenaryAcquisitionData{10};
      // Mercenary 3 is an assault vehicle whose skill 7 unlocks for 50 of resource 2.
      if (id == 3) {
        merc.VehicleRole = static_cast<int32_t>(data::UnitRole::VehicleAssault);
        // The cost reads type 1, subtype 2, quantity 50, so a test pays for it through the
        // inventory key {1, 2}.
        merc.skillData.push_back(data::MercenarySkillData{7, 1, {data::Obtainable{1, 2, 50}}, std::nullopt});
      }
      root.mercenaries.push_back(merc);
    }
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageDataStorage::Packages packages;
    data::DisplayPackageData turret;
    turret.contents.try_emplace("DisplayFilter", std::string("Turret"));
    packages.try_emplace(TURRET, turret);
    // Packages are filed by type first and by id second: 2 then 8 for the turret, 31 then 44 for
    // the emblem.
    storage.obtainablePackages.try_emplace(2, packages);
    // Emblem 44 of the squad emblems (global type 31) shows the icon "emblem_wolf".
    data::DisplayPackageDataStorage::Packages emblems;
    data::DisplayPackageData wolf;
    wolf.contents.try_emplace("Icon", std::string("emblem_wolf"));
    emblems.try_emplace(44, wolf);
    storage.obtainablePackages.try_emplace(SQUAD_EMBLEM_TYPE, emblems);
    data::GlobalTypeGameDataStorage typeStorage;
    // The same constant files the emblem packages above, so looking up this name gives 31, and 31
    // with 44 gives the wolf icon.
    typeStorage.idByType["SquadRepresentation"] = SQUAD_EMBLEM_TYPE;
    globalTypes = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(typeStorage);
    displayPackages = std::make_shared<const DisplayPackageGameData>(std::move(storage));
    // Item 301 adds experience to a mercenary; item 302 is a speed-up.
    data::ItemGameDataStorage itemStorage;
    // Creates the list first, because the loop pushes through the arrow operator, which needs a
    // value to be there.
    itemStorage.items.emplace();
    for (const auto& [id, useCase] : {std::pair{XP_ITEM, data::ItemUseCase::AddHeroXP}, std::pair{SPEED_ITEM, data::ItemUseCase::SpeedUp}}) {
      auto item = std::make_shared<data::PlayerItemData>();
      item->ItemId = id;
      item->useCaseType = static_cast<int32_t>(useCase);
      itemStorage.items->push_back(item);
    }
    items = std::make_shared<const ItemGameData>(std::move(itemStorage));
    // Skill 7 "skill_armor" costs 500 of resource 2 at level 3.
    data::SkillDataRoot skillRoot;
    data::SkillData armor;
    armor.Id = 7;
    armor.Reference = "skill_armor";
    armor.ProgressionReference = "armor_progression";
    skillRoot.skillsById[7] = armor;
    data::Map<int32_t, std::optional<std::vector<data::Obtainable>>> levels;
    levels[3] = std::vector<data::Obtainable>{data::Obtainable{1, 2, 500}};
    // The price is reached in two steps: skill 7 names its progression, then that name and the
    // level give the cost list. Level 3 is the one level with a price.
    skillRoot.skillUpgradeCostsPerLevelByReference["armor_progression"] = levels;
    skills = std::make_shared<const SkillGameData>(std::move(skillRoot));
  }
  std::shared_ptr<const SkillGameData> Skills() const override { return skills; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return globalTypes; }
  // The constructor above can use these two constants because member function bodies are compiled
  // as if they stood after the whole class.
  static constexpr int32_t XP_ITEM = 301;
  static constexpr int32_t SPEED_ITEM = 302;
  std::shared_ptr<const ItemGameData> Items() const override { return items; }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }

 private:
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const DisplayPackageGameData> displayPackages;
  std::shared_ptr<const ItemGameData> items;
  std::shared_ptr<const SkillGameData> skills;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> globalTypes;
};

class FakeInventory final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSubType) const override {
    return GetObtainableQuantity(pType, pSubType) > 0;
  }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSubType) const override {
    const auto found = held.find({pType, pSubType});
    // A pair that was not written counts as 0. The lookup uses find because the subscript operator
    // would insert and cannot be called on a const map.
    return found == held.end() ? 0 : found->second;
  }
  // Quantity by obtainable type and subtype, in that order: {3, 5} set to 10 is the intel that
  // mercenary 5 needs.
  std::map<std::pair<int32_t, int32_t>, int64_t> held;
};

}  // namespace vyk::quillon::heroestest
