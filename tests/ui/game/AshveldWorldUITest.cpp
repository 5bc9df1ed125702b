// The world window base: the canvas and face target follow the camera record of the window's key
// from set-up to tear-down, and a record without a camera changes nothing.
#include <gtest/gtest.h>

#include <memory>

#include "assets/input/FaceTransform.h"
#include "assets/loaders/CameraSharedData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/AshveldWorldUI.h"

namespace vyk::quillon::gametest {
namespace {

struct BadgeData final : AshveldWorldUIData {
  BadgeData() : AshveldWorldUIData(CameraSharedData::BASE_KEY) {
    sceneName = "Badge";
    layer = AshveldWorldUI<BadgeData>::WORLD_UI_LAYER;
  }
};

class Badge final : public engine::Cloneable<Badge, AshveldWorldUI<BadgeData>> {
 public:
  void Close() { TearDown(); }
};

class AshveldWorldUITest : public GameWindowFixture {
 protected:
  engine::Camera* MakeCamera(const char* pName, bool pWithTarget) {
    engine::GameObject* object = engine::GameObject::Create(pName);
    auto* camera = object->AddComponent<engine::Camera>();
    if (pWithTarget) {
      engine::GameObject* child = engine::GameObject::Create("Target");
      child->transform()->SetParent(object->transform(), false);
      child->AddComponent<FaceTransformTarget>();
    }
    return camera;
  }
  Badge* MakeBadge() {
    engine::GameObject* object = engine::GameObject::Create("Badge");
    auto* badge = object->AddComponent<Badge>();
    badge->WindowCanvas = object->AddComponent<engine::Canvas>();
    badge->FaceComponent = object->AddComponent<FaceTransform>();
    return badge;
  }
};

TEST_F(AshveldWorldUITest, TheCanvasAndFaceTargetFollowTheCameraRecordUntilTearDown) {
  engine::Camera* first = MakeCamera("First", true);
  auto cameras = h.dataCenter->CreateDataContainer<CameraSharedData>(CameraSharedData::BASE_KEY,
                                                                     std::make_shared<CameraSharedDataInternal>(first));
  Badge* badge = MakeBadge();
  badge->StackSetData(std::make_shared<BadgeData>(), nullptr);
  EXPECT_FALSE(badge->isTornDown);
  EXPECT_EQ(badge->CameraSharedDataKey, CameraSharedData::BASE_KEY);
  EXPECT_EQ(badge->WindowCanvas->worldCamera(), first);
  EXPECT_EQ(badge->MainCamera, first);
  ASSERT_TRUE(badge->FaceTarget);
  EXPECT_EQ(badge->FaceTarget->transform()->parent(), first->transform());
  EXPECT_TRUE(badge->FaceComponent->enabled());
  // A record without a camera changes nothing.
  cameras->SetData(std::make_shared<CameraSharedDataInternal>(nullptr));
  EXPECT_EQ(badge->MainCamera, first);
  // A camera without a face target moves the canvas only.
  engine::Camera* bare = MakeCamera("Bare", false);
  cameras->SetData(std::make_shared<CameraSharedDataInternal>(bare));
  EXPECT_EQ(badge->WindowCanvas->worldCamera(), bare);
  EXPECT_EQ(badge->MainCamera, first);
  engine::Camera* second = MakeCamera("Second", true);
  cameras->SetData(std::make_shared<CameraSharedDataInternal>(second));
  EXPECT_EQ(badge->MainCamera, second);
  badge->Close();
  EXPECT_TRUE(badge->isTornDown);
  EXPECT_FALSE(badge->FaceComponent->enabled());
  // Torn down: no longer following.
  cameras->SetData(std::make_shared<CameraSharedDataInternal>(first));
  EXPECT_EQ(badge->MainCamera, second);
}

}  // namespace
}  // namespace vyk::quillon::gametest
