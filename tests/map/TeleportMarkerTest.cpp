// The teleport placement marker: dragged cell by cell with injected pointer events, its tint
// fading between available and blocked on a stepped clock, and the map's gestures switched off
// while a finger holds it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "assets/input/FingerGesturesController.h"
#include "map/model/MapTeleportDraggable.h"
#include "map/scene/MapDraggableSceneHandler.h"
#include "map/scene/MapGridMapper.h"
#include "map/scene/MapTeleportDraggableColorChanger.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace vyk::quillon::map {
namespace {

// The fade adds up float steps, so colours are compared within a tolerance.
constexpr float kColorEps = 1e-4F;
// Red marks a blocked cell and green an available one; the fade between them passes through fully
// transparent.
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kClear{0, 0, 0, 0};

void ExpectColor(engine::Color pExpected, engine::Color pActual, const std::string& pWhat) {
  EXPECT_NEAR(pExpected.r, pActual.r, kColorEps) << pWhat;
  EXPECT_NEAR(pExpected.g, pActual.g, kColorEps) << pWhat;
  EXPECT_NEAR(pExpected.b, pActual.b, kColorEps) << pWhat;
  EXPECT_NEAR(pExpected.a, pActual.a, kColorEps) << pWhat;
}

// Pointer events enter through the handler, which turns them into cell moves; the marker then
// tests the new cell and steers the colour changer. Tests set the map's answers through occupied
// and read its questions from asked.
class TeleportMarkerTest : public ::testing::Test {
 protected:
  TeleportMarkerTest() {
    // At() depends on the screen size for its projection, so the size is fixed here and reset in
    // the destructor.
    engine::Screen::SetResolution(1000, 1000);
    grid = engine::GameObject::Create("grid")->AddComponent<MapGridMapper>();
    // A camera straight above (5, 0, 5), so screen points map onto the ground near the marker.
    engine::GameObject* cameraObject = engine::GameObject::Create("camera");
    cameraObject->transform()->SetRotation(engine::Quaternion::Euler(90.0F, 0.0F, 0.0F));
    cameraObject->transform()->SetPosition({5.0F, 12.0F, 5.0F});
    camera = cameraObject->AddComponent<engine::Camera>();

    // The shipped template is a bare object: the marker's own parts are added to it.
    object = engine::GameObject::Create("map_teleport_draggable_template");
    // Must run before the look-ups below, since the bare object has neither the handler nor the
    // colour changer until then.
    MapTeleportDraggable::AddMissingParts(object);
    object->SetActive(false);
    handler = object->GetComponent<MapDraggableSceneHandler>();
    // The object is inactive by now, so the search has to include inactive objects.
    changer = object->GetComponentInChildren<MapTeleportDraggableColorChanger>(true);
    marker = std::make_unique<MapTeleportDraggable>(
        object,
        [this](library::Point2D pCell) -> MapEntityPtr {
          // Each question is recorded, so a test can tell a cell refused without asking from one
          // the map reports as taken.
          asked.push_back(pCell);
          // Only a non-null answer matters, so an empty marker serves as the occupant.
          return occupied.count({pCell.x, pCell.y}) != 0 ? std::make_shared<MapTeleportDraggable>(nullptr, nullptr, 0, nullptr)
                                                         : nullptr;
        },
        3, grid, &gestures);
  }
  ~TeleportMarkerTest() override { engine::Screen::ResetToDefaults(); }

  // A pointer event at the screen point above a ground position.
  engine::PointerEventData At(float pX, float pZ) const {
    engine::PointerEventData data;
    data.pressEventCamera = camera;
    const engine::Vector3 screen = camera->WorldToScreenPoint({pX, 0.0F, pZ});
    data.position = {screen.x, screen.y};
    // The press position equals the event's own position even for drag events, so the handler has
    // to measure a drag from the point it stored at OnPointerDown.
    data.pressPosition = data.position;
    return data;
  }
  engine::Color Tint() const {
    auto* tile = changer->groundTileRenderer.Get();
    return tile->material()->GetColor(MapTeleportDraggableColorChanger::TINT_COLOR_PROPERTY);
  }
  void Frames(int pCount, float pDelta) {
    for (int i = 0; i < pCount; ++i) loop.Step(pDelta);
  }

