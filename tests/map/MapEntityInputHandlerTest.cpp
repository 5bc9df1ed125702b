// The scene object touch handler (taps, drags and the one selection of scene objects) and the
// map entity handler, which takes input only in the map context.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/flow/IGameContextManager.h"
#include "app/runtime/EngineHeartbeat.h"
#include "base/MultipleColliderSceneObjectInputHandler.h"
#include "base/SceneObjectInputHandler.h"
#include "core/NotificationCenter.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/scene/MapEntityInputHandler.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PointerEventDispatcher.h"
#include "platform/engine/Transform.h"
#include "tests/support/NamedContexts.h"

namespace vyk::quillon::map {
namespace {

using testing::NamedContexts;

// Shared ground for the handler tests. The current selection, the change listeners and the
// override are static members of SceneObjectInputHandler, so whatever one test leaves in them
// would reach the next; SetUp and TearDown both reset them.
class SceneInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clearing comes before the listener is added, because ClearSelection notifies even when
    // nothing is selected and would otherwise put an entry into changes before the test begins.
    SceneObjectInputHandler::ClearSelection();
    SceneObjectInputHandler::OnSelectionChanged().Add(onChanged);
    notifications->AddListener(PlayerBaseNotifications::INPUT_HANDLER_3D_TOUCHED,
                               library::NotifyDelegate<>([this] { ++touched; }));
    // Tests start in the map context, the one MapEntityInputHandler is bound to.
    contexts->current = "MapContext";
  }
  void TearDown() override {
    // The order matters: the listener goes first, so the final clear is not recorded, and the
    // override is emptied before that clear, since it may capture locals of a test body that has
    // already ended.
    SceneObjectInputHandler::OnSelectionChanged().Remove(onChanged);
    SceneObjectInputHandler::OnHandlerSelectedFunctionOverride = nullptr;
    SceneObjectInputHandler::ClearSelection();
  }

  // A handler that records its OnSelected calls.
  template <class Handler>
  class Recording final : public Handler {
   public:
    // The untyped argument is read as SceneObjectInputData. The base class version is not called,
    // so a recording handler notes the call and does nothing else.
    void OnSelected(const void* pData, bool pSelected) override {
      const auto* data = static_cast<const SceneObjectInputData*>(pData);
      calls.push_back({pSelected, data->Transform == this->transform()});
    }
    struct Call {
      bool selected;
      // True when the data passed in names this handler's own transform, so a call meant for
      // another object would show up as false.
      bool ownTransform;
      // The defaulted comparison is what lets a test compare a whole list of calls in one
      // expectation.
      bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
  };
  using EntityHandler = Recording<MapEntityInputHandler>;
  using BaseHandler = Recording<SceneObjectInputHandler>;

  // Dependencies are injected by hand, with no container. The returned pointer is not owned by the
  // caller: the component belongs to its game object.
  template <class Handler>
  Handler* Make(const char* pName) {
    auto* handler = engine::GameObject::Create(pName)->AddComponent<Handler>();
    handler->Inject(notifications, contexts);
    return handler;
  }
  // Builds one event whose press and current values differ on purpose: screen (3, 4) against (5,
  // 6), world (1, 0, 2) against (7, 0, 8). A test can tell from the numbers which half a handler
  // used. Without pReleasedOn the pointer is still over the pressed object.
  static engine::PointerEventData On(engine::GameObject* pObject, engine::GameObject* pReleasedOn = nullptr) {
    engine::PointerEventData data;
    data.pressPosition = {3.0F, 4.0F};
    data.position = {5.0F, 6.0F};
    data.pointerPressRaycast = {pObject, {1.0F, 0.0F, 2.0F}};
    data.pointerCurrentRaycast = {pReleasedOn ? pReleasedOn : pObject, {7.0F, 0.0F, 8.0F}};
    return data;
  }
  // Press and release on the handler's object.
  static void Tap(SceneObjectInputHandler* pHandler) {
    // The handler is called directly, with no camera, raycast or dispatcher involved.
    pHandler->OnPointerDown(On(pHandler->gameObject()));
    pHandler->OnPointerUp(On(pHandler->gameObject()));
  }
  // Steps the loop once before reading, so that notifications waiting for the heartbeat are
  // counted. The result is the total since SetUp, not the number since the last call.
  int Delivered() {
    engineLoop.Step(1.0F / 30);
    return touched;
  }

