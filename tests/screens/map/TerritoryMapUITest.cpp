// The territory map window over the real window stacks: the base and wonder markers, the allies
// following the alliance record, the pinch zoom, marking a cell and going there from the base or
// on the map, and the knife variant.
#include <gtest/gtest.h>

#include "platform/engine/Button.h"

#include <memory>
#include <string>

#include "app/runtime/ITaskRunner.h"
#include "assets/input/FingerGesturesController.h"
#include "assets/input/PinchGesture.h"
#include "codec/tables/TableCodec.h"
#include "data/core/DisplayPackageGameData.h"
#include "data/core/RelicCityGameData.h"
#include "map/armies/IRelicCityManager.h"
#include "map/model/IMapManager.h"
#include "map/model/MapPlayerSharedDataInternal.h"
#include "map/model/MapNotifications.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "records/StringUtil.h"
#include "screens/map/TerritoryMapUI.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "tests/app/NullGameData.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/NamedContexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

class StubWindow final : public engine::Cloneable<StubWindow, AshveldUI<WindowUIData>> {};

class BaseLocation final : public map::IMapManager {
 public:
  explicit BaseLocation(std::shared_ptr<library::ITaskRunner> pRunner) : runner(std::move(pRunner)) {}
  void Update() override {}
  map::MapEntityPtr GetMapEntityAtLocation(library::Point2D) override { return nullptr; }
  void RegisterForEntityAddedAtLocation(library::Point2D, const EntityCallback&) override {}
  void UnregisterForEntityAddedAtLocation(library::Point2D, const EntityCallback&) override {}
  void FocusOnEntity(const map::MapEntityPtr&) override {}
  void FocusOnLocation(library::Point2D, bool) override {}
  void FocusOnPlayerBase() override {}
  void SelectByMapEntity(const map::MapEntityPtr&) override {}
  void SelectByArmyID(int64_t, library::Point2D) override {}
  void SelectByMapCell(library::Point2D) override {}
  void SubscribeOnLocalPlayerDidTeleport(const TeleportDelegate&) override {}
  void UnsubscribeOnLocalPlayerDidTeleport(const TeleportDelegate&) override {}
  std::shared_ptr<library::ITask<library::Point2D>> RetrievePlayerBaseLocation(bool) override {
    pending = runner->CreateDummyTask<library::Point2D>();
    return pending;
  }
  bool HasPlayerBaseLocation() const override { return false; }
  std::shared_ptr<library::ITaskRunner> runner;
  std::shared_ptr<library::IDummyTask<library::Point2D>> pending;
};

// The realm's relic cities: map ids 3 ("fort", active, at 100, 200) and 4 ("keep", inactive, at
// 300, 50); the service also lists map id 77, which the map table lacks.
class RealmCities final : public IRelicCityManager {
 public:
  std::shared_ptr<library::ITask<std::vector<RelicCityServerCityDataProto>>> GetRelicCities(const std::vector<RelicCityId>&) override {
    return nullptr;
  }
  std::vector<RelicCityId> GetAllActiveCities(int32_t pRealm) override {
    realms.push_back(pRealm);
    return {{77, pRealm}, {3, pRealm}};
  }
  std::vector<RelicCityId> GetAllInactiveCities(int32_t pRealm) override { return {{4, pRealm}}; }
  std::vector<RelicCityId> GetAllCitiesInState(int32_t pRealm, bool pActive) override {
    return pActive ? GetAllActiveCities(pRealm) : GetAllInactiveCities(pRealm);
  }
  std::vector<int32_t> realms;
};

class RelicTables final : public testing::NullGameData {
 public:
  RelicTables() {
    data::RelicCityGameDataStorage cities;
    data::DisplayPackageDataStorage packages;
    for (const char* name : {"fort", "keep"}) {
      data::RelicCityData row;
      row.Reference = name;
      row.Id = StringUtil::GetStringHash(name);
      cities.relicCityById.emplace(row.Id, row);
      data::DisplayPackageData package;
      package.contents.insert_or_assign("LocNameReference", std::string("LOC_") + name);
      packages.relicCityPackages.insert_or_assign(row.Id, package);
    }
    auto relic = RelicCityGameData::Create(codec::EncodeTable(cities));
    data::RelicCityMapDataStorage map;
    map.relicCityById.emplace(3, data::RelicCityMapData::FromReference(3, "fort", {100, 200}, {{100, 200}}));
    map.relicCityById.emplace(4, data::RelicCityMapData::FromReference(4, "keep", {300, 50}, {{300, 50}}));
    std::const_pointer_cast<RelicCityGameData>(relic)->AppendMapData(codec::EncodeTable(map));
    relicTable = relic;
    packageTable = DisplayPackageGameData::Create(codec::EncodeTable(packages));
  }
  std::shared_ptr<const RelicCityGameData> RelicCity() const override { return relicTable; }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packageTable; }

 private:
  std::shared_ptr<const RelicCityGameData> relicTable;
  std::shared_ptr<const DisplayPackageGameData> packageTable;
};

class TerritoryMapUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    TerritoryMapUI::RegisterScene();
    engine::SceneManager::RegisterScene(TransitionUIData::SCENE_NAME, [](engine::Scene) {
      engine::GameObject::CreateUI(TransitionUIData::SCENE_NAME)->AddComponent<StubWindow>();
    });
    container.BindInstance<map::IMapManager>(mapManager);
    container.BindInstance<library::IGameContextManager>(contexts);
    h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(7));
  }

  TerritoryMapUI* Open() {
    windows->ViewMap();
    windows->MapStack()->OpenWindow(std::make_shared<TerritoryMapUIData>());
    Settle();
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", windows->MapStack()->GetStackLayerIndexMap(),
                                                            windows->MapStack()->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* map = dynamic_cast<TerritoryMapUI*>(window.Get())) return map;
    }
    return nullptr;
  }
  static library::Value Get(UIModelContextBase* pContext, const std::string& pKey) {
    library::Value value;
    if (pContext != nullptr) pContext->SearchWithKey(pKey, value, false);
    return value;
  }
  static library::Point2D Cell(const library::Value& pValue) {
    const auto* cell = pValue.Unbox<library::Point2D>();
    return cell != nullptr ? *cell : library::Point2D{-99, -99};
  }
  void Member(AllianceSharedDataInternal& pAlliance, int64_t pId, library::Point2D pCell, int32_t pRank) {
    pAlliance.ReceiveMyAllianceMemberInfo(
        std::make_shared<AllianceMemberInfo>(pId, "member" + std::to_string(pId), 0, pCell, 1, 0, 0, 0, 0, pRank, false));
  }

  std::shared_ptr<BaseLocation> mapManager = std::make_shared<BaseLocation>(h.taskRunner);
  std::shared_ptr<testing::NamedContexts> contexts = std::make_shared<testing::NamedContexts>();
};

TEST_F(TerritoryMapUITest, TheMarkersShowTheBaseOnceKnownAndTheWonderInTheMiddle) {
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Cell(Get(window->centralWonderContext.Get(), "Location")), (library::Point2D{384, 384}));
  EXPECT_NE(Get(window->centralWonderContext.Get(), "ModelLocation").Unbox<engine::Vector3>(), nullptr);
  EXPECT_TRUE(Get(window->myBaseContext.Get(), "Location").IsNull()) << "cleared until the location is known";
  ASSERT_NE(mapManager->pending, nullptr);
  mapManager->pending->Set(library::Point2D{10, 12});
  Settle(2);
  EXPECT_EQ(Cell(Get(window->myBaseContext.Get(), "Location")), (library::Point2D{10, 12}));
  ASSERT_NE(Get(window->context.Get(), "ActiveRelicCities").AsList(), nullptr);
  ASSERT_NE(Get(window->context.Get(), "Allies").AsList(), nullptr);
  EXPECT_TRUE(Get(window->context.Get(), "Allies").AsList()->empty()) << "no alliance: an empty list";
}

// The realm's relic cities from the relic city service, each list in the service's order, with
// the cell of the city's map record, its place on the picture, its state and its row's package.
TEST_F(TerritoryMapUITest, TheRelicCitiesOfTheRealmAreListedByStateAtTheirMapRecordsCells) {
  auto cities = std::make_shared<RealmCities>();
  container.BindInstance<IRelicCityManager>(cities);
  container.BindInstance<IGameData>(std::make_shared<RelicTables>());
  auto player = std::make_shared<map::MapPlayerSharedDataInternal>();
  player->playerCurrentRealm = 6;
  h.dataCenter->CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, player);
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  const auto check = [&](const char* pKey, library::Point2D pCell, const char* pState, const char* pName) {
    const auto list = Get(window->context.Get(), pKey).AsList();
    ASSERT_NE(list, nullptr) << pKey;
    ASSERT_EQ(list->size(), 1U) << pKey << ": a city without a map record is left out";
    const auto& city = *(*list)[0].AsDictionary();
    EXPECT_EQ(Cell(city.at("Location")), pCell) << pKey;
    const auto* at = city.at("ModelLocation").Unbox<engine::Vector3>();
    ASSERT_NE(at, nullptr) << pKey;
    const engine::Vector3 expected = window->TerritoryCoordMap->GetPositionFor(pCell, true);
    EXPECT_FLOAT_EQ(at->x, expected.x) << pKey;
    EXPECT_FLOAT_EQ(at->y, expected.y) << pKey;
    EXPECT_EQ(city.at("RelicActiveState"), library::Value(pState)) << pKey;
    const data::DisplayPackageTexts* display = data::DisplayPackageData::TextsOf(city.at("Display"));
    ASSERT_NE(display, nullptr) << pKey;
    EXPECT_EQ(display->at("LocNameReference"), std::optional<std::string>(pName)) << pKey;
  };
  check("ActiveRelicCities", {100, 200}, "Active", "LOC_fort");
  check("InactiveRelicCities", {300, 50}, "Inactive", "LOC_keep");
  EXPECT_EQ(cities->realms, (std::vector<int32_t>{6})) << "asked once, for the player's realm";
}

