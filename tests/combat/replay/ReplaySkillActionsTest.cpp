// Skill actions on the battlefield: the listeners hear the skill that carries the effect and the
// caster plays "SkillTargeting"; AttackEventDelay later the effect is delivered, with or without
// listeners: the caster's vehicles play the source loadout, a projectile flies from the caster's
// portrait anchor to the target's (none for an effect without one, or on the caster itself), and
// when it lands the target plays its sequences, shows the damage number (the value truncated
// toward zero, only with a "KickerColor") and "localTargetSkill" projectiles carry the target
// loadout to each of its living vehicles. The logs are read from combat-module tables as the
// report builds them; the timeline's records are executed as the play loop does, and the scene
// runs on its own frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "assets/loaders/BattleAssetManager.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldEnvironmentController.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldTileTemplate.h"
#include "combat/battlefield/BattlefieldVehicle.h"
#include "combat/battlefield/Projectile.h"
#include "combat/replay/BattleReplayCombatHandler.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayProjectiles.h"
#include "combat/replay/CombatEventHandler.h"
#include "combat/replay/WorldEntity.h"
#include "binding/context/SceneModelContext.h"
#include "binding/lists/UIArray.h"
#include "combat/report/CombatLog.h"
#include "data/text/GameText.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/SkillGameData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "records/CSVToJSONUtil.h"
#include "tests/combat/CombatTestSupport.h"
#include "tests/combat/LooksGameData.h"
#include "tests/combat/replay/ReplayStage.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceDriverCollection.h"

namespace vyk::quillon::testing {
namespace {

// The effects of the logs: "Bolt" flies the "Spark" projectile, "Plain" lands without one,
// "Bare" has no target loadout, "Mute" shows no number, "Dud" names a projectile nobody has,
// "Ghost" has no display package.
constexpr const char* SKILLS = R"({
  "skillsById": {
    "11": {"Reference": "Spark", "Id": 11, "effects": ["Other"]},
    "12": {"Reference": "Thunder", "Id": 12, "effects": ["BoltEffect", "PlainEffect", "BareEffect", "MuteEffect", "DudEffect"]}},
  "effectsByName": {
    "Bolt": {"Reference": "BoltEffect"}, "Plain": {"Reference": "PlainEffect"}, "Bare": {"Reference": "BareEffect"}, "Mute": {"Reference": "MuteEffect"},
    "Dud": {"Reference": "DudEffect"}, "Ghost": {"Reference": "GhostEffect"}}})";

// The combat tables the logs are read with (the effects' references).
class ActionCombatData final : public CombatGameData {
 public:
  ActionCombatData() { skills = SkillGameData::CreateFromJson(SKILLS); }
};

data::FXData Sound(const std::string& pSound, const std::string& pInterfaceSequence = "") {
  data::FXData effect;
  effect.sfx = pSound;
  if (!pInterfaceSequence.empty()) effect.ui = pInterfaceSequence;
  return effect;
}