  // Declaration order is a dependency here: members are initialised from top to bottom, the
  // heartbeat needs a running engine and the notification center needs the heartbeat. Destruction
  // runs the other way, so the engine goes last.
  engine::Engine engineLoop;
  library::EngineHeartbeat* heartbeat =
      engine::GameObject::Create("heartbeat")->AddComponent<library::EngineHeartbeat>();
  std::shared_ptr<library::NotificationCenter> notifications = std::make_shared<library::NotificationCenter>(heartbeat);
  std::shared_ptr<NamedContexts> contexts = std::make_shared<NamedContexts>();
  std::vector<ClickData> changes;
  // Held as a member because TearDown has to pass Remove the same action that SetUp gave to Add.
  library::ActionSet<ClickData>::Action onChanged =
      library::ActionSet<ClickData>::Action([this](ClickData pData) { changes.push_back(pData); });
  int touched = 0;
};

// Two handlers with different bound contexts meet the same current context, and then the context
// changes under the one that was accepted.
TEST_F(SceneInputTest, TheEntityHandlerTakesInputOnlyInTheMapContext) {
  auto* entity = Make<EntityHandler>("entity");
  auto* building = Make<BaseHandler>("building");
  EXPECT_EQ(entity->GetBoundGameContext(), "MapContext");
  EXPECT_EQ(building->GetBoundGameContext(), "MainBaseContext");
  int clicks = 0;
  ClickData clicked;
  // The delegate type is spelled through decltype of the event, so it follows the event's own
  // signature.
  entity->ObjectClickedEvent.Subscribe(decltype(entity->ObjectClickedEvent)::SimpleDelegate(
      [&](ISceneObjectInputHandler* pSender, const ClickData& pData) {
        EXPECT_EQ(pSender, entity);
        clicked = pData;
        ++clicks;
      }));

  // The building is bound to MainBaseContext while the map is current, so its tap selects nothing
  // and sends no touch notification either.
  Tap(building);
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), nullptr) << "a base object on the map";
  EXPECT_EQ(Delivered(), 0);
  Tap(entity);
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), entity);
  EXPECT_EQ(Delivered(), 1);
  ASSERT_EQ(clicks, 1);
  // The click carries the press: its screen position and the world position hit at the press.
  EXPECT_EQ(clicked.SceneObject, entity->gameObject());
  EXPECT_EQ(clicked.Position, (engine::Vector2{3.0F, 4.0F}));
  EXPECT_EQ(clicked.WorldPosition, (engine::Vector3{1.0F, 0.0F, 2.0F}));
  EXPECT_EQ(entity->calls, (std::vector<EntityHandler::Call>{{true, true}}));

  contexts->current = "MainBaseContext";
  // No OnSelectedEvent listener is attached, so an accepted second tap would have toggled the
  // selection off. That it stays shows the tap was ignored as a whole.
  Tap(entity);
  EXPECT_EQ(clicks, 1) << "out of its context the map entity takes no tap";
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), entity);
  // A drag that begins on it still clears the selection, in any context.
  entity->OnBeginDrag(On(entity->gameObject()));
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), nullptr);
  EXPECT_EQ(entity->calls.back(), (EntityHandler::Call{false, true}));

  // A release on another object is no click.
  contexts->current = "MapContext";
  engine::GameObject* other = engine::GameObject::Create("other");
  // Press and release both reach the entity, but the release data has the pointer over the other
  // object. The context fits again, so the mismatch alone keeps clicks at 1.
  entity->OnPointerDown(On(entity->gameObject()));
  entity->OnPointerUp(On(entity->gameObject(), other));
  EXPECT_EQ(clicks, 1);
}

