// The idle march panels: what IdleMarchInfo writes for each elapsed time, and the rewards view's
// list of an option's tiers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/ElapsedTime.h"
#include "app/runtime/GameContainer.h"
#include "platform/di/Container.h"
#include "tests/app/NullGameData.h"
#include "core/DataCenter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "screens/armies/IdleMarchPanels.h"

namespace vyk::quillon {
namespace {

using library::Value;

// The tests write these fields directly. IdleMarchInfo learns of a change when the data container
// raises NotifyChange, so each edit is followed by that call.
class HeldIdleMarch final : public IdleMarchSharedData {
 public:
  std::shared_ptr<const data::DisplayPackageData> GetCurrentIdleDisplay() const override { return display; }
  std::shared_ptr<const std::vector<IdleMarchRewards>> GetCurrentRewards() const override { return tiers; }
  bool IsPerformingIdleMarch() const override { return running; }
  int64_t GetIdleMarchElapsedTime() const override { return elapsed; }
  std::shared_ptr<const data::DisplayPackageData> display;
  std::shared_ptr<const std::vector<IdleMarchRewards>> tiers;
  bool running = false;
  int64_t elapsed = 0;
};

// Answers any reference with the same two tiers and writes down what was asked, so a test can
// check both the reference used and the number of requests.
class TierService final : public IIdleMarchManager {
 public:
  std::vector<IdleMarchRewards> GetRewards(const std::string& pReference) override {
    asked.push_back(pReference);
    // The second tier holds two obtainables and the first one, so a list that mixed up the tiers
    // or dropped an entry would be noticed.
    return {{600, {data::Obtainable{1, 2, 30}}}, {3600, {data::Obtainable{1, 2, 90}, data::Obtainable{0, 7, 1}}}};
  }
  // The interface wants a reference, so the empty id is a member. A reference to a local string
  // would dangle.
  const std::string& CurrentRewardId() const override { return none; }
  std::vector<std::string> asked;
  std::string none;
};

// The amount of the first obtainable in a reward entry.
int64_t FirstAmount(const Value& pEntry) {
  // Each at() throws on a missing key or an empty list, so a malformed reward entry ends the test
  // instead of yielding an amount.
  const auto& obtainables = *pEntry.AsDictionary()->at("obtainables").AsList();
  return obtainables.at(0).AsDictionary()->at("Amount").ToInt64();
}

// Builds one panel with a model context and an IdleMarchInfo on it. A test changes march, notifies
// container and reads the result back from context.
class IdleMarchPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    container_.BindInstance<IGameData>(std::make_shared<testing::NullGameData>());
    container_.BindInstance<IIdleMarchManager>(service);
    // The bindings are made and the container is published before InitializeGameSystems, so the
    // model contexts' game systems find the services when they are set up.
    library::GameContainer::SetDiContainer(&container_);
    UIModelContextBase::InitializeGameSystems();
    auto package = std::make_shared<data::DisplayPackageData>();
    package->contents.try_emplace("Reference", std::string("gold"));
    march->display = package;
    // Tiers at 600 and 3600 seconds, with amounts 30 and 90. The amounts differ so that a test can
    // name the tier by its amount.
    march->tiers = std::make_shared<const std::vector<IdleMarchRewards>>(std::vector<IdleMarchRewards>{
        {600, {data::Obtainable{1, 2, 30}}}, {3600, {data::Obtainable{1, 2, 90}}}});
    container = dataCenter->CreateDataContainer<IdleMarchSharedData>(IdleMarchSharedData::KEY, march);
    engine::GameObject* panel = engine::GameObject::CreateUI("IdlePanel");
    context = panel->AddComponent<UIModelContextBase>();
    info = panel->AddComponent<IdleMarchInfo>();
    // Context and data center are handed over before the first loop step, so the component has
    // both when it starts.
    info->Context = context;
    info->dataCenter = dataCenter;
    loop.Step(0.1F);
  }
  void TearDown() override {
    // The game systems go first, then the global pointer is cleared, because container_ is a
    // member that dies with the fixture and must not be reachable afterwards.
    UIModelContextBase::ResetGameSystems();
    library::GameContainer::SetDiContainer(nullptr);
  }
  // A key that is stored with a null value counts as absent, so clearing a reward and not having
  // written it look the same here.
  bool Has(const std::string& pKey) {
    Value value;
    return context->SearchWithKey(pKey, value, false) && !value.IsNull();
  }
  // A missing key does not fail here: the result is then a default Value. Has is the call for
  // checking presence.
  Value Get(const std::string& pKey) {
    Value value;
    context->SearchWithKey(pKey, value, false);
    return value;
  }

  // Members are destroyed in reverse order, so the engine, declared first, outlasts the other
  // members of the fixture.
  engine::Engine loop;
  di::Container container_;
  std::shared_ptr<TierService> service = std::make_shared<TierService>();
  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<HeldIdleMarch> march = std::make_shared<HeldIdleMarch>();
  // Holds the idle march data and is what the tests notify. The similarly named container_ is the
  // one that binds services.
  std::shared_ptr<library::DataContainer<IdleMarchSharedData>> container;
  UIModelContextBase* context = nullptr;
  IdleMarchInfo* info = nullptr;
};