// The director's data: mercenary 5 has skill 11 (another effect) before skill 12 (which carries
// the logs' effects, display "Thunder"); the effect packages, the loadouts "Charge" (the caster's)
// and "Zap" (the target's, its interface sequence "Zapped"), and the projectiles "Spark" and
// "localTargetSkill" flown by the client's own projectile templates.
class ActionData final : public LooksGameData {
 public:
  ActionData() {
    mercenaries = MercenariesGameData::CreateFromJson(R"({"mercenaries": [
        {"Reference": "Ada", "Id": 5, "skillData": [{"SkillId": 11}, {"SkillId": 12}]},
        {"Reference": "Bo", "Id": 6, "skillData": [{"SkillId": 11}]}]})");
    skills = SkillGameData::CreateFromJson(SKILLS);
    data::DisplayPackageDataStorage storage;
    const auto general = [&](const std::string& pName, std::vector<std::pair<std::string, std::string>> pEntries) {
      data::DisplayPackageData package;
      for (auto& [key, value] : pEntries) package.contents[key] = value;
      storage.generalPackages[CSVToJSONUtil::GetStringHash(pName)] = package;
    };
    general("BoltEffect", {{"ProjectileReference", "Spark"},
                           {"SourceActionFXLoadReference", "Charge"},
                           {"TargetActionFXLoadReference", "Zap"},
                           {"KickerColor", "Red"},
                           {"UISequence", "Scorched"}});
    general("PlainEffect", {{"SourceActionFXLoadReference", "Charge"}, {"TargetActionFXLoadReference", "Zap"}, {"KickerColor", "Red"}});
    general("BareEffect", {{"KickerColor", "Red"}});
    general("MuteEffect", {{"TargetActionFXLoadReference", "Zap"}});
    general("DudEffect", {{"ProjectileReference", "Nothing"}, {"TargetActionFXLoadReference", "Zap"}, {"KickerColor", "Red"}});
    general("Spark", {{"SFX", "sfx_spark"}});
    data::DisplayPackageData thunder;
    thunder.contents["Name"] = std::string("Thunder");
    storage.skillPackages[12] = thunder;
    displayPackages = std::make_shared<const DisplayPackageGameData>(std::move(storage));
    data::BattleGameDataStorage battle;
    battle.projectiles = std::vector<data::ProjectileData>{{std::string("Spark"), std::string("Ballistic"), 1.0F},
                                                           {std::string("localTargetSkill"), std::string("Homing"), 0.0F}};
    battle.fxLoadout = std::vector<data::FXLoadoutData>{{std::string("Charge"), std::vector<data::FXData>{Sound("sfx_charge")}},
                                                        {std::string("Zap"), std::vector<data::FXData>{Sound("sfx_zap", "Zapped")}}};
    HoldBattle(battle);
  }
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return mercenaries; }
  std::shared_ptr<const SkillGameData> Skills() const override { return skills; }
  std::shared_ptr<const MercenariesGameData> mercenaries;
  std::shared_ptr<const SkillGameData> skills;
};

// The sequences every fighter's display has; what each fighter played, in order.
constexpr const char* SEQUENCES[] = {"SkillTargeting", "SkillTargeted", "DamageTaken", "Scorched", "Zapped"};

class SkillActions : public SharedLogicFixture {
 protected:
  void SetUp() override {
    SharedLogicFixture::SetUp();
    UseClientBundle();
    ASSERT_TRUE(Load());
    BattleReplayController::ResetStatics();
    const testing::ReplayStage stage = testing::BuildReplayStage(data);
    field = stage.field;
    director = stage.director;
    director->SetGameData(data);
    BattleReplayProjectiles::Build(stage.root->transform());
    pools.InitializeSystem();
    timeline = director->CombatEventHandler();
    timeline->SetPreloadServices(data, nullptr, &pools);
    bool spawned = false;
    field->OnEntitySpawnComplete = [&] { spawned = true; };
    spawns = Spawns();
    field->StartCoroutine(field->SpawnEntities(spawns));
    for (int i = 0; i < 20 && !spawned; ++i) engine.Step(0.02f);
    ASSERT_TRUE(spawned);
    caster = field->GetEntityObject(1);
    foe = field->GetEntityObject(2);
    ASSERT_NE(caster, nullptr);
    ASSERT_NE(foe, nullptr);
    for (BattlefieldEntity* entity : {caster, foe}) Watch(entity);
  }
  void TearDown() override {
    BattleReplayController::ResetStatics();
    engine::Resources::ClearTemplates();
    SharedLogicFixture::TearDown();
  }

