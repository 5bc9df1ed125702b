// Battlefield entities, spawning onto the group positioners of the road's first tile, and the
// timeline's device-scaled preloads: vehicle counts, statuses shown on every vehicle's model
// effect, positioner choice, turrets, reused entities, projectile and effect pools.

#include <gtest/gtest.h>

#include <cmath>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/loaders/BattleAssetManager.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/replay/BattleReplayCombatHandler.h"
#include "combat/replay/WorldEntity.h"
#include "combat/replay/FollowTarget.h"
#include "combat/battlefield/BasicPath.h"
#include "combat/battlefield/Flocking.h"
#include "platform/engine/Physics.h"
#include <algorithm>
#include "combat/battlefield/BattlefieldVehicle.h"
#include "combat/battlefield/BattlefieldEnvironmentTile.h"
#include "combat/battlefield/BattlefieldGroupPositioner.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/BattlefieldTileTemplate.h"
#include "combat/battlefield/ChangePropPerObjectExp.h"
#include "combat/battlefield/FXManager.h"
#include "combat/battlefield/ModelManifest.h"
#include "combat/battlefield/PooledVFXObject.h"
#include "combat/battlefield/Projectile.h"
#include "binding/context/UIModelContextBase.h"
#include "ui/game/animation/SequenceAction.h"
#include "ui/game/animation/SequenceDriver.h"
#include "ui/game/animation/SequenceDriverCollection.h"
#include "combat/replay/BattleReplayController.h"
#include "core/VykRandom.h"
#include "records/CSVToJSONUtil.h"
#include "data/core/BattleGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "tests/app/NullGameData.h"
#include "tests/combat/LooksGameData.h"

