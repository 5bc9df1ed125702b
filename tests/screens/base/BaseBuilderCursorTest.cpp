// The layout editor's cursor on a hand-built base: a 10 x 10 ground with a placement graph of
// 1 x 1 cells (nodes at x, z = 0.5 ... 9.5) seen from straight above. Snaps, the finger offset,
// the sweep back onto the grid, blocked and steep hits, collisions, the first-spot search and
// the selection rules.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/services/ScriptingTag.h"
#include "assets/input/FingerGesturesController.h"
#include "base/IPlayerBaseManager.h"
#include "base/editor/BaseBuilderCollider.h"
#include "base/editor/GraphMap.h"
#include "base/scene/BasePropHandler.h"
#include "base/scene/IBaseCameraController.h"
#include "base/scene/PlayerBaseSlotHandler.h"
#include "binding/context/SceneModelContext.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Input.h"
#include "platform/engine/NavMeshObstacle.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "screens/base/editor/BaseBuilderCursor.h"
#include "screens/base/editor/BaseBuilderItemUI.h"

namespace vyk::quillon {
namespace {

// Builds a small scene of engine components for a test fixture, with a recording camera controller
// and a recording base service as the cursor's two partners. Tests drive the cursor in two ways:
// direct calls such as PlaceAtScreenPoint, or simulated input followed by Step. Results are read
// from the placement level and from the prop, whose transform moves at once on a jump while a
// glide sets its grid-snapped target. The selection is static, like the input state and the layer
// names, so TearDown must clear all three before another test starts. World points mostly become
// pixels through ScreenOf, so they depend on where the camera stands at that moment.
constexpr int GROUND = 9;
constexpr int WALL = 10;
using Level = BaseBuilderCursor::ValidPlacementLevel;

// Camera controller that only records: the centring calls store the target and leave the real
// camera where it is. ScreenOf therefore gives the same pixels before and after the cursor asks
// for a centring.
class TopCamera final : public engine::Cloneable<TopCamera>, public IBaseCameraController {
 public:
  engine::Camera* MainCamera() const override { return camera; }
  engine::GameObject* ControllerObject() const override { return gameObject(); }
  engine::Vector3 GetViewTarget() const override { return target; }
  void CenterOnWorldPosition(engine::Vector3 pPosition, float pDistance) override {
    target = pPosition;
    distance = pDistance;
  }
  void CenterOnGroundPosition(engine::Vector3 pPosition) override { target = pPosition; }
  engine::Camera* camera = nullptr;
  engine::Vector3 target;
  float distance = 0;
};

// The base service as far as the cursor asks it: slots without buildings, props made from a
// template name.
class PropMaker final : public IPlayerBaseManager {
 public:
  // Answers null for each slot id, so a selected slot always counts as empty here.
  std::shared_ptr<IPlayerBaseBuilding> GetBuildingAttachedToSlot(int32_t) const override { return nullptr; }
  SceneObjectInputHandler* InstantiateProp(const std::string& pTemplateName) override {
    asked.push_back(pTemplateName);
    engine::GameObject* prop = engine::GameObject::Create(pTemplateName);
    // The middle of a cell, so the new prop starts on a node position.
    prop->transform()->SetPosition({1.5f, 0, 1.5f});
    prop->AddComponent<BaseBuilderCollider>()->Dimensions = {1, 0, 1};
    return prop->AddComponent<BasePropHandler>();
  }
  // Template names in the order they were requested; an empty list proves that no prop was asked
  // for.
  std::vector<std::string> asked;
};

// The raw pointers refer to objects living in the engine's scene and are not owned by the fixture.
// Googletest builds a new fixture for each test, so SetUp starts from null pointers each time.
class BaseBuilderCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::LayerMask::SetLayerName(GROUND, "Ground");
    engine::LayerMask::SetLayerName(WALL, "Wall");
    engine::Screen::SetResolution(1920, 1080);
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    ground->SetLayer(GROUND);
    // The box is 1 high and centred at y = -0.5, which puts its top face at y = 0, the plane
    // GroundUnder computes with. In x and z it runs from 0 to 10.
    ground->transform()->SetPosition({5, -0.5f, 5});
    ground->AddComponent<engine::BoxShapeCollider>()->size = {10, 1, 10};
    engine::GameObject* graphObject = engine::GameObject::Create("Graph");
    graphObject->transform()->SetPosition({0, 1, 0});
    graph = graphObject->AddComponent<GraphMap>();
    graph->Id = "main";
    graph->Area = {10, 2, 10};
    // Area and mask have to be set before GenerateGraph, which builds the nodes from them. The
    // mask is a bit per layer, so layer 9 becomes 1 << 9 = 512.
    graph->GroundLayerMask = 1 << GROUND;
    graph->GenerateGraph();
    ASSERT_EQ(graph->ActiveNodeInstances.size(), 100u);

    engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
    camera = cameraObject->AddComponent<engine::Camera>();
    // 5.2 puts the middle of the view inside a cell, away from its border and its node. The snap
    // to 5.5 is then unambiguous and can be told from no snap at all.
    LookFrom({5.2f, 20, 5.2f});
    controller = cameraObject->AddComponent<TopCamera>();
    controller->camera = camera;

    engine::GameObject* cursorObject = engine::GameObject::Create("Cursor");
    canvas = cursorObject->AddComponent<engine::Canvas>();
    scaler = cursorObject->AddComponent<engine::CanvasScaler>();
    // With the 1920 x 1080 screen this gives a height ratio of 1080 / 720 = 1.5, the factor the
    // finger offset test expects.
    scaler->referenceResolution = {1280, 720};
    cursor = cursorObject->AddComponent<BaseBuilderCursor>();
    // The two masks split the layers by role: ground can take an object, while a wall hit blocks
    // the placement.
    cursor->TargetLayer = 1 << GROUND;
    cursor->BlockingMask = 1 << WALL;
    cursor->SetServices(manager, nullptr);
    cursor->SetGestures({gestures});
    cursor->SetCameraController(controller);
    // Runs one frame with everything wired, so tests begin on a cursor that has already been
    // through a frame.
    engine.Step(1.0f / 30);
  }
  void TearDown() override {
    // Needs a live cursor, although the selection itself is static and would outlast it. A test
    // that destroys the cursor has to put another one in its place.
    cursor->SetSelectedObject(nullptr);
    engine::Input::ResetInputState();
    engine::LayerMask::SetLayerName(GROUND, "");
    engine::LayerMask::SetLayerName(WALL, "");
  }

  // Aims at the ground point right below the camera. The view runs along -y, so y cannot serve as
  // the up direction; +z is passed instead, and moving up the screen means moving towards +z.
  void LookFrom(engine::Vector3 pPosition) {
    camera->transform()->SetPosition(pPosition);
    camera->transform()->LookAt({pPosition.x, 0, pPosition.z}, {0, 0, 1});
  }
  // A prop of w x d cells standing at the point.
  BasePropHandler* Prop(engine::Vector3 pAt, float pWidth = 1, float pDepth = 1) {
    engine::GameObject* object = engine::GameObject::Create("Prop");
    object->transform()->SetPosition(pAt);
    object->AddComponent<BaseBuilderCollider>()->Dimensions = {pWidth, 0, pDepth};
    return object->AddComponent<BasePropHandler>();
  }
  // The height of the point matters: to aim at the top of a box, pass the y of its top face. The z
  // of the projected point is dropped, leaving a plain pixel position.
  engine::Vector3 ScreenOf(engine::Vector3 pWorld) const {
    const engine::Vector3 point = camera->WorldToScreenPoint(pWorld);
    return {point.x, point.y, 0};
  }
  // Where the ray through a screen point meets the ground plane y = 0.
  engine::Vector3 GroundUnder(engine::Vector3 pScreen) const {
    const engine::Ray ray = camera->ScreenPointToRay(pScreen);
    // Solves origin.y + along * direction.y = 0. From a height of 20 straight down, direction.y is
    // -1 and along is 20. The ray must not run parallel to the ground. No collider is involved, so
    // points beyond the 10 x 10 ground get an answer too.
    const float along = -ray.origin.y / ray.direction.y;
    return ray.GetPoint(along);
  }
  // Centre of the 1 x 1 cell holding the point: 5.2 gives floor 5 + 0.5 = 5.5. It does not check
  // that the cell is on the graph, and y is 0, so callers add the placement height themselves.
  static engine::Vector3 NodeOf(engine::Vector3 pPoint) {
    return {std::floor(pPoint.x) + 0.5f, 0, std::floor(pPoint.z) + 0.5f};
  }
  static engine::PointerEventData Pointer(float pX, float pY) {
    engine::PointerEventData data;
    data.position = {pX, pY};
    return data;
  }