  std::vector<CombatLog> Spawns() {
    return {Log(R"({ logType = "Spawned", team = 1, source = merc(5, 1) })"),
            Log(R"({ logType = "Spawned", team = 2, source = merc(6, 2) })")};
  }
  CombatLog Log(const std::string& pEntry) { return CombatLog(Lua(std::string(REPLAY_MERC_LUA) + "return " + pEntry), *combatData); }
  // A skill action of fighter pFrom on fighter pTo (1: the caster, mercenary 5; 2: the foe,
  // mercenary 6; any other: mercenary 7, who has no entity) with an effect of the combat tables.
  CombatLog Cast(int pFrom, int pTo, const std::string& pEffect, double pValue, const std::string& pEvent = "Cast") {
    const auto merc = [](int pWho) { return fmt::format("merc({}, {})", pWho == 1 ? 5 : pWho == 2 ? 6 : 7, pWho); };
    const std::string event = pEvent.empty() ? std::string() : fmt::format("eventName = \"{}\", ", pEvent);
    return Log(fmt::format(R"({{ logType = "Action", {}team = {}, source = {}, target = {}, value = {},
                               context = {{ effectName = "{}", level = 4, source = {}, appliedTo = {} }} }})",
                           event, pFrom, merc(pFrom), merc(pTo), pValue, pEffect, merc(pFrom), merc(pTo)));
  }
  // Schedules the spawns and pAction and shows the action as the play loop does.
  void Show(const CombatLog& pAction) {
    std::vector<CombatLog>& logs = shownLogs.emplace_back(Spawns());
    logs.push_back(pAction);
    timeline->Setup(director, logs, BattleReplaySettings{});
    timeline->CombatEvents().back()->Execute();
  }
  // Frames of the scene until pDone holds (at most pFrames of 0.02 s).
  bool RunUntil(const std::function<bool()>& pDone, int pFrames = 400) {
    for (int i = 0; i < pFrames; ++i) {
      if (pDone()) return true;
      engine.Step(0.02f);
    }
    return pDone();
  }
  void Frames(float pSeconds) {
    for (float t = 0; t < pSeconds; t += 0.02f) engine.Step(0.02f);
  }

  // Every fighter's display gets the replay's sequences (each recorded when it plays) and every
  // vehicle's sounds are recorded by vehicle.
  void Watch(BattlefieldEntity* pEntity) {
    WorldEntity* world = pEntity->AsWorldEntity();
    ASSERT_NE(world, nullptr);
    auto* collection = world->gameObject()->AddComponent<SequenceDriverCollection>();
    for (const char* name : SEQUENCES) {
      engine::GameObject* object = engine::GameObject::Create(name);
      object->transform()->SetParent(world->transform(), false);
      auto* driver = object->AddComponent<SequenceDriver>();
      const std::string sequence(name);
      driver->OnSequenceComplete.Add(library::ActionSet<>::Action([this, pEntity, sequence] { played[pEntity].push_back(sequence); }));
    }
    collection->FindSequencesInChildren();
    world->SequenceCollection = collection;
    // The damage numbers show on the kicker list every fighter's template carries.
    ASSERT_NE(world->TextKickers.Get(), nullptr);
    for (engine::GameObject* object : pEntity->GetVehicleInstances()) {
      BattlefieldVehicle* vehicle = object->GetComponent<BattlefieldVehicle>();
      ASSERT_NE(vehicle, nullptr);
      vehicle->AudioPlayer = [this, vehicle](const std::string& pEvent, engine::Transform*) { sounds[vehicle].push_back(pEvent); };
    }
  }
  // The vehicles of an entity that played pSound, the main vehicle first when it did.
  std::vector<BattlefieldVehicle*> Sounded(BattlefieldEntity* pEntity, const std::string& pSound) {
    std::vector<BattlefieldVehicle*> heard;
    for (engine::GameObject* object : pEntity->GetVehicleInstances()) {
      BattlefieldVehicle* vehicle = object->GetComponent<BattlefieldVehicle>();
      const auto& list = sounds[vehicle];
      heard.insert(heard.end(), static_cast<size_t>(std::count(list.begin(), list.end(), pSound)), vehicle);
    }
    return heard;
  }
  // The living vehicles (with the main one when asked), in the order of Sounded.
  std::vector<BattlefieldVehicle*> Living(BattlefieldEntity* pEntity, bool pWithMain) {
    std::vector<BattlefieldVehicle*> living;
    const auto& others = pEntity->GetLivingVehicleInstances();
    for (engine::GameObject* object : pEntity->GetVehicleInstances()) {
      BattlefieldVehicle* vehicle = object->GetComponent<BattlefieldVehicle>();
      const bool main = vehicle == pEntity->GetMainBattlefieldVehicle();
      if ((main && pWithMain) || std::find(others.begin(), others.end(), vehicle) != others.end()) living.push_back(vehicle);
    }
    return living;
  }
  // The damage numbers shown on an entity's kicker list, oldest first (the items it switched on).
  std::vector<std::string> ShownKickers(BattlefieldEntity* pEntity) {
    std::vector<std::string> texts;
    UIArray* list = pEntity->AsWorldEntity()->TextKickers.Get();
    if (list == nullptr) return texts;
    for (UIModelContextBase* item : list->gameObject()->GetComponentsInChildren<UIModelContextBase>(true)) {
      std::string text;
      if (item->gameObject()->activeSelf() && item->SearchWithKey("Text", text, false)) texts.push_back(text);
    }
    return texts;
  }
  size_t Kickers(BattlefieldEntity* pEntity) { return ShownKickers(pEntity).size(); }
  size_t Waiting(BattlefieldEntity* pEntity) { return pEntity->AsWorldEntity()->QueuedTextKickerCount(); }
  // The projectiles of a pool in flight (taken from the pool and not back).
  int32_t Flying(const char* pReference) { return taken[pReference] - pools.IdleCount(pReference); }
  void CountPools() {
    for (const char* reference : {"Spark", ActionCombatEventHandler::LOCAL_TARGET_PROJECTILE}) taken[reference] = pools.IdleCount(reference);
  }
  // The team health shown on the HUD, cleared so that the next update shows.
  void ClearHealth() { director->GetUIContext()->SetValue("Team2Health", library::Value(int64_t{-1})); }
  bool HealthShown() {
    library::Value health;
    return director->GetUIContext()->SearchWithKey("Team2Health", health, false) && health.GetIf<int64_t>() != nullptr &&
           *health.GetIf<int64_t>() != -1;
  }

  // The logs the battlefield and the timeline were given (they keep referring to them).
  std::vector<CombatLog> spawns;
  std::list<std::vector<CombatLog>> shownLogs;
  std::shared_ptr<ActionCombatData> combatData = std::make_shared<ActionCombatData>();
  std::shared_ptr<ActionData> data = std::make_shared<ActionData>();
  BattleAssetManager pools;
  BattlefieldManager* field = nullptr;
  BattleReplayController* director = nullptr;
  BattleReplayCombatHandler* timeline = nullptr;
  BattlefieldEntity* caster = nullptr;
  BattlefieldEntity* foe = nullptr;
  std::map<BattlefieldEntity*, std::vector<std::string>> played;
  std::map<BattlefieldVehicle*, std::vector<std::string>> sounds;
  std::map<std::string, int32_t> taken;
};