// Follows one selection through two objects while changes counts each notification: 1 after a is
// selected, 2 after it is dismissed, 3 when b is selected, 4 when b toggles off, 5 when b is
// selected again and 7 after two clears.
TEST_F(SceneInputTest, ATapOnASecondObjectOnlyDismissesTheFirstAndARetapTogglesOrStays) {
  auto* a = Make<EntityHandler>("a");
  auto* b = Make<EntityHandler>("b");
  Tap(a);
  ASSERT_EQ(changes.size(), 1U);
  // With a selected, a tap on b is spent on clearing a. Reaching b takes a second tap.
  Tap(b);
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), nullptr) << "the second tap only dismissed a";
  EXPECT_EQ(a->calls, (std::vector<EntityHandler::Call>{{true, true}, {false, true}}));
  EXPECT_TRUE(b->calls.empty());
  EXPECT_EQ(changes.size(), 2U);
  Tap(b);
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), b);

  // Without an OnSelectedEvent listener a re-tap toggles the selection off ...
  Tap(b);
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), nullptr);
  EXPECT_EQ(changes.size(), 4U);
  // ... with one it stays selected and raises the event again.
  int selectedEvents = 0;
  // Merely having a listener on this event changes what a re-tap does, so it is subscribed after
  // the toggling case has been checked.
  b->OnSelectedEvent.Subscribe(
      decltype(b->OnSelectedEvent)::SimpleDelegate([&](ISceneObjectInputHandler*) { ++selectedEvents; }));
  // Nothing is selected at this point, so this tap selects b and raises the event for the first
  // time.
  Tap(b);
  EXPECT_EQ(selectedEvents, 1);
  Tap(b);
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), b);
  EXPECT_EQ(selectedEvents, 2);
  EXPECT_EQ(changes.size(), 5U) << "a re-tap that keeps the selection changes nothing";

  // Clearing with nothing selected still tells the listeners, with empty click data.
  SceneObjectInputHandler::ClearSelection();
  // The first clear removes b and the second finds nothing, yet both notify: 5 plus 2 makes 7.
  SceneObjectInputHandler::ClearSelection();
  ASSERT_EQ(changes.size(), 7U);
  EXPECT_EQ(changes.back().SceneObject, nullptr);
}

// Runs one gesture with the cancel setting on and off. With it on the clicks go 0 after the drag,
// 0 after ClickObject and 1 after a new press; with it off they go 1, 2 and 3. Both fit twice the
// case's clicks, plus 1 at the end.
TEST_F(SceneInputTest, ADragCancelsTheClickOnlyWhenSetToAndAClickMadeByCodeWaitsForThePress) {
  struct Case {
    bool cancel;
    int clicks;
  };
  for (const Case c : {Case{true, 0}, Case{false, 1}}) {
    // A new handler for each case means that no drag flag is carried over from the one before.
    auto* handler = Make<EntityHandler>("dragged");
    handler->cancelClickIfDragged = c.cancel;
    int clicks = 0;
    int drags = 0;
    handler->ObjectClickedEvent.Subscribe(decltype(handler->ObjectClickedEvent)::SimpleDelegate(
        [&](ISceneObjectInputHandler*, const ClickData&) { ++clicks; }));
    handler->ObjectDraggedEvent.Subscribe(decltype(handler->ObjectDraggedEvent)::SimpleDelegate(
        [&](ISceneObjectInputHandler*, const ClickData& pData) {
          // Unlike a click, which reports where the press was, a drag reports where the pointer is
          // now.
          EXPECT_EQ(pData.Position, (engine::Vector2{5.0F, 6.0F})) << "the drag's current position";
          EXPECT_EQ(pData.WorldPosition, (engine::Vector3{7.0F, 0.0F, 8.0F}));
          ++drags;
        }));
    // A full gesture in the order press, begin, drag, end, release. Begin, drag and end together
    // raise ObjectDraggedEvent once, and the drag flag outlasts OnEndDrag, so it still applies at
    // the release.
    handler->OnPointerDown(On(handler->gameObject()));
    handler->OnBeginDrag(On(handler->gameObject()));
    handler->OnDrag(On(handler->gameObject()));
    handler->OnEndDrag(On(handler->gameObject()));
    handler->OnPointerUp(On(handler->gameObject()));
    EXPECT_EQ(drags, 1) << c.cancel;
    EXPECT_EQ(clicks, c.clicks) << c.cancel;
    handler->ClickObject();
    EXPECT_EQ(clicks, c.clicks * 2) << "a click by code is guarded by the same drag flag";
    // OnPointerDown resets the drag flag, so the same ClickObject call goes through now even with
    // cancelling on.
    handler->OnPointerDown(On(handler->gameObject()));
    handler->ClickObject();
    EXPECT_EQ(clicks, c.clicks * 2 + 1) << "the next press clears it";
    // Leaves no selection behind for the next case.
    SceneObjectInputHandler::ClearSelection();
  }
}

