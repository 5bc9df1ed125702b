/*
 * Builds fixed game tables in memory and serves owned heroes, amounts and squads from plain
 * containers that a test fills directly. HeroGameData makes its tables once in its constructor,
 * and Roster reads them to tell turrets from other mercenaries. Heroes are shared between Roster
 * and the test, so a change made through the pointer Add returns shows in the next query. Service
 * looks heroes up through its roster, logs skill and gear requests and keeps the latest task in a
 * field. Its runner must be set before a request that is not refused.
 */
#pragma once
// Stand-ins for the hero screens' tests: a small mercenary, skill and gear game data, a roster,
// a purse and a mercenary service that records its requests and answers with prepared tasks.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "app/runtime/TaskRunner.h"
#include "app/services/ScriptingTag.h"
#include "data/core/GearGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/IPlayerMercenary.h"
#include "data/core/IPlayerSquad.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include "data/core/SkillGameData.h"
#include "data/core/UnitGameData.h"
#include "heroes/IMercenaryManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"

namespace vyk::quillon::herotest {

// Whether a list item's "ScriptingTag" child carries the local id its data gave it and is
// registered for the scripts under its whole id, alone.
inline ::testing::AssertionResult TaggedForTheScripts(engine::Transform* pItem, const std::string& pLocal) {
  // A null item and an item without the child both end as a null tag, so they give the same
  // failure message instead of a crash.
  engine::Transform* holder = pItem != nullptr ? pItem->Find("ScriptingTag") : nullptr;
  auto* tag = holder != nullptr ? holder->gameObject()->GetComponent<ScriptingTag>() : nullptr;
  if (tag == nullptr) return ::testing::AssertionFailure() << "no scripting tag on the item";
  if (tag->LocalTagId != pLocal) return ::testing::AssertionFailure() << "local id " << tag->LocalTagId << ", not " << pLocal;
  const std::string& full = tag->ScriptingTagId();
  // The size test must come first: the sizes are unsigned, so a whole id of 3 characters against a
  // local id of 5 would wrap the start position to a huge number and substr would throw.
  if (full.size() < pLocal.size() || full.substr(full.size() - pLocal.size()) != pLocal) {
    return ::testing::AssertionFailure() << "whole id " << full << " does not end with " << pLocal;
  }
  std::vector<ScriptingTag*> found;
  ScriptingTag::TryGet(full, found);
  // Comparing with a list of exactly this tag catches three cases at once: nothing registered, a
  // different tag registered, or a second tag sharing the id.
  if (found != std::vector<ScriptingTag*>{tag}) return ::testing::AssertionFailure() << found.size() << " tags under " << full;
  return ::testing::AssertionSuccess();
}

// The slot ids appear both in the mercenaries' slots and in the gear rows' GearSlotId; sharing the
// constants keeps the two tables matching.
constexpr int32_t WEAPON = 11;
constexpr int32_t ARMOR = 12;
constexpr int32_t SKILL = 70;

// try_emplace keeps the first value when a key is given twice.
inline data::DisplayPackageData Package(std::vector<std::pair<std::string, std::string>> pEntries) {
  data::DisplayPackageData package;
  for (auto& [key, value] : pEntries) package.contents.try_emplace(key, value);
  return package;
}

// Mercenaries (id: rarity): 10: 1, 11: 5, 12: 3, 13: 2, 14: 4 (a turret), 15: 4 (a second
// turret, not owned unless a test adds it). Each has a weapon, an armour and a second weapon
// slot and skill 70 (unlocked at level 2, unlock cost 50 coin). Skill 70 costs 10 x level coin
// for levels 1 to 3 (its maximum). Progression 50: level rows 1..5 (level 4 needs 0 xp).
// Mercenary 13's first weapon slot opens only at level 10.
// Gear 1 and 3 fit the weapon slot (rarity colours "Blue", "Gold"), gear 2 and 4 the armour slot
// ("Green", "Red").
class HeroGameData final : public testing::NullGameData {
 public:
  HeroGameData() {
    data::MercenariesData root;
    for (const auto& [id, rarity] : std::vector<std::pair<int32_t, int32_t>>{{10, 1}, {11, 5}, {12, 3}, {13, 2}, {14, 4}, {15, 4}}) {
      data::MercenaryData merc;
      merc.Id = id;
      merc.Rarity = rarity;
      merc.ProgressionId = 50;
      merc.PreferredPosition = id == 12 ? 4 : 1;
      merc.TargetPosition = id == 12 ? -1 : 2;
      merc.Acquisition = data::MercenaryAcquisitionData{id == 10 ? 0 : 20, 0};
      // DisplayFilter is what Roster::GetDefensiveMercenaries reads to pick out turrets. The tribe
      // follows the id's parity: 10, 12 and 14 are North, 11, 13 and 15 South.
      merc.DisplayPackage = Package({{"DisplayFilter", id >= 14 ? "Turret" : "Standard"}, {"Tribe", id % 2 == 0 ? "North" : "South"},
                                      {"Border", "border_" + std::to_string(id)}});
      // Position in this list is the slot index (0, 1, 2). Indices 0 and 2 share the WEAPON id, so
      // a slot id alone does not name one slot, and Hero keys its gear by index. For mercenary 13,
      // index 0 waits for level 10 while index 2 is open from level 1.
      merc.gearSlots = {data::MercenaryGearSlotData{WEAPON, std::string("weapon"), id == 13 ? 10 : 1, std::nullopt},
                        data::MercenaryGearSlotData{ARMOR, std::string("armor"), 1, std::nullopt},
                        data::MercenaryGearSlotData{WEAPON, std::string("weapon"), 1, std::nullopt}};
      data::MercenarySkillData skill;
      skill.SkillId = SKILL;
      skill.LevelUnlocked = 2;
      // Type 1 with sub-id 4 is the Resource and Coin pair of the type table built below; changing
      // either side alone would break the link.
      skill.unlockCost = {data::Obtainable{1, 4, 50}};
      merc.skillData = {skill};
      root.mercenaries.push_back(merc);
    }
    data::Map<int32_t, std::optional<data::MercenaryLevelData>> levels;
    // The first value runs 100, 200, 300, 0, 500 and the second 10 to 50. The zero at level 4
    // gives tests a step without an experience requirement.
    for (int32_t level = 1; level <= 5; ++level) levels[level] = data::MercenaryLevelData{level == 4 ? 0 : 100 * level, 10 * level, std::nullopt};
    root.levelDataByProgressionId[50] = levels;
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));

