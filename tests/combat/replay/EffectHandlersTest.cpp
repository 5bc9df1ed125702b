// Effect events on the battlefield: an effect's arrival puts its status on the target's entity,
// its expiry clears it on the source's entity, and every vehicle of the entity shows the
// status's model effects; a mercenary without an entity is skipped. The logs are read from
// combat-module tables as the report builds them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldTileTemplate.h"
#include "combat/battlefield/ChangePropPerObjectExp.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/report/CombatLog.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/BattleGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/app/NullGameData.h"
#include "tests/combat/LooksGameData.h"
#include "tests/combat/replay/ReplayStage.h"

namespace vyk::quillon::testing {
namespace {

// The look data of the entities: the status "BurnEffect" shows the model effect "BurnEdge".
class LookData final : public LooksGameData {
 public:
  // The look is found in two hops. The hash of "BurnEffect" leads to a display package whose
  // FXLoadoutReference is "Burning", and the loadout of that name lists an effect whose modelVFX
  // is "BurnEdge". Changing either name on one side alone breaks the chain, and the vehicles would
  // show nothing.
  LookData() {
    data::DisplayPackageDataStorage packages;
    data::DisplayPackageData burn;
    burn.contents["FXLoadoutReference"] = "Burning";
    // Packages are keyed by the hash of the status name, not by the name itself.
    packages.generalPackages[CSVToJSONUtil::GetStringHash("BurnEffect")] = burn;
    displayPackages = std::make_shared<DisplayPackageGameData>(std::move(packages));
    data::BattleGameDataStorage battle;
    data::FXData edge;
    edge.modelVFX = std::string("BurnEdge");
    battle.fxLoadout = std::vector<data::FXLoadoutData>{{std::string("Burning"), std::vector<data::FXData>{edge}}};
    HoldBattle(battle);
  }
};

class EffectEvents : public SharedLogicFixture {
 protected:
  void SetUp() override {
    SharedLogicFixture::SetUp();
    UseClientBundle();
    // A fatal failure in SetUp keeps the test body from running, so no test meets the null field
    // and director pointers.
    ASSERT_TRUE(Load());
    BattleReplayController::ResetStatics();
    const testing::ReplayStage stage = testing::BuildReplayStage(std::make_shared<LookData>());
    // The stage struct is a local holder; the field and director it points to live on after SetUp,
    // and the fixture does not delete them.
    field = stage.field;
    director = stage.director;
  }
  void TearDown() override {
    BattleReplayController::ResetStatics();
    SharedLogicFixture::TearDown();
  }
  // The Lua chunk is the source of the merc helper, then "return" and the entry, so pEntry has to
  // be a single Lua expression. In merc(6, 2) the first number is the mercenary's id and the
  // second the entity's id on the field.
  CombatLog Log(const std::string& pEntry) { return CombatLog(Lua(std::string(REPLAY_MERC_LUA) + "return " + pEntry), *combatData); }
  // Gathers the names vehicle by vehicle, so a look shown on all of them appears once per vehicle.
  // Each vehicle needs a ChangePropPerObjectExp on or below it, as the lookup's result is used
  // directly.
  static std::vector<std::string> Looks(const BattlefieldEntity& pEntity) {
    std::vector<std::string> all;
    for (const engine::GameObject* vehicle : pEntity.GetVehicleInstances()) {
      for (const std::string& name : vehicle->GetComponentInChildren<ChangePropPerObjectExp>(true)->ModelVFXNames()) {
        all.push_back(name);
      }
    }
    return all;
  }

