// Projectiles in the replay scene the client builds ("BattleReplayWorld"), on the sample raid
// from the local server, whose defenders are the ranged "Lancer" unit: the timeline fills the
// projectile's pool at set-up, a defender's attack fires projectiles from its vehicles, the main
// shot flies to the target's vehicle, lands there (the target registers the hit with the
// projectile's row and instance) and goes back to its pool; the melee attacker's hits land
// without one. Stepped by frames of the scene's own clock.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "assets/loaders/BattleAssetManager.h"
#include "binding/context/UIModelContextBase.h"
#include "combat/battlefield/BattlefieldEntity.h"
#include "combat/battlefield/BattlefieldManager.h"
#include "combat/battlefield/FXManager.h"
#include "combat/battlefield/Projectile.h"
#include "combat/battlefield/ProjectileFlight.h"
#include "combat/replay/BattleReplayCombatHandler.h"
#include "combat/replay/BattleReplayController.h"
#include "combat/replay/BattleReplayProjectiles.h"
#include "combat/replay/CombatEventHandler.h"
#include "combat/replay/WorldEntity.h"
#include "data/core/BattleGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "log/Debug.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "records/StringUtil.h"
#include "tests/combat/BattleReportFixture.h"

namespace vyk::quillon::testing {
namespace {

constexpr const char* SHELL = "Shell";
const int32_t LANCER = StringUtil::GetStringHash("Lancer");

// The combat tables with the ranged unit: the "Lancer" unit's display names the "Shell"
// projectile, flown by the client's "Ballistic" projectile with its sounds.
class RangedGameData final : public CombatGameData {
 public:
  RangedGameData() {
    data::BattleGameDataStorage storage;
    storage.projectiles = std::vector<data::ProjectileData>{{std::string(SHELL), std::string("Ballistic"), 2.5F}};
    auto table = std::make_shared<BattleGameData>();
    table->Init(storage);
    battle = table;
    data::DisplayPackageDataStorage packageStorage;
    data::DisplayPackageData lancer;
    lancer.contents["ProjectileReference"] = std::string(SHELL);
    packageStorage.unitPackages[LANCER] = lancer;
    data::DisplayPackageData shell;
    shell.contents["SFX"] = std::string("sfx_whistle");
    shell.contents["ImpactSFX"] = std::string("sfx_boom");
    packageStorage.generalPackages[StringUtil::GetStringHash(SHELL)] = shell;
    rangedPackages = std::make_shared<const DisplayPackageGameData>(packageStorage);
    // The unit table carries the same display on the ranged unit (the fighters show it).
    data::UnitGameDataStorage unitStorage = Units();
    data::UnitData ranged = Vehicle("Lancer", data::UnitRole::VehicleStrike, 1, 0);
    ranged.DisplayPackage = lancer;
    unitStorage.units->push_back(ranged);
    rangedUnits = UnitGameData::Create(codec::EncodeTable(unitStorage));
  }
  std::shared_ptr<const BattleGameData> Battle() const override { return battle; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return rangedPackages; }
  std::shared_ptr<const UnitGameData> Unit() const override { return rangedUnits; }

  std::shared_ptr<const BattleGameData> battle;
  std::shared_ptr<const DisplayPackageGameData> rangedPackages;
  std::shared_ptr<const UnitGameData> rangedUnits;
};

class ReplayProjectiles : public ReplaySceneFixture {
 protected:
  void SetUp() override {
    ReplaySceneFixture::SetUp();
    container.BindInstance<IFXManager>(effects);
    container.BindInstance<IGameData>(gameData);
    container.BindInstance<BattleAssetManager>(pools);
    library::GameContainer::SetDiContainer(&container);
    effects->InitializeSystem();
    pools->InitializeSystem();
    previousSink = Debug::SetSink([this](LogLevel, std::string_view, std::string_view pText) { logLines.emplace_back(pText); });
  }
  void TearDown() override {
    Debug::SetSink(previousSink);
    if (BattleReplayController* director = BattleReplayController::Instance()) engine::Destroy(director->gameObject());
    harness.Frame(0.02f);
    pools->Purge();
    effects->Dispose();
    library::GameContainer::SetDiContainer(nullptr);
    ReplaySceneFixture::TearDown();
  }
  BattlefieldEntity* FighterOfUnit(BattleReplayController* pDirector, bool pRanged) const {
    for (BattlefieldEntity* entity : pDirector->Battlefield()->GetEntities()) {
      if ((entity->GetSimMercenary()->unit.unitId == LANCER) == pRanged) return entity;
    }
    return nullptr;
  }
  std::string Logged() const {
    std::string all;
    for (const std::string& line : logLines) all += line + "\n";
    return all;
  }
  static engine::Transform* SceneTransform(BattleReplayController* pDirector, const char* pKey) {
    library::Value value;
    if (!pDirector->ModelContext()->SearchWithKey(pKey, value, false)) return nullptr;
    const auto handle = value.AsRecord<const engine::Ref<engine::Transform>>();
    return handle ? handle->Get() : nullptr;
  }

