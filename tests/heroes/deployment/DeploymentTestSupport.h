/*
 * Builds a small game world that the squad and deployment tests steer through plain fields. The
 * game data fills constant tables in its constructor and swaps in a new table when a test changes
 * one, so a change has to come before the tested code fetches that table. The fixture creates the
 * game data, the roster over it and the manager over the roster, and its SetUp binds them in the
 * container together with the scripts and a data centre. Fixture and manager share one roster, so
 * a mercenary given by a test shows in the manager's shared data. The fakes answer from public
 * fields and record requests for later checks.
 */
#pragma once
// Fixtures of the squad panel tests: game data with mercenaries 1 to 12 (vehicle roles cycling
// through recon 2, assault 1, heavy 8, strike 4 by id % 4; preferred rows Front, Middle, Rear by
// id % 3; target rows Front for odd ids, Any for even ones), one tier 1 vehicle per role (unit ids
// 101 assault, 102 recon, 104 strike, 108 heavy) and display packages naming each mercenary; a
// mercenary service stand-in over a real roster; a unit assignment that gives every member 10
// units of its tier 1 vehicle and a power calculator answering 100.5 × its level (or -1 for
// mercenaries listed in `failing`).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "core/DataCenter.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/GameVariablesGameData.h"
#include "data/core/GearGameData.h"
#include "data/core/GlobalTypeGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PrivilegeGameData.h"
#include "data/core/SkillGameData.h"
#include "data/core/UnitGameData.h"
#include "heroes/IMercenaryManager.h"
#include "heroes/MercenarySharedDataInternal.h"
#include "records/Enumerations.h"
#include "scripting/shared/ISharedScriptingManager.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon::deploymenttest {

// The remainder indexes the array: id 5 gives 5 % 4 = 1 and role 1, id 4 gives index 0 and role 2.
// Ids must not be negative, since a negative remainder would index before the array.
inline int32_t RoleOf(int32_t pId) {
  static constexpr int32_t roles[] = {2, 1, 8, 4};
  return roles[pId % 4];
}
// Role 8 gives unit 108. The constructor below names its vehicles with this function and tests
// compute expected units with it, so both follow one rule.
inline int32_t UnitOfRole(int32_t pRole) { return 100 + pRole; }