  std::shared_ptr<CombatGameData> combatData = std::make_shared<CombatGameData>();
  BattlefieldManager* field = nullptr;
  BattleReplayController* director = nullptr;
};

TEST_F(EffectEvents, ArrivalMarksTheTargetExpiryClearsTheSourceAndVehiclesShowTheLook) {
  // A log's position is also its record's position below. Entries 2 and 4 put the effect on entity
  // 2 twice, entry 3 aims at entity 9, which is never spawned, and entry 5 ends it. In the expiry
  // the outer source is the bearer, merc(6, 2), while the context still names merc(5, 1) as the
  // one who caused it.
  std::vector<CombatLog> logs = {
      Log(R"({ logType = "Spawned", team = 1, source = merc(5, 1) })"),
      Log(R"({ logType = "Spawned", team = 2, source = merc(6, 2) })"),
      Log(R"({ logType = "EffectAdded", team = 1, source = merc(5, 1), target = merc(6, 2),
               context = { effectName = "Burning", source = merc(5, 1), appliedTo = merc(6, 2) } })"),
      Log(R"({ logType = "EffectAdded", team = 1, source = merc(5, 1), target = merc(6, 9),
               context = { effectName = "Burning", source = merc(5, 1), appliedTo = merc(6, 9) } })"),
      Log(R"({ logType = "EffectAdded", team = 1, source = merc(5, 1), target = merc(6, 2),
               context = { effectName = "Burning", source = merc(5, 1), appliedTo = merc(6, 2) } })"),
      Log(R"({ logType = "EffectExpired", team = 2, source = merc(6, 2),
               context = { effectName = "Burning", source = merc(5, 1), appliedTo = merc(6, 2) } })"),
  };
  bool spawned = false;
  field->OnEntitySpawnComplete = [&] { spawned = true; };
  field->StartCoroutine(field->SpawnEntities(logs));
  // Spawning is a coroutine that reports through the callback. The loop stops after 20 steps of
  // 0.02, or 0.4 seconds, so a spawn that does not finish fails the assertion instead of hanging
  // the test.
  for (int i = 0; i < 20 && !spawned; ++i) engine.Step(0.02f);
  ASSERT_TRUE(spawned);
  // The argument is the entity's id, the second number of merc(6, 2), not the mercenary's id 6.
  BattlefieldEntity* burning = field->GetEntityObject(2);
  ASSERT_NE(burning, nullptr);
  EXPECT_EQ(burning->transform()->parent(), field->transform()) << "a scene without team roots keeps its entities";
  const size_t vehicles = burning->GetVehicleInstances().size();
  // Pins the number used to build the expected list below: five vehicles give five times
  // "BurnEdge". With zero vehicles that comparison would pass on two empty lists.
  ASSERT_EQ(vehicles, 5u);

  BattleReplayCombatHandler* timeline = director->CombatEventHandler();
  timeline->Setup(director, logs, BattleReplaySettings{});
  const auto& records = timeline->CombatEvents();
  // Records are executed by hand, one at a time, so the state can be checked between them without
  // replay timing. Records 0 and 1 are left out because the field has already spawned both
  // entities.
  records[2]->Execute();
  EXPECT_EQ(burning->GetStatusCount("BurnEffect"), 1);
  EXPECT_EQ(Looks(*burning), std::vector<std::string>(vehicles, "BurnEdge")) << "every vehicle shows the look";
  EXPECT_EQ(field->GetEntityObject(1)->GetStatusCount("BurnEffect"), 0) << "the source is not marked";
  records[3]->Execute();  // a target without an entity: nothing, no failure
  records[4]->Execute();
  // The second arrival stacks on the first, 1 to 2, and the skipped entity 9 has added nothing.
  EXPECT_EQ(burning->GetStatusCount("BurnEffect"), 2);
  records[5]->Execute();
  EXPECT_EQ(burning->GetStatusCount("BurnEffect"), 0) << "an expiry clears every stack";
  EXPECT_TRUE(Looks(*burning).empty());
}

// The director's data for skill actions: mercenary 5 has skill 11 (another effect) before skill 12
// (which carries "BurnEffect"); only skill 12 has a display package.
class SkillData final : public NullGameData {
 public:
  // The lookup under test goes from the source's mercenary id through its skills to the one whose
  // effects contain the status. For mercenary 5 it must pass over skill 11, which has "Other", and
  // stop at 12; for mercenary 6, which has skill 11 alone, it finds nothing.
  SkillData() {
    mercenaries = MercenariesGameData::CreateFromJson(R"({"mercenaries": [
        {"Reference": "Ada", "Id": 5, "skillData": [{"SkillId": 11}, {"SkillId": 12}]},
        {"Reference": "Bo", "Id": 6, "skillData": [{"SkillId": 11}]}]})");
    skills = SkillGameData::CreateFromJson(R"({"skillsById": {
        "11": {"Reference": "Spark", "Id": 11, "effects": ["Other"]},
        "12": {"Reference": "Flame", "Id": 12, "effects": ["BurnEffect"]}}})");
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageData burn;
    // The status's own package has a color but no "Name", so a name heard by the listener must
    // come from the package of skill 12.
    burn.contents["KickerColor"] = std::string("Red");
    storage.generalPackages[CSVToJSONUtil::GetStringHash("BurnEffect")] = burn;
    data::DisplayPackageData flame;
    flame.contents["Name"] = std::string("Flame");
    storage.skillPackages[12] = flame;
    packages = std::make_shared<const DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const SkillGameData> Skills() const override { return skills; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const SkillGameData> skills;
  std::shared_ptr<const DisplayPackageGameData> packages;
};

