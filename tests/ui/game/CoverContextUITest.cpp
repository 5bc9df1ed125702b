// The context cover: a still picture of the context's camera while a second window covers the HUD
// layer of the current game stack, hidden again at one; a capture kept when the camera record is
// gone; a depth-only camera captured over transparent black.
#include "ui/game/CoverContextUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/loaders/CameraSharedData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/SceneManager.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

// The window data carries both scene name and layer, so this one empty class serves for every HUD
// window the tests open.
class PlainWindow final : public engine::Cloneable<PlainWindow, AshveldUI<NamedWindowUIData>> {};

// The fixture puts a real camera behind a data record and lets the window stacks drive the cover,
// so the tests judge it by the camera's render count and by the capture it holds.
class CoverContextUITest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // The resolution is set through static calls and outlives the fixture's objects, so the old
    // size is saved here and put back in TearDown.
    screenWidth = engine::Screen::width();
    screenHeight = engine::Screen::height();
    engine::Screen::SetResolution(640, 360);
    // Each scene creates one object named after itself. The lambda copies the pointer, which stays
    // valid after the loop because it points to a string literal.
    for (const char* name : {"MainHud", "Shop", "Mail", "MapHud"}) {
      engine::SceneManager::RegisterScene(name, [name](engine::Scene) {
        engine::GameObject::Create(name)->AddComponent<PlainWindow>();
      });
    }
    camera = engine::GameObject::Create("BaseCamera")->AddComponent<engine::Camera>();
    // Stored under the key that OpenCover passes by default. Without this record the cover has no
    // camera to capture, which one test brings about by removing it.
    h.dataCenter->CreateDataContainer<CameraSharedData>(CameraSharedData::BASE_KEY,
                                                        std::make_shared<CameraSharedDataInternal>(camera));
    windows->SetToInitialState();
    Settle();
  }
  void TearDown() override {
    // One test has already removed this record, so the call also runs for a key that is no longer
    // there.
    h.dataCenter->Remove(CameraSharedData::BASE_KEY);
    engine::Screen::SetResolution(screenWidth, screenHeight);
    GameWindowFixture::TearDown();
  }
  // Opens the cover on the given stack and looks it up after settling. The cast gives null when no
  // window is found or when it has another type, so callers assert the result before using it.
  CoverContextUI* OpenCover(WindowUIStack* pStack, const char* pCameraKey = CameraSharedData::BASE_KEY) {
    pStack->OpenWindow(std::make_shared<CoverContextUIData>(pCameraKey, "MainBaseContext"));
    Settle();
    return dynamic_cast<CoverContextUI*>(WindowUIStackHelper::FindWindow(CoverContextUIData::SCENE_NAME, pStack->GetStackLayers()));
  }
  void OpenHud(WindowUIStack* pStack, const char* pName) {
    pStack->OpenWindow(std::make_shared<NamedWindowUIData>(pName, "HUD"));
    Settle();
  }
  // Reads the image object's own active flag, so a hidden parent would not change the answer.
  static bool Shown(CoverContextUI* pCover) { return pCover->CoverTexture()->gameObject()->activeSelf(); }

  engine::Camera* camera = nullptr;
  int screenWidth = 0;
  int screenHeight = 0;
};

TEST_F(CoverContextUITest, TheSecondHudWindowCapturesOnceAndTheReturnToOneHides) {
  WindowUIStack* base = windows->PlayerBaseStack();
  CoverContextUI* cover = OpenCover(base);
  ASSERT_NE(cover, nullptr);
  // Two different scales make a swap of the axes visible: 640 * 0.5 gives 320 and 360 * 0.25 gives
  // 90.
  cover->WidthScale = 0.5f;
  cover->HeightScale = 0.25f;
  // The cover is already open on the same stack, yet it does not count as a HUD window: with this
  // one added the count is one, and nothing is captured.
  OpenHud(base, "MainHud");
  EXPECT_FALSE(Shown(cover));
  EXPECT_EQ(camera->renderCount(), 0);

  OpenHud(base, "Shop");
  EXPECT_TRUE(Shown(cover));
  EXPECT_EQ(camera->renderCount(), 1);
  // Held on to so that the test can still ask this capture whether it was released after the cover
  // has moved on to a new one.
  const auto capture = cover->Capture();
  ASSERT_NE(capture, nullptr);
  EXPECT_EQ(cover->CoverTexture()->renderTexture(), capture);
  EXPECT_EQ(capture->renders(), 1);
  EXPECT_EQ(capture->width, 320);
  EXPECT_EQ(capture->height, 90);
  EXPECT_EQ(capture->depth, 24);
  EXPECT_EQ(capture->antiAliasing, 2);
  EXPECT_EQ(capture->anisoLevel, 0);
  EXPECT_EQ(camera->targetTexture, nullptr) << "pointed back at the screen";

  OpenHud(base, "Mail");
  EXPECT_EQ(camera->renderCount(), 1) << "a third window does not capture again";
  base->CloseTopOfStack();
  Settle();
  EXPECT_TRUE(Shown(cover)) << "two left";
  base->CloseTopOfStack();
  Settle();
  EXPECT_FALSE(Shown(cover)) << "one left";

  // The count goes from one back to two, which is a fresh start: a new picture is taken, unlike
  // the step from two to three above.
  OpenHud(base, "Shop");
  EXPECT_EQ(camera->renderCount(), 2);
  EXPECT_TRUE(capture->IsReleased()) << "the new capture replaced and destroyed the old one";
  // Fetched before the layer is closed, because the cover must not be used once CloseAll has torn
  // it down.
  const auto second = cover->Capture();
  base->CloseAll(CoverContextUIData::LAYER_NAME);
  Settle();
  EXPECT_TRUE(second->IsReleased()) << "the window's tear-down destroys its capture";
}

