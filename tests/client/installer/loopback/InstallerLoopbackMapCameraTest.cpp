// The client through the installer against the local server (InstallerLoopbackFixture.h): in the
// map context, the map scene's camera under the player's finger (a released drag glides on and
// settles; a drag that rests or is pinched before it is lifted does not; no drag selects a cell),
// the map HUD's pointer toward the base and its store button, the props around the base; and the
// player's VIP rank as the shared scripts' conditions read it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/client/installer/InstallerLoopbackFixture.h"

#include "app/flow/IGameContextManager.h"
#include "app/services/IWindowUIManager.h"
#include "assets/loaders/MapAssetManager.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "core/IUserInfo.h"
#include "core/Point2D.h"
#include "core/UserSharedData.h"
#include "logic/conditions/IConditionEvaluator.h"
#include "map/camera/AbstractCameraController.h"
#include "map/camera/CameraReleaseMomentum.h"
#include "map/model/MapManager.h"
#include "map/scene/LogisticsArea.h"
#include "map/scenery/DecorationCellOutline.h"
#include "map/model/MapNotifications.h"
#include "map/model/MapSelectionSharedData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"
#include "screens/economy/store/BundleUI.h"
#include "screens/map/LocateTrackWidget.h"
#include "screens/map/MapHud.h"
#include "screens/radar/RadarUI.h"
#include "scripting/shared/ISharedPlayerState.h"
#include "tests/support/BundleFixtures.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/MapWorldScript.h"
#include "tools/localserver/PlayerStateScript.h"
#include "ui/game/TitleBar.h"
#include "ui/windows/stack/WindowUIManager.h"

namespace vyk::quillon {
namespace {

namespace fs = std::filesystem;

constexpr float FRAME = 0.05F;

class MapCameraLoopbackTest : public InstallerLoopbackTest {
 protected:
  void TearDown() override {
    engine::Input::ResetInputState();
    InstallerLoopbackTest::TearDown();
    resources.reset();
  }

#if defined(VYK_DEBUG)
  // The client in the map context (the developer start context "map", which enters the player
  // base and then the map as the transition screen does) over the local server's sample world,
  // with the HUD the map context opens, and the camera at rest. The base is at the realm's corner,
  // where the map's views hold entities; the drags move the view away from the realm's edges.
  void StartOnTheMap(std::pair<int32_t, int32_t> pBase) {
    world.SetUser(1001, pBase);
    startContext = "map";
    withGestureTemplates = true;
    assetBundleFolder = testing::ClientBundleFolder(folder);
    resources.emplace();
    StartClient(localserver::StartupMode::Normal);
    world.Install(server->protocol);
    ASSERT_TRUE(RunUntil([&] {
      auto contexts = container->TryResolve<library::IGameContextManager>();
      auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->TryResolve<IWindowUIManager>());
      hud = windows ? OnStack<MapHud>(windows->MapStack()) : nullptr;
      return contexts && contexts->IsIdle() && contexts->GetCurrentContextName() == std::optional<std::string>("MapContext") &&
             hud != nullptr && hud->MapCamera() != nullptr;
    })) << installer->StartupFailureText() << "; waiting:" << testing::UnfinishedJobs(container.get());
    // The developer start context opens the radar over the HUD once the map's views came (the
    // HUD's map camera is off meanwhile); the player closes it by its title bar's back button.
    auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
    RadarUI* radar = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (radar = OnStack<RadarUI>(windows->MapStack())) != nullptr && radar->IsSetup(); }, 900))
        << "the developer start context opened no radar";
    ASSERT_TRUE(RunUntil([&] { return PressBack(*radar); }, 120)) << "the radar's back button takes no press";
    ASSERT_TRUE(RunUntil([&] { return OnStack<RadarUI>(windows->MapStack()) == nullptr && hud->MapCamera()->gameObject()->activeInHierarchy(); }, 120))
        << "the radar stays over the HUD";
    auto assets = container->Resolve<IMapAssetManager>();
    ASSERT_NE(assets->SceneSpecifier(), nullptr);
    controller = dynamic_cast<map::AbstractCameraController*>(assets->SceneSpecifier()->CameraController());
    ASSERT_NE(controller, nullptr);
    camera = controller->MainCamera();
    ASSERT_EQ(camera, hud->MapCamera()) << "the HUD follows another camera";
    momentum = controller->gameObject()->transform()->root()->gameObject()->GetComponentInChildren<map::CameraReleaseMomentum>(true);
    ASSERT_NE(momentum, nullptr) << "the map scene holds no release momentum";
    ASSERT_TRUE(Settle()) << "the camera never came to rest";
  }