  // Members are destroyed in reverse order: the marker goes first, while the gestures, the look-up
  // sets and the engine objects it uses still exist. The engine must stay the first member for the
  // same reason, and because the constructor body creates objects in it.
  engine::Engine loop;
  MapGridMapper* grid = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* object = nullptr;
  MapDraggableSceneHandler* handler = nullptr;
  MapTeleportDraggableColorChanger* changer = nullptr;
  // No gestures are registered; the tests only read the enabled state and the reasons for
  // disabling.
  FingerGesturesController gestures{std::vector<AbstractGesture*>{}};
  std::set<std::pair<int32_t, int32_t>> occupied;
  std::vector<library::Point2D> asked;
  std::unique_ptr<MapTeleportDraggable> marker;
};

TEST_F(TeleportMarkerTest, ShowingTestsTheCellAndTintsAtOnce) {
  ASSERT_NE(handler, nullptr);
  ASSERT_NE(changer, nullptr);
  occupied.insert({20, 20});
  struct Case {
    library::Point2D cell;
    bool available;
    bool asksTheMap;
  };
  // Valid coordinates run from 0 to 767 on both axes. Cells outside are refused before the map is
  // asked, while (20, 20) is asked about and found occupied.
  const std::vector<Case> cases = {{{0, 0}, true, true},      {{767, 767}, true, true}, {{768, 10}, false, false},
                                   {{10, 768}, false, false}, {{-1, 4}, false, false},  {{20, 20}, false, true}};
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.cell.x) + "," + std::to_string(c.cell.y);
    asked.clear();
    marker->ShowAtPosition(c.cell);
    EXPECT_TRUE(object->activeSelf()) << what;
    EXPECT_EQ(marker->Location(), c.cell) << what;
    EXPECT_EQ(handler->MapPosition(), c.cell) << what;
    EXPECT_EQ(marker->IsAvailableToTeleport(), c.available) << what;
    EXPECT_EQ(asked.empty(), !c.asksTheMap) << what;
    // The factor runs from 0 (red) through 1 (clear) to 2 (green). Showing sets it straight to an
    // end, which is why the tint is right before the engine has stepped.
    EXPECT_EQ(changer->InterpolationFactor(), c.available ? 2.0F : 0.0F) << what;
    ExpectColor(c.available ? kGreen : kRed, Tint(), what + " before any frame");
  }
  marker->ShowAtPosition({7, 9});
  EXPECT_EQ(object->transform()->position(), (engine::Vector3{7.5F, 0.0F, 9.5F}));
  // Focus is a ground position in two dimensions: its y holds world z, so cell (7, 9) gives (7.5,
  // 9.5).
  EXPECT_EQ(marker->Focus().x, 7.5F);
  EXPECT_EQ(marker->Focus().y, 9.5F);
}

TEST(MapDraggableSceneHandler, OnlyMoreThanOneCellTravelledMovesAndWholeCellsAreCounted) {
  struct Case {
    float distance;
    int32_t cells;
  };
  // Exactly one cell of travel does not move, but anything beyond does, and fractions are cut
  // toward zero: 1.2 gives 1, 3.7 gives 3 and -2.5 gives -2. Rounding down would turn -1.2 into
  // -2.
  const std::vector<Case> cases = {{0.0F, 0},  {0.9F, 0},  {1.0F, 0},   {1.2F, 1},  {1.99F, 1},
                                   {2.0F, 2},  {3.7F, 3},  {-0.9F, 0},  {-1.0F, 0}, {-1.2F, -1},
                                   {-2.5F, -2}};
  for (const Case& c : cases) {
    EXPECT_EQ(MapDraggableSceneHandler::WholeCells(c.distance, 1.0F), c.cells) << c.distance;
  }
}

TEST_F(TeleportMarkerTest, ADragMovesByWholeCellsAndCarriesTheRestOver) {
  std::vector<library::Point2D> moves;
  // The delegate receives the step in cells, not the new location.
  handler->AddPositionChanged(MapDraggableSceneHandler::PositionChangedDelegate(
      [&](MapDraggableSceneHandler*, library::Point2D pDelta) { moves.push_back(pDelta); }));
  marker->ShowAtPosition({5, 5});
  handler->OnPointerDown(At(5.3F, 5.4F));
  handler->OnBeginDrag(At(6.2F, 5.4F));  // 0.9 cells along x
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(marker->Location(), library::Point2D(5, 5));
  // The drag start advances by the whole cell, from 5.3 to 6.3, and not to the pointer at 6.5.
  handler->OnDrag(At(6.5F, 5.4F));  // 1.2 cells from the press: one cell, 0.2 left over
  ASSERT_EQ(moves.size(), 1U);
  EXPECT_EQ(moves[0], library::Point2D(1, 0));
  EXPECT_EQ(marker->Location(), library::Point2D(6, 5));
  EXPECT_NEAR(object->transform()->position().x, 6.5F, 1e-5F) << "snapped to the cell's centre";
  // Measured from the pointer's last place, 6.5, this would be only 0.9 and would not move. The
  // carried start at 6.3 makes it 1.1, and the start then advances to 7.3.
  handler->OnDrag(At(7.4F, 5.4F));  // 0.9 more: 1.1 from the new start
  ASSERT_EQ(moves.size(), 2U);
  EXPECT_EQ(moves[1], library::Point2D(1, 0));
  EXPECT_EQ(marker->Location(), library::Point2D(7, 5));
  // Both axes at once, and backwards; world z is the cell's y.
  handler->OnDrag(At(5.2F, 7.9F));  // -2.1 along x, +2.5 along z from (7.3, 5.4)
  // Both axes are reported in a single change, each cut to whole cells on its own.
  ASSERT_EQ(moves.size(), 3U);
  EXPECT_EQ(moves[2], library::Point2D(-2, 2));
  EXPECT_EQ(marker->Location(), library::Point2D(5, 7));
  EXPECT_NEAR(object->transform()->position().z, 7.5F, 1e-5F);
}

