// The static mission's scene marker: it registers at start, its health bar is the camp's current
// troops over their capacity, its selection opens the preview window on the base stack, and the
// service's evaluation of a completed mission destroys it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/GameContainer.h"
#include "app/services/IWindowUIManager.h"
#include "base/ISceneObjectInputHandler.h"
#include "combat/missions/StaticMissionInfo.h"
#include "combat/missions/StaticMissionPreviewUIData.h"
#include "combat/replay/WorldEntity.h"
#include "platform/di/Container.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "tests/data/core/HeroTablesFixture.h"
#include "tests/logic/ActionTestSupport.h"

namespace vyk::quillon {
namespace {

// The camp's enemies as the test sets them; records registrations.
class Camp final : public IStaticMissionManager {
 public:
  // Both overloads return a copy of the same list whatever mission is asked for, so a test changes
  // the camp by assigning enemies between calls.
  std::vector<SimMercenary> GetEnemies(const std::string&) override { return enemies; }
  std::vector<SimMercenary> GetEnemies(int32_t) override { return enemies; }
  bool UpdateEnemyTroops(int32_t, const std::vector<SimMercenary>&) override { return false; }
  bool UpdateEnemyTroops(const std::string&, const std::vector<SimMercenary>&) override { return false; }
  void RegisterInfo(IStaticMissionInfo* pInfo) override { registered.push_back(pInfo); }
  void UnRegisterInfo(IStaticMissionInfo* pInfo) override { unregistered.push_back(pInfo); }
  // No test here fights a battle, so there is no task to give.
  std::shared_ptr<library::ITask<std::shared_ptr<SimCombatReport>>> DoBattle(const SimPlayerArmy&, const std::string&) override {
    return nullptr;
  }
  std::vector<SimMercenary> enemies;
  // The pointers are kept for comparison only: a marker may be destroyed while its address is
  // still listed.
  std::vector<IStaticMissionInfo*> registered, unregistered;
};

class Selectable final : public engine::Cloneable<Selectable, engine::Component>, public SceneObjectInputEvents {
 public:
  Selectable() = default;
  // A copy listens to nothing.
  Selectable(const Selectable& pOther) : Cloneable(pOther), SceneObjectInputEvents() {}
  engine::GameObject* SceneObject() const override { return gameObject(); }
  void Enable(bool) override {}
  void OnSelected(const void*, bool) override {}
};

// A window manager whose player-base stack records what opens on it.
class BaseStackWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  // The only stack that records, so a preview opened elsewhere would not be found by the test.
  IWindowUIStack* PlayerBaseGameStack() override { return &stack; }
  testing::RecordingStack stack;
};

class StaticMissionInfoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The marker is given no services by the test, so they are bound in the global container
    // before any marker is made. TearDown clears the pointer because the container belongs to this
    // fixture.
    library::GameContainer::SetDiContainer(&container);
    container.BindInstance<IGameData>(tables);
    container.BindInstance<IStaticMissionManager>(camp);
    container.BindInstance<IWindowUIManager>(windows);
  }
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }
  // Sets just what the health bar needs: id and level give the capacity, the unit's amount the
  // current troops.
  static SimMercenary Ada(int32_t pLevel, int64_t pTroops) {
    SimMercenary ada;
    ada.mercenaryId = testing::Hash("Ada");
    ada.level = pLevel;
    ada.unit.amount = pTroops;
    return ada;
  }

  // Members are destroyed in reverse order, so the engine outlives the container and this
  // fixture's references to the services.
  engine::Engine engine;
  di::Container container;
  std::shared_ptr<testing::HeroGameData> tables = std::make_shared<testing::HeroGameData>();
  std::shared_ptr<Camp> camp = std::make_shared<Camp>();
  std::shared_ptr<BaseStackWindows> windows = std::make_shared<BaseStackWindows>();
};

TEST_F(StaticMissionInfoTest, TheMarkerShowsTheCampsTroopsAndGoesWhenItsMissionIsComplete) {
  const int64_t capacity = tables->mercenaries->GetMaxUnitCapacityForMercenary(testing::Hash("Ada"), 1);
  // With a capacity of 0 the health checks below would compare zeros and prove nothing.
  ASSERT_GT(capacity, 0);
  // With a capacity of 100, for example, the camp has 50 + 25 = 75 troops out of 200.
  camp->enemies = {Ada(1, capacity / 2), Ada(1, capacity / 4)};
  engine::GameObject* object = engine::GameObject::Create("Outpost");
  // This reference reads as null once the object is destroyed, which a plain pointer could not
  // tell.
  const engine::Ref<engine::GameObject> watched(object);
  auto* entity = object->AddComponent<WorldEntity>();
  auto* selection = object->AddComponent<Selectable>();
  auto* marker = object->AddComponent<StaticMissionInfo>();
  // Both fields are set before the first step, because that step starts the marker, which then
  // registers and fills the health bar.
  marker->missionRef = "Outpost";
  marker->worldEntity = entity;
  engine.Step(0.1f);
  ASSERT_EQ(camp->registered, std::vector<IStaticMissionInfo*>{marker});
  EXPECT_TRUE(marker->VisualsSet());
  EXPECT_EQ(entity->GetHealth(), capacity / 2 + capacity / 4);
  EXPECT_EQ(entity->GetMaxHealth(), 2 * capacity);

  camp->enemies = {Ada(1, 0), Ada(1, capacity / 4)};
  // The bar follows the camp only when told to: the new list counts after this call, and an enemy
  // with 0 troops adds nothing.
  marker->UpdateTroopsInfo(*tables);
  EXPECT_EQ(entity->GetHealth(), capacity / 4);

  // Raises the event directly, so no pointer input has to be simulated.
  selection->OnSelectedEvent.Invoke(selection);
  ASSERT_EQ(windows->stack.commands.size(), 1U);
  const auto preview = std::dynamic_pointer_cast<StaticMissionPreviewUIData>(windows->stack.commands[0].data);
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->MissionReference, "Outpost");

  marker->SetActive(true, *tables);
  EXPECT_NE(watched.Get(), nullptr);
  marker->SetActive(false, *tables);
  // The destruction is checked after another step, which gives the engine a frame to carry it out.
  engine.Step(0.1f);
  EXPECT_EQ(watched.Get(), nullptr) << "a completed mission's marker is destroyed";
  // The marker is gone by now; only its address is compared, and it must have unregistered exactly
  // once.
  EXPECT_EQ(camp->unregistered, std::vector<IStaticMissionInfo*>{marker});
}

}  // namespace
}  // namespace vyk::quillon