TEST_F(CoverContextUITest, ChangesOfAStackThatIsNotCurrentOrOfAnotherLayerAreIgnored) {
  WindowUIStack* map = windows->MapStack();
  // Makes the map stack the current one before its HUD windows open; otherwise their changes would
  // be ignored and the baseline of one render below would not be reached.
  windows->ViewMap();
  CoverContextUI* cover = OpenCover(map);
  ASSERT_NE(cover, nullptr);
  OpenHud(map, "MapHud");
  OpenHud(map, "Shop");
  ASSERT_EQ(camera->renderCount(), 1);
  // The same change reported on another layer, or while the base stack is the current one.
  map->OnStackChanged.Invoke("Popup", CommandType::Add, "Shop");
  EXPECT_EQ(camera->renderCount(), 1);
  // The map stack still holds two HUD windows, so the count would allow a capture; what stops it
  // is that the stack is no longer current.
  windows->ViewBase();
  map->OnStackChanged.Invoke("HUD", CommandType::Add, "Shop");
  EXPECT_EQ(camera->renderCount(), 1);
  windows->ViewMap();
  // The control case: with layer and stack both right, the very report that was ignored before
  // does render.
  map->OnStackChanged.Invoke("HUD", CommandType::Add, "Shop");
  EXPECT_EQ(camera->renderCount(), 2) << "the same report on the current stack captures";
}

TEST_F(CoverContextUITest, WithoutACameraRecordTheImageKeepsTheCaptureItHas) {
  WindowUIStack* base = windows->PlayerBaseStack();
  CoverContextUI* cover = OpenCover(base);
  ASSERT_NE(cover, nullptr);
  OpenHud(base, "MainHud");
  OpenHud(base, "Shop");
  const auto capture = cover->Capture();
  ASSERT_NE(capture, nullptr);
  base->CloseTopOfStack();
  Settle();
  // The camera object itself lives on and just its record goes. One HUD window is left at this
  // point, so opening the next one asks for a capture that has no camera to come from.
  h.dataCenter->Remove(CameraSharedData::BASE_KEY);
  OpenHud(base, "Shop");
  EXPECT_TRUE(Shown(cover));
  EXPECT_EQ(cover->Capture(), capture);
  EXPECT_FALSE(capture->IsReleased()) << "the image still shows it";
  EXPECT_EQ(cover->CoverTexture()->renderTexture(), capture);
}

TEST_F(CoverContextUITest, ADepthOnlyCameraIsCapturedOverTransparentBlackAndKeepsItsClearing) {
  // Holds the clearing the camera is set to, the clearing expected during the capture, and the
  // background alpha expected during the capture.
  struct Case {
    engine::CameraClearFlags flags;
    engine::CameraClearFlags rendered;
    float alpha;
  };
  // The depth-only camera must be switched to a solid clear with alpha 0. The skybox camera is the
  // control and has to render with its own settings, alpha 0.5 included.
  for (const Case& c : {Case{engine::CameraClearFlags::Depth, engine::CameraClearFlags::SolidColor, 0.0f},
                        Case{engine::CameraClearFlags::Skybox, engine::CameraClearFlags::Skybox, 0.5f}}) {
    engine::Camera* view = engine::GameObject::Create("View")->AddComponent<engine::Camera>();
    view->clearFlags = c.flags;
    // An alpha of 0.5 differs from the 0 used for the capture, so both the override and its
    // undoing can be seen.
    view->backgroundColor = engine::Color{1, 1, 1, 0.5f};
    auto* cover = engine::GameObject::Create("Cover")->AddComponent<CoverContextUI>();
    const auto texture = cover->GetRenderTextureFromCamera(view);
    EXPECT_EQ(texture->renders(), 1);
    EXPECT_EQ(view->lastRenderClearFlags(), c.rendered);
    EXPECT_FLOAT_EQ(view->lastRenderBackground().a, c.alpha);
    // The override may last for the one render alone: afterwards the camera has its own flags,
    // alpha and screen target back.
    EXPECT_EQ(view->clearFlags, c.flags);
    EXPECT_FLOAT_EQ(view->backgroundColor.a, 0.5f);
    EXPECT_EQ(view->targetTexture, nullptr);
  }
}

// The width tells the rounding rules apart, as rounding 2.5 away from zero would give 3. The
// height of 1.5 rules out plain truncation, which would give 1.
TEST(CoverContextSizeTest, TheCaptureSizeRoundsHalvesToTheEvenNeighbour) {
  // This test has no fixture, so it brings its own engine. Declared first, it is destroyed after
  // the other locals.
  engine::Engine engine;
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  engine::Screen::SetResolution(5, 3);
  engine::Camera* view = engine::GameObject::Create("View")->AddComponent<engine::Camera>();
  auto* cover = engine::GameObject::Create("Cover")->AddComponent<CoverContextUI>();
  cover->WidthScale = 0.5f;   // 2.5 -> 2
  cover->HeightScale = 0.5f;  // 1.5 -> 2
  const auto texture = cover->GetRenderTextureFromCamera(view);
  EXPECT_EQ(texture->width, 2);
  EXPECT_EQ(texture->height, 2);
  engine::Screen::SetResolution(width, height);
}

}  // namespace
}  // namespace vyk::quillon::gametest
