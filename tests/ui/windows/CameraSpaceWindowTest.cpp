// The camera-space window base: the grid cell of each window index, camera depths from the stack's
// order numbers, and hiding (moved away, cameras at the hide depth and off, raycasters and masks
// off, still active) and showing again, on windows of a real stack.
#include "ui/windows/stack/CameraSpaceWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectMask2D.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "tests/ui/windows/WindowTestSupport.h"

namespace vyk::quillon {
namespace {

using testing::TestData;

// Adds nothing of its own, so the tests exercise the base class as it is. Cloneable takes the
// concrete class as its argument, which lets a copy be made as a CameraWindow.
class CameraWindow final : public engine::Cloneable<CameraWindow, CameraSpaceWindow<TestData>> {};

// A window scene whose window has two UI cameras (the second on an inactive child), a raycaster
// and a mask.
void RegisterCameraWindowScene(const std::string& pName) {
  engine::SceneManager::RegisterScene(pName, [](engine::Scene) {
    engine::GameObject* root = engine::GameObject::Create("WindowRoot");
    // The window component is added before its cameras exist, so it has to look for them later
    // than at the moment it is added.
    root->AddComponent<CameraWindow>();
    engine::GameObject* front = engine::GameObject::Create("FrontCamera");
    front->transform()->SetParent(root->transform(), false);
    front->AddComponent<engine::Camera>();
    front->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* back = engine::GameObject::Create("BackCamera");
    back->transform()->SetParent(root->transform(), false);
    back->AddComponent<engine::Camera>();
    back->AddComponent<engine::RectMask2D>();
    // Switched off only after its camera and mask are in place. Both are then found only by
    // searches that include inactive children, which is what hiding and showing have to use.
    back->SetActive(false);
  });
}

// A window scene whose window object is a screen canvas, with a screen canvas of its own below a
// plain child and a world-space canvas beside it.
void RegisterCanvasWindowScene(const std::string& pName) {
  engine::SceneManager::RegisterScene(pName, [](engine::Scene) {
    engine::GameObject* root = engine::GameObject::CreateUI("WindowRoot");
    // The canvas sits on the window's own object, so moving the window and moving the canvas act
    // on one and the same transform.
    root->AddComponent<engine::Canvas>();
    root->AddComponent<CameraWindow>();
    root->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* camera = engine::GameObject::Create("Camera");
    camera->transform()->SetParent(root->transform(), false);
    camera->AddComponent<engine::Camera>();
  });
  // Here the canvas is two levels below a window that is no canvas itself. It is still a root
  // canvas, because no canvas lies above it, and it has to follow the window through the plain
  // holder.
  engine::SceneManager::RegisterScene(pName + "Inner", [](engine::Scene) {
    engine::GameObject* root = engine::GameObject::Create("WindowRoot");
    root->AddComponent<CameraWindow>();
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform()->SetParent(root->transform(), false);
    engine::GameObject* content = engine::GameObject::CreateUI("Content");
    content->transform()->SetParent(holder->transform(), false);
    content->AddComponent<engine::Canvas>();
    engine::GameObject* world = engine::GameObject::CreateUI("World");
    world->transform()->SetParent(root->transform(), false);
    // The one canvas given a render mode; the others keep the default and count as screen
    // canvases.
    world->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
  });
}

// Index 9 is the first cell again one plane further on, and 35 = 3 x 9 + 8 is the last inner cell.
// From 36 the ring follows: its x and y repeat after 16 steps, so 52 shares them with 36 in
// another plane, while 100, 64 steps after 36, is the very same cell. A negative index gets the
// cell of index 0.
TEST(CameraSpacePlacementTest, EachWindowIndexHasItsGridCell) {
  // Computed apart from the code: the inner 3 x 3 cells on four planes, then the border ring.
  struct Case {
    int32_t index;
    CameraSpacePlacement::Cell cell;
  };
  for (const Case& c : {Case{0, {2, 2, 1}}, Case{1, {3, 2, 1}}, Case{2, {1, 2, 1}}, Case{3, {2, 3, 1}},
                        Case{9, {2, 2, 2}}, Case{35, {1, 1, 0}}, Case{36, {4, 0, 3}}, Case{37, {4, 1, 3}},
                        Case{45, {0, 3, 0}}, Case{51, {3, 0, 0}}, Case{52, {4, 0, 0}}, Case{100, {4, 0, 3}},
                        Case{-1, {2, 2, 1}}}) {
    const CameraSpacePlacement::Cell cell = CameraSpacePlacement::GridCell(c.index);
    EXPECT_EQ(cell, c.cell) << c.index << ": " << cell.x << "," << cell.y << "," << cell.z;
  }
  // Cells are 500 units apart, with x and y counted from the middle cell 2 and z from 0. For {4,
  // 0, 3} this gives (4 - 2) x 500 = 1000, (0 - 2) x 500 = -1000 and 3 x 500 = 1500.
  EXPECT_EQ(CameraSpacePlacement::CellPosition({2, 2, 1}), engine::Vector3(0, 0, 500));
  EXPECT_EQ(CameraSpacePlacement::CellPosition({4, 0, 3}), engine::Vector3(1000, -1000, 1500));
}

// Joins the test framework's base with the window fixture that supplies the stack. Two scenes of
// equal content are registered under different names, so that one window can be opened over
// another.
class CameraSpaceWindowTest : public ::testing::Test, public testing::WindowFixture {
 protected:
  void SetUp() override {
    RegisterCameraWindowScene("Cams");
    RegisterCameraWindowScene("Cams2");
  }
  // Opens a window and lets its layer settle before looking it up by name. The result is null if
  // no window of that name is found or if it is of another type, so callers assert on it before
  // use.
  CameraWindow* Open(const std::string& pName, const std::string& pLayer) {
    stack->OpenWindow(std::make_shared<TestData>(pName, pLayer));
    Settle(pLayer);
    return dynamic_cast<CameraWindow*>(WindowUIStackHelper::FindWindow(pName, stack->GetStackLayers()));
  }
  // The argument includes inactive children; without it the back camera would be missing. The
  // front camera comes first in the result.
  static std::vector<engine::Camera*> Cameras(CameraWindow* pWindow) {
    return pWindow->gameObject()->GetComponentsInChildren<engine::Camera>(true);
  }
};

// The window is created loose and its stack method called directly, so the numbers depend on
// nothing else. Camera i gets the smaller of start + i and the maximum, and the return value is
// the last depth plus one: start 5 with maximum 6 gives 5, 6, 6 and returns 7.
TEST_F(CameraSpaceWindowTest, TheStacksOrderBecomesCameraDepthsCappedAtTheMaximum) {
  engine::GameObject* object = engine::GameObject::Create("Loose");
  auto* window = object->AddComponent<CameraWindow>();
  for (const char* name : {"A", "B", "C"}) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(object->transform(), false);
    child->AddComponent<engine::Camera>();
  }
  struct Case {
    int32_t start;
    int32_t max;
    std::vector<float> depths;
    int32_t next;
  };
  // In the last case the start already exceeds the maximum, so all three cameras get 6 and the
  // next number is 7, not 12.
  for (const Case& c : {Case{5, 100, {5, 6, 7}, 8}, Case{5, 6, {5, 6, 6}, 7}, Case{9, 6, {6, 6, 6}, 7}}) {
    EXPECT_EQ(window->StackSetWindowOrder(c.start, 36, c.max), c.next) << c.start << "/" << c.max;
    std::vector<float> depths;
    for (engine::Camera* camera : object->GetComponentsInChildren<engine::Camera>(true)) depths.push_back(camera->depth);
    EXPECT_EQ(depths, c.depths) << c.start << "/" << c.max;
  }
  // Window index 36 maps to cell {4, 0, 3}. The place is also remembered as the one to return to,
  // although the window has never been hidden.
  EXPECT_EQ(object->transform()->localPosition(), engine::Vector3(1000, -1000, 1500));
  EXPECT_EQ(window->Placement().previousLocationCache, engine::Vector3(1000, -1000, 1500));
}

// Follows the first window through shown, covered and uncovered. Its place and depths are read
// while it is shown, because hiding overwrites them and the end of the test compares against them.
TEST_F(CameraSpaceWindowTest, ACoveredWindowMovesAwayWithItsCamerasOffAndComesBackWhenUncovered) {
  CameraWindow* first = Open("Cams", "HUD");
  ASSERT_NE(first, nullptr);
  const engine::Vector3 home = first->gameObject()->transform()->localPosition();
  EXPECT_EQ(home, CameraSpacePlacement::CellPosition(CameraSpacePlacement::GridCell(0)));
  std::vector<engine::Camera*> cameras = Cameras(first);
  ASSERT_EQ(cameras.size(), 2u);
  const float frontDepth = cameras[0]->depth;
  const float backDepth = cameras[1]->depth;
  EXPECT_EQ(backDepth, frontDepth + 1) << "one order number per camera";

  // Opening in the same layer is what covers the first window; no hide call is made by the test.
  CameraWindow* second = Open("Cams2", "HUD");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(first->gameObject()->activeSelf()) << "a covered camera-space window stays active";
  EXPECT_EQ(first->gameObject()->transform()->localPosition(), first->Placement().hideLocation);
  for (engine::Camera* camera : cameras) {
    EXPECT_EQ(camera->depth, CameraSpacePlacement::CAMERA_HIDE_DEPTH);
    EXPECT_FALSE(camera->enabled());
  }
  // The mask checked below sits on the inactive back object, so hiding must reach inactive
  // children here too.
  EXPECT_FALSE(first->gameObject()->GetComponentsInChildren<engine::GraphicRaycaster>(true)[0]->enabled());
  EXPECT_FALSE(first->gameObject()->GetComponentsInChildren<engine::RectMask2D>(true)[0]->enabled());
  EXPECT_NE(second->gameObject()->transform()->localPosition(), home) << "each window has its own cell";
  EXPECT_EQ(Cameras(second).size(), 2u) << "a copy finds its own cameras";
  EXPECT_NE(Cameras(second)[0], cameras[0]);

  second->CloseWindow();
  // The first window is shown again by the stack as a result of the close, so the layer has to
  // settle before the place and depths are compared.
  Settle("HUD");
  EXPECT_EQ(first->gameObject()->transform()->localPosition(), home);
  EXPECT_EQ(cameras[0]->depth, frontDepth);
  EXPECT_EQ(cameras[1]->depth, backDepth);
  for (engine::Camera* camera : cameras) EXPECT_TRUE(camera->enabled());
  EXPECT_TRUE(first->gameObject()->GetComponentsInChildren<engine::GraphicRaycaster>(true)[0]->enabled());
  EXPECT_TRUE(first->gameObject()->GetComponentsInChildren<engine::RectMask2D>(true)[0]->enabled());
}

// A root screen canvas spans the screen again at every late update. A hidden window draws nothing:
// its screen canvases are off and stay at the hide location with it, on the window's own object and
// below it, over frames; shown again, they span the screen once more.
TEST_F(CameraSpaceWindowTest, AHiddenWindowsScreenCanvasesStayAtTheHideLocationUntilShown) {
  RegisterCanvasWindowScene("Canvased");
  RegisterCameraWindowScene("Cover");
  // A canvas spanning the screen has its position at the middle, that is, half the width and half
  // the height.
  const engine::Vector3 screenCentre(static_cast<float>(engine::Screen::width()) * 0.5f,
                                     static_cast<float>(engine::Screen::height()) * 0.5f, 0);
  // Runs the same steps for both layouts: the canvas on the window's own object, and the canvas
  // below a holder.
  for (const std::string scene : {"Canvased", "CanvasedInner"}) {
    SCOPED_TRACE(scene);
    CameraWindow* window = Open(scene, "HUD");
    ASSERT_NE(window, nullptr);
    std::vector<engine::Canvas*> canvases = window->gameObject()->GetComponentsInChildren<engine::Canvas>(true);
    // In the second layout the holder comes before the world canvas among the children, so the
    // first canvas found is the screen one in both cases.
    engine::Canvas* screen = canvases.front();
    ASSERT_TRUE(screen->isRootCanvas());
    Frame(2);
    EXPECT_EQ(screen->transform()->position(), screenCentre) << "shown: the canvas spans the screen";
    // The window's own position, not the canvas's: in the second layout the two differ, and the
    // distance travelled is measured from here.
    const engine::Vector3 shownAt = window->transform()->position();

    CameraWindow* cover = Open("Cover", "HUD");
    ASSERT_NE(cover, nullptr);
    // Several frames pass on purpose. A single check right after hiding would miss a late update
    // that pulls the canvas back to the middle of the screen.
    Frame(3);
    EXPECT_EQ(window->transform()->localPosition(), window->Placement().hideLocation)
        << "the window stays where it was put";
    EXPECT_FALSE(screen->enabled()) << "a hidden window draws nothing";
    // The canvas must have moved by exactly as much as the window: screen centre plus hidden
    // position minus shown position.
    EXPECT_EQ(screen->transform()->position(), screenCentre + (window->transform()->position() - shownAt))
        << "the canvas went with the window";
    for (engine::Canvas* canvas : canvases) {
      if (canvas->renderMode() == engine::RenderMode::WorldSpace) {
        EXPECT_TRUE(canvas->enabled()) << "a world canvas keeps its own place";
      }
    }

    cover->CloseWindow();
    Settle("HUD");
    Frame(2);
    EXPECT_TRUE(screen->enabled());
    EXPECT_EQ(screen->transform()->position(), screenCentre) << "shown again: the canvas spans the screen";
    // Closing the window clears the layer before the next layout is opened in it.
    window->CloseWindow();
    Settle("HUD");
  }
}

// The second hiding finds the window already at the hide location and its cameras at the hide
// depth. Caching those values would overwrite the real ones, and showing the window would then
// leave it out of sight.
TEST_F(CameraSpaceWindowTest, HidingTwiceKeepsTheLastShownPlaceAndDepth) {
  CameraWindow* window = Open("Cams", "HUD");
  ASSERT_NE(window, nullptr);
  const engine::Vector3 home = window->gameObject()->transform()->localPosition();
  engine::Camera* front = Cameras(window)[0];
  engine::Camera* back = Cameras(window)[1];
  front->depth = 42;
  back->depth = CameraSpacePlacement::CAMERA_HIDE_DEPTH;  // at the hide depth before its first hiding
  window->StackSetActive(false);
  window->StackSetActive(false);
  EXPECT_EQ(window->Placement().previousLocationCache, home);
  window->StackSetActive(true);
  EXPECT_EQ(window->gameObject()->transform()->localPosition(), home);
  // The value set just before hiding returns, not the depth the stack gave when the window opened,
  // so the cache is taken at the moment of hiding.
  EXPECT_EQ(front->depth, 42.0f);
  EXPECT_EQ(back->depth, 0.0f) << "nothing cached before: the depth a new entry starts with";
}

// Calls the placement directly instead of going through the stack. Hiding in place must still
// switch the cameras off, and Show must cope with a window that was never moved.
TEST_F(CameraSpaceWindowTest, HidingInPlaceKeepsThePlaceAndADepthAlreadyHiddenComesBackAsZero) {
  CameraWindow* window = Open("Cams", "HUD");
  ASSERT_NE(window, nullptr);
  std::vector<engine::Camera*> cameras = Cameras(window);
  ASSERT_FALSE(cameras.empty());
  const engine::Vector3 place = window->transform()->localPosition();
  // This replaces the depth given by the stack before any hiding has taken place, so no earlier
  // depth has been cached for this camera.
  cameras.front()->depth = CameraSpacePlacement::CAMERA_HIDE_DEPTH;
  window->Placement().HideInPlace(window->gameObject());
  EXPECT_EQ(window->transform()->localPosition(), place) << "not moved to the hide location";
  EXPECT_EQ(cameras.front()->depth, CameraSpacePlacement::CAMERA_HIDE_DEPTH);
  EXPECT_FALSE(cameras.front()->enabled());
  // Show is the counterpart of both ways of hiding: the place is unchanged here, while the camera
  // is switched on and leaves the hide depth.
  window->Placement().Show(window->gameObject());
  EXPECT_EQ(window->transform()->localPosition(), place);
  EXPECT_EQ(cameras.front()->depth, 0.0f) << "first hidden at -90: cached as 0";
  EXPECT_TRUE(cameras.front()->enabled());
}

}  // namespace
}  // namespace vyk::quillon