// The tables are const objects behind shared pointers. A setter replaces the pointer and does not
// edit the table, so code that fetched the earlier table keeps seeing the earlier rows.
class SquadGameData final : public testing::NullGameData {
 public:
  static constexpr int32_t SQUAD_EMBLEM_TYPE = 31;
  SquadGameData() {
    data::MercenariesData root;
    // Twelve ids are enough to pair each of the four roles with each of the three preferred rows
    // exactly once, because 4 and 3 have no common factor.
    for (int32_t id = 1; id <= 12; ++id) {
      data::MercenaryData merc;
      merc.Id = id;
      merc.VehicleRole = RoleOf(id);
      merc.PreferredPosition = id % 3;
      merc.TargetPosition = id % 2 == 1 ? 0 : 3;
      // Matches Tier 1 of the vehicles below. The chart generator looks for the vehicle of a
      // mercenary's role at the tier of its rarity, so the two numbers have to agree.
      merc.Rarity = 1;
      root.mercenaries.push_back(merc);
    }
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));
    data::UnitGameDataStorage unitStorage;
    // Creates the empty list first; the push_back calls below go through `->` and need a list to
    // be there.
    unitStorage.units.emplace();
    for (int32_t role : {1, 2, 4, 8}) {
      data::UnitData unit;
      unit.UnitId = UnitOfRole(role);
      unit.Role = static_cast<data::UnitRole>(role);
      unit.Category = data::UnitCategory::Vehicle;
      unit.Tier = 1;
      unitStorage.units->push_back(unit);
    }
    units = std::make_shared<const UnitGameData>(std::move(unitStorage));
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageDataStorage::Packages mercs;
    for (int32_t id = 1; id <= 12; ++id) {
      // The name is built from the id, so id 3 is called merc_3 and a test can tell from a shown
      // name which mercenary it belongs to.
      data::DisplayPackageData package;
      package.contents.try_emplace("Name", "merc_" + std::to_string(id));
      mercs.try_emplace(id, package);
    }
    storage.obtainablePackages.try_emplace(2, mercs);
    data::DisplayPackageDataStorage::Packages emblems;
    // Both texts derive from one word: id 44 gets the icon emblem_wolf and the name reference
    // emblem_wolf_name.
    for (const auto& [id, icon] : {std::pair{44, "emblem_wolf"}, std::pair{45, "emblem_bear"}}) {
      data::DisplayPackageData emblem;
      emblem.contents.try_emplace("Icon", std::string(icon));
      emblem.contents.try_emplace("LocNameReference", std::string(icon) + "_name");
      emblems.try_emplace(id, emblem);
    }
    storage.obtainablePackages.try_emplace(SQUAD_EMBLEM_TYPE, emblems);
    data::GlobalTypeGameDataStorage typeStorage;
    // The type name leads to the same number under which the emblem packages were stored above.
    // Using the constant in both places keeps a lookup by name and then by number from ending in
    // an empty type.
    typeStorage.idByType["SquadRepresentation"] = SQUAD_EMBLEM_TYPE;
    globalTypes = std::make_shared<const ::vyk::quillon::GlobalTypeGameData>(typeStorage);
    displayPackages = std::make_shared<const DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const UnitGameData> Unit() const override { return units; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return displayPackages; }
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> GlobalTypeGameData() const override { return globalTypes; }
  // Null until SetPrivileges has run; Skills and Gear likewise return null until SetSkills and
  // SetGear.
  std::shared_ptr<const PrivilegeGameData> Privileges() const override { return privileges; }
  std::shared_ptr<const SkillGameData> Skills() const override { return skills; }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  std::shared_ptr<const GearGameData> Gear() const override { return gear; }
  // Gives the mercenary one gear slot per (slot id, unlock level) pair, in order, and the skills
  // of pSkillIds (unlocked at level 1), and makes the gear table of the (gear id, slot id) pairs.
  void SetGear(int32_t pMercenaryId, std::vector<std::pair<int32_t, int32_t>> pSlots,
               std::vector<std::pair<int32_t, int32_t>> pPieces, std::vector<int32_t> pSkillIds = {}) {
    // The current table is const, so a copy is edited and put in its place. Rows changed by an
    // earlier call are part of the copy and survive. An id without a row changes no mercenary, yet
    // the gear table is still rebuilt.
    data::MercenariesData root = mercenaries->Root();
    for (auto& row : root.mercenaries) {
      if (row.Id != pMercenaryId) continue;
      row.gearSlots.clear();
      for (const auto& [slotId, level] : pSlots) {
        data::MercenaryGearSlotData slot;
        slot.SlotId = slotId;
        slot.LevelUnlocked = level;
        row.gearSlots.push_back(slot);
      }
      // Skills are appended while the slots above are cleared first, so a second call for the same
      // mercenary replaces its slots but adds to its skills.
      for (const int32_t skillId : pSkillIds) {
        data::MercenarySkillData skill;
        skill.SkillId = skillId;
        skill.LevelUnlocked = 1;
        row.skillData.push_back(skill);
      }
    }
    mercenaries = std::make_shared<const MercenariesGameData>(std::move(root));
    // Starts empty, so the gear table holds just the pieces of the latest call. A test that equips
    // two mercenaries has to pass the pieces of both in the second call.
    data::GearGameDataStorage storage;
    for (const auto& [gearId, slotId] : pPieces) {
      auto piece = std::make_shared<data::GearData>();
      piece->Id = gearId;
      piece->GearSlotId = slotId;
      storage.gear.push_back(piece);
    }
    gear = std::make_shared<const GearGameData>(std::move(storage));
  }
  // Skill rows with the given ids (no effects).
  void SetSkills(std::initializer_list<int32_t> pIds) {
    // The new table replaces the earlier one completely. An id given twice leaves one row.
    data::SkillDataRoot root;
    for (int32_t id : pIds) {
      data::SkillData skill;
      skill.Id = id;
      root.skillsById.insert_or_assign(id, skill);
    }
    skills = std::make_shared<const SkillGameData>(std::move(root));
  }
  // The privilege rows: name -> condition.
  void SetPrivileges(std::initializer_list<std::pair<std::string, std::string>> pRows) {
    // Rows of an earlier call are dropped, and of two rows with the same name the later condition
    // wins.
    data::PrivilegeGameDataStorage storage;
    for (const auto& [name, condition] : pRows) storage.conditionByPrivilege[name] = condition;
    privileges = std::make_shared<const PrivilegeGameData>(std::move(storage));
  }

 private:
  std::shared_ptr<const PrivilegeGameData> privileges;
  std::shared_ptr<const SkillGameData> skills;
  std::shared_ptr<const GearGameData> gear;
  // The lambda runs at once while the member is initialised: the storage has to be filled before
  // it goes behind a pointer to const. The variable's value is kept as text.
  std::shared_ptr<const GameVariablesGameData> variables = [] {
    data::GameVariablesDataStorage storage;
    storage.Variables["contentMaximumLevel"] = "60";
    return std::make_shared<const GameVariablesGameData>(std::move(storage));
  }();
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const UnitGameData> units;
  std::shared_ptr<const DisplayPackageGameData> displayPackages;
  std::shared_ptr<const ::vyk::quillon::GlobalTypeGameData> globalTypes;
};