TEST_F(TerritoryMapUITest, AlliesSkipThePlayerAndUnplacedMembersAndFollowTheAlliance) {
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  auto alliance = std::make_shared<AllianceSharedDataInternal>();
  auto info = std::make_shared<AllianceInfo>();
  info->AllianceId = 55;
  alliance->ReceiveMyAllianceInfo(info);
  Member(*alliance, 7, {1, 1}, 5);     // the player
  Member(*alliance, 8, {-1, -1}, 1);   // no base on the map
  Member(*alliance, 9, {20, 30}, 5);
  Member(*alliance, 10, {0, 40}, 2);
  h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
  const auto allies = Get(window->context.Get(), "Allies").AsList();
  ASSERT_NE(allies, nullptr);
  ASSERT_EQ(allies->size(), 2U);
  const auto& first = *(*allies)[0].AsDictionary();
  EXPECT_EQ(first.at("Id"), library::Value(int64_t{9}));
  EXPECT_EQ(first.at("Name"), library::Value("member9"));
  EXPECT_EQ(first.at("State"), library::Value("???"));
  EXPECT_EQ(Cell(first.at("Location")), (library::Point2D{20, 30}));
  EXPECT_EQ(Cell((*(*allies)[1].AsDictionary()).at("Location")), (library::Point2D{0, 40}));
}

TEST_F(TerritoryMapUITest, PinchesStayBetweenOneAndTheMaximumAndTapsMarkTruncatedCells) {
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  window->ZoomFactor = 2.0F;
  window->ZoomMax = 3.0F;
  window->OnPinch(-1.0F);
  EXPECT_EQ(window->CurrentScale(), 1.0F);
  window->OnPinch(0.25F);
  EXPECT_EQ(window->MapRoot->localScale().x, 1.5F);
  EXPECT_EQ(window->MapRoot->localScale().z, 1.5F);
  window->OnPinch(10.0F);
  EXPECT_EQ(window->CurrentScale(), 3.0F);

  EXPECT_EQ(window->MarkedLocation(), (library::Point2D{0, 0}));
  window->MarkMapLocation(12.9F, 40.2F);
  EXPECT_EQ(window->MarkedLocation(), (library::Point2D{12, 40}));
  // The picture's tap reaches the window.
  window->TerritoryCoordMap->OnClick.Invoke(100.7F, 3.1F);
  EXPECT_EQ(window->MarkedLocation(), (library::Point2D{100, 3}));

  struct Case {
    float draw;
    const char* variant;
  };
  for (const Case& c : {Case{0.0F, "0"}, Case{0.49F, "0"}, Case{0.5F, "1"}, Case{1.0F, "1"}}) {
    window->SetKnifeFromDraw(c.draw);
    EXPECT_EQ(Get(window->context.Get(), "KnifeVariant"), library::Value(c.variant)) << c.draw;
  }
}

TEST_F(TerritoryMapUITest, GoingToTheMarkOnTheMapMovesTheCameraAndFromTheBaseTransitions) {
  int moves = 0;
  library::Point2D movedTo;
  h.bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                     library::NotifyDelegate<library::Point2D>([&](library::Point2D p) {
                       ++moves;
                       movedTo = p;
                     }));
  contexts->current = "MapContext";
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  window->MarkMapLocation(5.0F, 6.0F);
  window->GoToMarkedMapPosition();
  Settle();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(movedTo, (library::Point2D{5, 6}));
  EXPECT_EQ(Open() == nullptr, false) << "reopened";

  contexts->current = "MainBaseContext";
  window = Open();
  ASSERT_NE(window, nullptr);
  window->GoToMarkedMapPosition();
  Settle();
  EXPECT_EQ(moves, 1);
  bool transition = false;
  for (const LayerData& layer : windows->SystemStack()->GetStackLayers()) {
    for (const auto& shown : layer.windows) {
      const auto data = shown.Get() != nullptr ? std::dynamic_pointer_cast<TransitionUIData>(shown.Get()->WindowData()) : nullptr;
      if (data) {
        transition = true;
        EXPECT_EQ(data->Transition(), TransitionContext::Map);
        EXPECT_EQ(data->AfterTransitionTarget(), TransitionTarget::Location);
        EXPECT_EQ(data->MapPoint(), (library::Point2D{0, 0})) << "no tap yet: cell (0, 0)";
        EXPECT_FALSE(data->CloseUISToHud());
      }
    }
  }
  EXPECT_TRUE(transition);
}

TEST_F(TerritoryMapUITest, TheGoToControlGoesToTheTappedCell) {
  int moves = 0;
  library::Point2D movedTo;
  h.bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                     library::NotifyDelegate<library::Point2D>([&](library::Point2D p) {
                       ++moves;
                       movedTo = p;
                     }));
  contexts->current = "MapContext";
  TerritoryMapUI* window = Open();
  ASSERT_NE(window, nullptr);
  window->MarkMapLocation(7.0F, 9.0F);
  engine::Transform* control = window->transform()->Find(TerritoryMapUI::GO_TO_BUTTON_NAME);
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(control->gameObject()->GetComponent<engine::Button>()->Click());
  Settle();
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(movedTo, (library::Point2D{7, 9}));
}

}  // namespace
}  // namespace vyk::quillon::gametest