    data::SkillDataRoot skillRoot;
    data::SkillData skill;
    skill.Id = SKILL;
    // This must equal the key under which the upgrade costs are stored below, or the skill has no
    // cost rows.
    skill.ProgressionReference = std::string("sp");
    skill.DisplayPackage = Package({{"LocDescriptionReference", "SKILL_DESC"}});
    skillRoot.skillsById[SKILL] = skill;
    // The entry is an optional, so emplace creates the empty cost map before it is filled. The
    // reference points into skillRoot and must not be used after the move below.
    auto& costs = skillRoot.skillUpgradeCostsPerLevelByReference["sp"].emplace();
    // Gives costs of 10, 20 and 30; the absence of a row for level 4 is what makes 3 the maximum.
    for (int32_t level = 1; level <= 3; ++level) costs[level] = std::vector<data::Obtainable>{{1, 4, 10 * level}};
    skills = std::make_shared<const SkillGameData>(std::move(skillRoot));

    data::GearGameDataStorage storage;
    for (const auto& [id, slot, colour] : std::vector<std::tuple<int32_t, int32_t, std::string>>{{1, WEAPON, "Blue"}, {2, ARMOR, "Green"}, {3, WEAPON, "Gold"}, {4, ARMOR, "Red"}}) {
      auto row = std::make_shared<data::GearData>();
      row->Id = id;
      row->GearSlotId = slot;
      row->DisplayPackage = Package({{"RarityColor", colour}});
      storage.gear.push_back(row);
    }
    gear = std::make_shared<const GearGameData>(std::move(storage));
    data::GlobalTypeGameDataStorage typeStorage;
    typeStorage.idByType = {{"Resource", 1}, {"MercenaryIntel", 3}};
    // Gold here is a resource name with id 5 and has nothing to do with the "Gold" rarity colour
    // of gear 3.
    typeStorage.resourceIdByType = {{"Coin", 4}, {"Gold", 5}};
    types = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(typeStorage);
  }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const SkillGameData> Skills() const override { return skills; }
  std::shared_ptr<const GearGameData> Gear() const override { return gear; }
  // The method has the same name as the type, so inside the class the type must be written with
  // its full namespace.
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return types; }
  // Null until WithUnits has run.
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  std::shared_ptr<const data::ConditionData> GetConditionData(const std::string& pReference) const override {
    const auto found = conditions.find(pReference);
    return found != conditions.end() ? found->second : nullptr;
  }
  // The pointer refers into the table that mercenaries holds, so replacing that table can leave it
  // dangling.
  const data::MercenaryData* Row(int32_t pId) const { return mercenaries->GetMercenaryFromId(pId); }
  // A unit table of one tier-1 vehicle for the mercenaries' vehicle role (none unless a test asks).
  void WithUnits() {
    // Builds a new table and swaps it in; a pointer taken from Unit() earlier keeps its old value,
    // so call this before handing out the game data.
    data::UnitGameDataStorage storage;
    // units is an optional and has to hold a list before the push_back through it.
    storage.units.emplace();
    data::UnitData unit;
    unit.UnitId = 100;
    // The constructor leaves VehicleRole at its default for all mercenaries, so taking it from
    // mercenary 10 makes this unit match the others too.
    unit.Role = static_cast<data::UnitRole>(Row(10)->VehicleRole);
    unit.Category = data::UnitCategory::Vehicle;
    unit.Tier = 1;
    storage.units->push_back(unit);
    units = std::make_shared<const UnitGameData>(std::move(storage));
  }

  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const SkillGameData> skills;
  std::shared_ptr<const GearGameData> gear;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> types;
  std::shared_ptr<const UnitGameData> units;
  // The condition sets by name (none unless a test adds them).
  std::map<std::string, std::shared_ptr<const data::ConditionData>> conditions;
};