TEST_F(TeleportMarkerTest, LeavingTheMapIsNotClampedAndOnlyTurnsTheMarkerRed) {
  marker->ShowAtPosition({0, 5});
  EXPECT_TRUE(marker->IsAvailableToTeleport());
  handler->OnPointerDown(At(0.5F, 5.5F));
  // From 0.5 to -0.8 is -1.3, which moves one cell to x = -1. The location really leaves the map,
  // so code that reads it must check availability first.
  handler->OnBeginDrag(At(-0.8F, 5.5F));  // 1.3 cells to the left
  EXPECT_EQ(marker->Location(), library::Point2D(-1, 5));
  EXPECT_FALSE(marker->IsAvailableToTeleport());
}

TEST_F(TeleportMarkerTest, ADragOntoAnOccupiedCellFadesThroughClearToRedAndCanTurnBack) {
  occupied.insert({6, 5});
  marker->ShowAtPosition({5, 5});
  // One step is enough for the changer to find that it is at its target and switch itself off.
  loop.Step(0.05F);
  ExpectColor(kGreen, Tint(), "shown free");
  EXPECT_FALSE(changer->enabled()) << "at an end the per-frame work stops";

  handler->OnPointerDown(At(5.5F, 5.5F));
  handler->OnBeginDrag(At(6.7F, 5.5F));
  EXPECT_EQ(marker->Location(), library::Point2D(6, 5));
  EXPECT_FALSE(marker->IsAvailableToTeleport());
  // The drag only changes the fade's target; the tint stays put until the engine steps.
  ExpectColor(kGreen, Tint(), "a drag fades, it does not jump");
  Frames(5, 0.05F);  // 0.25 s at 4 units a second: factor 1
  EXPECT_NEAR(changer->InterpolationFactor(), 1.0F, 1e-4F);
  ExpectColor(kClear, Tint(), "half-way");
  Frames(5, 0.05F);
  // The comparison is exact, because the factor stops at the end value instead of running past it
  // or landing just beside it.
  EXPECT_EQ(changer->InterpolationFactor(), 0.0F);
  ExpectColor(kRed, Tint(), "after 0.5 s");
  EXPECT_FALSE(changer->enabled());

  // Back to the free cell, then away again part-way: the fade turns from where it is.
  handler->OnDrag(At(5.3F, 5.5F));  // -1.2 from (6.5, 5.5)
  EXPECT_EQ(marker->Location(), library::Point2D(5, 5));
  EXPECT_TRUE(marker->IsAvailableToTeleport());
  // The new target switches the changer back on. Three steps of 0.2 from 0 give 0.6, which is
  // still below 1 and so lies between red and clear.
  Frames(3, 0.05F);  // factor 0.6
  ExpectColor(engine::Color::Lerp(kRed, kClear, 0.6F), Tint(), "on the way back");
  handler->OnDrag(At(6.7F, 5.5F));  // +1.2 from (5.5, 5.5)
  EXPECT_FALSE(marker->IsAvailableToTeleport());
  // The direction flips without a restart: the fade continues from 0.6 and loses 0.2 in this step.
  Frames(1, 0.05F);  // 0.6 - 0.2
  EXPECT_NEAR(changer->InterpolationFactor(), 0.4F, 1e-4F);
}