TEST_F(SkillActions, TheListenersHearTheSkillThatCarriesTheEffectAndTheCasterPlaysSkillTargeting) {
  std::vector<std::string> heard;
  auto listener = library::ActionSet<const CombatActionEvent*>::Action([&](const CombatActionEvent* pEvent) {
    heard.push_back(fmt::format("{} {} {} {} level {}", pEvent->eventType, pEvent->source == caster ? "caster" : "?",
                                pEvent->target == foe ? "foe" : "?", pEvent->display->at("Name").ToDisplayString(),
                                pEvent->display->at("level").ToDisplayString()));
  });
  director->OnCombatEvent = director->OnCombatEvent + listener;
  Show(Cast(1, 2, "Plain", 10));
  EXPECT_EQ(heard, std::vector<std::string>{"AttackEvent caster foe Thunder level 4"}) << "the second skill carries the effect";
  EXPECT_EQ(played[caster], std::vector<std::string>{"SkillTargeting"});
  EXPECT_TRUE(played[foe].empty()) << "nothing lands before the delay";

  // Nothing is told and the caster does not play without an event name, or when no skill of the
  // caster carries the effect (mercenary 6 has only skill 11).
  heard.clear();
  played.clear();
  Show(Cast(1, 2, "Plain", 10, ""));
  Show(Cast(2, 1, "Plain", 10));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(played[caster].empty());
  EXPECT_TRUE(played[foe].empty());
  director->OnCombatEvent = director->OnCombatEvent - listener;
}