TEST_F(EffectEvents, ASkillActionTellsTheListenersTheSkillThatCarriesTheEffectWithItsLevel) {
  // Entry 2 is the complete action. Each later one lacks a single thing: entry 3 has no eventName,
  // entry 4 comes from mercenary 6, whose skill does not carry the status, and entry 5 has no
  // context and so no effect.
  std::vector<CombatLog> logs = {
      Log(R"({ logType = "Spawned", team = 1, source = merc(5, 1) })"),
      Log(R"({ logType = "Spawned", team = 2, source = merc(6, 2) })"),
      Log(R"({ logType = "Action", eventName = "Cast", team = 1, source = merc(5, 1), target = merc(6, 2),
               context = { effectName = "Burning", level = 3, source = merc(5, 1), appliedTo = merc(6, 2) } })"),
      Log(R"({ logType = "Action", team = 1, source = merc(5, 1), target = merc(6, 2),
               context = { effectName = "Burning", level = 3, source = merc(5, 1), appliedTo = merc(6, 2) } })"),
      Log(R"({ logType = "Action", eventName = "Cast", team = 2, source = merc(6, 2), target = merc(5, 1),
               context = { effectName = "Burning", level = 1, source = merc(6, 2), appliedTo = merc(5, 1) } })"),
      Log(R"({ logType = "Action", eventName = "Cast", team = 1, source = merc(5, 1), target = merc(6, 2), value = 4 })"),
  };
  bool spawned = false;
  field->OnEntitySpawnComplete = [&] { spawned = true; };
  field->StartCoroutine(field->SpawnEntities(logs));
  for (int i = 0; i < 20 && !spawned; ++i) engine.Step(0.02f);
  ASSERT_TRUE(spawned);
  // Set after the spawn, which runs with the fixture's look data; from here on the director finds
  // skills and their packages in SkillData.
  director->SetGameData(std::make_shared<SkillData>());
  struct Heard {
    std::string type;
    BattlefieldEntity* source;
    BattlefieldEntity* target;
    std::string name;
    std::string level;
  };
  std::vector<Heard> heard;
  // Kept in a variable because the same action is needed again to unsubscribe. It copies the
  // values the checks need out of the event and does not keep the pointer it is given.
  auto listener = library::ActionSet<const CombatActionEvent*>::Action([&](const CombatActionEvent* pEvent) {
    heard.push_back({pEvent->eventType, pEvent->source, pEvent->target, pEvent->display->at("Name").ToDisplayString(),
                     pEvent->display->at("level").ToDisplayString()});
  });
  BattleReplayCombatHandler* timeline = director->CombatEventHandler();
  timeline->Setup(director, logs, BattleReplaySettings{});
  const auto& records = timeline->CombatEvents();
  records[2]->Execute();
  EXPECT_TRUE(heard.empty()) << "nobody listens: nothing is looked up";
  director->OnCombatEvent = director->OnCombatEvent + listener;
  // The same record is executed a second time, now with a listener. The single entry in heard
  // therefore comes from this run, not from the one before the subscription.
  records[2]->Execute();
  ASSERT_EQ(heard.size(), 1u);
  // Listeners get the type "AttackEvent", not the log's own "Action" or "Cast".
  EXPECT_EQ(heard[0].type, "AttackEvent");
  EXPECT_EQ(heard[0].source, field->GetEntityObject(1));
  EXPECT_EQ(heard[0].target, field->GetEntityObject(2));
  EXPECT_EQ(heard[0].name, "Flame") << "the second skill carries the effect";
  // The 3 can come only from the log's context, as the skill data above has no level.
  EXPECT_EQ(heard[0].level, "3") << "the status's level";
  records[3]->Execute();
  records[4]->Execute();
  records[5]->Execute();
  EXPECT_EQ(heard.size(), 1u) << "no event name; no skill of the source carries it; no status";
  // The listener refers to the local vector heard, so it is taken off the director before that
  // vector goes out of scope.
  director->OnCombatEvent = director->OnCombatEvent - listener;
}

}  // namespace
}  // namespace vyk::quillon::testing