  di::Container container;
  std::shared_ptr<FXManager> effects = std::make_shared<FXManager>(nullptr);
  std::shared_ptr<RangedGameData> gameData = std::make_shared<RangedGameData>();
  std::shared_ptr<BattleAssetManager> pools = std::make_shared<BattleAssetManager>(harness.mainLoop);
  Debug::Sink previousSink;
  std::vector<std::string> logLines;
};

TEST_F(ReplayProjectiles, ARangedFightersShotFliesToItsTargetLandsAndGoesBackToItsPool) {
  BattleReplayController* director = LoadReplay();
  ASSERT_NE(director, nullptr) << Logged();
  BattlefieldEntity* lancer = FighterOfUnit(director, true);
  BattlefieldEntity* melee = FighterOfUnit(director, false);
  ASSERT_NE(lancer, nullptr) << "the sample raid's defenders are the ranged unit";
  ASSERT_NE(melee, nullptr);
  std::string reference;
  ASSERT_TRUE(lancer->AsWorldEntity()->GetModelContext()->SearchWithKey("ProjectileReference", reference, true));
  EXPECT_EQ(reference, SHELL) << "the ranged fighter shows its unit's projectile";
  // The set-up filled the projectile's pool with the client's ballistic projectile.
  const int32_t idleAtStart = pools->IdleCount(SHELL);
  EXPECT_GE(idleAtStart, 1) << "the timeline preloads the ranged unit's projectile";
  engine::GameObject* stored = engine::Resources::LoadTemplate("Ballistic");
  ASSERT_NE(stored, nullptr) << "the replay scene stores its projectile templates";
  EXPECT_NE(stored->GetComponent<Projectile>(), nullptr);
  EXPECT_NE(stored->GetComponentInChildren<ProjectileFlight>(true), nullptr);
  const CombatEventHandler::ProjectileTally before = CombatEventHandler::Tally();

  // The replay plays; the first main shot is followed frame by frame until it is back in its pool.
  director->RequestCombatPlayExecutionStart();
  engine::Ref<engine::Transform> shot;
  engine::Ref<engine::Transform> aim;
  std::vector<engine::Vector3> flight;
  bool recycled = false;
  for (int i = 0; i < 3000 && !recycled; ++i) {
    harness.Frame(0.02f);
    if (shot.Get() == nullptr) {
      engine::Transform* fired = SceneTransform(director, AttackCombatEventHandler::PROJECTILE_OBJECT_KEY);
      if (fired == nullptr) continue;
      shot = fired;
      aim = SceneTransform(director, AttackCombatEventHandler::PROJECTILE_TARGET_KEY);
      ASSERT_NE(aim.Get(), nullptr) << "the scene context names the shot's target";
      ASSERT_TRUE(shot->gameObject()->activeInHierarchy()) << "the shot flies";
      EXPECT_EQ(shot->gameObject()->name(), SHELL);
      ASSERT_NE(shot->GetComponent<Projectile>(), nullptr);
      EXPECT_TRUE(shot->GetComponent<Projectile>()->IsPlaying());
      EXPECT_EQ(shot->GetComponent<Projectile>()->FlightSFX(), "sfx_whistle") << "the projectile's own display";
      EXPECT_LT(pools->IdleCount(SHELL), idleAtStart) << "taken from its pool";
    }
    ASSERT_NE(shot.Get(), nullptr);
    if (!shot->gameObject()->activeInHierarchy()) {
      recycled = true;
      break;
    }
    flight.push_back(shot->position());
  }
  ASSERT_NE(shot.Get(), nullptr) << "no ranged attack fired a projectile";
  ASSERT_TRUE(recycled) << "the shot never ended its flight";
  ASSERT_GE(flight.size(), 3U) << "the shot flew over several frames";
  EXPECT_GT((flight.back() - flight.front()).magnitude(), 1.0F) << "the shot moved";

  // It landed on the target's vehicle: the melee fighter registered the hit with the row and the
  // projectile, at the shot's impact marker.
  const BattlefieldEntity::ProjectileHit& hit = melee->LastHit();
  ASSERT_TRUE(hit.projectileData.has_value()) << "the hit came without its projectile";
  EXPECT_EQ(hit.projectileData->Reference, std::optional<std::string>(SHELL));
  EXPECT_FLOAT_EQ(hit.projectileData->ExplosiveForce, 2.5F);
  EXPECT_EQ(hit.projectileInstance.Get(), shot->GetComponent<Projectile>());
  EXPECT_LT((hit.impactPoint - aim->position()).magnitude(), 2.0F) << "the hit is at the target vehicle";
  EXPECT_LT((flight.back() - aim->position()).magnitude(), 2.5F) << "the flight ended at the target";
  // Back in its pool: inactive, under the pools' root, counted idle again.
  EXPECT_EQ(shot->parent(), pools->Root());
  const CombatEventHandler::ProjectileTally& after = CombatEventHandler::Tally();
  EXPECT_GT(after.fired, before.fired);
  EXPECT_GT(after.landed, before.landed);
  EXPECT_GT(after.recycled, before.recycled);
  // The melee attacker's hits on the ranged fighter land at its vehicle without a projectile.
  const auto hitByMelee = [&] { return lancer->LastHit().impactPoint.magnitude() > 0.0F; };
  for (int i = 0; i < 3000 && !hitByMelee(); ++i) harness.Frame(0.02f);
  ASSERT_TRUE(hitByMelee()) << "the melee attacker never hit";
  EXPECT_FALSE(lancer->LastHit().projectileData.has_value());
  EXPECT_EQ(lancer->LastHit().projectileInstance.Get(), nullptr);
#if defined(VYK_DEBUG)
  bool said = false;
  for (const std::string& line : logLines) said = said || line.find("Battlefield: projectile Shell from") != std::string::npos;
  EXPECT_TRUE(said) << "the developer log tells the hit";
#endif
}

}  // namespace
}  // namespace vyk::quillon::testing
