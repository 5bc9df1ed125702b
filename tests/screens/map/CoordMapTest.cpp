// The coordinate map on an overlay picture (world space is screen space): taps to map coordinates
// on a trapezoid and on a rectangle, taps outside, clamped positions and the round trip.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "screens/map/CoordMap.h"

namespace vyk::quillon {
namespace {

// An absolute tolerance, used for both screen positions and map coordinates.
constexpr float kEps = 1e-2F;

class CoordMapTest : public ::testing::Test {
 protected:
  engine::RectTransform* Rect(const char* pName, engine::Vector2 pAt) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    auto* rect = object->GetComponent<engine::RectTransform>();
    rect->SetPosition({pAt.x, pAt.y, 0.0F});
    return rect;
  }
  // The corners at (0, 0), (1, 0), (0, 1), (1, 1) of the map.
  CoordMap* Make(engine::Vector2 p00, engine::Vector2 p10, engine::Vector2 p01, engine::Vector2 p11) {
    // The hit box is far larger than the shapes used, so a refused tap is refused by the four
    // corners. The crosshair starts at (-50, -50), away from every shape, so that a move can be
    // noticed.
    auto* map = engine::GameObject::CreateUI("map")->AddComponent<CoordMap>();
    map->Size = {768.0F, 768.0F};
    map->Hitbox = Rect("hitbox", {0.0F, 0.0F});
    map->Hitbox->SetSizeDelta({2000.0F, 2000.0F});
    map->Point00 = Rect("p00", p00);
    map->Point10 = Rect("p10", p10);
    map->Point01 = Rect("p01", p01);
    map->Point11 = Rect("p11", p11);
    map->CrosshairRect = Rect("crosshair", {-50.0F, -50.0F});
    // The clicks of all maps made in one test go into the same list, in the order of the taps.
    map->OnClick.Subscribe(library::LightweightAction<float, float>::SimpleDelegate([this](float x, float y) {
      clicks.push_back({x, y});
    }));
    return map;
  }
  // The handler is called directly with only the position filled in, so no event system or raycast
  // takes part.
  void Tap(CoordMap* pMap, engine::Vector2 pAt) {
    engine::PointerEventData event;
    event.position = pAt;
    pMap->OnClicked(event);
  }
  // A trapezoid wider at the bottom (screen y grows upward: the bottom edge is y = 100).
  CoordMap* Trapezoid() { return Make({100, 100}, {500, 100}, {200, 400}, {400, 400}); }

