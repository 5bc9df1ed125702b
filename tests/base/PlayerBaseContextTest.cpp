// The player base's context cover over the real window stacks: the player-base context opens one
// cover on the player-base stack when it starts (none when one is there), and the layout editor
// trades the live base (its camera) for the captured cover and back.
#include "base/PlayerBaseContext.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "assets/loaders/CameraSharedData.h"
#include "screens/base/editor/BaseBuilderUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

class PlayerBaseContextTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    engine::SceneManager::RegisterScene(BaseBuilderUIData::SCENE_NAME, [](engine::Scene) {
      BaseBuilderUI::BuildTemplate(engine::GameObject::CreateUI(BaseBuilderUIData::SCENE_NAME));
    });
    windows->SetToInitialState();
    Settle();
  }
  void TearDown() override {
    h.dataCenter->Remove(CameraSharedData::BASE_KEY);
    GameWindowFixture::TearDown();
  }
  void StartContext() {
    auto context = std::make_shared<PlayerBaseContext>();
    int started = 0;
    context->Start([&](library::IGameContext&) { ++started; });
    EXPECT_EQ(started, 1);
    Settle();
  }
  std::vector<CoverContextUI*> Covers() const { return Layer<CoverContextUI>(CoverContextUIData::LAYER_NAME); }
};

TEST_F(PlayerBaseContextTest, StartingOpensOneCoverForTheBaseCameraOnThePlayerBaseStack) {
  EXPECT_EQ(PlayerBaseContext().GetName(), "MainBaseContext");
  StartContext();
  ASSERT_EQ(Covers().size(), 1u);
  const CoverContextUIData* data = Covers()[0]->Data();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->CameraKey, CameraSharedData::BASE_KEY);
  EXPECT_EQ(data->ContextKey, "MainBaseContext");
  StartContext();
  EXPECT_EQ(Covers().size(), 1u) << "a cover is there already";
  EXPECT_FALSE(windows->HasWindow(windows->MapStack(), CoverContextUIData::SCENE_NAME));
}

// A base started while the map's stack is the current one (the base entered from the map) makes
// the base's stack current: windows the base opens afterwards open there.
TEST_F(PlayerBaseContextTest, StartingAfterTheMapMakesTheBaseStackCurrent) {
  windows->ViewMap();
  ASSERT_EQ(windows->CurrentStack(), windows->MapStack());
  StartContext();
  EXPECT_EQ(windows->CurrentStack(), windows->PlayerBaseStack());
}

// The three base windows are loaded ahead on the player-base stack, on their layers, and none of
// them opens; a layer the stack lacks loads nothing.
TEST_F(PlayerBaseContextTest, PreloadingLoadsTheThreeBaseWindowsWithoutOpeningThem) {
  std::map<std::string, int> loads;
  for (const char* scene : {"MainHud", "NotificationUI", "CoverContextUI", "Elsewhere"}) {
    engine::SceneManager::RegisterScene(scene, [&loads, name = std::string(scene)](engine::Scene) {
      ++loads[name];
      engine::GameObject::Create(name)->AddComponent<CoverContextUI>();
    });
  }
  auto context = std::make_shared<PlayerBaseContext>();
  context->PreloadUI();
  Settle();
  EXPECT_EQ(loads, (std::map<std::string, int>{{"MainHud", 1}, {"NotificationUI", 1}, {"CoverContextUI", 1}}));
  for (const char* scene : {"MainHud", "NotificationUI", "CoverContextUI"}) {
    EXPECT_FALSE(windows->HasWindow(windows->PlayerBaseGameStack(), scene)) << scene;
  }
  windows->PlayerBaseGameStack()->PreloadWindow("Elsewhere", "NoSuchLayer");
  Settle();
  EXPECT_EQ(loads.count("Elsewhere"), 0u);
}

// The live base while the player places, the still picture while only the tray is in use; without
// the camera record only the cover changes.
TEST_F(PlayerBaseContextTest, TheLayoutEditorTradesTheLiveBaseForTheCoverAndBack) {
  for (bool withCamera : {true, false}) {
    SCOPED_TRACE(withCamera ? "camera record" : "no camera record");
    engine::Camera* camera = engine::GameObject::Create("BaseCamera")->AddComponent<engine::Camera>();
    if (withCamera) {
      h.dataCenter->CreateDataContainer<CameraSharedData>(CameraSharedData::BASE_KEY,
                                                          std::make_shared<CameraSharedDataInternal>(camera));
    }
    StartContext();
    Stack()->OpenWindow(std::make_shared<BaseBuilderUIData>());
    Settle();
    BaseBuilderUI* builder = Top<BaseBuilderUI>(BaseBuilderUIData::LAYER_NAME);
    ASSERT_NE(builder, nullptr);
    ASSERT_NE(builder->CoverContext(), nullptr);
    EXPECT_EQ(builder->CoverContext(), Covers().front());
    builder->OptimizeScreenView(false);
    EXPECT_EQ(camera->gameObject()->activeSelf(), !withCamera);
    EXPECT_TRUE(builder->CoverContext()->gameObject()->activeSelf());
    builder->OptimizeScreenView(true);
    EXPECT_TRUE(camera->gameObject()->activeSelf());
    EXPECT_FALSE(builder->CoverContext()->gameObject()->activeSelf());
    Stack()->CloseAll(BaseBuilderUIData::LAYER_NAME);
    Stack()->CloseAll(CoverContextUIData::LAYER_NAME);
    Settle();
    h.dataCenter->Remove(CameraSharedData::BASE_KEY);
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest
