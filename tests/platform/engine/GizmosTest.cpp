// The debug-shape pass: which components draw, what a shape records, and colour interpolation.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/engine/Color.h"
#include "platform/engine/Gizmos.h"
#include "platform/engine/Transform.h"

namespace vyk::engine::testing {
namespace {

// Draws a line tagged by its x coordinate, and a sphere when its object is selected.
class Drawer : public Component {
 public:
  // Without a colour of its own, the drawer uses whatever colour the pass has at that moment. The
  // throw comes after the line is drawn, so a failing drawer still leaves one shape behind.
  void OnDrawGizmos() override {
    if (colour) Gizmos::SetColor(*colour);
    Gizmos::DrawLine({tag, 0, 0}, {tag, 1, 0});
    if (fail) throw std::runtime_error("drawing failed");
  }
  void OnDrawGizmosSelected() override { Gizmos::DrawWireSphere({tag, 0, 0}, 0.5F); }
  float tag = 0;
  // Not owned: the colour pointed to has to outlive the passes that draw with it.
  const Color* colour = nullptr;
  bool fail = false;
};

Drawer* MakeDrawer(const std::string& pName, float pTag) {
  auto* drawer = GameObject::Create(pName)->AddComponent<Drawer>();
  drawer->tag = pTag;
  return drawer;
}

std::vector<std::string> Describe(const std::vector<GizmoShape>& pShapes) {
  std::vector<std::string> out;
  for (const GizmoShape& shape : pShapes) {
    const char* kind = shape.kind == GizmoShape::Kind::Line ? "line" : shape.kind == GizmoShape::Kind::WireCube ? "box" : "sphere";
    out.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(shape.a.x)) + " " +
                  std::to_string(static_cast<int>(shape.color.g * 10)));
  }
  return out;
}

class GizmosTest : public EngineTest {};

TEST_F(GizmosTest, EnabledComponentsOnActiveObjectsDrawAndSelectionReachesDescendants) {
  const Color red{1, 0, 0, 1};
  Drawer* first = MakeDrawer("first", 1);
  first->colour = &red;
  Drawer* second = MakeDrawer("second", 2);  // drawn after first: inherits its colour
  Drawer* disabled = MakeDrawer("disabled", 3);
  disabled->SetEnabled(false);
  Drawer* hidden = MakeDrawer("hidden", 4);
  hidden->gameObject()->SetActive(false);
  Drawer* child = MakeDrawer("child", 5);
  child->transform()->SetParent(second->transform(), false);

  // Only the second object is selected, yet its child draws a sphere as well. Each object's
  // selected drawing follows its normal one before the next object's turn, and the red set by the
  // first drawer holds for all later shapes.
  engine->DrawGizmos({second->gameObject()});
  EXPECT_EQ(Describe(Gizmos::LastPass()),
            (std::vector<std::string>{"line 1 0", "line 2 0", "sphere 2 0", "line 5 0", "sphere 5 0"}));
  EXPECT_FALSE(Gizmos::InPass());

  // A new pass starts from nothing and white; no selection, no selected drawing.
  first->colour = nullptr;
  // No drawer sets a colour now, so the 10s show that red was not carried over from the previous
  // pass.
  engine->DrawGizmos();
  EXPECT_EQ(Describe(Gizmos::LastPass()), (std::vector<std::string>{"line 1 10", "line 2 10", "line 5 10"}));
  EXPECT_EQ(Gizmos::LastPass()[0].color, Color::white());
  EXPECT_EQ(Gizmos::LastPass()[0].b, (Vector3{1, 1, 0}));
}

TEST_F(GizmosTest, ShapesOutsideAPassAreDroppedAndAFailingDrawerDoesNotStopThePass) {
  Drawer* failing = MakeDrawer("failing", 1);
  failing->fail = true;
  MakeDrawer("after", 2);
  engine->DrawGizmos();
  // The failing drawer's line was recorded before it threw, and the drawer after it still had its
  // turn. The exception's text ends up in the error log that the fixture captures.
  EXPECT_EQ(Describe(Gizmos::LastPass()), (std::vector<std::string>{"line 1 10", "line 2 10"}));
  ASSERT_EQ(errors.size(), 1U);
  EXPECT_NE(errors[0].text.find("drawing failed"), std::string::npos);

  Gizmos::DrawWireCube({9, 0, 9}, {1, 0, 1});  // outside any pass
  Frames(2);                                    // frames draw no shapes
  // The two shapes are still those of the earlier pass; neither the stray cube nor the frames
  // touched them.
  EXPECT_EQ(Gizmos::LastPass().size(), 2U);
  engine->DrawGizmos();
  EXPECT_EQ(Gizmos::LastPass().size(), 2U) << "the stray box never joins a later pass";
}

TEST(ColorTest, LerpInterpolatesEachChannelWithAClampedFactor) {
  const Color from{1, 0, 0.5F, 1};
  const Color to{0, 1, 0.5F, 0};
  struct Case {
    float t;
    Color expected;
  };
  // Factors outside 0 to 1 act like the nearer end: -2 gives the first colour, 3 the second. At
  // 0.25, red is 1 + (0 - 1) * 0.25 = 0.75. These values are exact in binary floating point, so
  // comparing for equality works.
  const std::vector<Case> cases = {{0.0F, {1, 0, 0.5F, 1}},     {0.25F, {0.75F, 0.25F, 0.5F, 0.75F}},
                                   {1.0F, {0, 1, 0.5F, 0}},     {-2.0F, {1, 0, 0.5F, 1}},
                                   {3.0F, {0, 1, 0.5F, 0}}};
  for (const Case& c : cases) EXPECT_EQ(Color::Lerp(from, to, c.t), c.expected) << c.t;
}

}  // namespace
}  // namespace vyk::engine::testing