// Nobody listens to the director's combat events here: the delivery runs all the same.
TEST_F(SkillActions, TheDamageNumberIsTheValueTruncatedTowardZeroAndNeedsAKickerColour) {
  struct Case {
    const char* effect;
    double value;
    size_t kickers;
    std::vector<std::string> targetSequences;
  };
  // The target loadout's interface sequence "Zapped" plays in place of "SkillTargeted"; a shown
  // number plays the package's "UISequence", else "DamageTaken".
  const Case cases[] = {
      {"Plain", 25, 1, {"Zapped", "DamageTaken"}},
      {"Plain", -3.9, 1, {"Zapped", "DamageTaken"}},
      {"Plain", 0.4, 0, {"Zapped"}},
      {"Plain", -0.7, 0, {"Zapped"}},
      {"Plain", 0, 0, {"Zapped"}},
      {"Mute", 40, 0, {"Zapped"}},
      {"Bare", 8, 1, {"SkillTargeted", "DamageTaken"}},
      {"Bare", 0.9, 0, {"SkillTargeted"}},
  };
  ASSERT_FALSE(director->OnCombatEvent && director->OnCombatEvent->InvocationCount() > 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("{} {}", c.effect, c.value));
    played.clear();
    const size_t before = Kickers(foe);
    ClearHealth();
    Show(Cast(1, 2, c.effect, c.value));
    Frames(0.6f);
    EXPECT_TRUE(played[foe].empty()) << "the effect waits for AttackEventDelay";
    Frames(0.2f);
    EXPECT_EQ(Kickers(foe) - before, c.kickers);
    EXPECT_EQ(Waiting(foe), 0u) << "a number shows when its effect lands";
    EXPECT_EQ(played[foe], c.targetSequences);
    EXPECT_EQ(HealthShown(), c.kickers > 0) << "the health bars follow a shown number";
  }
}

