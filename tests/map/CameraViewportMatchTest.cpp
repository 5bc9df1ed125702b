// The camera viewport fitted to a UI rectangle: place and size on a scaled canvas, the refits its
// dimension watcher asks for, and the cases where there is nothing to fit to.
#include <gtest/gtest.h>

#include <string>

#include "map/camera/CameraViewportMatchToUI.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "ui/windows/layout/LinkedLayoutElements.h"

namespace vyk::quillon::map {
namespace {

engine::RectTransform* RectOf(engine::GameObject* pObject) {
  return dynamic_cast<engine::RectTransform*>(pObject->transform());
}

// A 1000 x 500 screen under a canvas scaled by 2 (so 500 x 250 canvas units, centred on the
// screen) and a 100 x 50 slot whose centre sits 50, 25 units right of and above the canvas centre.
class CameraViewportMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1000, 500);
    canvasObject = engine::GameObject::CreateUI("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetScaleFactor(2.0f);
    canvas->Refresh();
    slot = engine::GameObject::CreateUI("Slot");
    slot->transform()->SetParent(canvasObject->transform(), false);
    RectOf(slot)->SetSizeDelta({100, 50});
    RectOf(slot)->SetAnchoredPosition({50, 25});
    cameraObject = engine::GameObject::Create("ModelCamera");
    camera = cameraObject->AddComponent<engine::Camera>();
  }
  void TearDown() override { engine::Screen::ResetToDefaults(); }
  void Frame() { engine.Step(1.0f / 30); }

  CameraViewportMatchToUI* AddMatch(engine::GameObject* pTarget) {
    auto* match = cameraObject->AddComponent<CameraViewportMatchToUI>();
    match->targetTransform = RectOf(pTarget);
    return match;
  }
  void ExpectPixels(engine::Rect pExpected, const std::string& pWhat) {
    const engine::Rect got = camera->pixelRect();
    EXPECT_NEAR(got.x, pExpected.x, 1e-2f) << pWhat;
    EXPECT_NEAR(got.y, pExpected.y, 1e-2f) << pWhat;
    EXPECT_NEAR(got.width, pExpected.width, 1e-2f) << pWhat;
    EXPECT_NEAR(got.height, pExpected.height, 1e-2f) << pWhat;
  }

  engine::Engine engine;
  engine::GameObject* canvasObject = nullptr;
  engine::GameObject* slot = nullptr;
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(CameraViewportMatchTest, TheViewportCoversTheSlotInScreenPixels) {
  AddMatch(slot);
  Frame();
  // The slot's lower-left corner: 0, 0 from the canvas centre, 250, 125 from its lower-left, times 2.
  ExpectPixels({500, 250, 200, 100}, "fitted at start");
  EXPECT_FLOAT_EQ(camera->rect().x, 0.5f);
  EXPECT_FLOAT_EQ(camera->rect().width, 0.2f);
  ASSERT_EQ(slot->GetComponents<UINotifyOnDimensionChange>().size(), 1u) << "a watcher on the slot";
}

TEST_F(CameraViewportMatchTest, TheWatcherRefitsWhenTheSlotResizesOrMoves) {
  AddMatch(slot);
  Frame();
  RectOf(slot)->SetSizeDelta({200, 50});  // centre kept: the lower-left moves 50 units left
  ExpectPixels({400, 250, 400, 100}, "refitted on the new size at once");
  RectOf(slot)->SetAnchoredPosition({-100, -100});
  Frame();
  ExpectPixels({100, 0, 400, 100}, "refitted after the move");
}

TEST_F(CameraViewportMatchTest, AWatcherAlreadyOnTheSlotIsTakenNotDoubled) {
  slot->AddComponent<UINotifyOnDimensionChange>();
  AddMatch(slot);
  Frame();
  EXPECT_EQ(slot->GetComponents<UINotifyOnDimensionChange>().size(), 1u);
  RectOf(slot)->SetSizeDelta({50, 50});
  ExpectPixels({550, 250, 100, 100}, "the watcher that was there asks this matcher");
}

TEST_F(CameraViewportMatchTest, WithoutATargetOrARootCanvasTheViewportStays) {
  engine::GameObject* loose = engine::GameObject::CreateUI("Loose");
  RectOf(loose)->SetSizeDelta({10, 10});
  AddMatch(loose);
  auto* empty = engine::GameObject::Create("Other")->AddComponent<CameraViewportMatchToUI>();
  Frame();
  ExpectPixels({0, 0, 1000, 500}, "no canvas above the target: the whole screen");
  empty->UpdateToTargetTransform();  // no camera, no target: nothing to do
  EXPECT_TRUE(empty->GetComponent<engine::Camera>() == nullptr);
}

}  // namespace
}  // namespace vyk::quillon::map