  // Declared first, so it is constructed before the other members and destroyed after them; the
  // shared manager and gestures are released while the engine still exists.
  engine::Engine engine;
  GraphMap* graph = nullptr;
  engine::Camera* camera = nullptr;
  TopCamera* controller = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
  BaseBuilderCursor* cursor = nullptr;
  std::shared_ptr<PropMaker> manager = std::make_shared<PropMaker>();
  std::shared_ptr<FingerGesturesController> gestures = FingerGesturesController::FromComponents({});
};

TEST_F(BaseBuilderCursorTest, ADragOfMoreThanOnePixelStartsFollowing_AndTakesTheCameraGesturesAway) {
  cursor->SetSelectedObject(Prop({5.5f, 0, 5.5f}));
  cursor->OnBeginDrag(Pointer(100, 100));
  cursor->OnDrag(Pointer(101, 100));
  EXPECT_FALSE(cursor->IsCursorEnabled()) << "exactly 1 pixel";
  EXPECT_TRUE(gestures->IsEnabled());
  // Only 0.1 pixels after the previous event but 1.1 from the start of the drag. Following begins,
  // so the distance is measured from the press and not from event to event.
  cursor->OnDrag(Pointer(101.1f, 100));
  EXPECT_TRUE(cursor->IsCursorEnabled()) << "1.1 pixels";
  EXPECT_FALSE(gestures->IsEnabled());
  // Held: still following. Nothing held: the next frame stops following and gives the gestures back.
  engine::Input::SetMouseButton(0, true);
  cursor->Step();
  EXPECT_TRUE(cursor->IsCursorEnabled());
  engine::Input::SetMouseButton(0, false);
  cursor->Step();
  EXPECT_FALSE(cursor->IsCursorEnabled());
  EXPECT_TRUE(gestures->IsEnabled());
  // Destroying a following cursor gives them back too.
  cursor->EnableCursor(true);
  engine::DestroyImmediate(cursor->gameObject());
  EXPECT_TRUE(gestures->IsEnabled());
  // TearDown calls through this pointer to clear the static selection, which still holds the prop.
  cursor = engine::GameObject::Create("Again")->AddComponent<BaseBuilderCursor>();
}

TEST_F(BaseBuilderCursorTest, TheFingerOffsetIsScaledByScreenOverReferenceHeight_225PixelsOn1080Over720) {
  EXPECT_FLOAT_EQ(cursor->FingerOffsetScale(), 1.5f);
  BasePropHandler* prop = Prop({5.5f, 0, 5.5f});
  cursor->SetSelectedObject(prop);
  const engine::Vector3 finger = ScreenOf({5.2f, 0, 2.0f});
  // Step takes the finger from the engine's input state, so position and button are set before it
  // runs. Enabling the cursor directly skips the drag threshold.
  engine::Input::SetMousePosition(finger);
  engine::Input::SetMouseButton(0, true);
  cursor->EnableCursor(true);
  cursor->Step();
  const engine::Vector3 seen = GroundUnder(finger + engine::Vector3(0, 225, 0));
  // Placed objects stand 0.05 above the ground, hence the lift on top of the node.
  const engine::Vector3 expected = NodeOf(seen) + engine::Vector3(0, 0.05f, 0);
  // The unscaled offset is 150 pixels, and 150 * 1.5 = 225. If both landed in the same cell, the
  // check below would pass even with the scale ignored, so the test stops here in that case.
  ASSERT_NE(NodeOf(seen), NodeOf(GroundUnder(finger + engine::Vector3(0, 150, 0)))) << "the fixture tells the two apart";
  EXPECT_EQ(prop->GridSnappedPosition(), expected) << "the object glides to the spot 225 pixels above the finger";
  EXPECT_EQ(cursor->IsValidPlacement(), Level::Valid);
  EXPECT_TRUE(cursor->IsCursorEnabled());
}