#endif
  // The title bar's back button of the window, as the player presses it.
  static bool PressBack(WindowUIBase& pWindow) {
    for (auto* bar : pWindow.gameObject()->GetComponentsInChildren<TitleBar>(true)) {
      if (engine::Transform* back = bar->transform()->Find("Back")) return ::vyk::testing::UIProbe::Press(*back->gameObject(), "");
    }
    return false;
  }
  // Frames until the camera stands still (the player's view no longer moves).
  bool Settle() {
    engine::Vector3 last{-1.0F, -1.0F, -1.0F};
    return RunUntil([&] {
      const engine::Vector3 now = camera->transform()->position();
      const bool still = (now - last).magnitude() < 1e-5F;
      last = now;
      return still;
    }, 600);
  }
  engine::Vector3 Kept() const { return controller->CurrentIntent().ViewTarget; }
  std::shared_ptr<map::MapSelectionSharedData> Selection() const {
    return container->Resolve<library::IDataCenter>()->GetData<map::MapSelectionSharedData>(map::MapSelectionSharedData::KEY);
  }
  // One frame with one finger at the point.
  void Finger(engine::Vector2 pPoint) {
    engine::Input::SetTouches({{0, pPoint.x, pPoint.y}});
    engine->Step(FRAME);
  }
  void Lift() {
    engine::Input::SetTouches({});
    engine->Step(FRAME);
  }
  // A finger drags across the middle of the screen, pSteps frames of 40 pixels to the left.
  engine::Vector2 Drag(int pSteps) {
    engine::Vector2 at{camera->pixelWidth() * 0.5F, camera->pixelHeight() * 0.5F};
    Finger(at);
    for (int i = 0; i < pSteps; ++i) {
      at.x -= 40.0F;
      Finger(at);
    }
    return at;
  }

  localserver::MapWorldScript world{localserver::MapWorldScript::SampleWorld(1001)};
  std::optional<BuiltInResources> resources;
  MapHud* hud = nullptr;
  map::AbstractCameraController* controller = nullptr;
  engine::Camera* camera = nullptr;
  map::CameraReleaseMomentum* momentum = nullptr;
};

#if defined(VYK_DEBUG)
// A drag lifted while it moves: the view glides on in the drag's direction, each frame's glide
// shorter than the one before, and comes to rest further along than the finger left it. The
// shown camera follows the kept view there.
TEST_F(MapCameraLoopbackTest, ADragLiftedWhileMovingGlidesOnAndSettles) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap({10, 12}));
  const engine::Vector3 start = Kept();
  Drag(5);
  const engine::Vector3 lifted = Kept();
  const engine::Vector3 dragged = lifted - start;
  ASSERT_GT(dragged.magnitude(), 0.1F) << "the drag did not move the map's view";
  Lift();
  EXPECT_EQ(momentum->State(), map::CameraReleaseMomentum::LastSwipeState::Interpolating) << "lifting in time starts no glide";
  // Each glide frame moves along the drag, by less than the frame before.
  engine::Vector3 previous = Kept();
  float step = (previous - lifted).magnitude();
  EXPECT_GT(step, 0.0F) << "the lifting frame moved the view no further";
  EXPECT_GT(engine::Vector3::Dot(previous - lifted, dragged), 0.0F) << "the glide goes against the drag";
  for (int i = 0; i < 5; ++i) {
    engine->Step(FRAME);
    const engine::Vector3 now = Kept();
    const float next = (now - previous).magnitude();
    EXPECT_GT(engine::Vector3::Dot(now - previous, dragged), 0.0F) << "frame " << i;
    EXPECT_LT(next, step) << "frame " << i << ": the glide does not slow down";
    EXPECT_GT(next, 0.0F) << "frame " << i << ": the glide stopped at once";
    previous = now;
    step = next;
  }
  ASSERT_TRUE(RunUntil([&] { return momentum->State() == map::CameraReleaseMomentum::LastSwipeState::NotControlled; }, 2000))
      << "the glide never ends";
  ASSERT_TRUE(Settle());
  EXPECT_FALSE(Selection()->HasSelection()) << "the drag selected the cell under the finger";
  const engine::Vector3 rest = Kept();
  EXPECT_GT(engine::Vector3::Dot(rest - lifted, dragged), 0.0F);
  EXPECT_GT((rest - lifted).magnitude(), 0.5F * (lifted - start).magnitude() / 5.0F) << "the glide carried the view hardly at all";
  // What the player sees: the camera stands where the kept view puts it.
  EXPECT_LT((camera->transform()->position() - controller->AggregatedView().Position).magnitude(), 1e-3F);
  engine->Step(FRAME);
  EXPECT_EQ(Kept().x, rest.x) << "the view still moves after the glide ended";
  EXPECT_EQ(Kept().z, rest.z);
}

