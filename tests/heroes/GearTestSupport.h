/*
 * Supplies an in-memory game data service for tests that need gear, junk, property combinations
 * and a mercenary to wear them. The constructor fills a mutable storage row by row, then moves it
 * into a shared const table; the two accessors hand out that same table on each call. Rows are
 * appended, so the order of the lists below is the order of the table.
 */
#pragma once
// The gear tests' game data: gear 7 (properties 1, 2), gear 8 (property 5), gear 11 and 12 (no
// properties); junk 101 (property 3) and 102 (property 4); the combinations, in table order,
// {1,3} 10%, {2,4} 20%, {} 5% (never complete) and {5,9} 40%; mercenary 101.

#include <memory>
#include <utility>
#include <vector>

#include "data/core/GearGameData.h"
#include "data/core/MercenariesGameData.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::geartest {

// Takes the list by value and moves it on, so a call can pass a brace list: Combo({1, 3}, 10) is a
// row of properties 1 and 3 with a bonus of 10.
inline data::GearPropertyComboData Combo(std::vector<int32_t> pProperties, int32_t pBonus) {
  data::GearPropertyComboData combo;
  combo.properties = std::move(pProperties);
  combo.BonusPercentAdded = pBonus;
  return combo;
}

class GearGameDataFixture : public testing::NullGameData {
 public:
  GearGameDataFixture() {
    data::GearGameDataStorage storage;
    // The vector type is spelled out in each pair because a bare {} has no type from which the
    // pair could be deduced.
    for (const auto& [id, properties] : {std::pair{7, std::vector<int32_t>{1, 2}}, std::pair{8, std::vector<int32_t>{5}},
                                                std::pair{11, std::vector<int32_t>{}}, std::pair{12, std::vector<int32_t>{}}}) {
      auto row = std::make_shared<data::GearData>();
      row->Id = id;
      row->properties = properties;
      storage.gear.push_back(row);
    }
    for (const auto& [id, properties] : {std::pair{101, std::vector<int32_t>{3}}, std::pair{102, std::vector<int32_t>{4}}}) {
      auto row = std::make_shared<data::JunkData>();
      row->Id = id;
      row->properties = properties;
      storage.junk.push_back(row);
    }
    for (const auto& combo : {Combo({1, 3}, 10), Combo({2, 4}, 20), Combo({}, 5), Combo({5, 9}, 40)}) {
      storage.propertyCombos.push_back(std::make_shared<data::GearPropertyComboData>(combo));
    }
    // The move gives the rows away, so a new row has to be pushed before this line.
    gear = std::make_shared<const GearGameData>(std::move(storage));
    data::MercenariesData root;
    data::MercenaryData merc;
    merc.Id = 101;
    root.mercenaries.push_back(merc);
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));
  }
  std::shared_ptr<const GearGameData> Gear() const override { return gear; }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }

  std::shared_ptr<const GearGameData> gear;
  std::shared_ptr<const MercenariesGameData> mercenaries;
};

}  // namespace vyk::quillon::geartest
