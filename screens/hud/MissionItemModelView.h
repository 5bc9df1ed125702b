#pragma once
// MissionItemModelView: the bound list view of the mission window. By its ItemType it lists the
// missions ("AllMissions": missions, or the mission window's items each holding its "Mission"),
// the enemy mercenaries of a mission or its challenges ("Mission"), or
// the loot of a challenge ("LootItem", merged by type and sub-type), each element into one item
// of its collection.
//
// What holds:
//   - Without a model context or an item collection, or when the key the type needs is missing,
//     the items stay as they are; an unknown type empties the collection.
//   - Enemy items: "EnemyMerc" (the simulated mercenary), "Level" (32-bit) and the mercenary's
//     display entries. Loot items: "LootItem" (the obtainable) and its display entries.
//     Challenge items: "Challenge", "ChallengeDescription" (each objective's description followed
//     by " \n") and "LootItem" (its rewards). Mission items: "Mission", "Display" (the mission's
//     display entries), "Level" ("Lvl. " and the level) and "Enemies" (one dictionary per enemy
//     mercenary, army group by army group); the item's mission button (MissionInfo) gets the
//     mission and the mission window the view lies in (missionUI, found on first use), and joins
//     that window's mission buttons.
//   - A mission without an enemy party (one not set up) lists no enemies; a party whose
//     mercenaries the game data does not know lists none either, with a log line.
//
// Main thread only.

#include <cstdint>

#include "binding/lists/UICollectionModelView.h"

namespace vyk::quillon {

enum class MissionItemType : int32_t { OpponentMercs = 0, Missions = 1, Challenge = 2, ChallengeLoot = 3 };

class MissionUI;

class MissionItemModelView : public engine::Cloneable<MissionItemModelView, UICollectionModelViewBase> {
 public:
  static constexpr const char* MISSION_KEY = "Mission";
  static constexpr const char* ALL_MISSIONS_KEY = "AllMissions";
  static constexpr const char* LOOT_ITEM_KEY = "LootItem";

  MissionItemModelView() = default;
  MissionItemModelView(const MissionItemModelView& pOther) : Cloneable(pOther), ItemType(pOther.ItemType) {}

  MissionItemType ItemType = MissionItemType::Missions;
  // The mission window of the listed missions' buttons; null until first found among the parents.
  MissionUI* missionUI = nullptr;

  void HandleContextChanged() override;
  // The items the last mapping showed, in order.
  std::vector<UIModelContextBase*> Items() { return itemCollection().Items(); }
};

}  // namespace vyk::quillon