TEST_F(SceneInputTest, TheOverrideReplacesTheHandlersSelectionAndADestroyedSelectionCountsAsNone) {
  auto* a = Make<EntityHandler>("a");
  std::vector<std::pair<SceneObjectInputHandler*, bool>> overridden;
  int selectedEvents = 0;
  a->OnSelectedEvent.Subscribe(
      decltype(a->OnSelectedEvent)::SimpleDelegate([&](ISceneObjectInputHandler*) { ++selectedEvents; }));
  // While this function is set it receives the handler and the new state in place of OnSelected
  // and OnSelectedEvent.
  SceneObjectInputHandler::OnHandlerSelectedFunctionOverride = [&](SceneObjectInputHandler* pHandler, bool pSelected) {
    overridden.emplace_back(pHandler, pSelected);
  };
  Tap(a);
  // The OnSelectedEvent listener makes a re-tap keep the selection, so the override gets true a
  // second time. Selection changes come from the first tap and the clear, which makes 2.
  Tap(a);
  SceneObjectInputHandler::ClearSelection();
  EXPECT_EQ(overridden, (std::vector<std::pair<SceneObjectInputHandler*, bool>>{{a, true}, {a, true}, {a, false}}));
  EXPECT_TRUE(a->calls.empty());
  EXPECT_EQ(selectedEvents, 0);
  EXPECT_EQ(changes.size(), 2U) << "the override still raises the selection change";
  SceneObjectInputHandler::OnHandlerSelectedFunctionOverride = nullptr;

  // A selected object that is destroyed: the next tap elsewhere selects at once.
  Tap(a);
  ASSERT_EQ(SceneObjectInputHandler::CurrentSelection(), a);
  // No step runs between this Destroy and the tap on b, so the selection has to treat a as gone
  // already. Otherwise that tap would be spent on dismissing a.
  engine::Destroy(a->gameObject());
  auto* b = Make<EntityHandler>("b");
  Tap(b);
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), b);
  // A step after the destruction must not take the new selection away from b.
  engineLoop.Step(1.0F / 30);
  EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), b);
}

TEST_F(SceneInputTest, EnableSwitchesTheColliderAndACopyKeepsOnlyTheSettings) {
  auto* handler = Make<MapEntityInputHandler>("template");
  handler->Enable(false);  // no collider: nothing
  auto* collider = handler->gameObject()->AddComponent<engine::BoxCollider>();
  handler->Enable(false);
  EXPECT_FALSE(collider->enabled());
  handler->Enable(true);
  EXPECT_TRUE(collider->enabled());
  // The setting is changed on the template before it is copied, and the copy must show the changed
  // value.
  handler->cancelClickIfDragged = false;
  engine::GameObject* copy = engine::Instantiate(handler->gameObject());
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<MapEntityInputHandler>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FALSE(copied->cancelClickIfDragged);
  EXPECT_FALSE(copied->MapEntity.lock());
}