// One owned mercenary whose answers come straight from public fields. Nothing checks them against
// the game tables: a test may set a level, slot or skill that the tables do not have.
class Hero final : public IPlayerMercenary {
 public:
  Hero(int32_t pId, int32_t pLevel, int64_t pExp = 0) : id(pId), level(pLevel), exp(pExp) {}
  int32_t MercenaryId() const override { return id; }
  int64_t Experience() const override { return exp; }
  int32_t Level() const override { return level; }
  MercenaryStatus Status() const override { return status; }
  bool HasGearAssignedToSlotIndex(int32_t pIndex) const override { return slots.contains(pIndex); }
  // Returns -1 for an empty slot, so -1 should not be used as a gear uid.
  int64_t GetGearIdAssignedToSlotIndex(int32_t pIndex) const override {
    const auto found = slots.find(pIndex);
    return found == slots.end() ? -1 : found->second;
  }
  // The uids come in ascending slot order because slots is a sorted map: {2: 9, 0: 7} gives 7, 9.
  std::vector<int64_t> GetGearIDs() const override {
    std::vector<int64_t> ids;
    for (const auto& [index, uid] : slots) ids.push_back(uid);
    return ids;
  }
  bool HasGearEquipped(int64_t pUid) const override { return GetSlotIndexOfGear(pUid) != -1; }
  const std::map<int32_t, int64_t>& GetAllGearBySlotIndex() const override { return slots; }
  // Searches by uid rather than by slot; if a uid sits in two slots, the lower index is returned,
  // and -1 means not equipped.
  int32_t GetSlotIndexOfGear(int64_t pUid) const override {
    for (const auto& [index, uid] : slots) {
      if (uid == pUid) return index;
    }
    return -1;
  }
  // A skill without an entry reads as level 0.
  int64_t GetSkillLevel(int32_t pSkill) const override {
    const auto found = skillLevels.find(pSkill);
    return found == skillLevels.end() ? 0 : found->second;
  }
  std::array<double, 2> GetPotentialStats() const override { return {0, 0}; }
  // Does nothing, so the values a test has set stay as they are.
  void UpdateWithDeprecatedData(const MercenaryServerDataDEPRECATED*) override {}
  int32_t id;
  int32_t level;
  int64_t exp;
  std::map<int32_t, int64_t> slots;
  std::map<int32_t, int64_t> skillLevels;
  MercenaryStatus status = MercenaryStatus::Idle;
};

// The owned mercenaries, keyed by id. List queries therefore answer in ascending id order, and
// they append to the output without clearing it.
class Roster final : public MercenarySharedData {
 public:
  explicit Roster(std::shared_ptr<const HeroGameData> pGameData) : gameData(std::move(pGameData)) {}
  bool HasMercenary(int32_t pId) const override { return heroes.contains(pId); }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    const auto found = heroes.find(pId);
    return found == heroes.end() ? nullptr : found->second;
  }
  // Decided by the rescuable set alone; ownership and the data centre are not consulted.
  bool IsMercenaryReadyToRescue(int32_t pId, library::IDataCenter*) const override { return rescuable.contains(pId); }
  void GetOwnedMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput,
                           const std::function<bool(const IPlayerMercenary&)>& pFilter) const override {
    for (const auto& [id, hero] : heroes) {
      // An empty filter function accepts every hero; calling it unchecked would throw.
      if (!pFilter || pFilter(*hero)) pOutput.push_back(hero);
    }
  }
  void GetOwnedMercenaryIDs(std::vector<int32_t>& pOutput) const override {
    for (const auto& [id, hero] : heroes) pOutput.push_back(id);
  }
  void GetDefensiveMercenaries(std::vector<std::shared_ptr<const IPlayerMercenary>>& pOutput) const override {
    for (const auto& [id, hero] : heroes) {
      const data::MercenaryData* row = gameData->Row(id);
      // A hero without a table row or display package is skipped, and a package without the key
      // counts as "Standard", so neither is taken for a turret.
      if (row && row->DisplayPackage && row->DisplayPackage->Get("DisplayFilter", "Standard") == "Turret") pOutput.push_back(hero);
    }
  }
  // If two heroes carry the same uid, the one with the lower id is returned.
  std::shared_ptr<const IPlayerMercenary> FindMercWithEquipped(int64_t pUid) const override {
    for (const auto& [id, hero] : heroes) {
      if (hero->HasGearEquipped(pUid)) return hero;
    }
    return nullptr;
  }
  // Adding an id again replaces the hero: a pointer from the earlier call stays valid, but changes
  // through it no longer reach the roster.
  std::shared_ptr<Hero> Add(int32_t pId, int32_t pLevel, int64_t pExp = 0) {
    auto hero = std::make_shared<Hero>(pId, pLevel, pExp);
    heroes[pId] = hero;
    return hero;
  }
  std::shared_ptr<const HeroGameData> gameData;
  std::map<int32_t, std::shared_ptr<Hero>> heroes;
  std::set<int32_t> rescuable;
};