namespace vyk::quillon::testing {
namespace {

// An effect played from the effect pools.
data::FXData PooledEffect(const char* pVFX) {
  // The row names a vfx, whereas the modelVFX rows in the fixture data below show up in a
  // vehicle's looks. A status built on this row is therefore followed through its pool's idle
  // count.
  data::FXData row;
  row.vfx = std::string(pVFX);
  return row;
}

// Status packages naming effect loadouts with model effects; unit packages naming projectiles.
class FieldGameData final : public LooksGameData {
 public:
  // Statuses resolve in two hops: the hash of the status name finds a general package, and that
  // package's FXLoadoutReference names a loadout row. "Burn" leads to "Burning" and so to BurnEdge
  // and SmokeEdge, in that order. A new status for the tests needs both its package and a loadout
  // row with the matching name.
  FieldGameData() {
    data::DisplayPackageDataStorage packages;
    const auto package = [](const char* pKey, const char* pValue) {
      data::DisplayPackageData result;
      result.contents[pKey] = pValue;
      return result;
    };
    packages.generalPackages[CSVToJSONUtil::GetStringHash("Burn")] = package("FXLoadoutReference", "Burning");
    packages.generalPackages[CSVToJSONUtil::GetStringHash("Chill")] = package("FXLoadoutReference", "Chilled");
    packages.generalPackages[CSVToJSONUtil::GetStringHash("Flaming")] = package("FXLoadoutReference", "Flames");
    // Unit packages are keyed by the plain unit id, not by a hash. The three ids cover three
    // outcomes: 11 resolves fully, 12 names a projectile that has no row below, and 13 has a row
    // whose movement template is not registered.
    packages.unitPackages[11] = package("ProjectileReference", "Shell");
    packages.unitPackages[12] = package("ProjectileReference", "NoSuchProjectile");
    packages.unitPackages[13] = package("ProjectileReference", "Rocket");  // a template nobody registered
    displayPackages = std::make_shared<DisplayPackageGameData>(std::move(packages));
    data::BattleGameDataStorage battle;
    const auto effect = [](const char* pModel) {
      data::FXData row;
      row.modelVFX = std::string(pModel);
      return row;
    };
    battle.fxLoadout = std::vector<data::FXLoadoutData>{
        {std::string("Burning"), std::vector<data::FXData>{effect("BurnEdge"), effect("SmokeEdge")}},
        {std::string("Chilled"), std::vector<data::FXData>{effect("FrostEdge")}},
        {std::string("Flames"), std::vector<data::FXData>{PooledEffect("FX/Flame")}}};
    // No package in this constructor refers to localTargetSkill, yet the preload test expects a
    // pool for it, so the row must stay even though it looks unreferenced here.
    battle.projectiles = std::vector<data::ProjectileData>{{std::string("Shell"), std::string("Fly/Shell"), 2},
                                                           {std::string("Rocket"), std::string("Fly/Rocket"), 3},
                                                           {std::string("localTargetSkill"), std::string("Fly/Local"), 1}};
    HoldBattle(battle);
  }
};

// The modifier is kept as text because parsing it is part of what is tested; malformed strings
// pass through here unchanged. An empty tag stands for a device without the reduced effect counts
// seen in the preload tests.
data::DeviceScalerDataEntry Scaling(const char* pModifier, const char* pTag = "") {
  data::DeviceScalerDataEntry entry;
  entry.BattleEntityCountModifier = std::string(pModifier);
  entry.BattleVFXRequiredTag = std::string(pTag);
  return entry;
}

// The default unit 11 is the one whose package leads to the Shell projectile. The unit's amount is
// not set here, so a test that follows health assigns it first, before Setup, where it becomes the
// maximum health.
SimMercenary Fighter(int64_t pUniqueId, int32_t pUnit = 11, HeroArmyPosition pPosition = HeroArmyPosition::Front) {
  SimMercenary mercenary;
  mercenary.uniqueId = pUniqueId;
  mercenary.mercenaryId = static_cast<int32_t>(pUniqueId);
  mercenary.unit.unitId = pUnit;
  mercenary.position = static_cast<int32_t>(pPosition);
  return mercenary;
}

// The fighter goes into the first of the two mercenary slots and the second stays empty; an attack
// log fills both. The team is the last argument, separate from the fighter record, which has no
// team set here.
CombatLog SpawnLog(const SimMercenary& pMercenary, int32_t pTeam) {
  return CombatLog(CombatLogType::Spawned, std::nullopt, std::nullopt, 0, nullptr, pMercenary, std::nullopt, pTeam);
}

TEST(EntityCounts, TheTemplateCountFollowsTheDeviceModifierRoundedHalfToEven) {
  struct Case {
    int32_t count;
    const char* modifier;
    int32_t expected;
  };
  // The halves show the rounding: 5 x 0.5 = 2.5 gives 2, 3 x 0.5 = 1.5 gives 2 and 7 x 0.5 = 3.5
  // gives 4. An empty modifier leaves the count alone, spaces around a number are ignored, and a
  // negative product stops at 0, since the result is used as a number of vehicles.
  for (const Case& c : {Case{5, "1", 5}, Case{5, "1.0", 5}, Case{5, "0.5", 2}, Case{3, "0.5", 2}, Case{7, "0.5", 4},
                        Case{5, "", 5}, Case{5, " 0.4 ", 2}, Case{5, "0", 0}, Case{5, "-1", 0}, Case{1, "2", 2}}) {
    EXPECT_EQ(BattlefieldEntity::ScaledCount(c.count, c.modifier), c.expected) << c.count << " x '" << c.modifier << "'";
  }
  // The whole text must be one finite number in point notation. A trailing letter, a decimal comma
  // or a second number is refused, and so are nan and inf, which common number parsers accept. A
  // lone space is refused although the empty string counts as no scaling.
  for (const char* bad : {"x", "1.0f", "1,5", "nan", "inf", " ", "0.5 1"}) {
    try {
      BattlefieldEntity::ScaledCount(5, bad);
      ADD_FAILURE() << "accepted '" << bad << "'";
    } catch (const std::invalid_argument& error) {
      // The message must name the data column, so that whoever maintains the device rows can find
      // the bad entry.
      EXPECT_NE(std::string(error.what()).find("BattleEntityCountModifier"), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(BattlefieldEntity::ScaledCount(5, std::optional<data::DeviceScalerDataEntry>{}), 5) << "no scaling row";
}

// Base fixture for the entity tests. Tests work on copies of entityTemplate and switch each copy
// on themselves before or around Setup; the template itself is changed only when a copy has to
// inherit the change.
class Entities : public ::testing::Test {
 protected:
  void SetUp() override {
    // The controller keeps static state that would carry over from one test to the next, so it is
    // reset here before the first object is made and again in TearDown.
    BattleReplayController::ResetStatics();
    entityTemplate = BattlefieldEntity::CreateTemplate(nullptr);
  }
  void TearDown() override { BattleReplayController::ResetStatics(); }
  // Reads the effect names from the first matching component at or below the vehicle. Passing true
  // includes inactive children, so a hidden model is still read. The vehicle must carry the
  // component, as the result is used directly.
  static std::vector<std::string> Looks(const engine::GameObject* pVehicle) {
    return pVehicle->GetComponentInChildren<ChangePropPerObjectExp>(true)->ModelVFXNames();
  }

  // Declared first so that it is built before the other members and destroyed after them; members
  // of derived fixtures go earlier still. SetUp and the tests create game objects, which need a
  // running engine.
  engine::Engine engine;
  std::shared_ptr<FieldGameData> gameData = std::make_shared<FieldGameData>();
  BattlefieldEntity* entityTemplate = nullptr;
};

TEST_F(Entities, HidingAndShowingSwitchesEveryVehicleAndLeavesTheEntityOn) {
  BattlefieldEntity* entity = engine::Instantiate(entityTemplate);
  entity->gameObject()->SetActive(true);
  entity->Setup(Fighter(1), 1, gameData, Scaling("1"));
  ASSERT_EQ(entity->GetVehicleInstances().size(), 5u);
  entity->HideVehicles();
  for (engine::GameObject* vehicle : entity->GetVehicleInstances()) EXPECT_FALSE(vehicle->activeSelf());
  EXPECT_TRUE(entity->gameObject()->activeSelf());
  // Hiding twice and showing once must leave the vehicles visible, so hides are not counted or
  // nested.
  entity->HideVehicles();
  entity->ShowVehicles();
  for (engine::GameObject* vehicle : entity->GetVehicleInstances()) EXPECT_TRUE(vehicle->activeSelf());
}

TEST_F(Entities, SetupMakesTheScaledVehicleCountOnceAndReusesItsVehicles) {
  BattlefieldEntity* entity = engine::Instantiate(entityTemplate);
  entity->gameObject()->SetName("Tank");
  entity->gameObject()->SetActive(true);
  entity->Setup(Fighter(1), 1, gameData, Scaling("0.5"));
  ASSERT_EQ(entity->GetVehicleInstances().size(), 2u) << "5 x 0.5 = 2.5: 2";
  EXPECT_EQ(entity->GetVehicleInstances()[0]->name(), "Tank [0]");
  EXPECT_EQ(entity->GetVehicleInstances()[0]->tag(), "MainVehicle");
  EXPECT_EQ(entity->GetVehicleInstances()[1]->tag(), "SecondaryVehicle");
  EXPECT_NE(entity->GetVehicleInstances()[0]->transform()->parent(), entityTemplate->transform())
      << "a copy makes vehicles from its own vehicle template";
  // The pointer is kept to show that growing from 2 to 5 vehicles adds three behind the existing
  // ones. Other code may hold on to the main vehicle, so it must not be rebuilt when the count
  // changes.
  engine::GameObject* first = entity->GetVehicleInstances()[0];
  entity->Setup(Fighter(1), 2, gameData, Scaling("1"));
  ASSERT_EQ(entity->GetVehicleInstances().size(), 5u);
  EXPECT_EQ(entity->GetVehicleInstances()[0], first) << "vehicles are reused";
  EXPECT_EQ(entity->GetTeamId(), 2);
  entity->Setup(Fighter(1), 2, gameData, Scaling("1"));
  EXPECT_EQ(entity->GetVehicleInstances().size(), 5u) << "a second set-up at the count creates none";
  for (engine::GameObject* vehicle : entity->GetVehicleInstances()) EXPECT_TRUE(vehicle->activeSelf());

  // The bad modifier arrives with a different fighter, id 9. That the entity still reports id 1
  // shows the modifier is parsed before the new fighter is stored.
  EXPECT_THROW(entity->Setup(Fighter(9), 1, gameData, Scaling("lots")), std::invalid_argument);
  EXPECT_EQ(entity->GetSimMercenary()->uniqueId, 1) << "a refused set-up changes nothing";
}

// Every fighter of a replay is a copy of the one template: a copy's display plays its own start
// sequence (its own flare goes up) and shows its damage numbers on its own canvas, never on the
// template's or another fighter's.
TEST_F(Entities, EachCopyOfTheTemplateShowsItsOwnStartFlareAndDamageNumbers) {
  engine::GameObject* root = engine::GameObject::Create("Director");
  root->AddComponent<BattleReplayCombatHandler>();
  auto* director = root->AddComponent<BattleReplayController>();
  BattlefieldEntity* first = engine::Instantiate(entityTemplate);
  BattlefieldEntity* second = engine::Instantiate(entityTemplate);
  // Looks for the flare by name below the given entity, so the result belongs to that copy or to
  // the template and cannot be a neighbour's. It returns null when there is no such child.
  const auto flare = [](const BattlefieldEntity* pEntity) {
    engine::Transform* found = pEntity->transform()->Find(BattlefieldEntity::START_FLARE);
    return found != nullptr ? found->gameObject() : nullptr;
  };
  // The texts of the damage numbers shown on an entity's own canvas.
  const auto shownNumbers = [](const BattlefieldEntity* pEntity) {
    std::vector<std::string> texts;
    engine::Transform* canvas = pEntity->transform()->Find(BattlefieldEntity::WORLD_CANVAS_NAME);
    engine::Transform* list = canvas != nullptr ? canvas->Find(BattlefieldEntity::TEXT_KICKERS_NAME) : nullptr;
    if (list == nullptr) return texts;
    // Passing false skips inactive labels, so labels that exist but are hidden do not count as
    // shown numbers. With no canvas or no list the result is empty as well.
    for (engine::Text* label : list->gameObject()->GetComponentsInChildren<engine::Text>(false)) texts.push_back(label->text());
    return texts;
  };
  // Copying a template must redirect its inner references. If the display still pointed to the
  // template's sequences or context, both fighters would play through one shared object, and the
  // later checks on flares and numbers would fail for at least one of them.
  for (BattlefieldEntity* entity : {first, second}) {
    entity->gameObject()->SetActive(true);
    entity->Setup(Fighter(1), 1, gameData, Scaling("1"));
    WorldEntity* display = entity->AsWorldEntity();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->SequenceCollection.Get(), nullptr);
    EXPECT_EQ(display->SequenceCollection->gameObject(), entity->gameObject()) << "the copy's own sequences";
    ASSERT_NE(display->GetModelContext(), nullptr);
    EXPECT_EQ(display->GetModelContext()->gameObject(), entity->gameObject()) << "the copy's own context";
    ASSERT_NE(flare(entity), nullptr);
    EXPECT_FALSE(flare(entity)->activeSelf());
  }

  // One event of the shared director has to reach both displays. The step after it gives the start
  // sequences a frame to run before the flares are looked at.
  director->OnCombatStart->Invoke();
  engine.Step(0.02f);
  for (const BattlefieldEntity* entity : {first, second}) {
    EXPECT_TRUE(flare(entity)->activeSelf()) << entity->name() << ": its own flare goes up";
  }
  EXPECT_FALSE(flare(entityTemplate)->activeSelf()) << "the template's flare stays down";

  // The two texts differ so that a number landing on the wrong canvas shows up as a wrong or extra
  // entry, not just as a missing one.
  first->AsWorldEntity()->PlayTextKicker({"-12", std::nullopt});
  second->AsWorldEntity()->PlayTextKicker({"-30", std::nullopt});
  engine.Step(0.02f);
  EXPECT_EQ(shownNumbers(first), std::vector<std::string>{"-12"});
  EXPECT_EQ(shownNumbers(second), std::vector<std::string>{"-30"});
  EXPECT_TRUE(shownNumbers(entityTemplate).empty()) << "nothing shows on the template";
}

TEST_F(Entities, StatusesStackAndEveryVehicleShowsTheirModelEffectsInOrder) {
  BattlefieldEntity* entity = engine::Instantiate(entityTemplate);
  entity->gameObject()->SetActive(true);
  // 5 x 0.4 = 2 gives a main and a secondary vehicle, enough to show that the looks are applied
  // beyond the main one.
  entity->Setup(Fighter(1), 1, gameData, Scaling("0.4"));
  ASSERT_EQ(entity->GetVehicleInstances().size(), 2u);
  struct Step {
    const char* what;
    std::function<void()> act;
    std::map<std::string, int32_t> counts;
    std::vector<std::string> looks;
  };
  // The rows run in order on one entity, so each expectation builds on the state left by the row
  // before. Looks follow the order in which statuses were first added, and a second stack changes
  // the count alone. In "burn twice then clear" Burn already has one stack, rises to 2 and is gone
  // after a single clear. An id without a package is still counted but adds no look.
  const std::vector<Step> steps = {
      {"chill", [&] { entity->AddStatus("Chill"); }, {{"Chill", 1}}, {"FrostEdge"}},
      {"burn after chill", [&] { entity->AddStatus("Burn"); }, {{"Chill", 1}, {"Burn", 1}}, {"FrostEdge", "BurnEdge", "SmokeEdge"}},
      {"burn again", [&] { entity->AddStatus("Burn"); }, {{"Chill", 1}, {"Burn", 2}}, {"FrostEdge", "BurnEdge", "SmokeEdge"}},
      {"remove one burn", [&] { entity->RemoveStatus("Burn"); }, {{"Chill", 1}, {"Burn", 1}}, {"FrostEdge", "BurnEdge", "SmokeEdge"}},
      {"an unknown status", [&] { entity->AddStatus("Nothing"); }, {{"Chill", 1}, {"Burn", 1}, {"Nothing", 1}},
       {"FrostEdge", "BurnEdge", "SmokeEdge"}},
      {"clear chill", [&] { entity->ClearStatus("Chill"); }, {{"Burn", 1}, {"Nothing", 1}}, {"BurnEdge", "SmokeEdge"}},
      {"burn twice then clear", [&] { entity->AddStatus("Burn"); entity->ClearStatus("Burn"); }, {{"Nothing", 1}}, {}},
      {"remove the last stack", [&] { entity->RemoveStatus("Nothing"); }, {}, {}},
      {"remove an absent status", [&] { entity->RemoveStatus("Burn"); }, {}, {}},
      {"a new set-up clears all", [&] { entity->AddStatus("Burn"); entity->Setup(Fighter(1), 1, gameData, Scaling("0.4")); }, {}, {}},
  };
  for (const Step& step : steps) {
    step.act();
    std::map<std::string, int32_t> counts;
    // The map ignores the order of the status list, as the counts have no order to keep. The looks
    // below are compared as a vector, because there the order matters.
    for (const auto& status : entity->GetStatusList()) counts[status.statusId] = status.stackCount;
    EXPECT_EQ(counts, step.counts) << step.what;
    for (const auto& [id, count] : step.counts) EXPECT_EQ(entity->GetStatusCount(id), count) << step.what;
    for (engine::GameObject* vehicle : entity->GetVehicleInstances()) EXPECT_EQ(Looks(vehicle), step.looks) << step.what;
  }
}

// A status's effects come from the effect pools when it is first added (one per living vehicle
// and the main vehicle, never loaded on demand) and go back when it is cleared, so the next
// status takes the same objects again.
TEST_F(Entities, AStatusTakesItsEffectsFromThePoolsAndGivesThemBackWhenCleared) {
  engine::GameObject* flame = engine::GameObject::Create("FlameTemplate");
  flame->SetActive(false);
  auto* pooledTemplate = flame->AddComponent<PooledVFXObject>();
  // The checks read the pool straight after ClearStatus without stepping a frame, so an effect has
  // to go back with no delay.
  pooledTemplate->RecycleDelay = 0;
  auto effects = std::make_shared<FXManager>(nullptr);
  // Replaces the unloading of unused assets with a function that does nothing, so the test does
  // not depend on asset clean-up.
  effects->SetUnloadUnusedAssets([](bool) {});
  effects->InitializeSystem();
  // The manager is set on the template before it is registered and loaded, because the pooled
  // instances are made from this object. The effects variable keeps the manager alive for the
  // whole test.
  pooledTemplate->SetManager(effects.get());
  engine::Resources::RegisterTemplate("FX/Flame", flame);
  // Two idle instances match the two vehicles that the 0.4 modifier gives further down, so one
  // added status empties the pool exactly.
  ASSERT_TRUE(effects->Load("FX/Flame", 2, 8));
  ASSERT_EQ(effects->IdleCount("FX/Flame"), 2u);

  // The vehicles' effects hang on their model markers.
  entityTemplate->VehicleTemplate->AddComponent<ModelManifest>();
  BattlefieldEntity* entity = engine::Instantiate(entityTemplate);
  entity->gameObject()->SetActive(true);
  entity->FXManager = effects;
  entity->Setup(Fighter(1), 1, gameData, Scaling("0.4"));
  ASSERT_EQ(entity->GetVehicleInstances().size(), 2u);
  // Reads the effects held by the Flaming entry at the moment of the call; the result is empty
  // once the status is gone. The pointers stay usable after a clear because the pool keeps the
  // objects.
  const auto flames = [&] {
    std::vector<VFXObject*> shown;
    for (const auto& status : entity->GetStatusList()) {
      if (status.statusId == "Flaming") shown = status.fxList;
    }
    return shown;
  };

  entity->AddStatus("Flaming");
  const std::vector<VFXObject*> first = flames();
  ASSERT_EQ(first.size(), 2u) << "one effect on each vehicle";
  EXPECT_EQ(effects->IdleCount("FX/Flame"), 0u);
  for (VFXObject* effect : first) EXPECT_TRUE(effect->gameObject()->activeSelf());
  // The pool is already empty here, so an unchanged list shows that the second stack leaves the
  // first stack's effects in place and neither replaces nor returns them.
  entity->AddStatus("Flaming");
  EXPECT_EQ(flames(), first) << "a second stack plays nothing more";
  EXPECT_EQ(effects->IdleCount("FX/Flame"), 0u);

  entity->ClearStatus("Flaming");
  EXPECT_EQ(entity->GetStatusCount("Flaming"), 0);
  EXPECT_EQ(effects->IdleCount("FX/Flame"), 2u) << "both effects back in their pool";
  for (VFXObject* effect : first) EXPECT_FALSE(effect->gameObject()->activeSelf());

  entity->AddStatus("Flaming");
  std::vector<VFXObject*> again = flames();
  // Both lists are sorted because the order in which the pool hands out its objects is not part of
  // the rule; the two sets must be the same.
  std::sort(again.begin(), again.end());
  std::vector<VFXObject*> before = first;
  std::sort(before.begin(), before.end());
  EXPECT_EQ(again, before) << "the pooled objects are reused";
  // The instance total is noted before the fighter grows to five vehicles. Comparing it afterwards
  // separates taking idle effects from creating new ones, which the idle count alone could not
  // show.
  const size_t made = effects->InstanceCount();
  entity->Setup(Fighter(1), 1, gameData, Scaling("1"));
  EXPECT_EQ(effects->IdleCount("FX/Flame"), 2u) << "a new set-up clears every status";
  entity->AddStatus("Flaming");
  EXPECT_EQ(flames().size(), 2u) << "five vehicles, two pooled effects: no more are made";
  EXPECT_EQ(effects->InstanceCount(), made);
  entity->ClearAllStatus();
  EXPECT_EQ(effects->IdleCount("FX/Flame"), 2u);
}

// A flight step lasting two frames.
class ShellFlight final : public engine::Cloneable<ShellFlight, SequenceAction> {
 public:
  // The flight is measured in frames, not seconds, so the landing does not depend on the step
  // length a test passes to the engine. OnEnd comes after both waits; calling it earlier would
  // land the projectile before a test could look at it in flight.
  engine::Routine Execution() override {
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitForNextFrame{};
    OnEnd();
  }
};

// A projectile in flight from one node to another; it lands after two frames.
Projectile* FlyingShell(engine::Transform* pFrom, engine::Transform* pTo) {
  engine::GameObject* object = engine::GameObject::Create("Shell");
  object->AddComponent<UIModelContextBase>();
  object->AddComponent<FollowTarget>();
  auto* driver = object->AddComponent<SequenceDriver>();
  engine::GameObject* step = engine::GameObject::Create("Fly");
  // The flight step sits on a child of the shell, so it belongs to the same object tree as the
  // driver that runs it. The marker below is a child as well, and serves as the projectile's
  // destination transform.
  step->transform()->SetParent(object->transform(), false);
  driver->AddAction(step->AddComponent<ShellFlight>());
  engine::GameObject* marker = engine::GameObject::Create("Marker");
  marker->transform()->SetParent(object->transform(), false);
  auto* projectile = object->AddComponent<Projectile>();
  projectile->DestinationTransform = marker->transform();
  // A silent audio player, so that a flight needs no sound system.
  projectile->SetAudioPlayer([](const std::string&, engine::Transform*, engine::Vector3) {});
  data::DisplayPackageData display;
  // The shell is returned already playing, before a frame has been stepped. A test can therefore
  // register it as the cause of a hit while it is still in flight.
  projectile->Setup(pFrom, pTo, nullptr, &display)->Play();
  return projectile;
}

// Vehicles lost to a hit by a projectile still in flight die when it lands, not before; a hit
// without a flight kills at once; the fighter's death by a flying projectile waits for it too.
TEST_F(Entities, VehiclesKilledByAProjectileInFlightDieWhenItLands) {
  engine::GameObject* root = engine::GameObject::Create("Director");
  root->AddComponent<BattleReplayCombatHandler>();
  root->AddComponent<BattleReplayController>();
  BattlefieldEntity* entity = engine::Instantiate(entityTemplate);
  entity->gameObject()->SetActive(true);
  SimMercenary fighter = Fighter(1);
  // The amount at Setup is the full strength that later losses are measured against, so it must be
  // in place before the call: 50 later means half the vehicles' share.
  fighter.unit.amount = 100;
  entity->Setup(fighter, 1, gameData, Scaling("1"));
  ASSERT_EQ(entity->GetVehicleInstances().size(), 5u);
  // Takes a fresh snapshot of the states in vehicle order, main vehicle first, so a check can tell
  // which vehicles fell and not just how many.
  const auto states = [&] {
    std::vector<BattlefieldVehicle::State> out;
    for (engine::GameObject* vehicle : entity->GetVehicleInstances()) out.push_back(vehicle->GetComponent<BattlefieldVehicle>()->GetCurrentState());
    return out;
  };
  using S = BattlefieldVehicle::State;
  engine::Transform* gun = engine::GameObject::Create("Gun")->transform();
  gun->SetPosition({0, 0, -20});

  Projectile* shell = FlyingShell(gun, entity->transform());
  ASSERT_TRUE(shell->IsPlaying());
  // The shell may go with its object once it lands: watched through a handle.
  const engine::Ref<Projectile> watched(shell);
  // The hit is registered before the loss is reported. The update that follows ties its victims to
  // the hit known at that moment, so with the two calls swapped the victims would have no shell to
  // wait for.
  entity->RegisterHit({1, 0, 2}, data::ProjectileData{std::string("Shell"), std::string("Fly/Shell"), 2}, shell);
  // Half of 100 takes vehicles while the shown share is above 0.5: 1, 0.8 and 0.6 are, 0.4 is not,
  // so three go. The living count drops at once although the victims are still DeathPending, which
  // keeps a second update from choosing them again.
  fighter.unit.amount = 50;
  entity->UpdateSimMercenaryReference(fighter);
  EXPECT_EQ(entity->GetLivingVehicleCount(), 2) << "three victims taken at once";
  EXPECT_EQ(states(), (std::vector<S>{S::Alive, S::DeathPending, S::DeathPending, S::DeathPending, S::Alive}))
      << "the victims wait for the shell";
  // One step is shorter than the two-frame flight, so the victims must still be waiting. The four
  // steps after it leave spare frames for the landing and the deaths it sets off.
  engine.Step(0.02f);
  EXPECT_EQ(states()[1], S::DeathPending) << "still in flight";
  for (int i = 0; i < 4; ++i) engine.Step(0.02f);
  EXPECT_TRUE(watched.Get() == nullptr || !watched->IsPlaying()) << "the shell landed";
  EXPECT_EQ(states(), (std::vector<S>{S::Alive, S::Dead, S::Dead, S::Dead, S::Alive})) << "the shell landed";

  // A hit registered without a projectile: the next loss dies at once.
  entity->RegisterHit({0, 0, 0}, std::nullopt, nullptr);
  fighter.unit.amount = 20;
  entity->UpdateSimMercenaryReference(fighter);
  EXPECT_EQ(states()[4], S::Dead);

  // The fighter's death while a killing shell flies: every vehicle falls when it lands.
  Projectile* last = FlyingShell(gun, entity->transform());
  entity->RegisterHit({1, 0, 2}, data::ProjectileData{std::string("Shell"), std::string("Fly/Shell"), 2}, last);
  entity->OnDeath();
  // Checks only that the main vehicle is not dead yet, and leaves open which waiting state it is
  // in.
  EXPECT_NE(states()[0], S::Dead) << "the main vehicle waits for the shell";
  for (int i = 0; i < 5; ++i) engine.Step(0.02f);
  EXPECT_EQ(states()[0], S::Dead);
}

// A fighter that falls to a shell that has already landed dies at once, and that shell's next
// flight (the pooled shell reused for another attack) does not kill the fighter again once it is
// spawned anew.
TEST_F(Entities, AFighterKilledByALandedShellIsNotKilledAgainByThatShellsNextFlight) {
  engine::GameObject* root = engine::GameObject::Create("Director");
  root->AddComponent<BattleReplayCombatHandler>();
  root->AddComponent<BattleReplayController>();
  BattlefieldEntity* entity = engine::Instantiate(entityTemplate);
  entity->gameObject()->SetActive(true);
  SimMercenary fighter = Fighter(1);
  fighter.unit.amount = 100;
  entity->Setup(fighter, 1, gameData, Scaling("1"));
  engine::Transform* gun = engine::GameObject::Create("Gun")->transform();
  gun->SetPosition({0, 0, -20});
  Projectile* shell = FlyingShell(gun, entity->transform());
  int recycled = 0;
  // Counts the landings and takes the place of the pool, so the same shell object can be set up a
  // second time further down.
  shell->SetRecycleCallback([&](Projectile*) { ++recycled; });
  for (int i = 0; i < 5; ++i) engine.Step(0.02f);
  ASSERT_FALSE(shell->IsPlaying());
  ASSERT_EQ(recycled, 1) << "the pooled shell stays for the next attack";
  // Adds each comparison as 0 or 1, giving the number of vehicles that are fully dead; pending
  // deaths are not included.
  const auto dead = [&] {
    int count = 0;
    for (engine::GameObject* vehicle : entity->GetVehicleInstances()) {
      count += vehicle->GetComponent<BattlefieldVehicle>()->GetCurrentState() == BattlefieldVehicle::State::Dead;
    }
    return count;
  };
  // The shell is registered after its flight has ended, so no further landing will come to release
  // a waiting death. The entity has to check whether the projectile is playing, not merely whether
  // one was given. All five vehicles are dead with no frame stepped in between.
  entity->RegisterHit({1, 0, 2}, data::ProjectileData{std::string("Shell"), std::string("Fly/Shell"), 2}, shell);
  entity->OnDeath();
  EXPECT_EQ(dead(), 5) << "the shell has landed: every vehicle falls at once";

  entity->Setup(fighter, 1, gameData, Scaling("1"));
  ASSERT_EQ(dead(), 0) << "spawned anew";
  data::DisplayPackageData display;
  // The same shell flies to another place. Had the earlier death left something hooked to this
  // object's landing, it would go off here and kill the freshly spawned fighter.
  shell->Setup(gun, engine::GameObject::Create("Elsewhere")->transform(), nullptr, &display)->Play();
  for (int i = 0; i < 5; ++i) engine.Step(0.02f);
  // Shows that the second flight really landed; without this, finding no dead vehicles would prove
  // nothing.
  EXPECT_EQ(recycled, 2) << "the next flight landed";
  EXPECT_EQ(dead(), 0) << "the earlier death is not replayed by the shell's next flight";
}

// A live tile from JSON: its positioners carry their team, army position and preferred path.
// The shown vehicles follow the health: a director must exist for the victims to move on.
TEST_F(Entities, TheShownVehiclesFollowTheHealthWithinHalfAVehicleAndTheMainVehicleDiesLast) {
  engine::GameObject* root = engine::GameObject::Create("Director");
  root->AddComponent<BattleReplayCombatHandler>();
  root->AddComponent<BattleReplayController>();
  BattlefieldEntity* entity = engine::Instantiate(entityTemplate);
  entity->gameObject()->SetActive(true);
  SimMercenary fighter = Fighter(1);
  fighter.unit.amount = 100;
  entity->Setup(fighter, 1, gameData, Scaling("1"));
  ASSERT_EQ(entity->GetVehicleInstances().size(), 5u);
  ASSERT_NE(entity->AsWorldEntity(), nullptr);
  EXPECT_EQ(entity->GetLivingVehicleCount(), 5);
  EXPECT_EQ(entity->AsWorldEntity()->GetMaxHealth(), 100);
  EXPECT_EQ(entity->GetVictimVehicle(), entity->GetLivingVehicleInstances().front()) << "the first vehicle after the main one";

  struct Step {
    int64_t troops;
    int32_t shown;
  };
  // T = 5. 0.95 is within half a vehicle of 5/5: five stay. 0.5: victims go while (5 - killed) / 5
  // is above 0.5, so three go and two stay. 0.25: 2/5 is 0.15 away, one goes (1/5 is not above).
  for (const Step& step : {Step{95, 5}, Step{50, 2}, Step{25, 1}}) {
    // The same fighter is lowered step by step, so each row starts from the survivors of the row
    // before. At 95 of 100 the gap to full strength is 0.05, less than half a vehicle's share of
    // 0.1, so nobody falls.
    fighter.unit.amount = step.troops;
    entity->UpdateSimMercenaryReference(fighter);
    EXPECT_EQ(entity->GetLivingVehicleCount(), step.shown) << step.troops;
  }
  BattlefieldVehicle* main = entity->GetMainBattlefieldVehicle();
  ASSERT_NE(main, nullptr);
  EXPECT_TRUE(main->IsAlive()) << "never a victim of a loss";
  // Reaching zero health only marks the remaining vehicles as dying. OnDeath is the separate
  // signal that finishes them, which lets a killing blow still in flight arrive first.
  fighter.unit.amount = 0;
  entity->UpdateSimMercenaryReference(fighter);
  EXPECT_EQ(main->GetCurrentState(), BattlefieldVehicle::State::DeathPending) << "at 0 the rest wait for the death";
  entity->OnDeath();
  for (engine::GameObject* vehicle : entity->GetVehicleInstances()) {
    EXPECT_EQ(vehicle->GetComponent<BattlefieldVehicle>()->GetCurrentState(), BattlefieldVehicle::State::Dead);
  }
  // 510 steps of 0.02 s are 10.2 s of game time, long enough for the entity to switch itself off
  // after its death.
  for (int i = 0; i < 510; ++i) engine.Step(0.02f);
  EXPECT_FALSE(entity->gameObject()->activeSelf()) << "the explosions do not cancel the entity's disappearance";
}

// Health coming back revives the dead vehicles: each waits until 3 s after its own death (scaled
// time, while the device clock stands still), then comes back 20 m behind the main vehicle with its
// rotation, and counts as living once its movement has settled.
TEST_F(Entities, RevivedVehiclesComeBackTwentyMetresBehindTheMainVehicleNoSoonerThanThreeSecondsAfterDeath) {
  const auto start = BattlefieldVehicle::Clock::now();
  // The device clock is frozen, so the wait before a revival can pass only through the engine's
  // scaled time. Code measuring the wait with the clock would never bring a vehicle back, and the
  // loop below would run into its limit.
  BattlefieldVehicle::SetClock([start] { return start; });
  struct ClockReset {
    // Restoring the clock in a destructor also covers a failed ASSERT, which returns from the test
    // early; otherwise the frozen clock would stay set for later tests.
    ~ClockReset() { BattlefieldVehicle::SetClock(nullptr); }
  } reset;
  engine::GameObject* root = engine::GameObject::Create("Director");
  root->AddComponent<BattleReplayCombatHandler>();
  root->AddComponent<BattleReplayController>();
  BattlefieldEntity* entity = engine::Instantiate(entityTemplate);
  entity->gameObject()->SetActive(true);
  SimMercenary fighter = Fighter(1);
  fighter.unit.amount = 100;
  entity->Setup(fighter, 1, gameData, Scaling("1"));
  BattlefieldVehicle* main = entity->GetMainBattlefieldVehicle();
  ASSERT_NE(main, nullptr);
  // Moves the main vehicle away from the spot where the fighter was set up, so a vehicle revived
  // there would not pass for one placed relative to the main vehicle.
  main->transform()->SetPosition(engine::Vector3(10, 0, 5));
  fighter.unit.amount = 50;
  entity->UpdateSimMercenaryReference(fighter);
  ASSERT_EQ(entity->GetLivingVehicleCount(), 2);
  std::vector<BattlefieldVehicle*> dead;
  for (engine::GameObject* object : entity->GetVehicleInstances()) {
    auto* vehicle = object->GetComponent<BattlefieldVehicle>();
    if (!vehicle->IsAlive()) dead.push_back(vehicle);
  }
  ASSERT_EQ(dead.size(), 3U);
  // Health returns before a frame has been stepped since the deaths, so the elapsed time counted
  // below is also the time since the vehicles died. They change to RevivalPending, not straight to
  // Alive.
  fighter.unit.amount = 100;
  entity->UpdateSimMercenaryReference(fighter);
  for (BattlefieldVehicle* vehicle : dead) EXPECT_EQ(vehicle->GetCurrentState(), BattlefieldVehicle::State::RevivalPending);
  float elapsed = 0;
  const auto anyBack = [&] {
    return std::any_of(dead.begin(), dead.end(), [](BattlefieldVehicle* pVehicle) { return pVehicle->IsAlive(); });
  };
  // The 10 s limit ends the loop if nothing is revived; the check after it then reports that
  // instead of the test hanging.
  while (!anyBack() && elapsed < 10) {
    engine.Step(0.02f);
    elapsed += 0.02f;
  }
  ASSERT_TRUE(anyBack()) << "no vehicle came back";
  // The lower bound is one 0.02 s step under 3 s, which allows for the step size and summed float
  // error. The upper bound of 3.1 s shows that the vehicles do not keep waiting long after the
  // courtesy time is over.
  EXPECT_GE(elapsed, 2.98f) << "back before the courtesy time";
  EXPECT_LE(elapsed, 3.1f);
  // The offset follows the main vehicle's own facing, not a fixed world axis. For a vehicle at
  // (10, 0, 5) facing +z it gives (10, 0, -15). Height is left out of the comparison below.
  const engine::Vector3 behind = main->transform()->position() - main->transform()->TransformDirection(engine::Vector3::forward()) * 20.0f;
  for (BattlefieldVehicle* vehicle : dead) {
    // The three died together, so they must all be back in the same frame as the first.
    ASSERT_TRUE(vehicle->IsAlive());
    const engine::Vector3 at = vehicle->transform()->position();
    EXPECT_NEAR(at.x, behind.x, 0.5f);
    EXPECT_NEAR(at.z, behind.z, 0.5f);
  }
  // IsAlive and the living count differ on purpose at this point: a revived vehicle has its state
  // back but is counted once its movement has settled. The loop below allows up to 200 steps, 4 s,
  // for that.
  EXPECT_LT(entity->GetLivingVehicleCount(), 5) << "still settling";
  for (int i = 0; i < 200 && entity->GetLivingVehicleCount() < 5; ++i) engine.Step(0.02f);
  EXPECT_EQ(entity->GetLivingVehicleCount(), 5) << "counted as living once settled";
}

TEST_F(Entities, WithNoVehiclesOnThisDeviceTheCountRuleShowsNoneAndDividesByNothing) {
  engine::GameObject* root = engine::GameObject::Create("Director");
  root->AddComponent<BattleReplayCombatHandler>();
  root->AddComponent<BattleReplayController>();
  BattlefieldEntity* entity = engine::Instantiate(entityTemplate);
  entity->gameObject()->SetActive(true);
  SimMercenary fighter = Fighter(1);
  fighter.unit.amount = 100;
  // 5 x 0 leaves a target count of 0. A share of living vehicles over the target count would then
  // have a zero divisor, so the update with health 40 must take another way and simply show none.
  entity->Setup(fighter, 1, gameData, Scaling("0"));
  EXPECT_EQ(entity->GetTargetVehicleCount(), 0);
  EXPECT_TRUE(entity->GetVehicleInstances().empty());
  fighter.unit.amount = 40;
  entity->UpdateSimMercenaryReference(fighter);
  EXPECT_EQ(entity->GetLivingVehicleCount(), 0);
}

TEST_F(Entities, AnEntityFlocksAsOneMemberAtItsMainVehicleWhileEnabledAndItsCanvasFollowsThatVehicle) {
  BattlefieldEntity* entity = engine::Instantiate(entityTemplate);
  engine::GameObject* canvas = engine::GameObject::Create("WorldCanvas");
  canvas->transform()->SetParent(entity->transform(), false);
  auto* follow = canvas->AddComponent<FollowTarget>();
  // The canvas is given to the copy before Setup, because Setup is where its FollowTarget is
  // pointed at the main vehicle.
  entity->WorldCanvas = canvas;
  entity->gameObject()->SetActive(true);
  // A reference to the shared list, not a copy, so the member lambda sees entries come and go. The
  // cast gives the entity's IBoid address, the form in which the list holds its members.
  const auto& flock = BoidUtility::GetBoidInstances();
  const auto member = [&] { return std::find(flock.begin(), flock.end(), static_cast<IBoid*>(entity)) != flock.end(); };
  EXPECT_TRUE(member()) << "enabled: a member of the flock";
  entity->Setup(Fighter(1), 1, gameData, Scaling("1"));
  ASSERT_NE(entity->GetMainVehicle(), nullptr);
  EXPECT_EQ(follow->GetTarget(), entity->GetMainVehicle()->transform());
  EXPECT_EQ(entity->GetPortraitAnchor(), canvas->transform()) << "no anchor: the canvas";
  engine::GameObject* anchor = engine::GameObject::Create("Anchor");
  entity->PortraitAnchor = anchor->transform();
  EXPECT_EQ(entity->GetPortraitAnchor(), anchor->transform());
  // With the main vehicle at (4, 0, 2) and the other vehicles' movements at the origin, the
  // farthest distance is sqrt(16 + 4) = sqrt(20), about 4.47. That is the radius expected further
  // down. The step lets the cached position catch up with the move.
  entity->GetMainVehicle()->transform()->SetPosition({4, 0, 2});
  engine.Step(0.1f);
  EXPECT_TRUE(entity->Position() == entity->GetMainVehicle()->transform()->position());
  EXPECT_TRUE(entity->CachedPosition() == entity->Position());
  EXPECT_TRUE(entity->Velocity() == engine::Vector3()) << "a flocking member that never moves by itself";
  // The other vehicles' movements (placed at spawn) stand at the fighter's origin: the member's
  // radius reaches the farthest of them from the main vehicle.
  ASSERT_GE(entity->GetVehicleInstances().size(), 2U);
  EXPECT_NEAR(entity->Radius(), std::sqrt(20.0f), 1e-4f);
  ASSERT_NE(entity->SubBoids(), nullptr);
  entity->SetEnabled(false);
  EXPECT_FALSE(member());
  // Enabled again so that the entity is back in the flock before it is destroyed; otherwise the
  // last check would already hold from the disabling. The step afterwards lets the destruction
  // take effect.
  entity->SetEnabled(true);
  engine::Destroy(entity->gameObject());
  engine.Step(0.1f);
  EXPECT_FALSE(member()) << "destroyed: gone from the flock";
}

TEST_F(Entities, PositionersPreferTheFirstTagOfTheirClosestPathAndDropOntoTheGround) {
  auto* positioner = engine::GameObject::Create("Positioner")->AddComponent<BattlefieldGroupPositioner>();
  positioner->PreferredPath = "FromTemplate";
  EXPECT_EQ(positioner->GetPreferredPath(), "FromTemplate");
  auto* path = engine::GameObject::Create("Path")->AddComponent<BasicPath>();
  // Once a closest path is set it decides alone: a path without tags gives an empty name and does
  // not fall back to the positioner's own "FromTemplate".
  positioner->ClosestPath = path;
  EXPECT_EQ(positioner->GetPreferredPath(), "") << "a path without tags";
  path->SetTags(std::make_shared<TagReference>(std::vector<std::string>{"Left", "Main"}));
  EXPECT_EQ(positioner->GetPreferredPath(), "Left");

  engine::GameObject* ground = engine::GameObject::Create("Ground");
  // The box is 2 high and centred at y = -10, so its top lies at -9, where the positioner must
  // land with x and z unchanged. It reaches 25 to each side, which leaves x = 300 with nothing
  // below.
  ground->transform()->SetPosition({0, -10, 0});
  ground->AddComponent<engine::BoxShapeCollider>()->size = {50, 2, 50};
  positioner->transform()->SetPosition({3, 2, 1});
  positioner->SetToGroundPosition();
  EXPECT_TRUE(positioner->transform()->position() == engine::Vector3(3, -9, 1));
  positioner->transform()->SetPosition({300, 2, 1});
  positioner->SetToGroundPosition();
  EXPECT_TRUE(positioner->transform()->position() == engine::Vector3(300, 2, 1)) << "no ground below: it stays";
}

// Adds a director with a battlefield, an environment and team roots below it. Tests lay a tile
// first and then run the spawning, since the positioners come from the first tile.
class Spawning : public Entities {
 protected:
  void SetUp() override {
    Entities::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Director");
    root->AddComponent<BattleReplayCombatHandler>();
    engine::GameObject* fieldObject = engine::GameObject::Create("Battlefield");
    fieldObject->transform()->SetParent(root->transform(), false);
    field = fieldObject->AddComponent<BattlefieldManager>();
    environment = fieldObject->AddComponent<BattlefieldEnvironmentController>();
    field->EnvironmentController = environment;
    // The position in this list is the team id: 1 is Attackers and 2 is Defenders. Index 0 takes
    // fighters whose team has no root of its own, so the order of the names must not change.
    for (const char* name : {"Fallback", "Attackers", "Defenders"}) {
      engine::GameObject* teamRoot = engine::GameObject::Create(name);
      field->TeamEntityRoots.emplace_back(teamRoot->transform());
    }
    // Added last, when the combat handler on the same object and the battlefield below it already
    // exist.
    director = root->AddComponent<BattleReplayController>();
    field->SetServices(gameData, Scaling("1"));
  }
  // Wraps the given positioner list in a tile with one path tagged "Main", running 10 units along
  // z. The argument must be a complete JSON array, as it is pasted into the text unchanged.
  void LayTile(const std::string& pPositioners) {
    const auto tile = BattlefieldTileTemplate::FromJson(
        R"({"paths": [{"name": "Main", "tags": ["Main"], "waypoints": [[0,0,0],[0,0,10]]}], "positioners": )" + pPositioners + "}",
        "Tile");
    environment->AppendToEnd(tile.Instantiate(environment->transform(), true));
  }
  // Runs the spawning routine to its end; the frames it took.
  int RunSpawning(const std::vector<CombatLog>& pLogs) {
    bool complete = false;
    // The callback is set before the coroutine starts, because a run with nothing to spawn could
    // finish without waiting for a frame and its signal would be missed.
    field->OnEntitySpawnComplete = [&] { complete = true; };
    field->StartCoroutine(field->SpawnEntities(pLogs));
    int frames = 0;
    // Stops after 100 frames, so a routine that does not finish fails the check below instead of
    // hanging. The returned number includes the step in which the routine completed.
    for (; frames < 100 && !complete; ++frames) engine.Step(0.02f);
    EXPECT_TRUE(complete);
    return frames;
  }

  BattlefieldManager* field = nullptr;
  BattlefieldEnvironmentController* environment = nullptr;
  BattleReplayController* director = nullptr;
};

TEST(GroupPositioners, AnEntityTakesTheFirstOfItsTeamAndPositionElseTheLastOfItsTeam) {
  // This test has no fixture, so it makes its own engine before the first game object.
  engine::Engine engine;
  std::vector<BattlefieldGroupPositioner*> positioners;
  for (auto [team, position] : {std::pair{1, HeroArmyPosition::Front}, std::pair{1, HeroArmyPosition::Rear},
                                std::pair{1, HeroArmyPosition::Middle}, std::pair{1, HeroArmyPosition::Middle}}) {
    auto* positioner = engine::GameObject::Create("P")->AddComponent<BattlefieldGroupPositioner>();
    positioner->TeamId = team;
    positioner->Position = position;
    positioners.push_back(positioner);
  }
  struct Case {
    int32_t team;
    HeroArmyPosition position;
    bool exact;
    int best;  // index, -1 for none
  };
  // The indices run Front 0, Rear 1, Middle 2, Middle 3. Asking for Middle stops at 2, the first
  // exact match. Asking for Any matches none exactly and falls back to the team's last positioner,
  // 3, with a false result. A team without positioners leaves the pointer null.
  for (const Case& c : {Case{1, HeroArmyPosition::Middle, true, 2}, Case{1, HeroArmyPosition::Front, true, 0},
                        Case{1, HeroArmyPosition::Any, false, 3}, Case{2, HeroArmyPosition::Front, false, -1}}) {
    BattlefieldGroupPositioner* best = nullptr;
    EXPECT_EQ(BattlefieldManager::MatchingSpawnPoint(positioners, c.team, static_cast<int32_t>(c.position), best), c.exact);
    EXPECT_EQ(best, c.best < 0 ? nullptr : positioners[static_cast<size_t>(c.best)]) << c.team << "/" << static_cast<int>(c.position);
  }
  EXPECT_EQ(BattlefieldGroupPositioner::ParsePosition("Rear"), HeroArmyPosition::Rear);
  EXPECT_EQ(BattlefieldGroupPositioner::ParsePosition("1"), HeroArmyPosition::Middle);
  // Names must match in case and spelling, and numbers must lie in the range of known positions;
  // "4" and the empty text are refused, not replaced by a default.
  for (const char* bad : {"rear", "4", "", "Back"}) EXPECT_THROW(BattlefieldGroupPositioner::ParsePosition(bad), std::invalid_argument) << bad;
  // An unknown name, a number out of range and a value of the wrong JSON type all surface as the
  // environment's own error. It carries the tile's name, so a bad tile can be found among many.
  for (const char* bad : {R"({"positioners": [{"team": 1, "armyPosition": "Sideways"}]})",
                          R"({"positioners": [{"team": 1, "armyPosition": 7}]})",
                          R"({"positioners": [{"team": 1, "armyPosition": [1]}]})"}) {
    try {
      BattlefieldTileTemplate::FromJson(bad, "Odd");
      ADD_FAILURE() << bad;
    } catch (const BattlefieldEnvironmentError& error) {
      EXPECT_NE(std::string(error.what()).find("Odd"), std::string::npos) << error.what();
    }
  }
}

TEST_F(Spawning, FightersGoToTheirPositionersOneFramePerSpawnAndTurretsGetNone) {
  LayTile(R"([{"team": 1, "position": [0,0,4], "armyPosition": "Front", "preferredPath": "Left"},
              {"team": 1, "position": [5,0,4], "armyPosition": "Rear"},
              {"team": 2, "position": [0,0,26]}])");
  const int32_t turret = CSVToJSONUtil::GetStringHash("turret");
  // Seven logs hold five fighter spawns, one turret and one round entry that is not a spawn.
  // Entities are listed in log order as fighters 1, 2, 4, 1, 5, which is why entries 0 and 3 are
  // the same object.
  const std::vector<CombatLog> logs = {
      SpawnLog(Fighter(1, 11, HeroArmyPosition::Front), 1), SpawnLog(Fighter(2, 11, HeroArmyPosition::Rear), 1),
      SpawnLog(Fighter(3, turret), 2),
      CombatLog(CombatLogType::Round, std::nullopt, std::nullopt, 0, nullptr, std::nullopt, std::nullopt, 0),
      SpawnLog(Fighter(4, 11, HeroArmyPosition::Middle), 2), SpawnLog(Fighter(1, 11, HeroArmyPosition::Front), 1),
      SpawnLog(Fighter(5, 11, HeroArmyPosition::Front), 7)};
  const int frames = RunSpawning(logs);
  EXPECT_GE(frames, 5) << "one frame per fighter; a turret's spawn is skipped without one";
  const auto& entities = field->GetEntities();
  ASSERT_EQ(entities.size(), 5u) << "the turret gets none; fighter 1 is listed twice";
  EXPECT_EQ(entities[0], entities[3]) << "a unique id's second spawn reuses its entity";
  EXPECT_EQ(field->GetEntityObject(3), nullptr);
  ASSERT_NE(field->GetEntityObject(4), nullptr);
  EXPECT_EQ(field->GetEntityObject(4)->transform()->parent(), field->TeamEntityRoots[2].Get());
  EXPECT_EQ(field->GetEntityObject(5)->transform()->parent(), field->TeamEntityRoots[0].Get()) << "team 7: the first root";
  EXPECT_EQ(field->GetEntityObject(1)->transform()->parent(), field->TeamEntityRoots[1].Get());
  // Fighter 2 stands alone at the rear positioner (the first in a volume lands on its centre);
  // fighter 5 has no positioner of its team and stays where it was made.
  const engine::Vector3 rear = field->GetEntityObject(2)->transform()->position();
  EXPECT_FLOAT_EQ(rear.x, 5);
  EXPECT_FLOAT_EQ(rear.z, 4);
  std::vector<BattlefieldEntity*> defenders;
  // Filters by team, so neither the turret logged for team 2 nor the fighter of team 7, which
  // hangs under the fallback root, appears among the defenders.
  field->GetEntities(2, defenders);
  ASSERT_EQ(defenders.size(), 1u);
  EXPECT_EQ(defenders[0], field->GetEntityObject(4));
  EXPECT_EQ(field->GetEntityObject(1)->GetVehicleInstances().size(), 5u);

  // Only turrets: an empty list and the routine still completes.
  RunSpawning({SpawnLog(Fighter(3, turret), 2)});
  EXPECT_TRUE(field->GetEntities().empty());
}

TEST_F(Spawning, WithoutAFirstTileSpawningFailsNamingIt) {
  // The routine is stepped by hand instead of being started as a coroutine, so that its exception
  // reaches this test's catch block.
  engine::Routine routine = field->SpawnEntities({SpawnLog(Fighter(1), 1)});
  try {
    while (routine.Step()) {
    }
    ADD_FAILURE() << "spawned without a tile";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("first tile"), std::string::npos) << error.what();
  }
}

// --- the timeline's preloads ------------------------------------------------------------------

class Preloads : public Spawning {
 protected:
  void SetUp() override {
    Spawning::SetUp();
    // Only these two paths are registered. "Fly/Rocket" is left out on purpose: the Rocket row
    // then exists without a template, and its pool must stay empty without an error.
    for (const char* path : {"Fly/Shell", "Fly/Local"}) {
      engine::GameObject* flight = engine::GameObject::Create(path);
      flight->SetActive(false);
      engine::Resources::RegisterTemplate(path, flight);
    }
    assets.InitializeSystem();
    timeline = director->CombatEventHandler();
    timeline->SetPreloadServices(gameData, nullptr, &assets);
  }
  void TearDown() override {
    // Templates are registered globally, so they are cleared here before the next test can find
    // them.
    engine::Resources::ClearTemplates();
    Spawning::TearDown();
  }
  BattleAssetManager assets;
  BattleReplayCombatHandler* timeline = nullptr;
};

TEST_F(Preloads, ProjectilePoolsFollowTheEntityTemplateAndTheDevice) {
  struct Case {
    const char* modifier;
    int32_t vehicles;
    int32_t n;
    int32_t shells;  // two spawns of a unit firing shells: n each, while the pool is below its soft cap
    int32_t local;
  };
  // n is the template's vehicle count scaled for the device: 5 x 0.5 gives 2, 3 x 2 gives 6. At n
  // = 6 the second spawn still adds to a pool of 6 and makes 12. At n = 10 the pool already holds
  // 10 and gets no more, so the soft cap lies above 6 and at most at 10. The localTargetSkill pool
  // is 3 x n in these cases.
  for (const Case& c : {Case{"1", 5, 5, 10, 15}, Case{"0.5", 5, 2, 4, 6}, Case{"2", 3, 6, 12, 18}, Case{"2", 5, 10, 10, 30}}) {
    // A new manager for each case, so the idle counts start from zero and do not add up across
    // rows.
    BattleAssetManager pools;
    pools.InitializeSystem();
    timeline->SetPreloadServices(gameData, nullptr, &pools);
    field->GetEntityTemplate()->VehicleCount = c.vehicles;
    timeline->SetDeviceScaling(Scaling(c.modifier));
    // Two of the four spawns carry fighter 1 and feed the Shell pool. Unit 12 names a projectile
    // without a row and unit 13 one without a template; both are passed over without stopping the
    // set-up.
    timeline->Setup(director, {SpawnLog(Fighter(1, 11), 1), SpawnLog(Fighter(2, 12), 1), SpawnLog(Fighter(3, 13), 2), SpawnLog(Fighter(1, 11), 1)},
                    BattleReplaySettings{});
    EXPECT_EQ(timeline->PreloadCount, c.n) << c.modifier;
    EXPECT_EQ(pools.IdleCount("Shell"), c.shells) << c.modifier << ": met twice";
    EXPECT_EQ(pools.IdleCount("Rocket"), 0) << "a movement template nobody stored";
    EXPECT_EQ(pools.IdleCount("localTargetSkill"), c.local) << c.modifier;
    // The repeated fighter counts twice, so the list holds one entry per spawn log and not per
    // unique id.
    EXPECT_EQ(timeline->SpawnedMercenaries().size(), 4u);
    pools.Purge();
  }
  timeline->SetDeviceScaling(Scaling("many"));
  try {
    // Fails even with an empty log list, so the modifier is read whether or not there is something
    // to preload. The message quotes the bad value.
    timeline->Setup(director, {}, BattleReplaySettings{});
    ADD_FAILURE() << "a malformed modifier was used";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("\"many\""), std::string::npos) << error.what();
  }
}

TEST_F(Preloads, EffectLoadoutsAreSizedByTheDeviceAndTheirPackagesProjectilesPooled) {
  struct Case {
    std::optional<data::DeviceScalerDataEntry> scaling;
    int32_t status, source, target;
  };
  // For a request of 3 the status count is 15, five times as many, while the two action counts
  // stay at 3. A required tag cuts all three to 1. A missing scaling row behaves like a row with
  // an empty tag.
  for (const Case& c : {Case{Scaling("1"), 15, 3, 3}, Case{Scaling("1", "LowFX"), 1, 1, 1}, Case{std::nullopt, 15, 3, 3}}) {
    const auto counts = BattleReplayCombatHandler::EffectPreloadCounts(3, c.scaling);
    EXPECT_EQ(counts.status, c.status);
    EXPECT_EQ(counts.sourceAction, c.source);
    EXPECT_EQ(counts.targetAction, c.target);
  }
  // A status package that names a projectile pools it with the loadout's count.
  data::DisplayPackageDataStorage packages = gameData->displayPackages->Storage();
  data::DisplayPackageData flare;
  flare.contents["ProjectileReference"] = "Shell";
  data::DisplayPackageData dud;
  dud.contents["ProjectileReference"] = "Rocket";
  packages.generalPackages[CSVToJSONUtil::GetStringHash("Flare")] = flare;
  packages.generalPackages[CSVToJSONUtil::GetStringHash("Dud")] = dud;
  gameData->displayPackages = std::make_shared<DisplayPackageGameData>(std::move(packages));
  // "Flare" has no effect loadout at all, yet its projectile is pooled with the given count of 3.
  // "Unknown" has no package and is skipped quietly.
  timeline->PreloadVFXForReferences({"Flare", "Dud", "Unknown"}, "FXLoadoutReference", 3);
  EXPECT_EQ(assets.IdleCount("Shell"), 3);
  EXPECT_EQ(assets.IdleCount("Rocket"), 0) << "its movement template is not stored";
}

TEST_F(Preloads, AnEventRefreshesItsFightersEntitiesBeforeItsHandlerRuns) {
  LayTile(R"([{"team": 1, "position": [0,0,4]}])");
  RunSpawning({SpawnLog(Fighter(1), 1), SpawnLog(Fighter(2), 2)});
  // The same unique ids as the spawned fighters but with new amounts, so a changed amount on an
  // entity can only have come from the event's log.
  SimMercenary hurt = Fighter(1);
  hurt.unit.amount = 17;
  SimMercenary target = Fighter(2);
  target.unit.amount = 4;
  const std::vector<CombatLog> logs = {
      CombatLog(CombatLogType::Attack, std::nullopt, std::nullopt, 3, nullptr, hurt, target, 1)};
  timeline->Setup(director, logs, BattleReplaySettings{});
  // The event is run directly, without playing the timeline, and the entities are read right after
  // it with no frame stepped. Both the acting fighter and the target must already hold the log's
  // values, as a handler may read them.
  timeline->CombatEvents()[0]->Execute();
  EXPECT_EQ(field->GetEntityObject(1)->GetSimMercenary()->unit.amount, 17);
  EXPECT_EQ(field->GetEntityObject(2)->GetSimMercenary()->unit.amount, 4);
}

}  // namespace
}  // namespace vyk::quillon::testing