TEST_F(BaseBuilderCursorTest, AFootprintSnapsOnlyWhereAllItsCellsLieOnTheGraph) {
  BasePropHandler* big = Prop({5, 0, 5}, 3, 3);
  cursor->SetSelectedObject(big);
  engine::Vector3 out;
  // The points handed over are world positions, not pixels. Here the node is (0.5, 5.5), and a 3 x
  // 3 around it would cover x from -1 to 2, one column outside the graph.
  EXPECT_FALSE(cursor->SnapScreenPositionToGrid({0.6f, 0, 5.5f}, out)) << "the 3 x 3 would hang over the edge";
  ASSERT_TRUE(cursor->SnapScreenPositionToGrid({1.6f, 0, 5.6f}, out));
  // The point falls in the cell with node (1.5, 5.5); less (1, 0, 1) that is (0.5, 4.5), the
  // footprint's lowest cell. Its cells then reach x = 2.5 and z = 6.5, all on the graph.
  EXPECT_EQ(out, engine::Vector3(0.5f, 0, 4.5f)) << "the node less the footprint's snap offset (1, 0, 1)";
  EXPECT_FALSE(cursor->SnapScreenPositionToGrid({50, 0, 50}, out)) << "no graph holds the point";
  // Without a footprint the node itself.
  cursor->SetSelectedObject(nullptr);
  // The x that was refused for the 3 x 3 is accepted now, since only the node itself has to exist.
  ASSERT_TRUE(cursor->SnapScreenPositionToGrid({0.6f, 0, 5.4f}, out));
  EXPECT_EQ(out, engine::Vector3(0.5f, 0, 5.5f));
}

TEST_F(BaseBuilderCursorTest, AJumpOffTheGridOrOntoAWallMarksOffGrid_ASteepHitChangesNothing) {
  BasePropHandler* prop = Prop({5.5f, 0, 5.5f});
  cursor->SetSelectedObject(prop);
  // The last argument chooses between a glide (true) and a jump (false). 3.2 lies in the cell with
  // node 3.5.
  cursor->PlaceAtScreenPoint(ScreenOf({3.2f, 0, 3.2f}), false);
  ASSERT_EQ(cursor->IsValidPlacement(), Level::Valid);
  EXPECT_EQ(prop->transform()->position(), engine::Vector3(3.5f, 0.05f, 3.5f)) << "a jump puts the object there at once";

  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->SetLayer(WALL);
  wall->transform()->SetPosition({8, 0.5f, 8});
  wall->AddComponent<engine::BoxShapeCollider>()->size = {1, 1, 1};
  // Aims at the wall's top face: the cube is 1 high and centred at y = 0.5. There is ground
  // beneath it as well, yet the wall decides the result.
  cursor->PlaceAtScreenPoint(ScreenOf({8, 1, 8}), false);
  EXPECT_EQ(cursor->IsValidPlacement(), Level::OffGrid);
  EXPECT_EQ(prop->transform()->position(), engine::Vector3(3.5f, 0.05f, 3.5f)) << "a blocked jump leaves the object";

  // Brings the level back to Valid after the wall. Otherwise an unchanged level after the steep
  // hit would be the leftover OffGrid and prove nothing about the slope.
  cursor->PlaceAtScreenPoint(ScreenOf({3.2f, 0, 3.2f}), false);
  engine::GameObject* slope = engine::GameObject::Create("Slope");
  slope->SetLayer(GROUND);
  slope->transform()->SetPosition({2, 0.5f, 7});
  // The slab is on the ground layer, so its 60 degree tilt is what rules it out, not its layer.
  slope->transform()->SetRotation(engine::Quaternion::AngleAxis(60, {1, 0, 0}));
  slope->AddComponent<engine::BoxShapeCollider>()->size = {1, 0.1f, 1};
  cursor->PlaceAtScreenPoint(ScreenOf({2, 0.5f, 7}), false);
  EXPECT_EQ(cursor->IsValidPlacement(), Level::Valid) << "a steep hit changes nothing";
  EXPECT_EQ(prop->transform()->position(), engine::Vector3(3.5f, 0.05f, 3.5f));

  // x = 30 lies far past the ground's edge at 10, so the ray finds no collider.
  cursor->PlaceAtScreenPoint(ScreenOf({30, 0, 5}), false);
  EXPECT_EQ(cursor->IsValidPlacement(), Level::OffGrid) << "no hit at all";
}