// Objects whose clickable shape is several colliders, touched through a camera: a click on a
// listed collider counts as a click on the object that lists it.
class MultipleColliderTest : public SceneInputTest {
 protected:
  // The camera hangs 20 above the origin and looks straight down, so objects spread along the x
  // axis are hit separately. The base class part is built first, so the engine already exists
  // here.
  MultipleColliderTest() {
    engine::GameObject* eye = engine::GameObject::Create("eye");
    eye->transform()->SetPosition({0.0F, 20.0F, 0.0F});
    eye->transform()->SetRotation(engine::Quaternion::Euler(90.0F, 0.0F, 0.0F));
    camera = eye->AddComponent<engine::Camera>();
    eye->AddComponent<engine::PhysicsRaycaster>();
  }
  // The base SetUp chooses the map context, so this assignment has to come after it.
  void SetUp() override {
    SceneInputTest::SetUp();
    contexts->current = "MainBaseContext";  // the plain handler's context
  }
  // A building at the origin with its own box and two parts: a tower (a child) and an annexe
  // elsewhere in the scene.
  MultipleColliderSceneObjectInputHandler* Building(bool pListed) {
    // The three boxes stand 3 apart, at x 0, 3 and -3, so that a tap hits one of them. Each call
    // overwrites tower and annexe; objects from an earlier call stay in the scene until the test
    // destroys them.
    engine::GameObject* root = engine::GameObject::Create("building");
    root->AddComponent<engine::BoxShapeCollider>();
    tower = engine::GameObject::Create("tower");
    tower->transform()->SetParent(root->transform(), false);
    tower->transform()->SetPosition({3.0F, 0.0F, 0.0F});
    auto* towerBox = tower->AddComponent<engine::BoxShapeCollider>();
    annexe = engine::GameObject::Create("annexe");
    annexe->transform()->SetPosition({-3.0F, 0.0F, 0.0F});
    auto* annexeBox = annexe->AddComponent<engine::BoxShapeCollider>();
    auto* handler = root->AddComponent<MultipleColliderSceneObjectInputHandler>();
    handler->Inject(notifications, contexts);
    if (pListed) {
      // The root's own box is left out of the list; the plain handler on the same object takes its
      // clicks.
      handler->colliders = std::vector<engine::Ref<engine::Collider>>{towerBox, annexeBox};
      handler->ForwardColliderClicks();
      handler->ForwardColliderClicks();  // a second call adds no second forwarder
    }
    // Records which object the click names, which for a listed collider is the part that was hit
    // and not the building.
    handler->ObjectClickedEvent += library::LightweightAction<ISceneObjectInputHandler*, const ClickData&>::SimpleDelegate(
        [this](ISceneObjectInputHandler*, const ClickData& pData) { clickedOn.push_back(pData.SceneObject); });
    return handler;
  }
  // Turns a world point into the screen point to tap and drops the depth.
  engine::Vector2 At(engine::Vector3 pWorld) const {
    const engine::Vector3 p = camera->WorldToScreenPoint(pWorld);
    return {p.x, p.y};
  }

  engine::Camera* camera = nullptr;
  engine::GameObject* tower = nullptr;
  engine::GameObject* annexe = nullptr;
  engine::PointerEventDispatcher dispatcher;
  std::vector<engine::GameObject*> clickedOn;
};