// An attack's damage number (its value truncated toward zero) shows on the target when the attack
// lands and none is left waiting: a fighter's hit, and the hit of a mercenary that has no entity
// on the battlefield.
TEST_F(SkillActions, AnAttacksDamageNumberShowsOnTheTargetWhenTheAttackLands) {
  struct Case {
    const char* what;
    int from;
    double value;
    int64_t shown;
    const char* subType;
  };
  const Case cases[] = {{"a fighter's hit", 1, 12.7, 12, "subType = \"Basic\", "},
                        {"a hit without a shooter", 9, -30.2, -30, "subType = \"Basic\", "},
                        {"a hit whose log names no look", 1, 7, 7, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::string> before = ShownKickers(foe);
    const int unique = c.from == 1 ? 1 : c.from;
    Show(Log(fmt::format(R"({{ logType = "Attack", {}eventName = "Hit", team = 1, source = merc({}, {}), target = merc(6, 2), value = {} }})",
                         c.subType, c.from == 1 ? 5 : 7, unique, c.value)));
    ASSERT_TRUE(RunUntil([&] { return ShownKickers(foe).size() > before.size(); })) << "the number never showed";
    std::vector<std::string> expected = before;
    expected.push_back(GameText::GetAmountStringOf(c.shown));
    EXPECT_EQ(ShownKickers(foe), expected);
    EXPECT_EQ(Waiting(foe), 0u) << "nothing is left waiting on the target";
  }
}

// A fighter with a projectile fires AttackEventDelay after its attack: its living vehicles other
// than the main one in turn, 0.2 s apart, where the first of them fires nothing and the main
// vehicle fires last; only the main vehicle's shot lands the hit and shows the number.
TEST_F(SkillActions, AProjectileAttackFiresTheOtherVehiclesInTurnAfterTheFirstAndTheMainShotLast) {
  const size_t others = Living(caster, false).size();
  ASSERT_GE(others, 2u) << "the template shows several vehicles besides the main one";
  ASSERT_NE(foe->GetVisualTarget(), nullptr);
  // The caster's unit shows the "Spark" projectile.
  caster->AsWorldEntity()->GetModelContext()->SetValue("ProjectileReference", library::Value(std::string("Spark")));
  const int64_t firedBefore = CombatEventHandler::Tally().fired;
  const size_t kickersBefore = Kickers(foe);
  Show(Log(R"({ logType = "Attack", subType = "Basic", eventName = "Hit", team = 1, source = merc(5, 1), target = merc(6, 2), value = 9 })"));
  // The moments (in frames of 0.02 s after the attack) at which shots leave.
  std::vector<int> shots;
  int64_t fired = firedBefore;
  for (int frame = 1; frame <= 150; ++frame) {
    engine.Step(0.02f);
    for (; fired < CombatEventHandler::Tally().fired; ++fired) shots.push_back(frame);
  }
  ASSERT_EQ(shots.size(), others) << "every other vehicle but the first, then the main vehicle";
  const float delay = BattleReplaySettings{}.AttackEventDelay;
  // The first shot is the vehicle at index 1's, one interval after the delay (index 0 fires
  // nothing); each later shot (the main vehicle's last) one interval after the one before. A wait
  // ends on the first frame past it, so each may run a frame long.
  const float interval = AttackCombatEventHandler::SHOT_INTERVAL;
  EXPECT_NEAR(static_cast<float>(shots.front()) * 0.02f, delay + interval, 0.05f) << "the first shot";
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_NEAR(static_cast<float>(shots[i] - shots[i - 1]) * 0.02f, interval, 0.03f) << "shot " << i;
  }
  EXPECT_EQ(Kickers(foe) - kickersBefore, 1u) << "one number, shown by the main vehicle's hit";
  EXPECT_EQ(Waiting(foe), 0u);
}

TEST_F(SkillActions, AnEffectWithoutAProjectileLandsAtOnceAndTheTargetsOtherVehiclesPlayItsLoadout) {
  Show(Cast(1, 2, "Plain", 10));
  EXPECT_TRUE(Sounded(caster, "sfx_charge").empty()) << "the delivery waits";
  CountPools();
  Frames(0.8f);
  EXPECT_EQ(Sounded(caster, "sfx_charge"), Living(caster, false)) << "the caster's vehicles after the main one";
  EXPECT_EQ(Sounded(foe, "sfx_zap"), Living(foe, false)) << "the target's vehicles after the main one, directly";
  EXPECT_EQ(Flying(ActionCombatEventHandler::LOCAL_TARGET_PROJECTILE), 0);
}

TEST_F(SkillActions, ACastOnAnotherTargetFliesFromAnchorToAnchorAndOnItsHitLocalProjectilesCarryTheLoadout) {
  ASSERT_GE(foe->GetLivingVehicleInstances().size(), 2u);
  Show(Cast(1, 2, "Bolt", 30));
  CountPools();
  ASSERT_GE(taken["Spark"], 1) << "the timeline preloads the effect's projectile";
  ASSERT_GE(taken["localTargetSkill"], static_cast<int32_t>(Living(foe, true).size()));
  Frames(0.72f);
  EXPECT_EQ(Sounded(caster, "sfx_charge"), Living(caster, false));
  ASSERT_EQ(Flying("Spark"), 1) << "one projectile travels";
  EXPECT_TRUE(played[foe].empty()) << "nothing lands before the hit";
  EXPECT_EQ(Kickers(foe), 0u);
  ASSERT_TRUE(RunUntil([&] { return Flying("Spark") == 0; })) << "the projectile never landed";
  EXPECT_EQ(played[foe], (std::vector<std::string>{"Zapped", "Scorched"})) << "the target loadout's sequence, then the package's";
  EXPECT_EQ(Kickers(foe), 1u);
  EXPECT_EQ(Flying("localTargetSkill"), static_cast<int32_t>(Living(foe, true).size())) << "one to each living vehicle";
  EXPECT_TRUE(Sounded(foe, "sfx_zap").empty()) << "the vehicles play the loadout when hit";
  ASSERT_TRUE(RunUntil([&] { return Flying("localTargetSkill") == 0; }));
  EXPECT_EQ(Sounded(foe, "sfx_zap"), Living(foe, true)) << "every living vehicle, the main one included, once";
  EXPECT_TRUE(Sounded(caster, "sfx_zap").empty());
}