TEST_F(BaseBuilderCursorTest, AGlideOffTheGridSweepsTowardsTheFingerAndStopsAtTheEdge) {
  BasePropHandler* prop = Prop({5.5f, 0, 5.5f});
  cursor->SetSelectedObject(prop);
  cursor->PlaceAtScreenPoint(ScreenOf({5.5f, 0, 5.5f}), false);
  ASSERT_EQ(cursor->IsValidPlacement(), Level::Valid);
  // x = 16 is 6 units beyond the edge. Instead of giving up as a jump does, the glide looks for a
  // spot on the way from the object to the finger.
  cursor->PlaceAtScreenPoint(ScreenOf({16, 0, 5.5f}), true);
  EXPECT_EQ(cursor->IsValidPlacement(), Level::Valid);
  const engine::Vector3 target = prop->GridSnappedPosition();
  // A range is checked because the sweep need not end on the very last node; 8.5 and 9.5 both
  // satisfy it. z stays at 5.5, as start and finger share that row.
  EXPECT_GT(target.x, 8.0f) << "the sweep got close to the edge";
  EXPECT_LT(target.x, 10.0f);
  EXPECT_FLOAT_EQ(target.z, 5.5f);
  // The same point as a jump: off the grid, nothing moves.
  const engine::Vector3 before = prop->transform()->position();
  cursor->PlaceAtScreenPoint(ScreenOf({16, 0, 5.5f}), false);
  EXPECT_EQ(cursor->IsValidPlacement(), Level::OffGrid);
  EXPECT_EQ(prop->transform()->position(), before);
}

TEST_F(BaseBuilderCursorTest, AnOverlapWithAnotherPlacedFootprintIsACollision) {
  Prop({2.5f, 0, 2.5f});
  BasePropHandler* moving = Prop({7.5f, 0, 7.5f});
  cursor->SetSelectedObject(moving);
  // 2.6 snaps to 2.5, exactly the cell the first prop occupies.
  cursor->PlaceAtScreenPoint(ScreenOf({2.6f, 0, 2.6f}), false);
  EXPECT_EQ(cursor->IsValidPlacement(), Level::CollisionDetected);
  // Snaps to 3.5, so the moving footprint covers x from 3 to 4 and the standing one 2 to 3. They
  // share only the border at x = 3, and a shared border must not count.
  cursor->PlaceAtScreenPoint(ScreenOf({3.6f, 0, 2.6f}), false);
  EXPECT_EQ(cursor->IsValidPlacement(), Level::Valid) << "side by side is no overlap";
}

