/*
 * Calls the static GameUtil helpers and checks their effects through hand-written recorders that
 * stand in for windows, scripts and the frame heartbeat. The fixture binds those recorders,
 * together with a real context manager and notification center, into the DI container where
 * GameUtil finds its services. A navigation test calls GameUtil, fires late updates by hand so
 * that context changes can finish, and then reads what was recorded. Tests of helpers that take
 * their data center or camera as an argument do without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/flow/BasicContext.h"
#include "app/flow/GameContextManager.h"
#include "app/flow/MapNotifications.h"
#include "app/runtime/GameContainer.h"
#include "app/services/IScriptingManager.h"
#include "app/services/IWindowUIManager.h"
#include "core/CollectionErrors.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "records/ConditionDataStorage.h"
#include "data/core/GameUtil.h"
#include "records/EnumerationNames.h"
#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace vyk::quillon {

// A manager with no startup methods, so nothing but a call to Finish brings it to the initialized
// state.
class GameUtilProbeManager final : public BaseGameManager {
 public:
  // The function-local static keeps one empty table alive for the whole program, so the returned
  // reference stays valid.
  static const std::vector<MethodDeclaration<GameUtilProbeManager>>& StartupMethods() {
    static const std::vector<MethodDeclaration<GameUtilProbeManager>> table;
    return table;
  }
  StartupDeclarations GetStartupDeclarations() override { return DeclarationsOf(*this); }
  // Runs preparation before completion. The helper test asks about the manager on both sides of
  // this call and sees the answer change from false to true.
  void Finish() {
    PrepareForInitialization(true);
    FinishInitialization();
  }
};
VYK_TYPE_NAME(GameUtilProbeManager, "VYK.Quillon.GameUtilProbeManager")

namespace {

using library::Point2D;
using library::Value;
using library::ValueDictionary;

// Keeps late-update subscribers only. Update, fixed-update and pause subscriptions are dropped, so
// code that relied on those would never be called in these tests.
class StubHeartbeat : public library::IHeartbeat {
 public:
  void SubscribeOnUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnUpdate(const UpdateDelegate&) override {}
  void SubscribeOnLateUpdate(const UpdateDelegate& p) override { late.Subscribe(p); }
  void UnsubscribeOnLateUpdate(const UpdateDelegate& p) override { late.Unsubscribe(p); }
  void SubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void UnsubscribeOnFixedUpdate(const UpdateDelegate&) override {}
  void SubscribeOnApplicationPaused(const PauseDelegate&) override {}
  void UnsubscribeOnApplicationPaused(const PauseDelegate&) override {}
  // Public so that the fixture can invoke it directly in place of a frame loop.
  library::LightweightAction<> late;
};

// Counts as the map because of the name handed to the base class; GameUtil's context questions
// compare names, not types.
class MapTestContext final : public library::BasicContext {
 public:
  MapTestContext() : BasicContext(std::string(GameUtil::MAP_CONTEXT)) {}
  // Declared only on this type, so reading it in a callback proves that the context arrived as
  // MapTestContext and not as the interface.
  int marker = 7;
};
class BaseTestContext final : public library::BasicContext {
 public:
  BaseTestContext() : BasicContext(std::string(GameUtil::MAIN_BASE_CONTEXT)) {}
};
// A context whose start never completes: the manager stays busy.
class StuckContext final : public library::BasicContext {
 public:
  StuckContext() : BasicContext("Stuck") {}

 protected:
  // The empty override replaces the base class's start handling, so this context never gets past
  // starting and CanSwitchContexts stays false however many late updates follow.
  void OnStart() override {}
};

class RecordingStack final : public IWindowUIStack {
 public:
  // Shares ownership of the window data, so a test can still inspect it after the GameUtil call
  // that created it has returned.
  void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back(std::move(pWindowData)); }
  std::vector<std::shared_ptr<WindowUIData>> opened;
};

class RecordingWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  // Hands out a raw pointer while the member keeps ownership, so the pointer is good only as long
  // as this manager lives.
  IWindowUIStack* SystemStack() const override { return systemStack.get(); }
  void CloseCurrentToHUD() override { ++closedToHud; }
  std::shared_ptr<RecordingStack> systemStack = std::make_shared<RecordingStack>();
  int closedToHud = 0;
};

// One recorded start. The parameters are the caller's own dictionary, shared and not copied, so a
// later change to it would show up here.
struct StartedScript {
  std::string path;
  library::ValueDictionaryPtr parameters;
  bool hasCallback = false;
};
class RecordingScripts final : public IScriptingManager {
 public:
  void SendGlobalEvent(const std::string&, const std::vector<Value>&) override {}
  void StartScriptProcess(const std::string& pScriptPath, const library::ValueDictionaryPtr& pParameters,
                          const ReturnCallback& pCallback) override {
    // Notes only whether a callback was given and never runs it, so no script appears to finish in
    // these tests.
    started.push_back({pScriptPath, pParameters, !pCallback.IsEmpty()});
  }
  std::vector<StartedScript> started;
};

// A model that offers nothing but its context data: HandleGoTo must take the request from
// GetContextData, and values set on the model are ignored.
class ContextOnlyModel final : public library::IUIModelContext {
 public:
  explicit ContextOnlyModel(Value pData) : data(std::move(pData)) {}
  void SetValue(const std::string&, const Value&) override {}
  Value GetContextData() override { return data; }
  Value data;
};

// GoogleTest builds a new fixture object for each test, so the recorders, the bus and the context
// stack start out empty every time.
class GameUtilNavigationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the Bind calls: they are static and name no container, so they depend on
    // the one installed here.
    library::GameContainer::SetDiContainer(&container);
    library::GameContainer::Bind<library::IGameContextManager>(contexts);
    library::GameContainer::Bind<library::INotificationCenter>(bus);
    library::GameContainer::Bind<IWindowUIManager>(windows);
    library::GameContainer::Bind<IScriptingManager>(scripts);
    // Collects the cell of each camera move. The flag is checked inside the listener, so every
    // move in every test has to ask for the selected state.
    bus->AddListener(MapNotifications::MAP_CAMERA_MOVE_TO_CELL_WITH_SPECIFIC_SELECTION_STATE,
                     library::NotifyDelegate<Point2D, bool>([this](const Point2D& pCell, const bool& pSelected) {
                       moves.push_back(pCell);
                       EXPECT_TRUE(pSelected);
                     }));
  }
  // The static pointer would otherwise still refer to this fixture's container after the fixture
  // is destroyed.
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }

  // Plays the given number of frames synchronously; context changes advance during these calls.
  void LateUpdates(int pCount) {
    for (int i = 0; i < pCount; ++i) heartbeat.late.Invoke();
  }
  // Pushes a context and waits until the manager is idle again, since GameUtil drops pushes and
  // replacements made while it is busy. A failed ASSERT leaves only this helper, not the test that
  // called it.
  template <class T>
  void Enter() {
    contexts->PushContext(std::make_shared<T>());
    LateUpdates(3);
    ASSERT_TRUE(contexts->IsIdle());
  }

  // Members are destroyed in reverse order of declaration, so standing first is what makes this
  // one go last.
  StubHeartbeat heartbeat;  // outlives the container, which holds the context manager
  di::Container container;
  // Takes the address of heartbeat, which therefore has to stay declared above it.
  std::shared_ptr<library::GameContextManager> contexts = std::make_shared<library::GameContextManager>(&heartbeat);
  std::shared_ptr<library::NotificationCenter> bus = std::make_shared<library::NotificationCenter>(nullptr);
  std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
  std::shared_ptr<RecordingScripts> scripts = std::make_shared<RecordingScripts>();
  // Filled by the listener that SetUp registers, in the order the moves were announced.
  std::vector<Point2D> moves;
};

// --- contexts ---------------------------------------------------------------------------------

TEST_F(GameUtilNavigationTest, ContextQuestionsFollowTheCurrentContextName) {
  // Nothing has been pushed yet, so both questions are false and the HUD name falls to the map's.
  EXPECT_FALSE(GameUtil::IsMapContext());
  EXPECT_FALSE(GameUtil::IsPlayerBaseContext());
  EXPECT_EQ(GameUtil::GetCurrentHUD(), "MapHud");  // not the base: the map's HUD
  Enter<BaseTestContext>();
  EXPECT_TRUE(GameUtil::IsPlayerBaseContext());
  EXPECT_FALSE(GameUtil::IsMapContext());
  // Differs from the real name, "MainBaseContext", in letter case alone, which is enough for a
  // mismatch.
  EXPECT_FALSE(GameUtil::IsContext("mainbasecontext"));  // ordinal
  EXPECT_EQ(GameUtil::GetCurrentHUD(), "MainHud");
  // Pushed on top of the base, which stays below it; the answers follow the topmost context.
  Enter<MapTestContext>();
  EXPECT_TRUE(GameUtil::IsMapContext());
  EXPECT_EQ(GameUtil::GetCurrentHUD(), "MapHud");
}

TEST_F(GameUtilNavigationTest, WithoutAContextManagerNoContextIsCurrentAndChangesDoNothing) {
  // Has no bindings, so GameUtil finds no context manager while this container is installed.
  di::Container empty;
  library::GameContainer::SetDiContainer(&empty);
  EXPECT_FALSE(GameUtil::IsContext("Stuck"));
  EXPECT_FALSE(GameUtil::CanSwitchContexts());
  GameUtil::PushContext<MapTestContext>();
  GameUtil::PopContext();
  // Puts the fixture's container back before the local one goes out of scope. The count is then
  // read from the fixture's manager to show that neither call reached it.
  library::GameContainer::SetDiContainer(&container);
  EXPECT_EQ(contexts->ContextCount(), 0);
}

TEST_F(GameUtilNavigationTest, ChangesWhileTheManagerIsBusyAreDroppedButPopAlwaysGoes) {
  Enter<BaseTestContext>();
  // Pushed directly on the manager and without Enter, whose idle check would fail for a context
  // that never finishes starting.
  contexts->PushContext(std::make_shared<StuckContext>());
  LateUpdates(3);
  ASSERT_FALSE(GameUtil::CanSwitchContexts());
  int called = 0;
  // Both requests are refused, not queued: six further late updates run neither callback. The
  // context count stays at the 1 that entering the base left.
  GameUtil::PushContext(std::make_shared<MapTestContext>(), [&](const std::shared_ptr<library::IGameContext>&) { ++called; });
  GameUtil::ReplaceContext<MapTestContext>([&](const std::shared_ptr<library::IGameContext>&) { ++called; });
  LateUpdates(6);
  EXPECT_EQ(called, 0);
  EXPECT_FALSE(GameUtil::IsMapContext());
  EXPECT_EQ(contexts->ContextCount(), 1);
}

TEST_F(GameUtilNavigationTest, PopContextSkipsTheIdleCheck) {
  Enter<BaseTestContext>();
  Enter<MapTestContext>();
  // With the map on top of the base, removing the map makes the base current again without a new
  // push.
  GameUtil::PopContext();
  LateUpdates(4);
  EXPECT_TRUE(GameUtil::IsPlayerBaseContext());
}

TEST_F(GameUtilNavigationTest, TypedPushHandsThePushedContextOverAsItsType) {
  int marker = 0;
  // The local marker starts at 0, so the 7 checked below can only have come through this callback.
  GameUtil::PushContext<MapTestContext>([&](const std::shared_ptr<MapTestContext>& pContext) {
    ASSERT_NE(pContext, nullptr);
    marker = pContext->marker;
  });
  LateUpdates(3);
  EXPECT_EQ(marker, 7);
  EXPECT_TRUE(GameUtil::IsMapContext());

  std::string replacedWith;
  // The callback gets the interface type here, so the new context is identified by its name. The
  // count of 1 afterwards shows that the map was replaced and not covered.
  GameUtil::ReplaceContext<BaseTestContext>(
      [&](const std::shared_ptr<library::IGameContext>& pContext) { replacedWith = pContext->GetName(); });
  LateUpdates(6);
  EXPECT_EQ(replacedWith, "MainBaseContext");
  EXPECT_EQ(contexts->ContextCount(), 1);
}

// --- map navigation ----------------------------------------------------------------------------

TEST_F(GameUtilNavigationTest, InTheMapAGoToMovesTheCameraAtOnceAndSubscribesNothing) {
  Enter<MapTestContext>();
  // No late updates are run after this call, so the HUD close and the camera move must both happen
  // inside it.
  GameUtil::GoToMapCoordinates(Point2D(12, -4));
  EXPECT_EQ(windows->closedToHud, 1);
  EXPECT_EQ(moves, (std::vector<Point2D>{Point2D(12, -4)}));
  EXPECT_TRUE(windows->systemStack->opened.empty());
  // If the go-to had left a reset listener behind, this notification would add a second move.
  bus->Notify(MapNotifications::RESET_SELECTION);
  EXPECT_EQ(moves.size(), 1u);
}

TEST_F(GameUtilNavigationTest, FromTheBaseTheTransitionOpensAndOnlyTheFirstResetMovesToTheLatestCell) {
  Enter<BaseTestContext>();
  GameUtil::GoToMapCoordinates(Point2D(3, 4));
  // Each go-to opens its own transition window, hence two windows, but the remembered cell is
  // overwritten: (3, 4) gives way to (30, 40).
  GameUtil::GoToMapCoordinates(Point2D(30, 40));  // a second go-to before the reset
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(windows->closedToHud, 0);
  ASSERT_EQ(windows->systemStack->opened.size(), 2u);
  // Looks at the second window, which carries the later cell. The recorder still owns the object;
  // the cast only borrows it.
  auto* transition = dynamic_cast<TransitionUIData*>(windows->systemStack->opened.back().get());
  ASSERT_NE(transition, nullptr);
  EXPECT_EQ(transition->WindowSceneName(), "TransitionUI");
  EXPECT_EQ(transition->WindowStackLayer(), "System");
  EXPECT_EQ(transition->Transition(), TransitionContext::Map);
  EXPECT_FALSE(transition->CloseUISToHud());
  EXPECT_EQ(transition->AfterTransitionTarget(), TransitionTarget::Location);
  EXPECT_EQ(transition->MapPoint(), Point2D(30, 40));

  // The current context is still the base here, so it is the notification itself that triggers the
  // move, not a change of context.
  bus->Notify(MapNotifications::RESET_SELECTION);
  EXPECT_EQ(moves, (std::vector<Point2D>{Point2D(30, 40)}));  // once, for the latest cell
  // The first reset used up the pending go-to, so this one moves nothing, although the remembered
  // cell keeps its value.
  bus->Notify(MapNotifications::RESET_SELECTION);
  EXPECT_EQ(moves.size(), 1u);
  EXPECT_EQ(GameUtil::CachedMapGoToLocation(), Point2D(30, 40));
}

// Each row pairs a constructor call with the fields it must produce. Passing a point makes the
// target Location, unless the caller names a target itself.
TEST(TransitionUIDataTest, ConstructorsFillTheirFields) {
  struct Row {
    TransitionUIData data;
    TransitionContext transition;
    bool closeToHud;
    TransitionTarget target;
    Point2D point;
    int64_t targetId;
  };
  // The id 5000000000 does not fit in 32 bits, so it shows that the target id keeps its full
  // width. The Vector2 row shows truncation toward zero: -2.7 becomes -2, where rounding down
  // would give -3, and 3.9 becomes 3.
  const Row rows[] = {
      {TransitionUIData(TransitionContext::PlayerBase), TransitionContext::PlayerBase, false, TransitionTarget::None, {}, 0},
      {TransitionUIData(TransitionContext::Map, true), TransitionContext::Map, true, TransitionTarget::None, {}, 0},
      {TransitionUIData(TransitionContext::PlayerBase, true, Point2D(1, 2)), TransitionContext::PlayerBase, true,
       TransitionTarget::Location, Point2D(1, 2), 0},
      {TransitionUIData(int64_t{5000000000}, TransitionTarget::MarchingArmy, Point2D(7, 8)), TransitionContext::Map, true,
       TransitionTarget::MarchingArmy, Point2D(7, 8), 5000000000},
      {TransitionUIData(Point2D(9, 9)), TransitionContext::Map, false, TransitionTarget::Location, Point2D(9, 9), 0},
      {TransitionUIData(Point2D(9, 9), true), TransitionContext::Map, true, TransitionTarget::Location, Point2D(9, 9), 0},
      {TransitionUIData(engine::Vector2(-2.7f, 3.9f), false), TransitionContext::Map, false, TransitionTarget::Location,
       Point2D(-2, 3), 0},
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    // Adds the row index to any failure message, since the rows share the same checks.
    SCOPED_TRACE(i);
    EXPECT_EQ(row.data.Transition(), row.transition);
    EXPECT_EQ(row.data.CloseUISToHud(), row.closeToHud);
    EXPECT_EQ(row.data.AfterTransitionTarget(), row.target);
    EXPECT_EQ(row.data.MapPoint(), row.point);
    EXPECT_EQ(row.data.TargetID(), row.targetId);
  }
}

// --- go-to requests ----------------------------------------------------------------------------

TEST_F(GameUtilNavigationTest, GoToAccessStartsTheNavigationScriptWithTheRequestAndItsClassName) {
  auto condition = std::make_shared<data::ConditionData>();
  condition->Reference = "BuildBarracks";
  // The type name comes from the wrapped value: a record gives its class name without a namespace,
  // and the int32 on the next line gives "Int32".
  GameUtil::GoToAccess(Value::Record(condition));
  GameUtil::GoToAccess(Value(int32_t{42}));
  GameUtil::GoToAccess(Value());  // null: nothing
  ASSERT_EQ(scripts->started.size(), 2u);
  const StartedScript& first = scripts->started[0];
  EXPECT_EQ(first.path, "Assets/ScriptsLua/Ashveld/Function/GoTo_Handler");
  EXPECT_FALSE(first.hasCallback);
  ASSERT_EQ(first.parameters->size(), 2u);
  EXPECT_EQ(first.parameters->at("requirementType"), Value("ConditionData"));
  // Compares pointers, so the script must receive the very record that was passed in and not a
  // copy.
  EXPECT_EQ(first.parameters->at("requirement").AsRecord<data::ConditionData>(), condition);
  EXPECT_EQ(scripts->started[1].parameters->at("requirementType"), Value("Int32"));
}

TEST_F(GameUtilNavigationTest, HandleGoToReadsTheModelContextsDataOrTheDictionarysContextEntry) {
  // The two request shapes lead to the same script start: a model supplies its context data, a
  // dictionary the value under "Context".
  GameUtil::HandleGoTo(std::make_shared<ContextOnlyModel>(Value("Farm")));
  auto request = std::make_shared<ValueDictionary>();
  (*request)["Context"] = Value(int64_t{9});
  GameUtil::HandleGoTo(request);
  ASSERT_EQ(scripts->started.size(), 2u);
  EXPECT_EQ(scripts->started[0].parameters->at("requirement"), Value("Farm"));
  EXPECT_EQ(scripts->started[0].parameters->at("requirementType"), Value("String"));
  EXPECT_EQ(scripts->started[1].parameters->at("requirementType"), Value("Int64"));

  auto withoutContext = std::make_shared<ValueDictionary>();
  (*withoutContext)["Other"] = Value(1);
  // A missing "Context" key is an error, whereas a key that is present with a null value is
  // quietly ignored.
  EXPECT_THROW(GameUtil::HandleGoTo(withoutContext), library::KeyNotFoundError);
  // A null context entry is a null request: nothing starts.
  (*withoutContext)["Context"] = Value();
  GameUtil::HandleGoTo(withoutContext);
  EXPECT_EQ(scripts->started.size(), 2u);
}

TEST_F(GameUtilNavigationTest, TheGameGoToIsTheNavigationOfGoToButtons) {
  GameGoTo navigation;
  auto request = std::make_shared<ValueDictionary>();
  (*request)["Context"] = Value("Tech");
  navigation.HandleGoTo(request);
  // The boolean goes through the model path and the text above through the dictionary path, so
  // both request shapes are covered through the GameGoTo object too.
  navigation.HandleGoTo(std::make_shared<ContextOnlyModel>(Value(true)));
  ASSERT_EQ(scripts->started.size(), 2u);
  EXPECT_EQ(scripts->started[1].parameters->at("requirementType"), Value("Boolean"));
}

// --- chat positions ----------------------------------------------------------------------------

TEST(GameUtilChatTest, SharedPositionsBecomeGoToLinks) {
  // Pairs a chat text with its expected form. Letters match in either case, the spaces between and
  // after the parts are optional, and the order must be R, X, Y.
  struct Case {
    const char* text;
    const char* expected;
  };
  // The digits are copied as text and never parsed, so "007" keeps its zeros and 99999999999, too
  // large for 32 bits, passes through. The matched words stay as the visible part of the link.
  const Case cases[] = {
      {"meet at R:3 X:120 Y: 45 now",
       "meet at <hyperlink:GoToSharedLocation(3,120,45)>R:3 X:120 Y: 45</hyperlink> now"},
      {"r:1x:2y:3", "<hyperlink:GoToSharedLocation(1,2,3)>r:1x:2y:3</hyperlink>"},
      {"a R:1 X:2 Y:3 b r: 10 x: 20 y: 30",
       "a <hyperlink:GoToSharedLocation(1,2,3)>R:1 X:2 Y:3</hyperlink> b "
       "<hyperlink:GoToSharedLocation(10,20,30)>r: 10 x: 20 y: 30</hyperlink>"},
      {"r:3 x:1", "r:3 x:1"},                    // no y: unchanged
      {"R:3 Y:1 X:2", "R:3 Y:1 X:2"},            // out of order: unchanged
      {"no position here", "no position here"},
      {"", ""},
      {"R:007 X:0 Y:99999999999", "<hyperlink:GoToSharedLocation(007,0,99999999999)>R:007 X:0 Y:99999999999</hyperlink>"},
      {"[b]R:1 X:2 Y:3[/b]", "[b]<hyperlink:GoToSharedLocation(1,2,3)>R:1 X:2 Y:3</hyperlink>[/b]"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtil::ChatCoordsToHyperlinks(c.text), c.expected) << c.text;
  }
}

// --- shared helpers ----------------------------------------------------------------------------

struct Counter {
  int value = 0;
};

TEST(GameUtilHelpersTest, RegisterOnDataChangedCallsAtOnceOnlyWhenAsked) {
  di::Container container;
  // An empty container, so the calls further down that pass no data center find none.
  library::GameContainer::SetDiContainer(&container);
  library::DataCenter center;
  center.CreateDataContainer<Counter>("Counter", std::make_shared<Counter>(Counter{5}));
  std::vector<int> seen;
  // Kept in a variable because the same callback must be given again to unregister it. Null data
  // would be recorded as -1, and the expected lists contain none.
  const library::DataContainer<Counter>::Callback callback(
      [&](const std::shared_ptr<Counter>& pData) { seen.push_back(pData ? pData->value : -1); });
  GameUtil::RegisterOnDataChanged<Counter>("Counter", callback, true, &center);
  EXPECT_EQ(seen, (std::vector<int>{5}));
  // Creating the container again under the same key publishes the new value to the registered
  // callback, which adds 6.
  center.CreateDataContainer<Counter>("Counter", std::make_shared<Counter>(Counter{6}));
  EXPECT_EQ(seen, (std::vector<int>{5, 6}));
  GameUtil::UnregisterOnDataChanged<Counter>("Counter", callback, &center);
  center.CreateDataContainer<Counter>("Counter", std::make_shared<Counter>(Counter{7}));
  EXPECT_EQ(seen, (std::vector<int>{5, 6}));

  // The center already holds 7, but without the flag the callback has to wait for the next change.
  GameUtil::RegisterOnDataChanged<Counter>("Counter", callback, false, &center);
  EXPECT_EQ(seen.size(), 2u);
  // No data centre at all: nothing, no throw.
  GameUtil::RegisterOnDataChanged<Counter>("Counter", callback, true);
  GameUtil::UnregisterOnDataChanged<Counter>("Counter", callback);
  EXPECT_EQ(seen.size(), 2u);
  // Clears the static pointer before the local container is destroyed.
  library::GameContainer::SetDiContainer(nullptr);
}


TEST(GameUtilHelpersTest, CheckIfManagerIsInitializedAsksOnlyManagers) {
  GameUtilProbeManager manager;
  EXPECT_FALSE(GameUtil::CheckIfManagerIsInitialized(&manager));
  // Asks through the interface pointer to show that the answer does not depend on the static type
  // being the concrete manager.
  const IInitializableManager* asInterface = &manager;
  EXPECT_FALSE(GameUtil::CheckIfManagerIsInitialized(asInterface));
  manager.Finish();
  EXPECT_TRUE(GameUtil::CheckIfManagerIsInitialized(&manager));
  const int plain = 3;
  // Something that is not a manager has no initialization to wait for, so it counts as ready, and
  // so does a null manager pointer.
  EXPECT_TRUE(GameUtil::CheckIfManagerIsInitialized(&plain));
  EXPECT_TRUE(GameUtil::CheckIfManagerIsInitialized(static_cast<const GameUtilProbeManager*>(nullptr)));
}

// Supplies a realm of 17, which cannot be confused with the 0 returned when there is no record.
class RealmRecord final : public MapPlayerSharedData {
 public:
  bool HasPlayerBaseLocation() const override { return false; }
  std::shared_ptr<const IMapLocation> GetPlayerBaseLocation() const override { return nullptr; }
  int32_t GetPlayerCurrentRealm() const override { return 17; }
};

TEST(GameUtilHelpersTest, PlayerCurrentRealmReadsTheMapRecord) {
  library::DataCenter center;
  EXPECT_EQ(GameUtil::GetPlayerCurrentRealm(&center), 0);
  EXPECT_EQ(GameUtil::GetPlayerCurrentRealm(nullptr), 0);
  // Published under the base type, not RealmRecord, because the container is identified by the
  // shared type and its key.
  center.CreateDataContainer<MapPlayerSharedData>(MapPlayerSharedData::KEY, std::make_shared<RealmRecord>());
  EXPECT_EQ(GameUtil::GetPlayerCurrentRealm(&center), 17);
}

TEST(GameUtilHelpersTest, GetEnumListGivesEveryMemberInDeclarationOrder) {
  // Invalid is listed as well, since the helper filters nothing. A member added to StoreCategory
  // must also be added here, at its declared place.
  EXPECT_EQ(GameUtil::GetEnumList<data::StoreCategory>(),
            (std::vector<data::StoreCategory>{data::StoreCategory::Invalid, data::StoreCategory::Account,
                                              data::StoreCategory::Speedups, data::StoreCategory::Resource,
                                              data::StoreCategory::War, data::StoreCategory::Currency}));
}

// --- the map camera's centre ----------------------------------------------------------------

TEST(GameUtilCameraTest, TheCentreOfTheViewOnTheGroundAsAVectorAndAsACell) {
  engine::Engine engine;
  auto* camera = engine::GameObject::Create("MapCamera")->AddComponent<engine::Camera>();
  // Looking straight down, the view's center meets the ground right below the camera, so the
  // expected vector is simply the camera's x and z, whatever its height.
  camera->transform()->SetRotation(engine::Quaternion::Euler(90, 0, 0));  // straight down
  struct Case {
    float x;
    float z;
    Point2D cell;
  };
  // (x - 0.5, z - 0.5) rounded half to even: 10.5 - 0.5 = 10 exactly; 11.0 - 0.5 = 10.5 -> 10;
  // 12.0 - 0.5 = 11.5 -> 12; -0.4 - 0.5 = -0.9 -> -1.
  const Case cases[] = {{10.5f, 20.4f, Point2D(10, 20)},
                        {11.0f, 20.4f, Point2D(10, 20)},
                        {12.0f, 3.0f, Point2D(12, 2)},
                        {-0.4f, 0.6f, Point2D(-1, 0)}};
  // The third case has a tie in z too: 3.0 - 0.5 = 2.5 goes to 2, where rounding half up would
  // give 3.
  for (const Case& c : cases) {
    camera->transform()->SetPosition({c.x, 42.0f, c.z});
    const engine::Vector2 centre = GameUtil::GetCenterGridVector(camera);
    EXPECT_NEAR(centre.x, c.x, 1e-4f);
    // The vector's y holds the ground's z coordinate.
    EXPECT_NEAR(centre.y, c.z, 1e-4f);
    EXPECT_EQ(GameUtil::GetCenterGridCell(camera), c.cell) << c.x << ", " << c.z;
  }
  // Looking up, the ground lies behind the camera: its point is still taken.
  camera->transform()->SetPosition({0, 10, 0});
  // A negative pitch tilts the view upward, so the forward ray never meets the ground.
  camera->transform()->SetRotation(engine::Quaternion::Euler(-45, 0, 0));
  // From height 10 the ray rises 0.7071 per unit and reaches height 0 at distance -14.14, which
  // puts z at -14.14 * 0.7071 = -10.
  const engine::Vector2 behind = GameUtil::GetCenterGridVector(camera);
  EXPECT_NEAR(behind.y, -10.0f, 1e-3f) << "10 below along a ray rising at 45 degrees, taken backwards";
  EXPECT_EQ(GameUtil::GetCenterGridCell(nullptr), Point2D(0, 0));
}

}  // namespace
}  // namespace vyk::quillon