TEST_F(MultipleColliderTest, AClickOnAListedColliderIsAClickOnTheObject) {
  auto* handler = Building(true);
  EXPECT_EQ(tower->GetComponents<MultipleColliderSceneObjectInputHandler::ColliderInputHandler>().size(), 1U);
  struct Case {
    const char* what;
    engine::Vector3 point;
    engine::GameObject* part;
  };
  const Case cases[] = {
      {"its own box", {0.0F, 0.0F, 0.0F}, handler->gameObject()},
      {"the tower, its child", {3.0F, 0.0F, 0.0F}, tower},
      {"the annexe, elsewhere", {-3.0F, 0.0F, 0.0F}, annexe},
  };
  for (const Case& c : cases) {
    clickedOn.clear();
    // Each case leaves the building selected, and a further tap without an OnSelectedEvent
    // listener would toggle it off. Clearing first lets the selection check hold for all three
    // parts.
    SceneObjectInputHandler::ClearSelection();
    dispatcher.Tap(At(c.point));
    ASSERT_EQ(clickedOn.size(), 1U) << c.what;
    EXPECT_EQ(clickedOn[0], c.part) << c.what << ": the click names the collider's object";
    EXPECT_EQ(SceneObjectInputHandler::CurrentSelection(), handler) << c.what;
  }
}

TEST_F(MultipleColliderTest, DragsAreNotForwardedAndOutsideTheContextNothingClicks) {
  auto* handler = Building(true);
  // With cancelling on, a drag that reached the building would swallow the click, so the click
  // arriving shows that no drag did.
  handler->cancelClickIfDragged = true;
  // A drag that starts on the annexe: the annexe has no drag handler, the building's drag does
  // not begin and the click still comes.
  dispatcher.Press(At({-3.0F, 0.0F, 0.0F}));
  // The pointer moves 30 pixels away and is released back over the annexe, so press and release
  // meet the same object.
  dispatcher.Move(At({-3.0F, 0.0F, 0.0F}) + engine::Vector2{30.0F, 0.0F});
  dispatcher.Release(At({-3.0F, 0.0F, 0.0F}));
  EXPECT_EQ(clickedOn.size(), 1U);
  contexts->current = "MapContext";  // the base handler's context is the player base
  clickedOn.clear();
  dispatcher.Tap(At({3.0F, 0.0F, 0.0F}));
  EXPECT_TRUE(clickedOn.empty());
}

TEST_F(MultipleColliderTest, EnableSwitchesEveryListedColliderAndNoListIsThePlainHandler) {
  contexts->current = "MainBaseContext";
  auto* listed = Building(true);
  listed->Enable(false);
  // The building's own box is switched too, although it is not in the list.
  EXPECT_FALSE(listed->GetComponent<engine::BoxShapeCollider>()->enabled());
  EXPECT_FALSE(tower->GetComponent<engine::BoxShapeCollider>()->enabled());
  EXPECT_FALSE(annexe->GetComponent<engine::BoxShapeCollider>()->enabled());
  dispatcher.Tap(At({-3.0F, 0.0F, 0.0F}));
  EXPECT_TRUE(clickedOn.empty()) << "switched off";
  listed->Enable(true);
  EXPECT_TRUE(annexe->GetComponent<engine::BoxShapeCollider>()->enabled());
  // Destroying the building takes its child tower along, but the annexe has no parent and must be
  // removed separately. Left in place, its box would stand where the next building puts its own
  // annexe.
  engine::DestroyImmediate(listed->gameObject());
  engine::DestroyImmediate(annexe);

  auto* plain = Building(false);
  plain->Enable(false);
  EXPECT_FALSE(plain->GetComponent<engine::BoxShapeCollider>()->enabled());
  EXPECT_TRUE(annexe->GetComponent<engine::BoxShapeCollider>()->enabled()) << "not listed: not switched";
  plain->Enable(true);
  clickedOn.clear();
  dispatcher.Tap(At({-3.0F, 0.0F, 0.0F}));
  EXPECT_TRUE(clickedOn.empty()) << "the annexe does not forward";
  dispatcher.Tap(At({3.0F, 0.0F, 0.0F}));
  EXPECT_TRUE(clickedOn.empty()) << "the tower's press reaches the building but is no click on it";
  // The list is optional, and a handler without one must stay without one when it is copied.
  engine::GameObject* copy = engine::Instantiate(plain->gameObject());
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->GetComponent<MultipleColliderSceneObjectInputHandler>()->colliders.has_value());
}

}  // namespace
}  // namespace vyk::quillon::map