// A building stands on its slot, and both carry a footprint on the same cells: the slot moves with
// the building, so its footprint is no obstacle to the building's placement; another object's is.
TEST_F(BaseBuilderCursorTest, AFootprintThatMovesWithTheSelectionIsNoCollision) {
  BasePropHandler* moving = Prop({7.5f, 0, 7.5f});
  engine::GameObject* part = engine::GameObject::Create("Part");
  // With false the part keeps its local position, zero, and so ends up on the prop's own cell.
  // Keeping its world position instead would leave it at the origin, where it would not test the
  // overlap.
  part->transform()->SetParent(moving->transform(), false);
  part->AddComponent<BaseBuilderCollider>()->Dimensions = {1, 0, 1};
  cursor->SetSelectedObject(moving);
  // The prop's own footprint is the selected one, not the part's, although both sit in the same
  // hierarchy.
  ASSERT_EQ(cursor->SelectedFootprint(), moving->GetComponent<BaseBuilderCollider>());
  // No other footprint is in the scene yet, so a collision at this point could only come from the
  // part.
  cursor->PlaceAtScreenPoint(ScreenOf({3.6f, 0, 2.6f}), false);
  EXPECT_EQ(cursor->IsValidPlacement(), Level::Valid) << "its own part counts as an obstacle";
  Prop({2.5f, 0, 2.5f});
  cursor->PlaceAtScreenPoint(ScreenOf({2.6f, 0, 2.6f}), false);
  EXPECT_EQ(cursor->IsValidPlacement(), Level::CollisionDetected) << "another object's footprint is still one";
}

TEST_F(BaseBuilderCursorTest, TheFirstSpotIsTheMiddleOfTheView_ElseTheFirstCollidingSample) {
  BasePropHandler* prop = Prop({0.5f, 0, 0.5f});
  cursor->SetSelectedObject(prop);
  cursor->SpiralOutFromMiddleOfScreen();
  EXPECT_EQ(cursor->IsValidPlacement(), Level::Valid);
  // The middle of the view is 5.2, which snaps to 5.5. The prop started at 0.5, so its arrival
  // here shows that the search moved it.
  EXPECT_EQ(prop->transform()->position(), engine::Vector3(5.5f, 0.05f, 5.5f));
  EXPECT_EQ(controller->target, prop->transform()->position()) << "the camera centres on the spot";

  // The whole ground occupied: the first colliding sample, the middle.
  engine::GameObject* cover = engine::GameObject::Create("Cover");
  cover->transform()->SetPosition({5, 0, 5});
  // 10 x 10 around (5, 5) covers all 100 cells, leaving the search no free sample.
  cover->AddComponent<BaseBuilderCollider>()->Dimensions = {10, 0, 10};
  // Moved away again, or the position check below would hold even if the second search did
  // nothing.
  prop->transform()->SetPosition({0.5f, 0, 0.5f});
  cursor->SpiralOutFromMiddleOfScreen();
  EXPECT_EQ(cursor->IsValidPlacement(), Level::CollisionDetected);
  EXPECT_EQ(prop->transform()->position(), engine::Vector3(5.5f, 0.05f, 5.5f));
}

TEST_F(BaseBuilderCursorTest, WithoutGridInViewThePresetSpotIsUsed_WithoutOneTheObjectStaysOffGrid) {
  BasePropHandler* prop = Prop({0.5f, 0, 0.5f});
  cursor->SetSelectedObject(prop);
  LookFrom({100, 20, 100});
  cursor->SpiralOutFromMiddleOfScreen();
  EXPECT_EQ(cursor->IsValidPlacement(), Level::OffGrid) << "no preset spot: the object stays at its last sample";
  // y is still 0 and not 0.05: no sample placed the object.
  EXPECT_EQ(prop->transform()->position(), engine::Vector3(0.5f, 0, 0.5f));

  engine::GameObject* spot = engine::GameObject::Create("Spots");
  spot->transform()->SetPosition({2.2f, 0, 2.2f});
  spot->AddComponent<ScriptingTag>()->LocalTagId = BaseBuilderCursor::PRESET_SPOTS_TAG;
  // The tag's id is set after the component was added, so the object is switched off and on for
  // the tag to be enabled with its id in place.
  spot->SetActive(false);
  spot->SetActive(true);
  cursor->SpiralOutFromMiddleOfScreen();
  // A preset spot is reported as CollisionDetected even though no other footprint stands there.
  // The camera still looks away from the grid, so the view search comes up empty first; 2.2 then
  // snaps to 2.5.
  EXPECT_EQ(cursor->IsValidPlacement(), Level::CollisionDetected);
  EXPECT_EQ(prop->transform()->position(), engine::Vector3(2.5f, 0.05f, 2.5f));
}