// Walks the elapsed time past both tiers: at 100 there is just a next reward of 30, at 600 the
// current is 30 and the next 90, and at 4000 the current is 90 with nothing left to reach.
TEST_F(IdleMarchPanelsTest, TheInfoFollowsTheTiersTheMarchHasReached) {
  // SetUp already supplied a display and tiers, yet with running false no reward may be written.
  EXPECT_EQ(Get("IsIdle"), Value(false));
  EXPECT_EQ(Get("IdleState"), Value(std::string("NotIdling")));
  EXPECT_FALSE(Has("nextReward"));

  march->running = true;
  march->elapsed = 100;
  container->NotifyChange();
  EXPECT_EQ(Get("IdleState"), Value(std::string("Idling")));
  EXPECT_TRUE(Has("currentIdleDisplay"));
  EXPECT_FALSE(Has("currentReward")) << "no tier reached yet";
  ASSERT_TRUE(Has("nextReward"));
  EXPECT_EQ(FirstAmount(Get("nextReward")), 30);
  const auto* countdown = Get("nextReward").AsDictionary()->at("elapsedTime").GetIf<library::RecordValue>();
  ASSERT_NE(countdown, nullptr);
  // GetIf shows merely that the value is a record. The cast relies on that record holding an
  // ElapsedTime.
  const auto* time = static_cast<const library::ElapsedTime*>(countdown->object.get());
  EXPECT_EQ(time->Total(), 600.0F);
  // The elapsed part gets half a second of slack because time may run on between writing and
  // reading, while the total of 600 is compared exactly.
  EXPECT_NEAR(time->Elapsed(), 100.0F, 0.5F);

  march->elapsed = 600;
  container->NotifyChange();
  EXPECT_EQ(FirstAmount(Get("currentReward")), 30) << "a tier is reached at its own second";
  EXPECT_EQ(FirstAmount(Get("nextReward")), 90);

  march->elapsed = 4000;
  container->NotifyChange();
  EXPECT_EQ(FirstAmount(Get("currentReward")), 90);
  EXPECT_FALSE(Has("nextReward"));

  // A march that ended keeps the last display and rewards.
  march->running = false;
  container->NotifyChange();
  EXPECT_EQ(Get("IsIdle"), Value(false));
  EXPECT_EQ(FirstAmount(Get("currentReward")), 90);

  march->running = true;
  // An empty list while the march is running removes both rewards, unlike the stopped march above,
  // which left them in place.
  march->tiers = std::make_shared<const std::vector<IdleMarchRewards>>();
  container->NotifyChange();
  EXPECT_FALSE(Has("currentReward"));
  EXPECT_FALSE(Has("nextReward"));
}

// Two contexts are in play: source on the parent holds the option, and target on the child
// receives the list the view writes.
TEST_F(IdleMarchPanelsTest, TheRewardsViewListsTheTiersOfTheOptionItsKeyNames) {
  engine::GameObject* panel = engine::GameObject::CreateUI("Options");
  auto* source = panel->AddComponent<UIModelContextBase>();
  engine::GameObject* child = engine::GameObject::CreateUI("Rewards");
  child->transform()->SetParent(panel->transform(), false);
  auto* target = child->AddComponent<UIModelContextBase>();
  auto* view = child->AddComponent<UIModelIdleMarchRewardsView>();
  // This is the name of the entry to read, not the option. The option is the text later stored
  // under "Option".
  view->MarchIdleItemKey() = "Option";
  view->Target = target;  // the service comes from the model contexts' game systems
  view->SetModelOverride(source);
  // The view starts while "Option" is still unset. The check for a single request below therefore
  // also shows that nothing was asked for the missing value.
  loop.Step(0.1F);
  source->SetValue("Option", Value(std::string("IdleMarch_Gold")));
  loop.Step(0.1F);
  ASSERT_EQ(service->asked, (std::vector<std::string>{"IdleMarch_Gold"}));
  library::ValueListPtr rewards;
  ASSERT_TRUE(target->SearchWithKey("idleRewards", rewards, false));
  ASSERT_EQ(rewards->size(), 2U);
  EXPECT_EQ((*rewards)[0].AsDictionary()->at("totalTime"), Value(int64_t{600}));
  EXPECT_EQ(FirstAmount((*rewards)[1]), 90);
  EXPECT_EQ((*rewards)[1].AsDictionary()->at("obtainables").AsList()->size(), 2U);

  // A number under the same key is a change too, but the count of requests must stay at one.
  source->SetValue("Option", Value(42));
  loop.Step(0.1F);
  EXPECT_EQ(service->asked.size(), 1U) << "only a text names an option";
}

}  // namespace
}  // namespace vyk::quillon