TEST_F(SkillActions, ACastOnItselfFliesNoProjectileOnlyLocalProjectilesToItsOwnVehicles) {
  Show(Cast(1, 1, "Bolt", 12));
  CountPools();
  Frames(0.72f);
  EXPECT_EQ(Flying("Spark"), 0) << "no travelling projectile";
  EXPECT_EQ(played[caster], (std::vector<std::string>{"Zapped", "Scorched"})) << "it lands at once";
  EXPECT_EQ(Kickers(caster), 1u);
  EXPECT_EQ(Flying("localTargetSkill"), static_cast<int32_t>(Living(caster, true).size()));
  ASSERT_TRUE(RunUntil([&] { return Flying("localTargetSkill") == 0; }));
  EXPECT_EQ(Sounded(caster, "sfx_zap"), Living(caster, true));
  EXPECT_TRUE(played[foe].empty());
  EXPECT_TRUE(Sounded(foe, "sfx_zap").empty());
}

// A caster with no entity on the battlefield has no portrait to fly from: the effect lands at
// once and the local projectiles still carry the loadout.
TEST_F(SkillActions, ACasterWithoutAnEntityLandsItsEffectAtOnce) {
  Show(Cast(9, 2, "Bolt", 30));
  CountPools();
  Frames(0.72f);
  EXPECT_EQ(Flying("Spark"), 0);
  EXPECT_EQ(played[foe], (std::vector<std::string>{"Zapped", "Scorched"}));
  EXPECT_EQ(Kickers(foe), 1u);
  EXPECT_EQ(Flying("localTargetSkill"), static_cast<int32_t>(Living(foe, true).size()));
}

TEST_F(SkillActions, ATargetGoneBeforeTheHitOrAProjectileNobodyHasReceivesNothing) {
  // An effect whose projectile names no row: nothing flies, nothing lands.
  Show(Cast(2, 1, "Dud", 30));
  Frames(1.0f);
  EXPECT_TRUE(played[caster].empty());
  EXPECT_EQ(Kickers(caster), 0u);
  // An effect without a display package, or a log without a status, shows nothing.
  Show(Cast(2, 1, "Ghost", 30));
  Show(Log(R"({ logType = "Action", eventName = "Cast", team = 2, source = merc(6, 2), target = merc(5, 1), value = 4 })"));
  Frames(1.0f);
  EXPECT_TRUE(played[caster].empty());
  EXPECT_TRUE(Sounded(foe, "sfx_charge").empty());

  // The target's entity is destroyed while the projectile flies: the hit applies nothing.
  Show(Cast(1, 2, "Bolt", 30));
  CountPools();
  Frames(0.72f);
  ASSERT_EQ(Flying("Spark"), 1);
  engine::Destroy(foe->gameObject());
  ASSERT_TRUE(RunUntil([&] { return Flying("Spark") == 0; }));
  Frames(0.5f);
  EXPECT_EQ(Flying("localTargetSkill"), 0) << "no local projectiles for a destroyed target";
  EXPECT_TRUE(played[caster].empty());
  EXPECT_EQ(Kickers(caster), 0u);
}

}  // namespace
}  // namespace vyk::quillon::testing