TEST_F(TeleportMarkerTest, AFingerOnTheMarkerHoldsTheGesturesUntilReleaseOrHide) {
  std::vector<std::pair<DraggableState, DraggableState>> changes;
  // The callback gets the previous state and reads the current one from the handler, so the
  // handler must update its state before notifying. Each recorded pair is new state, then old.
  handler->AddStateChanged(IDraggableSceneHandler::StateChangedDelegate(
      [&](IDraggableSceneHandler* pHandler, DraggableState pPrevious) { changes.emplace_back(pHandler->State(), pPrevious); }));
  marker->ShowAtPosition({5, 5});
  EXPECT_EQ(marker->SceneHandler(), handler);

  handler->OnPointerDown(At(5.5F, 5.5F));
  EXPECT_FALSE(gestures.IsEnabled());
  // The reason string is what the marker registers and later withdraws, so both sides must use the
  // same text.
  EXPECT_EQ(gestures.DisableReasons(), std::vector<std::string>{"Map Player Base Teleport"});
  handler->OnPointerUp(At(5.5F, 5.5F));
  EXPECT_TRUE(gestures.IsEnabled());
  using S = DraggableState;
  EXPECT_EQ(changes, (std::vector<std::pair<S, S>>{{S::Pressed, S::Released}, {S::Released, S::Pressed}}));

  changes.clear();
  handler->OnPointerDown(At(5.5F, 5.5F));
  // The pointer moves only 0.1 cells, yet the state becomes Dragging: the state follows the
  // events, not the distance.
  handler->OnBeginDrag(At(5.6F, 5.5F));
  EXPECT_FALSE(gestures.IsEnabled()) << "dragging keeps them off";
  handler->OnEndDrag(At(5.6F, 5.5F));
  handler->OnPointerUp(At(5.6F, 5.5F));
  // The end of the drag and the pointer's release together give one change to Released, so
  // listeners do not hear it twice.
  EXPECT_EQ(changes, (std::vector<std::pair<S, S>>{{S::Pressed, S::Released}, {S::Dragging, S::Pressed}, {S::Released, S::Dragging}}));
  EXPECT_TRUE(gestures.IsEnabled());

  // A press whose release never arrives: hiding gives the map its gestures back.
  handler->OnPointerDown(At(5.5F, 5.5F));
  EXPECT_FALSE(gestures.IsEnabled());
  // Hiding has to release the gestures itself, as no further pointer event may come to do it.
  marker->Hide();
  EXPECT_FALSE(object->activeSelf());
  EXPECT_TRUE(gestures.IsEnabled());
  marker->Hide();  // not switched off: harmless
  EXPECT_TRUE(gestures.DisableReasons().empty());
}

TEST_F(TeleportMarkerTest, ADisposedOrDestroyedMarkerHearsNoMore) {
  marker->ShowAtPosition({5, 5});
  marker->Dispose();
  handler->OnPointerDown(At(5.5F, 5.5F));
  EXPECT_TRUE(gestures.IsEnabled()) << "disposed: the press does not reach it";
  // Brings the handler back to Released, so that the presses below start from a clean state.
  handler->OnPointerUp(At(5.5F, 5.5F));
  marker->Dispose();  // again: nothing left to do

  // A second marker on the same object attaches to the same handler. This one is dropped without
  // Dispose, so the destructor alone must detach it.
  marker = std::make_unique<MapTeleportDraggable>(object, nullptr, 3, grid, &gestures);
  marker.reset();
  handler->OnPointerDown(At(5.5F, 5.5F));  // the destroyed marker is not called
  handler->OnBeginDrag(At(7.5F, 5.5F));
  EXPECT_TRUE(gestures.IsEnabled());

  auto again = std::make_unique<MapTeleportDraggable>(object, nullptr, 3, grid, &gestures);
  // The scene object dies before its marker, so the marker must notice this rather than keep using
  // a stale pointer.
  engine::DestroyImmediate(object);
  again->Dispose();  // its drag component is gone: nothing to do, no crash
  EXPECT_EQ(again->SceneObject(), nullptr);
}

TEST_F(TeleportMarkerTest, AnInstanceOfTheTemplateTintsItsOwnTileOnly) {
  engine::GameObject* copy = engine::Instantiate(object);
  // The template is inactive and its copy starts the same way.
  copy->SetActive(true);
  auto* copiedChanger = copy->GetComponentInChildren<MapTeleportDraggableColorChanger>(true);
  ASSERT_NE(copiedChanger, nullptr);
  ASSERT_TRUE(copiedChanger->groundTileRenderer);
  // The changer holds a reference to a renderer. Cloning has to redirect it to the matching child
  // of the copy, or both markers would paint the same tile.
  EXPECT_TRUE(copiedChanger->groundTileRenderer->transform()->IsChildOf(copy->transform()))
      << "the copy tints its own tile, not the template's";
  MapTeleportDraggable copied(copy, nullptr, 3, grid, &gestures);
  marker->ShowAtPosition({768, 0});  // the template's marker: red
  // This marker has no look-up function, and a cell on the map then counts as free. Showing it
  // after the red one matters: with a shared material, this call would turn the template green
  // too.
  copied.ShowAtPosition({1, 1});     // the copy: green
  ExpectColor(kRed, Tint(), "template");
  ExpectColor(kGreen,
              copiedChanger->groundTileRenderer->material()->GetColor(MapTeleportDraggableColorChanger::TINT_COLOR_PROPERTY),
              "copy");
}

}  // namespace
}  // namespace vyk::quillon::map
