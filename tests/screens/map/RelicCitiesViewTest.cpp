// The relic cities list view: owned cities first, then the realm's other active cities a page at
// a time, the show-more control, and the popup that starts the war lists with its content.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "binding/views/UIModelCameraTargetView.h"
#include "map/armies/IRelicCityManager.h"
#include "screens/armies/WarContentLoader.h"
#include "screens/map/ReinforcementsPopup.h"
#include "screens/map/UIModelRelicCitiesView.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedData.h"
#include "tests/app/NullGameData.h"
#include "tests/map/ArmiesServicesSupport.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/VariableContentAsset.h"

namespace vyk::quillon::gametest {
namespace {

// Supplies what the list needs from the alliance: an id and an info object with the owned city
// ids. Member and research lookups return null or empty values. The info pointer starts null, so
// SetUp fills it before registering the container.
class OwningAlliance final : public AllianceSharedData {
 public:
  int64_t MyAllianceId() const override { return 5; }
  std::shared_ptr<AllianceInfo> MyAllianceInfo() const override { return info; }
  const MemberMap& MyAllianceMemberInfo() const override { return members; }
  std::shared_ptr<AllianceMemberInfo> GetMyMemberInfo(library::IDataCenter&) const override { return nullptr; }
  std::shared_ptr<AllianceMemberInfo> GetMemberInfo(int64_t) const override { return nullptr; }
  bool IsUserAnAlly(int64_t) const override { return false; }
  AllianceMemberRank GetMyRank(library::IDataCenter&) const override { return {}; }
  AllianceMemberRank GetMemberRank(int64_t) const override { return {}; }
  std::vector<std::shared_ptr<AllianceResearchData>> GetAllianceResearchList() const override { return {}; }
  std::shared_ptr<AllianceResearchData> GetAllianceResearch(int32_t) const override { return nullptr; }
  std::shared_ptr<AllianceInfo> info;
  MemberMap members;
};

// Cities 1..3 are owned; 101..120 are the realm's other active cities. Each request answers at
// once with the asked cities, the owned ones far away.
class Cities final : public IRelicCityManager {
 public:
  explicit Cities(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  std::shared_ptr<library::ITask<std::vector<RelicCityServerCityDataProto>>> GetRelicCities(
      const std::vector<RelicCityId>& pIds) override {
    // Records how many ids each call asked for, so a test can check both the number of requests
    // and their sizes.
    requests.push_back(pIds.size());
    std::vector<RelicCityServerCityDataProto> out;
    for (const auto& id : pIds) {
      RelicCityServerCityDataProto city;
      city.id.emplace();
      city.id->referenceId = id.ReferenceId;
      city.id->realmId = id.RealmId;
      // Owned ids are below 100 and land at (700, 700), while 101 lands at (1, 1) and 120 at (20,
      // 20). The owned cities are thus the farthest, and a sort by distance alone would put 101
      // first.
      const int32_t far = id.ReferenceId < 100 ? 700 : id.ReferenceId - 100;
      city.location.emplace();
      city.location->x = far;
      city.location->y = far;
      out.push_back(city);
    }
    auto task = runner->CreateDummyTask<std::vector<RelicCityServerCityDataProto>>();
    task->Set(out);
    return task;
  }
  std::vector<RelicCityId> GetAllActiveCities(int32_t) override {
    std::vector<RelicCityId> ids;
    // The active list repeats the owned cities, so the view has to leave them out of the others: 3
    // + 20 gives 23 in the end, where listing them twice would give 26.
    for (int32_t id = 1; id <= 3; ++id) ids.push_back({id, 1});
    for (int32_t id = 101; id <= 120; ++id) ids.push_back({id, 1});
    return ids;
  }
  std::vector<RelicCityId> GetAllInactiveCities(int32_t) override { return {}; }
  std::vector<RelicCityId> GetAllCitiesInState(int32_t pRealm, bool pActive) override {
    return pActive ? GetAllActiveCities(pRealm) : std::vector<RelicCityId>{};
  }
  std::shared_ptr<library::ITaskRunner> runner;
  std::vector<size_t> requests;
};

class RelicCitiesViewTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // Bound before the game systems are initialized, so that it is there when they start. TearDown
    // resets those systems after the scene objects are destroyed.
    container.BindInstance<IGameData>(gameData);
    UIModelContextBase::InitializeGameSystems();
    auto alliance = std::make_shared<OwningAlliance>();
    alliance->info = std::make_shared<AllianceInfo>();
    alliance->info->OwnedRelicCityIds = std::make_shared<RelicCityIdList>(RelicCityIdList{{1, 1}, {2, 1}, {3, 1}});
    h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    root = engine::GameObject::CreateUI("Panel");
    context = root->AddComponent<SceneModelContext>();
    more = engine::GameObject::CreateUI("More");
  }
  void TearDown() override {
    engine::DestroyImmediate(root);
    // The control stands outside the panel, so destroying root does not take it along.
    engine::DestroyImmediate(more);
    UIModelContextBase::ResetGameSystems();
    GameWindowFixture::TearDown();
  }
  // The list is activated once its target and services are set, so it does not start populating
  // without a city manager. It hangs under root and is destroyed with it. Settle runs before the
  // return, so callers can read the first page right away.
  UIModelRelicCitiesView* MakeView(bool pOnlyOwned) {
    engine::GameObject* child = engine::GameObject::CreateUI("List");
    child->SetActive(false);
    child->transform()->SetParent(root->transform(), false);
    auto* view = child->AddComponent<UIModelRelicCitiesView>();
    view->Target = context;
    view->TargetKey = "Relics";
    view->OnlyAllianceOwned = pOnlyOwned;
    view->MoreButton = more;
    view->relicCityManager = cities;
    view->serverTime = clock;
    view->dataCenter = h.dataCenter;
    view->gameData = gameData;
    child->SetActive(true);
    Settle(3);
    return view;
  }
  // The published count and the reference ids in list order.
  int32_t Total() {
    library::ValueDictionaryPtr published;
    // -1 means that nothing is published under the key, which keeps that case apart from a
    // published count of 0.
    if (!context->SearchWithKey("Relics", published, false) || !published) return -1;
    return published->at("totalCitiesOwned").ToInt32();
  }