  engine::Engine loop;
  std::vector<engine::Vector2> clicks;
};

TEST_F(CoordMapTest, TapsOnATrapezoidGiveMapCoordinatesAndMoveTheCrosshair) {
  CoordMap* map = Trapezoid();
  struct Case {
    const char* name;
    engine::Vector2 tap;
    engine::Vector2 expected;
  };
  // For the middle, y = 250 is half way up, where the sides are at x = 150 and x = 450; x = 300 is
  // half way between them, giving 384 for both. A perspective mapping would put the centre higher,
  // at y = 300. Taps exactly on a corner count as inside.
  const Case cases[] = {
      {"middle", {300, 250}, {384, 384}},
      {"corner 00", {100, 100}, {0, 0}},
      {"corner 10", {500, 100}, {768, 0}},
      {"corner 01", {200, 400}, {0, 768}},
      {"corner 11", {400, 400}, {768, 768}},
  };
  for (const Case& c : cases) {
    clicks.clear();
    Tap(map, c.tap);
    ASSERT_EQ(clicks.size(), 1U) << c.name;
    EXPECT_NEAR(clicks[0].x, c.expected.x, kEps) << c.name;
    EXPECT_NEAR(clicks[0].y, c.expected.y, kEps) << c.name;
  }
  // The last case tapped corner 11, so the crosshair must stand at (400, 400).
  EXPECT_NEAR(map->CrosshairRect->position().x, 400.0F, kEps);
  EXPECT_NEAR(map->CrosshairRect->position().y, 400.0F, kEps);

  // Just outside an edge: ignored, the crosshair stays.
  clicks.clear();
  // The first two points are 5 below and above the shape. At y = 250 the sides are at 150 and 450,
  // so 140 and 600 miss them, although 140 lies within the width of the bottom edge.
  for (engine::Vector2 outside : {engine::Vector2{300, 95}, engine::Vector2{300, 405}, engine::Vector2{140, 250},
                                  engine::Vector2{600, 250}}) {
    Tap(map, outside);
  }
  EXPECT_TRUE(clicks.empty());
  EXPECT_NEAR(map->CrosshairRect->position().x, 400.0F, kEps);
}

TEST_F(CoordMapTest, RectanglesAndParallelogramsAnswerTapsToo) {
  // Opposite edges parallel: the quadratic coefficient is 0.
  CoordMap* rectangle = Make({100, 100}, {500, 100}, {100, 400}, {500, 400});
  // The quadratic formula would divide by zero here, so a linear solution is needed. The second
  // tap is 100 of 400 across and 75 of 300 up, a quarter each way: 192 and 192.
  Tap(rectangle, {300, 250});
  Tap(rectangle, {200, 175});
  CoordMap* parallelogram = Make({100, 100}, {500, 100}, {200, 400}, {600, 400});
  // At y = 250 the slanted left side is at x = 150, so 350 is 200 of 400 across: 384.
  Tap(parallelogram, {350, 250});
  ASSERT_EQ(clicks.size(), 3U);
  EXPECT_NEAR(clicks[0].x, 384.0F, kEps);
  EXPECT_NEAR(clicks[0].y, 384.0F, kEps);
  EXPECT_NEAR(clicks[1].x, 192.0F, kEps);
  EXPECT_NEAR(clicks[1].y, 192.0F, kEps);
  EXPECT_NEAR(clicks[2].x, 384.0F, kEps);
  EXPECT_NEAR(clicks[2].y, 384.0F, kEps);
  clicks.clear();
  Tap(rectangle, {550, 250});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(CoordMapTest, PositionsAreClampedAndTapBackToTheirCoordinates) {
  CoordMap* map = Trapezoid();
  const engine::Vector3 centre = map->GetPositionForNormalized(0.5F, 0.5F, false);
  EXPECT_NEAR(centre.x, 300.0F, kEps) << "on the trapezoid's axis of symmetry";
  // 2000 is cut to 768 and -5 is raised to 0 before the position is worked out.
  const engine::Vector3 beyond = map->GetPositionFor(2000.0F, -5.0F, false);
  EXPECT_NEAR(beyond.x, 500.0F, kEps) << "clamped onto corner (1, 0)";
  EXPECT_NEAR(beyond.y, 100.0F, kEps);
  const engine::Vector3 cell = map->GetPositionFor(library::Point2D{192, 576}, false);
  // For (0.25, 0.75) the sides are at x = 175 and 425, so the position is (237.5, 325), and
  // tapping there must give 192 and 576 again. The tolerance is wider because rounding errors in
  // the fractions are multiplied by 768.
  for (const auto& [x, y] : {std::pair{0.25F, 0.75F}, std::pair{0.9F, 0.1F}, std::pair{0.5F, 0.5F}}) {
    const engine::Vector3 at = map->GetPositionForNormalized(x, y, false);
    clicks.clear();
    Tap(map, {at.x, at.y});
    ASSERT_EQ(clicks.size(), 1U);
    EXPECT_NEAR(clicks[0].x, x * 768.0F, 0.05F);
    EXPECT_NEAR(clicks[0].y, y * 768.0F, 0.05F);
  }
  const engine::Vector3 quarter = map->GetPositionForNormalized(0.25F, 0.75F, false);
  EXPECT_NEAR(cell.x, quarter.x, kEps) << "a cell's corner, not its centre";
  // The local form is relative to the surface; a container replaces the hit box.
  engine::RectTransform* container = Rect("container", {100.0F, 50.0F});
  container->SetSizeDelta({2000.0F, 2000.0F});
  const engine::Vector3 local = map->GetPositionForNormalized(0.5F, 0.5F, true, container);
  // The centre's x of 300 less the container's 100.
  EXPECT_NEAR(local.x, 200.0F, kEps);
  // Size (0, 0): every position lands on corner (0, 0).
  map->Size = {0.0F, 0.0F};
  const engine::Vector3 zero = map->GetPositionFor(300.0F, 300.0F, false);
  EXPECT_NEAR(zero.x, 100.0F, kEps);
  EXPECT_NEAR(zero.y, 100.0F, kEps);
}

}  // namespace
}  // namespace vyk::quillon