class FakeMercenaryManager final : public mercenary::IMercenaryManager {
 public:
  // The manager shares the roster it is given, so mercenaries added to that roster later are seen
  // through SharedData without another step.
  explicit FakeMercenaryManager(std::shared_ptr<mercenary::MercenarySharedDataInternal> pRoster)
      : roster(std::move(pRoster)),
        container(std::make_shared<library::DataContainer<MercenarySharedData>>(roster, MercenarySharedData::KEY)) {}
  const std::shared_ptr<library::DataContainer<MercenarySharedData>>& SharedData() const override { return container; }
  void AddExperience(int32_t, int32_t, int64_t) override {}
  std::shared_ptr<library::ITask<int64_t>> RescueMercenary(const std::vector<network::servermessages::HeroArmy>& pArmies, int32_t pRealm,
                                                           library::Point2D pDestination) override {
    // The request is stored before the answer is returned, so it can be checked even when
    // rescueAnswer is left null.
    rescues.push_back(Rescue{pArmies, pRealm, pDestination});
    return rescueAnswer;
  }
  // The rescue marches asked for, and the task each is answered with (none: no task).
  struct Rescue {
    std::vector<network::servermessages::HeroArmy> armies;
    int32_t realm = 0;
    library::Point2D destination;
  };
  std::vector<Rescue> rescues;
  std::shared_ptr<library::ITask<int64_t>> rescueAnswer;
  // This overload is not recorded in `rescues`; that list is filled by the march overload above.
  std::shared_ptr<library::ITask<bool>> RescueMercenary(int32_t) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> SetMercenaryGear(int32_t, const std::map<int32_t, int64_t>&) override { return nullptr; }
  std::shared_ptr<network::ResponseTask> UpgradeMercenarySkill(int32_t, int32_t, int32_t) override { return nullptr; }
  int32_t GetCountForType(const std::string&) override { return 0; }
  // Returns a reference, so the list has to be a member that outlives the call. A test fills
  // `items` to choose the answer, which is the same for all types.
  const ContextItems& GetContextItemsForType(const std::string&) override { return items; }

  // Must stay declared before `container`. Members are initialised in declaration order and
  // `container` is built from this one; the other way round it would be given a pointer not yet
  // set.
  std::shared_ptr<mercenary::MercenarySharedDataInternal> roster;
  std::shared_ptr<library::DataContainer<MercenarySharedData>> container;
  ContextItems items;
};

// The shared scripts' answers the panels read.
class FakeSharedScripts final : public ISharedScriptingManager {
 public:
  // A condition holds unless its exact text is in `denied`. It is recorded first, so refused and
  // repeated conditions appear in the list too.
  bool EvaluateCondition(const std::string& pCondition, const lua::LuaRef& = {}) override {
    conditions.push_back(pCondition);
    return !denied.contains(pCondition);
  }
  // Ignores the injector and goes through the overload above, so both ways of asking share one
  // record and one deny list.
  bool EvaluateCondition(const std::string& pCondition, ILuaContextInjector&) override { return EvaluateCondition(pCondition); }
  // Call count and available units are noted before the early exit, so refused requests can be
  // checked as well. No value comes back when `assign` is off or no squad was passed; otherwise
  // the squad returns in its order with just the unit amounts changed.
  std::optional<std::vector<SimMercenary>> RequestUnitAssignment(const std::optional<std::vector<SimMercenary>>& pChosen,
                                                                 const std::optional<UnitCounts>& pAvailable) override {
    ++assignments;
    lastAvailable = pAvailable;
    if (!assign || !pChosen) return std::nullopt;
    std::vector<SimMercenary> out = *pChosen;
    for (SimMercenary& merc : out) merc.unit.amount = zeroUnits.contains(merc.mercenaryId) ? 0 : 10;
    return out;
  }
  void RunTests() override {}
  // The co_return makes this a coroutine, as the Routine return type needs, and ends it without
  // doing any work.
  engine::Routine ReloadScripts(bool) override { co_return; }
  std::shared_ptr<SimCombatReport> RunRandomCombat(const library::ValueDictionaryPtr&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunCombat(const std::vector<SimPlayerArmy>&, const std::vector<SimPlayerArmy>&, int32_t) override {
    return nullptr;
  }
  std::shared_ptr<SimCombatReport> RunCombat(const library::ValueDictionary&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunCombat(const std::string&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> ResimulateCombat(const library::ValueDictionary&) override { return nullptr; }
  std::shared_ptr<SimCombatReport> RunPresetCombat(const std::string&, const std::string&, double) override { return nullptr; }
  std::optional<std::string> CreateCombatJSON(const std::vector<SimPlayerArmy>&, const std::vector<SimPlayerArmy>&, int32_t,
                                              const library::ValueDictionaryPtr&) override {
    return std::nullopt;
  }
  // One failing mercenary in whichever army voids the whole result, even after others were added.
  // Levels 2 and 4 give 201 + 402 = 603, no armies give 0, and an odd level leaves a half, such as
  // 301.5 for level 3, which makes a caller's rounding visible.
  std::optional<double> CalculatePower(const std::vector<SimPlayerArmy>& pArmies) override {
    double total = 0;
    for (const auto& army : pArmies) {
      for (const auto& merc : army.mercenaries) {
        if (failing.contains(merc.mercenaryId)) return std::nullopt;
        total += 100.5 * merc.level;
      }
    }
    return total;
  }
  std::optional<double> CalculatePlayerPower() override { return std::nullopt; }
  std::shared_ptr<lua::LuaInterpreter> GetActiveScript() override { return nullptr; }
  std::optional<std::vector<data::Obtainable>> GetIdleMarchRewards(int64_t) override { return std::nullopt; }

  bool assign = true;
  std::set<int32_t> failing;
  std::set<int32_t> zeroUnits;
  std::set<std::string> denied;
  std::vector<std::string> conditions;
  int32_t assignments = 0;
  std::optional<UnitCounts> lastAvailable;
};

// A headless frame with the game data, the roster (owning what a test gives it), the shared
// scripts and a data centre bound in the service container.
class SquadFixture : public testing::BindingFixture {
 protected:
  // The container belongs to the base fixture, so its SetUp goes first. A derived fixture calls
  // this one before adding bindings of its own.
  void SetUp() override {
    BindingFixture::SetUp();
    dataCenter = std::make_shared<library::DataCenter>();
    container.BindInstance<library::IDataCenter>(dataCenter);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<ISharedScriptingManager>(scripts);
    // The same object as the scripting manager above, so `failing` set on `scripts` also reaches
    // code that asks for the power calculator.
    container.BindInstance<IArmyPowerCalculator>(scripts);
    container.BindInstance<mercenary::IMercenaryManager>(manager);
  }
  // The player holds the mercenary at that level (status 0 idle, 2 marching).
  void Own(int32_t pId, int32_t pLevel, int32_t pStatus = 0) {
    // Writes straight into the roster the manager shares, without a service call.
    network::playerdocument::protobuf::MercenaryDTOProto record;
    record.id = pId;
    record.level = pLevel;
    record.assignment = pStatus;
    roster->SetMercenary(record);
  }
  // A context object (a UI object with a model context) under pParent.
  UIModelContextBase* MakeContext(const std::string& pName, engine::GameObject* pParent = nullptr) {
    return MakeUI(pName, pParent)->AddComponent<SceneModelContext>();
  }
  // A pooled list with an inactive context template.
  UIArray* MakeList(const std::string& pName, engine::GameObject* pParent = nullptr) {
    // The template row is attached and switched off before the UIArray is added, so the list
    // component finds it in place from the start.
    engine::GameObject* list = MakeUI(pName, pParent);
    engine::GameObject* row = MakeUI("Row", list);
    row->AddComponent<SceneModelContext>();
    row->SetActive(false);
    return list->AddComponent<UIArray>();
  }
  // Returns pDefault when the search fails, so a missing key and a stored value equal to the
  // default look the same; Has tells them apart.
  template <class T>
  static T Read(UIModelContextBase* pContext, const std::string& pKey, T pDefault = {}) {
    T value{};
    return pContext->SearchWithKey(pKey, value, false) ? value : pDefault;
  }
  static bool Has(UIModelContextBase* pContext, const std::string& pKey) {
    library::Value value;
    return pContext->SearchWithKey(pKey, value, false);
  }

  // The order of these members matters: the roster is built from gameData and the manager from the
  // roster. They exist before SetUp, and each test gets its own set because a fixture object
  // serves a single test.
  std::shared_ptr<SquadGameData> gameData = std::make_shared<SquadGameData>();
  std::shared_ptr<mercenary::MercenarySharedDataInternal> roster =
      std::make_shared<mercenary::MercenarySharedDataInternal>(gameData, nullptr);
  std::shared_ptr<FakeMercenaryManager> manager = std::make_shared<FakeMercenaryManager>(roster);
  std::shared_ptr<FakeSharedScripts> scripts = std::make_shared<FakeSharedScripts>();
  std::shared_ptr<library::DataCenter> dataCenter;
};

}  // namespace vyk::quillon::deploymenttest