TEST_F(BaseBuilderCursorTest, SelectingTheSelectedObjectOnlySwitchesItsObstacleBackOn) {
  BasePropHandler* prop = Prop({5.5f, 0, 5.5f});
  // Added before the selection, because selecting is what switches the obstacle off.
  auto* obstacle = prop->gameObject()->AddComponent<engine::NavMeshObstacle>();
  cursor->SetSelectedObject(prop);
  EXPECT_FALSE(obstacle->enabled()) << "the object being edited is no obstacle";
  BaseBuilderCollider* footprint = BaseBuilderCursor::SelectedFootprint();
  ASSERT_NE(footprint, nullptr);
  EXPECT_EQ(footprint->GraphTarget(), graph);
  // Selecting the same object twice is not a no-op: the obstacle comes back while selection and
  // footprint stay as they were.
  cursor->SetSelectedObject(prop);
  EXPECT_TRUE(obstacle->enabled());
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), prop);
  EXPECT_EQ(BaseBuilderCursor::SelectedFootprint(), footprint);
}

TEST_F(BaseBuilderCursorTest, AnEmptySlotStaysSelectedWithoutAFootprint_ThePreviousOneIsNotKept) {
  BasePropHandler* prop = Prop({5.5f, 0, 5.5f});
  cursor->SetSelectedObject(prop);
  ASSERT_NE(BaseBuilderCursor::SelectedFootprint(), nullptr);
  engine::GameObject* slotObject = engine::GameObject::Create("Slot");
  // The slot has a footprint of its own, yet the selected footprint must still be null: the
  // manager reports no building on slot 4.
  slotObject->AddComponent<BaseBuilderCollider>()->Dimensions = {2, 0, 2};
  auto* slot = slotObject->AddComponent<PlayerBaseSlotHandler>();
  slot->SetSlotId(4);
  cursor->SetSelectedObject(slot);
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), slot);
  EXPECT_EQ(BaseBuilderCursor::SelectedFootprint(), nullptr) << "the prop's footprint is not painted for the slot";
  cursor->Step();
  EXPECT_EQ(cursor->IsValidPlacement(), Level::OffGrid) << "nothing was placed or tested";
}

TEST_F(BaseBuilderCursorTest, APropTheCursorMadeIsKeptWhenSaved_AndDestroyedWhenDiscarded) {
  engine::GameObject* itemObject = engine::GameObject::Create("Item");
  auto* context = itemObject->AddComponent<SceneModelContext>();
  auto display = std::make_shared<library::ValueDictionary>();
  // SetupCursor takes the template name from this entry of the selected item's display data and
  // passes it to InstantiateProp.
  display->insert_or_assign("BasePropTemplate", library::Value(std::string("Bush")));
  context->SetValue("Display", library::Value(display));
  auto* item = itemObject->AddComponent<BaseBuilderItemUI>();
  cursor->SetupCursor();
  EXPECT_TRUE(manager->asked.empty()) << "no tray item selected: nothing is made";
  // The tray selection is shared state that SetupCursor finds without being handed the item.
  // TearDown does not reset it, so the test clears it at its end.
  item->SetSelectedItem(item);

  cursor->SetupCursor();
  ASSERT_EQ(manager->asked, std::vector<std::string>{"Bush"});
  engine::GameObject* saved = cursor->InstantiatedObject();
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(BaseBuilderCursor::SelectedObject()->gameObject(), saved);
  EXPECT_EQ(canvas->transform()->position(), saved->transform()->position()) << "the cursor stands on it";
  // Saving gives up the cursor's claim on the prop: InstantiatedObject becomes null, and the Clean
  // that follows has nothing to destroy.
  cursor->FreeSelectionAndSave();
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), nullptr);
  EXPECT_EQ(cursor->InstantiatedObject(), nullptr);
  cursor->Clean();
  EXPECT_FALSE(saved->IsDestroyed());

  // The tray item is still selected, so this makes a second prop. Without a save in between, the
  // cursor still holds it and Clean destroys it.
  cursor->SetupCursor();
  engine::GameObject* discarded = cursor->InstantiatedObject();
  ASSERT_NE(discarded, nullptr);
  cursor->Clean();
  EXPECT_TRUE(discarded->IsDestroyed());
  EXPECT_EQ(BaseBuilderCursor::SelectedObject(), nullptr);
  item->SetSelectedItem(nullptr);
}