  std::shared_ptr<IGameData> gameData = std::make_shared<testing::NullGameData>();
  std::shared_ptr<Cities> cities = std::make_shared<Cities>(h.taskRunner);
  std::shared_ptr<armiestest::HandClock> clock = std::make_shared<armiestest::HandClock>();
  engine::GameObject* root = nullptr;
  engine::GameObject* more = nullptr;
  SceneModelContext* context = nullptr;
};

TEST_F(RelicCitiesViewTest, OwnedFirstThenPagesOfEightUntilEverythingIsListed) {
  UIModelRelicCitiesView* view = MakeView(false);
  // The counts follow from 3 owned and 20 other cities: 3 + 8 = 11, then 11 + 8 = 19, and the last
  // page adds the remaining 4 for 23.
  EXPECT_EQ(Total(), 11);
  ASSERT_GE(view->CombinedCities().size(), 4U);
  EXPECT_EQ(view->CombinedCities()[0].id->referenceId, 1) << "an owned city comes first however far";
  EXPECT_EQ(view->CombinedCities()[3].id->referenceId, 101) << "then the nearest other city";
  EXPECT_TRUE(more->activeSelf());
  view->ShowMore();
  Settle(3);
  EXPECT_EQ(Total(), 19);
  view->ShowMore();
  Settle(3);
  EXPECT_EQ(Total(), 23);
  EXPECT_FALSE(more->activeSelf()) << "everything is listed";
}

TEST_F(RelicCitiesViewTest, OnlyTheAlliancesCitiesAskNothingMore) {
  UIModelRelicCitiesView* view = MakeView(true);
  EXPECT_EQ(Total(), 3);
  // A single entry of 3 means one request, for the owned ids, with no page of other cities after
  // it.
  EXPECT_EQ(cities->requests, (std::vector<size_t>{3}));
  EXPECT_FALSE(view->IsPopulating());
}

TEST_F(RelicCitiesViewTest, ThePopupStartsItsLoaderAtOnceWhenItsContentHasLoadedAndEndsItWhenDisabled) {
  container.BindInstance<library::ITaskRunner>(h.taskRunner);
  h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(1));
  engine::GameObject* popup = engine::GameObject::CreateUI(ReinforcementsPopup::TEMPLATE_NAME);
  popup->SetActive(false);
  ReinforcementsPopup::BuildTemplate(popup);
  auto* content = popup->GetComponent<VariableContentAsset>();
  auto* loader = popup->GetComponent<WarContentLoader>();
  loader->GetPersonalArrivedReinforcements = false;
  popup->SetActive(true);
  EXPECT_FALSE(loader->IsInitialized()) << "the content has not loaded yet";
  // The popup is already active, so the loader has to start from the loaded event. At the second
  // activation below no new model is given, so it has to go by the content being loaded already. A
  // reopened popup depends on that second route.
  content->SetModelContext(library::ValueDictionary{}, false);
  EXPECT_TRUE(loader->IsInitialized()) << "started by the content's loaded event";
  popup->SetActive(false);
  EXPECT_FALSE(loader->IsInitialized());
  popup->SetActive(true);
  EXPECT_TRUE(loader->IsInitialized()) << "the content has loaded: started at once";
  engine::DestroyImmediate(popup);
}

TEST_F(RelicCitiesViewTest, TheCameraTargetViewFollowsOrLooksAtTheTransformItFinds) {
  engine::GameObject* target = engine::GameObject::CreateUI("Target");
  engine::GameObject* rig = engine::GameObject::CreateUI("Rig");
  rig->SetActive(false);
  rig->transform()->SetParent(root->transform(), false);
  auto* camera = rig->AddComponent<engine::VirtualCamera>();
  auto* view = rig->AddComponent<UIModelCameraTargetView>();
  view->Key = "Focus";
  view->Camera = camera;
  rig->SetActive(true);
  Settle(2);
  // No context was assigned to the view: it has to find the one on root through its parents, which
  // is why the rig was parented there.
  ASSERT_EQ(view->GetModel(), context);
  view->HandleContextChanged();
  EXPECT_EQ(camera->LookAt.Get(), nullptr) << "nothing under the key: nothing changes";
  context->SetValue("Focus", library::Value::Box(engine::Ref<engine::Transform>(target->transform())));
  // Called by hand so that the result can be read at once, without waiting for the change to
  // arrive. The call is repeated after the flag is set, so that the target is applied again under
  // it.
  view->HandleContextChanged();
  EXPECT_EQ(camera->LookAt.Get(), target->transform()) << "neither flag: looks at it";
  EXPECT_EQ(camera->Follow.Get(), nullptr);
  view->bothFollowAndLookAt = true;
  view->HandleContextChanged();
  EXPECT_EQ(camera->Follow.Get(), target->transform());
  // The target is not a child of root, so TearDown would leave it behind.
  engine::DestroyImmediate(target);
}

}  // namespace
}  // namespace vyk::quillon::gametest
