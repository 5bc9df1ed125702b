// The world window base: the canvas and face target follow the camera record of the window's key
// from set-up to tear-down, and a record without a camera changes nothing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "assets/input/FaceTransform.h"
#include "assets/loaders/CameraSharedData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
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
  struct Heard {
    const IBaseSelectionView* base;
    const IMapSelectionView* map;
  };
  std::vector<Heard> heard;

 protected:
  void OnSelectionChanged(const std::shared_ptr<IBaseSelectionView>& pBase, const std::shared_ptr<IMapSelectionView>& pMap) override {
    heard.push_back({pBase.get(), pMap.get()});
  }
};

class BaseSelection final : public IBaseSelectionView {
 public:
  std::optional<int64_t> SelectedBuildingUniqueID() const override { return std::nullopt; }
  std::optional<int32_t> SelectedSlotID() const override { return std::nullopt; }
};

class MapSelection final : public IMapSelectionView {
 public:
  bool IsGroundSelected() const override { return false; }
  library::Point2D SelectedCell() const override { return {-1, -1}; }
  const void* SelectedEntityObject() const override { return nullptr; }
};

// A feed the test drives by hand.
class HandFeed final : public IWorldSelectionFeed {
 public:
  std::shared_ptr<IBaseSelectionView> CurrentBaseSelection() const override { return base; }
  std::shared_ptr<IMapSelectionView> CurrentMapSelection() const override { return map; }
  Token Subscribe(Listener pListener) override {
    listeners.emplace(next, std::move(pListener));
    return next++;
  }
  void Unsubscribe(Token pToken) override { listeners.erase(pToken); }
  void Base() {
    for (auto& [token, listener] : listeners) listener(base, nullptr);
  }
  void Map() {
    for (auto& [token, listener] : listeners) listener(nullptr, map);
  }
  std::shared_ptr<BaseSelection> base = std::make_shared<BaseSelection>();
  std::shared_ptr<MapSelection> map = std::make_shared<MapSelection>();
  std::map<Token, Listener> listeners;
  Token next = 1;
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

TEST_F(AshveldWorldUITest, SelectionsReachTheWindowFromSetUpToTearDownOrDestruction) {
  auto feed = std::make_shared<HandFeed>();
  container.BindInstance<IWorldSelectionFeed>(feed);
  Badge* badge = MakeBadge();
  badge->StackSetData(std::make_shared<BadgeData>(), nullptr);
  ASSERT_EQ(badge->heard.size(), 1U) << "set-up hands both selections";
  EXPECT_EQ(badge->heard[0].base, feed->base.get());
  EXPECT_EQ(badge->heard[0].map, feed->map.get());
  feed->Base();
  feed->Map();
  ASSERT_EQ(badge->heard.size(), 3U);
  EXPECT_EQ(badge->heard[1].base, feed->base.get());
  EXPECT_EQ(badge->heard[1].map, nullptr);
  EXPECT_EQ(badge->heard[2].base, nullptr);
  EXPECT_EQ(badge->heard[2].map, feed->map.get());
  badge->Close();
  EXPECT_TRUE(feed->listeners.empty());
  feed->Base();
  EXPECT_EQ(badge->heard.size(), 3U);
  // Set up again, then destroyed without a tear-down: its listener goes with it.
  badge->StackSetData(std::make_shared<BadgeData>(), nullptr);
  EXPECT_EQ(feed->listeners.size(), 1U);
  engine::DestroyImmediate(badge->gameObject());
  EXPECT_TRUE(feed->listeners.empty());
}

TEST_F(AshveldWorldUITest, TheWindowSizeAndSortingLayerAreTheCanvassOwnAndAWorldCanvasKeepsItsSize) {
  engine::GameObject* object = engine::GameObject::CreateUI("Label");
  auto* badge = object->AddComponent<Badge>();
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->SetRenderMode(engine::RenderMode::WorldSpace);
  badge->WindowCanvas = canvas;
  ASSERT_EQ(badge->WindowRect(), canvas->rectTransform());
  EXPECT_EQ(canvas->sortingLayerName(), "Default");
  badge->SetWindowSize({120.0F, 40.0F});
  badge->SetLayer(Badge::SELECTED_WORLD_UI_LAYER);
  canvas->Refresh();
  h.Frames(2);
  EXPECT_FLOAT_EQ(badge->WindowRect()->sizeDelta().x, 120.0F);
  EXPECT_FLOAT_EQ(badge->WindowRect()->sizeDelta().y, 40.0F);
  EXPECT_EQ(canvas->sortingLayerName(), "SelectedWorldUI");
  // A screen canvas is still shaped to the screen.
  canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
  canvas->Refresh();
  EXPECT_NE(badge->WindowRect()->sizeDelta().x, 120.0F);
  // A window without a canvas has no rectangle and takes size and layer without failing.
  Badge* bare = engine::GameObject::Create("Bare")->AddComponent<Badge>();
  EXPECT_EQ(bare->WindowRect(), nullptr);
  bare->SetWindowSize({1.0F, 1.0F});
  bare->SetLayer("WorldUI");
}

}  // namespace
}  // namespace vyk::quillon::gametest