// A drag that rests 0.2 s before the finger is lifted stays where the finger left it; so does one
// that a second finger joins (a pinch), lifted at once. Neither is a tap on the cell under the
// finger (which the finger drags along, so the drag ends on the cell it began on).
TEST_F(MapCameraLoopbackTest, ADragThatRestsOrIsPinchedBeforeItIsLiftedDoesNotGlide) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap({10, 12}));
  const engine::Vector3 start = Kept();
  const engine::Vector2 at = Drag(5);
  ASSERT_GT((Kept() - start).magnitude(), 0.1F) << "the drag did not move the map's view";
  for (int i = 0; i < 4; ++i) Finger(at);  // 0.2 s without moving
  const engine::Vector3 lifted = Kept();
  Lift();
  EXPECT_EQ(momentum->State(), map::CameraReleaseMomentum::LastSwipeState::NotControlled);
  ASSERT_TRUE(Settle());
  EXPECT_NEAR(Kept().x, lifted.x, 1e-4F) << "a resting drag glided";
  EXPECT_NEAR(Kept().z, lifted.z, 1e-4F) << "a resting drag glided";
  EXPECT_FALSE(Selection()->HasSelection()) << "the drag selected the cell under the finger";

  const engine::Vector3 again = Kept();
  const engine::Vector2 end = Drag(5);
  ASSERT_GT((Kept() - again).magnitude(), 0.1F);
  engine::Input::SetTouches({{0, end.x, end.y}, {1, end.x + 200.0F, end.y}});
  engine->Step(FRAME);
  const engine::Vector3 pinched = Kept();
  Lift();
  EXPECT_EQ(momentum->State(), map::CameraReleaseMomentum::LastSwipeState::NotControlled) << "a pinch left a glide";
  ASSERT_TRUE(Settle());
  EXPECT_NEAR(Kept().x, pinched.x, 1e-4F) << "a pinched drag glided";
  EXPECT_NEAR(Kept().z, pinched.z, 1e-4F) << "a pinched drag glided";
}

#endif

// The shared scripts' condition "VipOrRich" (a VIP rank above 0.5, or an amount of food; here the
// food is out of reach) holds for the player whose own profile, as the server answers it,
// names VIP rank 2: the scripts read the rank of the user's own profile.
TEST_F(InstallerLoopbackTest, TheScriptsConditionsReadTheVipRankOfThePlayersOwnProfile) {
  const fs::path tables = testing::ClientBundleFolder(folder);
  // The set as the sample world writes it, with the food out of reach.
  ASSERT_NO_FATAL_FAILURE(PatchTable<data::ConditionDataStorage>(tables, "Conditions.bytes", [](data::ConditionDataStorage& pTable) {
    data::ConditionData set;
    set.Reference = "VipOrRich";
    set.SucceedOnAny = true;
    data::Condition vip;
    vip.Type = "VipLevel";
    vip.ValueOperation = "GreaterThan";
    vip.Value = 0.5F;
    data::Condition rich;
    rich.Type = "ResourceAmount";
    rich.SubType = "1";  // food
    rich.ValueOperation = "GreaterThanOrEqual";
    rich.Value = 1e12F;
    set.conditions = std::vector<data::Condition>{vip, rich};
    pTable.conditionsByRef[std::string("VipOrRich")] = set;
    // A set of no requirement, which holds once the shared condition module is loaded.
    data::ConditionData none;
    none.Reference = "NoRequirement";
    data::Condition always;
    always.Type = "None";
    none.conditions = std::vector<data::Condition>{always};
    pTable.conditionsByRef[std::string("NoRequirement")] = none;
  }));
  assetBundleFolder = tables.string();
  StartClient(localserver::StartupMode::Normal);
  localserver::PlayerStateOptions players;
  players.localProfile = {{"vipRank", 2}};
  localserver::PlayerStateScript(players).Install(server->protocol);
  std::shared_ptr<IConditionEvaluator> conditions;
  std::shared_ptr<IUserInfo> user;
  ASSERT_TRUE(RunUntil([&] {
    auto center = container->TryResolve<library::IDataCenter>();
    const auto record = center ? center->GetData<UserSharedData>(UserSharedData::KEY) : nullptr;
    user = record ? record->CurrentUserInfo() : nullptr;
    conditions = container->TryResolve<IConditionEvaluator>();
    return user && user->Id() != 0 && conditions && conditions->EvaluateCondition("NoRequirement", nullptr);
  })) << installer->StartupFailureText() << "; waiting:" << testing::UnfinishedJobs(container.get());
  EXPECT_TRUE(RunUntil([&] { return conditions->EvaluateCondition("VipOrRich", nullptr); }, 300))
      << "the set never held; the scripts read VIP rank " << container->Resolve<ISharedPlayerState>()->GetVipLevel();
  EXPECT_EQ(container->Resolve<ISharedPlayerState>()->GetVipLevel(), 2);
  size_t asked = 0;
  for (const auto& request : server->protocol.Received("GetPlayerProfileNetRequest")) {
    asked += request.value("playerId", int64_t{-1}) == user->Id() ? 1 : 0;
  }
  for (const auto& request : server->protocol.Received("GetPlayerProfilesNetRequest")) {
    const auto ids = request.find("playerIds");
    if (ids == request.end() || !ids->is_array()) continue;
    for (const auto& id : *ids) asked += id.is_number_integer() && id.get<int64_t>() == user->Id() ? 1 : 0;
  }
  EXPECT_GE(asked, 1U) << "the own profile was never asked of the server";
  std::string first;
  {
    std::lock_guard guard(logLock);
    for (const auto& line : logLines) {
      if (first.empty() && line.find("VipOrRich") != std::string::npos) first = line;
    }
  }
  EXPECT_EQ(first, "") << "the set was not read whole";
}