// Amounts keyed by type and sub-id, so coin is {1, 4}. A pair without an entry reads as 0, and a
// stored 0 also counts as not having it.
class Purse final : public InventorySharedData {
 public:
  bool DoesPlayerHaveObtainable(int32_t pType, int32_t pSub) const override { return GetObtainableQuantity(pType, pSub) > 0; }
  int64_t GetObtainableQuantity(int32_t pType, int32_t pSub) const override {
    const auto found = amounts.find({pType, pSub});
    return found == amounts.end() ? 0 : found->second;
  }
  std::map<std::pair<int32_t, int32_t>, int64_t> amounts;
};

// Records every skill and gear request; each answers with a fresh task the test settles (none
// when refusing). It also hands out the squads, in the order given.
class Service final : public mercenary::IMercenaryManager, public ISquadRoster {
 public:
  // The defaulted equality lets a test compare the whole list of recorded requests in one
  // expectation.
  struct SkillRequest {
    int32_t mercenary;
    int32_t skill;
    int32_t level;
    bool operator==(const SkillRequest&) const = default;
  };
  const std::shared_ptr<library::DataContainer<MercenarySharedData>>& SharedData() const override { return container; }
  void AddExperience(int32_t, int32_t, int64_t) override {}
  // Both rescue calls return no task and leave no record.
  std::shared_ptr<library::ITask<int64_t>> RescueMercenary(const std::vector<network::servermessages::HeroArmy>&, int32_t,
                                                           library::Point2D) override {
    return nullptr;
  }
  std::shared_ptr<library::ITask<bool>> RescueMercenary(int32_t) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> SetMercenaryGear(int32_t pMercId, const std::map<int32_t, int64_t>& pSlots) override {
    // Recorded before the answer is made, so a refused request still appears in the list.
    gear.push_back({pMercId, pSlots});
    return Answer();
  }
  std::shared_ptr<network::ResponseTask> UpgradeMercenarySkill(int32_t pMerc, int32_t pSkill, int32_t pLevel) override {
    skills.push_back({pMerc, pSkill, pLevel});
    return Answer();
  }
  int32_t GetCountForType(const std::string&) override { return 0; }
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    // Looks in roster, not in container; the two are set separately, so a test using both should
    // keep them on the same data.
    return roster ? roster->GetMercenaryInstance(pId) : nullptr;
  }
  void GetPlayerSquads(std::vector<std::shared_ptr<const IPlayerSquad>>& pOutput) const override {
    pOutput.insert(pOutput.end(), squads.begin(), squads.end());
  }
  // Each accepted request overwrites answer. A test that sends two requests and wants to settle
  // the first must copy its task before sending the second. A refusal returns null and leaves the
  // earlier task in the field.
  std::shared_ptr<network::ResponseTask> Answer() {
    if (refuse) return nullptr;
    answer = runner->CreateDummyTask<std::shared_ptr<network::servermessages::BaseResponseMessage>>();
    return answer;
  }

  // Dereferenced without a check when a request is accepted.
  std::shared_ptr<library::ITaskRunner> runner;
  std::shared_ptr<library::DataContainer<MercenarySharedData>> container;
  std::shared_ptr<Roster> roster;
  std::vector<SkillRequest> skills;
  std::vector<std::pair<int32_t, std::map<int32_t, int64_t>>> gear;
  std::vector<std::shared_ptr<const IPlayerSquad>> squads;
  std::shared_ptr<library::IDummyTask<std::shared_ptr<network::servermessages::BaseResponseMessage>>> answer;
  bool refuse = false;
  ContextItems items;
};

}  // namespace vyk::quillon::herotest