TEST_F(BaseBuilderCursorTest, EachFrameShowsTheCursorPartsOnlyWithASelection) {
  engine::GameObject* part = engine::GameObject::Create("Part");
  // A separate object, not a child of the cursor; being listed here is enough for Step to switch
  // it on and off.
  cursor->DisplayRoots.emplace_back(part);
  cursor->Step();
  EXPECT_FALSE(part->activeSelf());
  BasePropHandler* prop = Prop({4.5f, 0, 4.5f});
  cursor->SetSelectedObject(prop);
  cursor->Step();
  EXPECT_TRUE(part->activeSelf());
  EXPECT_EQ(canvas->transform()->position(), prop->transform()->position()) << "the canvas follows the selection's root";
  // The angle is in degrees about the vertical axis. The prop starts unrotated, so a single turn
  // equals the absolute rotation.
  cursor->RotateObject(90);
  EXPECT_EQ(prop->transform()->rotation(), engine::Quaternion::AngleAxis(90, {0, 1, 0}));
}

#if defined(VYK_DEBUG)
// The authoring view: the pointer's ray onto the ground, the camera and the cell-sized box at the hit.
TEST_F(BaseBuilderCursorTest, TheAuthoringViewDrawsThePointersRayOntoTheGround) {
  using engine::GizmoShape;
  const engine::Vector3 finger = ScreenOf({5.2f, 0, 2.0f});
  engine::Input::SetMousePosition(finger);
  engine.DrawGizmos();
  const std::vector<GizmoShape> shapes = engine::Gizmos::LastPass();
  ASSERT_EQ(shapes.size(), 3u);
  const engine::Color red{1, 0, 0, 1};
  // Measured right under the pointer: the 225 pixel finger offset used while following plays no
  // part in this drawing.
  const engine::Vector3 hit = GroundUnder(finger);
  EXPECT_EQ(shapes[0].kind, GizmoShape::Kind::Line);
  // A tolerance is needed because the drawn hit and the computed plane point are reached by
  // different arithmetic.
  EXPECT_NEAR((shapes[0].b - hit).magnitude(), 0.0f, 1e-3f) << "the line ends on the ground";
  EXPECT_NEAR((shapes[0].a - camera->ScreenPointToRay(finger).origin).magnitude(), 0.0f, 1e-4f);
  EXPECT_EQ(shapes[1].kind, GizmoShape::Kind::WireSphere);
  EXPECT_EQ(shapes[1].a, camera->transform()->position());
  EXPECT_FLOAT_EQ(shapes[1].radius, 0.5f);
  EXPECT_EQ(shapes[2].kind, GizmoShape::Kind::WireCube);
  // For a cube b holds the size, whereas for the line it holds the end point.
  EXPECT_EQ(shapes[2].b, engine::Vector3(1, 0, 1));
  for (const GizmoShape& shape : shapes) EXPECT_EQ(shape.color, red);
  EXPECT_EQ(engine::Gizmos::color(), engine::Color::white()) << "the colour is handed back";
  // (50, 50) is outside the ground, so the ray has no hit, and the camera sphere is left out along
  // with the line and the box.
  engine::Input::SetMousePosition(ScreenOf({50, 0, 50}));
  engine.DrawGizmos();
  EXPECT_TRUE(engine::Gizmos::LastPass().empty()) << "no ground under the pointer: nothing";
}
#endif

}  // namespace
}  // namespace vyk::quillon