#if defined(VYK_DEBUG)
// The map HUD the client opens holds the pointer toward the player's base: hidden and deaf while
// the base is in view, shown with the distance once the view is far from it, and its tap flies
// the view back to the base, where it fades out again. Its store button opens the bundle store.
TEST_F(MapCameraLoopbackTest, TheMapHudsPointerTowardTheBaseShowsAwayFromItAndItsTapFliesTheViewHome) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap({10, 12}));
  engine::Transform* pointer = hud->transform()->Find(MapHud::LOCATE_TRACK_CONTROL_PATH);
  ASSERT_NE(pointer, nullptr);
  auto* widget = hud->gameObject()->GetComponentInChildren<LocateTrackWidget>(true);
  ASSERT_NE(widget, nullptr);
  ASSERT_NE(widget->TrackCanvasGroup, nullptr);
  ASSERT_NE(widget->DistanceLabel, nullptr);
  auto bus = container->Resolve<library::INotificationCenter>();
  const library::Point2D base{10, 12};
  const auto rest = [&] {
    library::Point2D last{-1, -1};
    int still = 0;
    return RunUntil([&] {
      const library::Point2D now = hud->CenterCell();
      still = now == last ? still + 1 : 0;
      last = now;
      return still >= 10;
    }, 600);
  };

  // At the base: the pointer is faded out and takes no press.
  bus->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, base);
  ASSERT_TRUE(rest());
  const library::Point2D home = hud->CenterCell();
  EXPECT_TRUE(RunUntil([&] { return widget->TrackCanvasGroup->alpha() == 0.0F; }, 60)) << "the pointer shows over its target";
  EXPECT_FALSE(widget->TrackCanvasGroup->interactable());
  EXPECT_FALSE(widget->TrackCanvasGroup->blocksRaycasts());

  // Far from it (as a go-to of the search panel sends the view): shown, with the distance.
  bus->Notify(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL, library::Point2D{base.x + 60, base.y + 60});
  ASSERT_TRUE(rest());
  ASSERT_NE(hud->CenterCell(), home) << "the view did not leave the base";
  EXPECT_TRUE(RunUntil([&] { return widget->TrackCanvasGroup->alpha() >= widget->MinimumAlpha; }, 60))
      << "the pointer stays hidden away from the base; alpha " << widget->TrackCanvasGroup->alpha();
  EXPECT_TRUE(widget->TrackCanvasGroup->interactable());
  const std::string distance = widget->DistanceLabel->text();
  EXPECT_GT(std::stod(distance.empty() ? std::string("0") : distance), 60.0) << "the distance reads '" << distance << "'";

  // The player's tap on it flies the view back to the base, where it fades out.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*hud->gameObject(), MapHud::LOCATE_TRACK_CONTROL_PATH))
      << "the shown pointer takes no press";
  ASSERT_TRUE(RunUntil([&] { return hud->CenterCell() == home; }, 600))
      << "the pointer's tap did not fly the view home (" << home.x << ", " << home.y << "); the view is over ("
      << hud->CenterCell().x << ", " << hud->CenterCell().y << ")";
  EXPECT_TRUE(RunUntil([&] { return widget->TrackCanvasGroup->alpha() == 0.0F; }, 60)) << "the pointer stays over its target";
  EXPECT_FALSE(widget->TrackCanvasGroup->interactable());

  // The HUD's store button opens the bundle store on the map stack, set up with its data.
  auto windows = std::dynamic_pointer_cast<WindowUIManager>(container->Resolve<IWindowUIManager>());
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*hud->gameObject(), MapHud::STORE_BUTTON_NAME)) << "the HUD's store button";
  BundleUI* store = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    store = OnStack<BundleUI>(windows->MapStack());
    return store != nullptr && store->gameObject()->activeInHierarchy();
  }, 120)) << "the store button opened no bundle store on the map stack";
  EXPECT_TRUE(store->IsSetup()) << "the bundle store read no data";
  EXPECT_NE(store->WindowData(), nullptr);
  ASSERT_TRUE(PressBack(*store));
  EXPECT_TRUE(RunUntil([&] { return OnStack<BundleUI>(windows->MapStack()) == nullptr; }, 120)) << "back closes the bundle store";
}

// The map scene's logistics rings stand on the centre of the player's base cell, sized by the
// sample tables' logistics bands but the last: the near band reaches 1000 (a ring 2000 across), the
// far band -1 (a ring of -2, as the rule gives for a band without an upper end); the third ring has
// no band and keeps its size.
TEST_F(MapCameraLoopbackTest, TheLogisticsRingsStandOnTheBaseAndReachAsFarAsTheBands) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap({10, 12}));
  auto* area = controller->gameObject()->transform()->root()->gameObject()->GetComponentInChildren<map::LogisticsArea>(true);
  ASSERT_NE(area, nullptr) << "the map scene holds no logistics rings";
  ASSERT_EQ(area->LogisticRangeTransforms.size(), 3U);
  ASSERT_TRUE(RunUntil([&] { return area->transform()->localPosition().x == 10.5F; }, 120)) << "the rings never came to the base";
  EXPECT_EQ(area->transform()->localPosition().z, 12.5F);
  EXPECT_EQ(area->transform()->localPosition().y, 0.0F);
  const float diameters[] = {2000.0F, -2.0F, 1.0F};
  for (size_t i = 0; i < area->LogisticRangeTransforms.size(); ++i) {
    const engine::Vector3 scale = area->LogisticRangeTransforms[i]->localScale();
    EXPECT_EQ(scale.x, diameters[i]) << "ring " << i;
    EXPECT_EQ(scale.y, diameters[i]) << "ring " << i;
    EXPECT_EQ(scale.z, 1.0F) << "ring " << i;
  }
}

// The sample world's props stand on the map around the base: the tree of (12, 6) and the rock of
// (13, 14) at their table positions on the ground, each with its graphics; the trees on the
// player's base cell and on Neighbour 1's base cell gave way to those bases (handed back to the
// pool, which parks its objects high above the map) and stay away.
TEST_F(MapCameraLoopbackTest, ThePropsAroundTheBaseStandAtTheirPlacesAndGiveWayToBases) {
  ASSERT_NO_FATAL_FAILURE(StartOnTheMap({10, 12}));
  engine::GameObject* parent = container->Resolve<IMapAssetManager>()->SceneSpecifier()->EntitiesParent();
  ASSERT_NE(parent, nullptr);
  const auto shown = [&] {
    std::vector<std::pair<float, float>> at;
    for (auto* prop : parent->GetComponentsInChildren<map::DecorationAreaSpecifier>(false)) {
      const engine::Vector3 place = prop->transform()->position();
      if (prop->GetComponentInChildren<engine::MeshRenderer>(false) == nullptr || place.y != 0.0F) continue;
      at.emplace_back(place.x, place.z);
    }
    std::sort(at.begin(), at.end());
    return at;
  };
  const std::vector<std::pair<float, float>> expected{{12.5F, 6.5F}, {13.25F, 14.75F}};
  EXPECT_TRUE(RunUntil([&] { return shown() == expected; }, 600)) << "props shown: " << shown().size();
  // Frames later (the bases' objects loaded, the views refreshed) the two that gave way stay away.
  for (int i = 0; i < 40; ++i) engine->Step(FRAME);
  EXPECT_EQ(shown(), expected);
}
#endif

}  // namespace
}  // namespace vyk::quillon
