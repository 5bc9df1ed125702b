// The map's HUD over the real window stacks: the centre-cell label and the radar location, the map
// camera following the HUD's activation, the search panel, the buttons' windows and the featured
// live event waiting for the calendar service.
#include <gtest/gtest.h>

#include "screens/armies/SearchTracker.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include "log/Debug.h"

#include "app/startup/BaseGameManager.h"
#include "assets/loaders/CameraSharedData.h"
#include "logic/conditions/PlayerBaseNotifications.h"
#include "map/model/IMapEntity.h"
#include "map/model/MapNotifications.h"
#include "map/model/MapSharedData.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "player/GiftbarSharedData.h"
#include "player/ICalendarManager.h"
#include "player/StandaloneLeaderboardManager.h"
#include "screens/map/MapHud.h"
#include "screens/hud/HudIdentityAndEvent.h"
#include "screens/map/RadarWidget.h"
#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "platform/engine/Button.h"
#include "platform/engine/Toggle.h"
#include "logic/actions/MapWindowUIData.h"
#include "map/armies/BookmarkManager.h"
#include "platform/engine/Text.h"
#include "screens/radar/RadarLocationRows.h"
#include "social/radar/RadarLocationItem.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/UIProbe.h"
#include "tests/app/NullGameData.h"
#include "data/core/DisplayPackageGameData.h"
#include "ui/windows/stack/WindowUISystemLoader.h"
#include "ui/windows/widgets/SpriteCollections.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

// Stands behind all four window scenes registered in SetUp. It adds nothing of its own, so tests
// tell the opened windows apart by the scene name in their data, not by their class.
class StubWindow final : public engine::Cloneable<StubWindow, AshveldUI<WindowUIData>> {};

// A calendar service that is bound but not ready until a test calls Initialize. The tick
// subscriptions are dropped, so no calendar tick can refresh the HUD; a test has to trigger a
// refresh through some other shared data.
class FakeCalendars final : public BaseGameManager, public ICalendarManager {
 public:
  StartupDeclarations GetStartupDeclarations() override { return {}; }
  const quillon::CalendarUtility& CalendarUtility() const override { return utility; }
  void SubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate&) override {}
  void UnsubscribeCalendarTicked(const CalendarTickedEvent::SimpleDelegate&) override {}
  // Runs both halves of the manager's start-up back to back, which lets a test choose the exact
  // moment the service turns from bound to ready.
  void Initialize() {
    PrepareForInitialization();
    FinishInitialization();
  }

 private:
  quillon::CalendarUtility utility;
};

// Builds on the window fixture, which supplies the harness h, the container and the window stacks.
// The usual order in a test is to make and publish a camera, then OpenHud, because the HUD takes
// its camera record while it is being set up.
class MapHudTest : public GameWindowFixture {
 protected:
  // The base set-up runs first. The text and the scenes are registered here, before any test opens
  // a window. COORD_TEXT takes two already padded strings, so "005" and "042" give "X:005 Y:042".
  void SetUp() override {
    GameWindowFixture::SetUp();
    testing::UseTexts({{"COORD_TEXT", "X:{0} Y:{1}"}});
    MapHud::RegisterScene();
    for (const char* scene : {"CommanderProfileUI", "BundleUI", "VipUI", "TerritoryMapUI"}) {
      // The callback runs later, when a button asks for the scene, so it keeps its own copy of the
      // name rather than the loop variable. The object it creates carries the scene's name and one
      // StubWindow.
      engine::SceneManager::RegisterScene(scene, [scene = std::string(scene)](engine::Scene) {
        engine::GameObject::CreateUI(scene)->AddComponent<StubWindow>();
      });
    }
  }

  // A camera looking straight down on the middle of cell pCell (in hundredths of a cell inside it).
  engine::Camera* MakeMapCamera() {
    // The 90 degree pitch turns the view straight down, so the cell under the camera's own
    // position is the centre cell. The first position, (0.5, 0.5), is the middle of cell (0, 0),
    // which is the cell the HUD starts from.
    cameraObject = engine::GameObject::Create("MapCamera");
    cameraObject->transform()->SetRotation(engine::Quaternion::Euler(90.0F, 0.0F, 0.0F));
    LookAt({0.5F, 0.5F});
    return cameraObject->AddComponent<engine::Camera>();
  }
  // The map lies in the world's x and z plane: the point's y becomes z, and the height stays at
  // 20. cameraObject must exist, so MakeMapCamera has to be called before this.
  void LookAt(engine::Vector2 pPoint) { cameraObject->transform()->SetPosition({pPoint.x, 20.0F, pPoint.y}); }
  void PublishCamera(engine::Camera* pCamera) {
    // Has to happen before OpenHud to have an effect on that HUD. A HUD that is already open does
    // not pick up a record published later; the activation test closes and reopens it for this
    // reason.
    h.dataCenter->CreateDataContainer<CameraSharedData>(CameraSharedData::MAP_KEY,
                                                        std::make_shared<CameraSharedDataInternal>(pCamera));
  }

  MapHud* OpenHud() {
    // The map view is brought up first, then the HUD is opened on the map's stack and given time
    // to load. The result is null if no HUD came up, so callers assert on it before using it.
    windows->ViewMap();
    windows->MapStack()->OpenWindow(std::make_shared<map::MapHUDData>());
    Settle();
    return Hud();
  }
  MapHud* Hud() const {
    // Looks the window up afresh on each call, in the stack's "HUD" layer. It returns the first
    // MapHud there, or null when the layer is missing or the HUD has been closed, and that null is
    // how a test can check that closing worked.
    const LayerData* layer = WindowUIStackHelper::FindLayer("HUD", windows->MapStack()->GetStackLayerIndexMap(),
                                                            windows->MapStack()->GetStackLayers());
    if (layer == nullptr) return nullptr;
    for (const auto& window : layer->windows) {
      if (auto* hud = dynamic_cast<MapHud*>(window.Get())) return hud;
    }
    return nullptr;
  }
  static int Count(WindowUIStack* pStack, const std::string& pScene) {
    int count = 0;
    // Walks all layers, since the caller does not say which one a window opens on. Empty window
    // slots and windows without data are skipped before the scene name is compared.
    for (const LayerData& layer : pStack->GetStackLayers()) {
      for (const auto& window : layer.windows) {
        const IWindowUI* shown = window.Get();
        if (shown != nullptr && shown->WindowData() && shown->WindowData()->WindowSceneName() == pScene) ++count;
      }
    }
    return count;
  }
  // A missing label yields a text no expectation uses, so the comparison fails with a readable
  // value instead of a null access.
  static std::string Label(MapHud* pHud) { return pHud->PosXYLabel ? pHud->PosXYLabel->text() : "<no label>"; }

  // Null until MakeMapCamera has run. Tests also read its active flag to see whether the HUD
  // switched the camera.
  engine::GameObject* cameraObject = nullptr;
};

TEST_F(MapHudTest, TheLabelShowsTheCentreCellInThreeDigitsOnlyWhenTheCellChanges) {
  EXPECT_EQ(map::MapHUDData().ScreenFPS(), 30);
  // The camera starts over cell (0, 0). The HUD treats that as its current cell already, so
  // opening it causes no cell change and the label keeps its dashes.
  engine::Camera* camera = MakeMapCamera();
  PublishCamera(camera);
  std::vector<std::string> lines;
  // Installed before the HUD opens, so that its first coordinate line is caught. Lines under other
  // filters are dropped, and the previous sink is kept to be put back after the cases.
  auto oldSink = Debug::SetSink([&](LogLevel, std::string_view pFilter, std::string_view pText) {
    if (pFilter == MapHud::LOG_FILTER) lines.emplace_back(pText);
  });
  MapHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->RadarButton);
  EXPECT_EQ(Label(hud), "X:--- Y:---") << "cell (0, 0) is the starting cell: nothing to show yet";
  EXPECT_EQ(hud->RadarButton->RadarLocation(), (library::Point2D{0, 0}));

  struct Case {
    engine::Vector2 point;
    const char* label;
  };
  // Fractions are dropped and three digits are the minimum width, not a limit: 5.5 gives "005",
  // while 1234.9 gives "1234". The last case leaves the camera in cell (384, 384), where the
  // panning check below continues.
  const Case cases[] = {
      {{5.5F, 42.5F}, "X:005 Y:042"},
      {{7.2F, 1234.9F}, "X:007 Y:1234"},
      {{384.5F, 384.5F}, "X:384 Y:384"},
  };
  for (const Case& c : cases) {
    LookAt(c.point);
    Settle(2);
    EXPECT_EQ(Label(hud), c.label);
    // The cast cuts the fraction off, which gives the same cell as rounding down because these
    // points are all positive: (7.2, 1234.9) becomes (7, 1234).
    EXPECT_EQ(hud->RadarButton->RadarLocation(), (library::Point2D{static_cast<int32_t>(c.point.x), static_cast<int32_t>(c.point.y)}));
  }
  Debug::SetSink(oldSink);
#if defined(VYK_DEBUG)
  // Three cell changes have happened by now, yet one line is expected. It must hold the first
  // pair, 5 and 42, in their padded form.
  ASSERT_EQ(lines.size(), 1U) << "only the first coordinates of an opening are logged";
  EXPECT_NE(lines[0].find("\"005\",\"042\""), std::string::npos) << lines[0];
#endif
  // Panning inside the cell rewrites nothing and tells the radar nothing.
  hud->PosXYLabel->SetText("untouched");
  // Cell (-1, -1) is a marker, like the label text set just before. If the HUD wrote to either one
  // again, the marker would be replaced by the values of cell (384, 384).
  hud->RadarButton->SetRadarLocation(-1, -1);
  // Both coordinates still round down to 384, so the camera has moved but the centre cell is the
  // one from the last case.
  LookAt({384.9F, 384.1F});
  Settle(2);
  EXPECT_EQ(Label(hud), "untouched");
  EXPECT_EQ(hud->RadarButton->RadarLocation(), (library::Point2D{-1, -1}));
  // Off the map's edge the minus sign comes before the three digits.
  LookAt({-4.5F, 2.5F});
  // The cell is rounded down, not toward zero: -4.5 lies in cell -5, not -4. The padding applies
  // to the digits alone, which gives "-005" and not "-05".
  Settle(2);
  EXPECT_EQ(Label(hud), "X:-005 Y:002");
}

TEST_F(MapHudTest, TheMapCameraFollowsTheHudsActivationAndWithoutARecordNothingIsSwitched) {
  // The camera exists and looks at cell (5, 5), but it is not published yet. The HUD can therefore
  // reach it neither for the label nor for switching.
  engine::Camera* camera = MakeMapCamera();
  LookAt({5.5F, 5.5F});
  // No camera record: the label stays empty of coordinates, activation switches nothing.
  MapHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  Settle(2);
  EXPECT_EQ(Label(hud), "X:--- Y:---");
  windows->ViewBase();
  Settle();
  // Leaving the map deactivated the HUD, but it holds no camera record, so the camera object has
  // to stay as it was.
  EXPECT_TRUE(cameraObject->activeSelf());
  windows->ViewMap();
  Settle();

  // With the record (taken at the next set-up), the base view switches the map camera off.
  PublishCamera(camera);
  // Publishing alone is not enough for the open HUD. It is closed and opened again so that its
  // set-up runs with the record in place.
  hud->CloseWindow();
  Settle();
  hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  // The label is filled right after opening, because cell (5, 5) differs from the starting cell
  // (0, 0).
  EXPECT_EQ(Label(hud), "X:005 Y:005");
  windows->ViewBase();
  Settle();
  EXPECT_FALSE(cameraObject->activeSelf()) << "hiding the map stack hides the map camera";
  windows->ViewMap();
  Settle();
  // The camera comes back with the same HUD, which was hidden along with its stack and not closed.
  EXPECT_TRUE(cameraObject->activeSelf());
}

TEST_F(MapHudTest, TheSearchButtonResetsTheSelectionAndTogglesThePanel) {
  MapHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->ObjectSearch);
  // Counters rather than flags, so that a notification sent twice for one press would be noticed.
  int resets = 0;
  int homes = 0;
  h.bus->AddListener(PlayerBaseNotifications::RESET_SELECTION, library::NotifyDelegate<>([&] { ++resets; }));
  h.bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_HOME, library::NotifyDelegate<>([&] { ++homes; }));
  // Paths are taken relative to the HUD's own object. A control inside the search panel therefore
  // needs the panel's name in front, as the close button does below.
  const auto press = [hud](const std::string& pPath) { return vyk::testing::UIProbe::Press(*hud->gameObject(), pPath); };
  EXPECT_FALSE(hud->ObjectSearch->activeSelf());
  ASSERT_TRUE(press(MapHud::SEARCH_BUTTON_NAME));
  EXPECT_TRUE(hud->ObjectSearch->activeSelf());
  EXPECT_EQ(resets, 1);
  ASSERT_TRUE(press(MapHud::SEARCH_BUTTON_NAME));
  EXPECT_FALSE(hud->ObjectSearch->activeSelf());
  // The second press hides the panel and still announces a selection reset. The reset goes with
  // the press, not with the panel being shown.
  EXPECT_EQ(resets, 2);
  // Shows the panel again, since the previous press hid it and the close button needs an open
  // panel to act on.
  ASSERT_TRUE(press(MapHud::SEARCH_BUTTON_NAME));
  ASSERT_TRUE(press(std::string(MapHud::SEARCH_PANEL_NAME) + "/" + MapHud::CLOSE_SEARCH_BUTTON_NAME));
  EXPECT_FALSE(hud->ObjectSearch->activeSelf());
  ASSERT_TRUE(press(MapHud::GO_HOME_BUTTON_NAME));
  EXPECT_EQ(homes, 1);
}

// The map's selection menu announces its canvas when it opens (the radial menu does so on the
// map); the open HUD gives the canvas's camera the depth of its radial proxy camera.
TEST_F(MapHudTest, TheMapsSelectionMenuTakesTheProxyCamerasDepthWhileTheHudIsOpen) {
  MapHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(hud->RadialProxyCamera);
  // Differs from the menu camera's depth of 1, so a copied value can be told from an untouched
  // one.
  hud->RadialProxyCamera->depth = 7.0F;
  engine::GameObject* menu = engine::GameObject::CreateUI("MenuCanvas");
  auto* canvas = menu->AddComponent<engine::Canvas>();
  engine::GameObject* menuCameraObject = engine::GameObject::Create("MenuCamera");
  auto* menuCamera = menuCameraObject->AddComponent<engine::Camera>();
  menuCamera->depth = 1.0F;
  canvas->SetWorldCamera(menuCamera);

  // The base and the map each have a notification called SELECTION_MENU_SHOWN. The same canvas is
  // sent under the base's first, to show that the HUD listens to the map's alone.
  h.bus->Notify(PlayerBaseNotifications::SELECTION_MENU_SHOWN, canvas);
  EXPECT_EQ(menuCamera->depth, 1.0F) << "the base's selection menu is not the map HUD's";
  h.bus->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, canvas);
  EXPECT_EQ(menuCamera->depth, 7.0F);
  // Sent without a canvas. There is no result to compare here; the HUD's listener just has to get
  // through it without touching a camera.
  h.bus->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, static_cast<engine::Canvas*>(nullptr));

  // Put back to 1 so that a listener left behind by the closed HUD would show up as a 7.
  menuCamera->depth = 1.0F;
  hud->CloseWindow();
  Settle();
  ASSERT_EQ(Hud(), nullptr);
  h.bus->Notify(map::MapNotifications::SELECTION_MENU_SHOWN, canvas);
  EXPECT_EQ(menuCamera->depth, 1.0F) << "a closed HUD no longer listens";
  // The menu and its camera were created by hand outside the window stacks, so closing the HUD
  // does not remove them and the test does it itself.
  engine::DestroyImmediate(menu);
  engine::DestroyImmediate(menuCameraObject);
}

TEST_F(MapHudTest, TheButtonsOpenTheirWindowsOnTheMapStack) {
  struct Case {
    const char* scene;
    const char* control;
  };
  // Pairs each HUD control with the scene its press must open. The names have to match the scenes
  // registered in SetUp, because Count compares the scene name held in the window's data.
  const Case cases[] = {
      {"CommanderProfileUI", MapHud::PROFILE_BUTTON_NAME},
      {"BundleUI", MapHud::STORE_BUTTON_NAME},
      {"VipUI", MapHud::VIP_BUTTON_NAME},
      {"TerritoryMapUI", MapHud::TERRITORY_MAP_BUTTON_NAME},
  };
  for (const Case& c : cases) {
    // Every round starts from a newly opened HUD, as the clean-up at the end of the round closes
    // the previous one together with the window it opened.
    MapHud* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << c.scene;
    ASSERT_TRUE(vyk::testing::UIProbe::Press(*hud->gameObject(), c.control)) << c.scene;
    Settle();
    EXPECT_EQ(Count(windows->MapStack(), c.scene), 1) << c.scene;
    // Checks the other stack as well: a button that opened its window on the player's base would
    // not show up on the map.
    EXPECT_EQ(Count(windows->PlayerBaseStack(), c.scene), 0) << c.scene;
    // The layer names are copied out before anything is closed, so that CloseAll does not run
    // while the stack's own list of layers is being walked.
    std::vector<std::string> layers;
    for (const LayerData& layer : windows->MapStack()->GetStackLayers()) layers.push_back(layer.layerName);
    for (const std::string& layer : layers) windows->MapStack()->CloseAll(layer);
    Settle();
  }
}

TEST_F(MapHudTest, ThePlayerIdAndTheFeaturedEventWaitForTheirServices) {
  auto calendars = std::make_shared<FakeCalendars>();
  // Bound before the HUD opens but not initialised, so the HUD has a calendar service that exists
  // and is not ready.
  container.BindInstance<ICalendarManager>(calendars);
  MapHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  UIModelContextBase* context = hud->ModelContext.Get();
  ASSERT_NE(context, nullptr);
  library::Value value;
  // No user record has been created, so the context must have no entry for the player's id at all,
  // rather than a zero.
  EXPECT_FALSE(context->SearchWithKey(MapHud::PLAYER_ID_KEY, value, false));
  // 2 to the power of 40 is 1099511627776, too large for 32 bits. If the id were narrowed anywhere
  // between the record and the label, the digits would no longer match.
  h.dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(int64_t{1} << 40));
  EXPECT_EQ(Read<int64_t>(context, MapHud::PLAYER_ID_KEY), int64_t{1} << 40);
  Settle(2);
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*hud->transform(), hudparts::PLAYER_ID_LABEL), "1099511627776")
      << "the map's HUD shows the player's id";

  const auto leaderboards = h.dataCenter->GetDataContainer<standalone::StandaloneLeaderboardSharedData>(
      standalone::StandaloneLeaderboardSharedData::KEY);
  // Makes the HUD look for the featured event while the calendars are not initialised. The look-up
  // must leave the key without a value.
  leaderboards->NotifyChange();
  EXPECT_FALSE(context->SearchWithKey("calendarEvent", value, false)) << "the calendars are not ready";
  calendars->Initialize();
  // The same notification as before, sent again after Initialize. The readiness of the calendars
  // is the one thing that changed, so the value found next depends on it.
  leaderboards->NotifyChange();
  EXPECT_TRUE(context->SearchWithKey("calendarEvent", value, false));
  // Removes the value the leaderboard change brought in. Finding it again afterwards shows that a
  // change of the gift bar data also refreshes the event.
  context->ClearValue("calendarEvent");
  h.dataCenter->GetDataContainer<GiftbarSharedData>(GiftbarSharedData::KEY)->NotifyChange();
  EXPECT_TRUE(context->SearchWithKey("calendarEvent", value, false));
}

// The radar button opens the radar on the current game stack: on the player's base before the
// HUD gave it a cell, on the view's centre after, never selecting what stands there.
class RadarButtonWindows final : public IWindowUIManager {
 public:
  // Records the data of each requested window and builds none, so a test can read exactly what the
  // radar button asked for.
  class Stack final : public IWindowUIStack {
   public:
    void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back(pWindowData); }
    std::vector<std::shared_ptr<WindowUIData>> opened;
  };
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  // Gives the address of the member below, so the stack lives exactly as long as this manager and
  // its recordings add up over several HUDs.
  IWindowUIStack* CurrentGameStack() override { return &stack; }
  Stack stack;
};

TEST_F(MapHudTest, TheRadarButtonOpensTheRadarOnTheBaseThenOnTheViewsCentre) {
  // No map camera yet: the HUD has no centre cell to give its radar.
  MapHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  RadarWidget* radar = hud->RadarButton.Get();
  ASSERT_NE(radar, nullptr);
  // The radar has been given no cell. HasPoint is what tells this state from a real cell,
  // including cell (0, 0).
  EXPECT_FALSE(radar->HasPoint());
  auto recording = std::make_shared<RadarButtonWindows>();
  // Swaps in the recording manager before the press, so the radar's request ends up in its list
  // instead of on the real stacks.
  radar->SetServices(recording, nullptr);
  ASSERT_NE(radar->gameObject()->GetComponent<engine::Button>(), nullptr) << "the radar button is a button";
  std::string path;
  // Climbs from the radar to the HUD and puts each name in front. For a radar "B" inside "A"
  // inside the HUD this gives "A/B". The HUD's own name is left out because presses are looked up
  // below it.
  for (const engine::Transform* at = radar->transform(); at != nullptr && at != hud->transform(); at = at->parent()) {
    path = path.empty() ? at->gameObject()->name() : at->gameObject()->name() + "/" + path;
  }
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*hud->gameObject(), path));
  ASSERT_EQ(recording->stack.opened.size(), 1u);
  auto first = std::dynamic_pointer_cast<RadarUIData>(recording->stack.opened[0]);
  ASSERT_TRUE(first);
  // (-1, -1) is the coordinate the radar data carries when no cell was given. It differs from (0,
  // 0), which is a real cell.
  EXPECT_EQ(first->Coord, library::Point2D(-1, -1)) << "no cell yet: the player's base";

  // The HUD opened again over a published map camera gives its radar the view's centre.
  windows->MapStack()->CloseAll("HUD");
  Settle(2);
  // The camera is published while no HUD is open, so the next one finds it during set-up. It is
  // created over cell (0, 0) and then moved to (40.5, 41.5), which lies in cell (40, 41).
  PublishCamera(MakeMapCamera());
  LookAt({40.5F, 41.5F});
  hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_NE(hud->RadarButton.Get(), nullptr);
  // The services were replaced on the earlier HUD's radar, so the radar of the reopened HUD has to
  // be given the recorder too.
  hud->RadarButton->SetServices(recording, nullptr);
  ASSERT_TRUE(hud->RadarButton->HasPoint());
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*hud->gameObject(), path));
  // The recorder is shared by both HUDs and still holds the first request, so the new one is at
  // index 1.
  ASSERT_EQ(recording->stack.opened.size(), 2u);
  auto second = std::dynamic_pointer_cast<RadarUIData>(recording->stack.opened[1]);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->Coord, library::Point2D(40, 41));
  // The radar is to be centred on the cell without selecting what stands there, so this flag must
  // stay off.
  EXPECT_FALSE(second->SelectCoord);
}

// A press on the HUD's control at pPath.
bool PressOn(MapHud* pHud, const std::string& pPath) {
  // Stricter than a bare probe press: a path that leads nowhere or a control hidden by itself or
  // by a parent gives false. The null check comes first, as the activity check needs the object.
  engine::Transform* control = pHud->transform()->Find(pPath);
  return control != nullptr && control->gameObject()->activeInHierarchy() && vyk::testing::UIProbe::Press(*pHud->gameObject(), pPath);
}

TEST_F(MapHudTest, EachButtonOfTheTemplateOpensItsWindowFromAPress) {
  const std::pair<const char*, const char*> cases[] = {
      {MapHud::PROFILE_BUTTON_NAME, "CommanderProfileUI"},
      {MapHud::STORE_BUTTON_NAME, "BundleUI"},
      {MapHud::VIP_BUTTON_NAME, "VipUI"},
      {MapHud::TERRITORY_MAP_BUTTON_NAME, "TerritoryMapUI"},
  };
  for (const auto& [control, scene] : cases) {
    MapHud* hud = OpenHud();
    ASSERT_NE(hud, nullptr) << control;
    // Unlike the bare probe press in the earlier button test, PressOn also demands that the
    // control is active in the hierarchy of the opened HUD.
    ASSERT_TRUE(PressOn(hud, control)) << control;
    Settle();
    EXPECT_EQ(Count(windows->MapStack(), scene), 1) << control;
    // Names first, closing second, for the same reason as in the earlier button test. The HUD's
    // layer is closed too, so the next round opens its own.
    std::vector<std::string> layers;
    for (const LayerData& layer : windows->MapStack()->GetStackLayers()) layers.push_back(layer.layerName);
    for (const std::string& layer : layers) windows->MapStack()->CloseAll(layer);
    Settle();
  }
}

TEST_F(MapHudTest, TheSearchGoHomeAndCloseControlsWorkFromPressesAndThePanelHoldsTheSearchTracker) {
  MapHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  int resets = 0;
  int homes = 0;
  h.bus->AddListener(PlayerBaseNotifications::RESET_SELECTION, library::NotifyDelegate<>([&] { ++resets; }));
  h.bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_HOME, library::NotifyDelegate<>([&] { ++homes; }));
  ASSERT_TRUE(PressOn(hud, MapHud::SEARCH_BUTTON_NAME));
  EXPECT_TRUE(hud->ObjectSearch->activeSelf());
  EXPECT_EQ(resets, 1);
  // The tracker sits on the panel object itself, so the HUD's ObjectSearch is the way to reach it.
  auto* tracker = hud->ObjectSearch->GetComponent<SearchTracker>();
  ASSERT_NE(tracker, nullptr) << "the search panel holds the search tracker";
  // The tracker must refer to the context on its own panel object. A reference to any other
  // context would leave this panel's controls and its tracker working on different values.
  EXPECT_EQ(tracker->modelContextBase.Get(), hud->ObjectSearch->GetComponent<UIModelContextBase>()) << "pointed at the HUD's own copy";
  ASSERT_NE(tracker->XLocationInput.Get(), nullptr);
  // The input field has to be a direct child of this panel, which shows that the tracker's
  // reference leads into this HUD's controls.
  EXPECT_EQ(tracker->XLocationInput->gameObject()->transform()->parent(), hud->ObjectSearch->transform());
  ASSERT_TRUE(PressOn(hud, std::string(MapHud::SEARCH_PANEL_NAME) + "/" + MapHud::CLOSE_SEARCH_BUTTON_NAME));
  EXPECT_FALSE(hud->ObjectSearch->activeSelf());
  ASSERT_TRUE(PressOn(hud, MapHud::GO_HOME_BUTTON_NAME));
  EXPECT_EQ(homes, 1);
  // The pointer toward the base flies the camera to the cell it points at.
  std::vector<library::Point2D> moves;
  h.bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                     library::NotifyDelegate<library::Point2D>([&](library::Point2D pCell) { moves.push_back(pCell); }));
  ASSERT_TRUE(PressOn(hud, MapHud::LOCATE_TRACK_CONTROL_PATH));
  EXPECT_EQ(moves, (std::vector<library::Point2D>{{0, 0}})) << "no base known yet: the first cell";
}

// A resource tile of the map: food (resource type 0) of level 1, at one cell.
class FoodTile final : public map::IMapResourceEntity {
 public:
  explicit FoodTile(library::Point2D pCell) : cell(pCell) {}
  // The type part of the id is what TileMap compares when it is asked for one kind of entity, so
  // Resource is needed for the tile to be listed.
  map::MapEntityId Id() const override { return map::MapEntityId(7, map::MapEntityType::Resource); }
  int32_t RealmId() const override { return 1; }
  library::Point2D Location() const override { return cell; }
  // The middle of the cell: a tile at (3, 4) has its focus at (3.5, 4.5).
  engine::Vector2 Focus() const override { return {static_cast<float>(cell.x) + 0.5F, static_cast<float>(cell.y) + 0.5F}; }
  library::Point2D Size() const override { return {1, 1}; }
  bool Contains(library::Point2D pCell) const override { return pCell == cell; }
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  // Has to agree with the key under which FoodPackages stores the food's package, otherwise the
  // row would find no icon name.
  int32_t ResourceType() const override { return 0; }
  int32_t Level() const override { return 1; }
  int64_t CurrentResourceAmount() const override { return 900; }
  map::AllianceDisplayPtr AllianceDisplayData() const override { return nullptr; }
  std::shared_ptr<const map::IMapResourceArmyInfo> OccupyingArmyInfo() const override { return nullptr; }
  bool IsOccupied() const override { return false; }
  library::Point2D cell;
};

// Map data backed by a plain list that a test fills directly. Both reads append to the caller's
// vector and do not clear it first.
class TileMap final : public map::MapSharedData {
 public:
  void GetEntities(std::vector<map::MapEntityPtr>& pOutput) const override { pOutput.insert(pOutput.end(), entities.begin(), entities.end()); }
  void GetEntities(std::vector<map::MapEntityPtr>& pOutput, map::MapEntityType pType) const override {
    for (const auto& entity : entities) {
      // The filter looks at the type in the entity's id, not at its C++ class.
      if (entity->Id().Type == pType) pOutput.push_back(entity);
    }
  }
  std::vector<map::MapEntityPtr> entities;
};

// The food's display package, which names its icon.
class FoodPackages final : public testing::NullGameData {
 public:
  // Builds the chain the icon look-up has to follow: obtainable packages under key 1, then
  // resource type 0, then the "Icon" entry, which holds "icon_food". The filled storage is moved
  // into a shared constant object that every later call returns.
  FoodPackages() {
    data::DisplayPackageDataStorage storage;
    data::DisplayPackageData food;
    food.contents["Icon"] = std::string("icon_food");
    data::DisplayPackageDataStorage::Packages resources;
    resources[0] = food;
    storage.obtainablePackages[1] = resources;
    packages = std::make_shared<const DisplayPackageGameData>(std::move(storage));
  }
  std::shared_ptr<const DisplayPackageGameData> DisplayPackages() const override { return packages; }
  std::shared_ptr<const DisplayPackageGameData> packages;
};

// The search panel's resource list: each resource tile's row shows the resource's icon, named by
// the resource's display package.
TEST_F(MapHudTest, TheSearchPanelsResourceRowsShowTheResourcesIcon) {
  // The sprite collections hang on the window stacks' root object. A missing object and a missing
  // component both leave the holder null, so a single assertion covers them.
  engine::GameObject* stacks = vyk::testing::UIProbe::Find(WindowStacksScene::SCENE_NAME);
  auto* holder = stacks != nullptr ? stacks->GetComponent<SpriteCollectionHolder>() : nullptr;
  ASSERT_NE(holder, nullptr) << "the window stacks' sprite collections";
  auto icons = std::make_shared<SpriteCollection>();
  icons->assetName = "IconSprites";
  icons->collectionName = "Icons";
  // The sprite's name must equal the "Icon" entry in FoodPackages, since that text is what links
  // the package to the picture.
  icons->collection = {"icon_food"};
  holder->SetCollections({icons});
  // Restores the sprite collections when the test scope ends. A failed ASSERT returns from the
  // test at once, and a destructor still runs then, where a call at the end would be skipped.
  struct ResetSprites {
    ~ResetSprites() { TempSpriteSystem::ResetCollection(); }
  } resetSprites;
  // The game data, the map data and the bookmarks are all put in place before OpenHud, so the HUD
  // and its tracker find them when they are built.
  container.BindInstance<IGameData>(std::make_shared<FoodPackages>());
  auto world = std::make_shared<TileMap>();
  world->entities = {std::make_shared<FoodTile>(library::Point2D{3, 4})};
  h.dataCenter->CreateDataContainer<map::MapSharedData>(map::MapSharedData::KEY, world);
  // A saved record with no filters and no bookmarks, stored before the manager is created so that
  // it has something to read.
  h.blobs->texts[BookmarkManager::BlobKey] = R"({"_data":{"searchFilters":{},"bookmarks":[]}})";
  auto bookmarks = std::make_shared<BookmarkManager>(nullptr, h.dataCenter, h.blobs, h.bus, h.mainLoop);
  container.BindInstance<BookmarkManager>(bookmarks);
  MapHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(PressOn(hud, MapHud::SEARCH_BUTTON_NAME));
  auto* tracker = hud->ObjectSearch->GetComponent<SearchTracker>();
  ASSERT_NE(tracker, nullptr);
  // The tracker becomes ready after a read that runs off the main thread. Each turn runs a frame
  // to let results in and sleeps a millisecond to give the read time; after ten seconds the loop
  // gives up and the assertion below reports it.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!tracker->IsInitialized() && std::chrono::steady_clock::now() < until) {
    h.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(tracker->IsInitialized());
  Settle(2);
  // The menu must be slid in first, because while it is slid out its tabs take no press.
  ASSERT_TRUE(PressOn(hud, std::string(MapHud::SEARCH_PANEL_NAME) + "/OpenButtons/MapButtons/OpenButton"));
  ASSERT_TRUE(PressOn(hud, std::string(MapHud::SEARCH_PANEL_NAME) + "/Menu/Tabs/ResourceListTab"));
  // Fills the lists on request, so the check does not depend on when the tracker would refresh
  // them by itself.
  tracker->PopulateSearchLists();
  Settle(2);
  engine::Transform* list = hud->ObjectSearch->transform()->Find(std::string("Menu/Lists/ResourceList/") + SearchTracker::ROWS);
  ASSERT_NE(list, nullptr);
  const std::vector<engine::GameObject*> rows = vyk::testing::UIProbe::ShownChildren(*list);
  ASSERT_EQ(rows.size(), 1U) << "one row per resource tile";
  // Here the whole chain meets: the tile's resource type 0 leads to the food package, its "Icon"
  // entry to the sprite name, and the name to the collection set on the holder.
  EXPECT_EQ(vyk::testing::UIProbe::ShownSprite(*rows[0]->transform(), RadarLocationRows::ICON), "icon_food");
  bookmarks->Dispose();
}

TEST_F(MapHudTest, TheSearchPanelListsTheBookmarksAndARowsControlsGoToItsCellAndDeleteIt) {
  h.blobs->texts[BookmarkManager::BlobKey] = R"({"_data":{"searchFilters":{},"bookmarks":[]}})";
  auto bookmarks = std::make_shared<BookmarkManager>(nullptr, h.dataCenter, h.blobs, h.bus, h.mainLoop);
  container.BindInstance<BookmarkManager>(bookmarks);
  std::vector<library::Point2D> moves;
  h.bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                     library::NotifyDelegate<library::Point2D>([&](library::Point2D pCell) { moves.push_back(pCell); }));
  MapHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(PressOn(hud, MapHud::SEARCH_BUTTON_NAME));
  engine::Transform* list = hud->ObjectSearch->transform()->Find(MapHud::SEARCH_BOOKMARK_LIST_NAME);
  ASSERT_NE(list, nullptr);
  // Counts the rows a player would see: children that are switched off and children without a
  // RadarLocationItem are left out. It is called again after every change, so no row pointer is
  // kept across a rebuild of the list.
  const auto rows = [list] {
    std::vector<engine::GameObject*> shown;
    for (int i = 0; i < list->childCount(); ++i) {
      engine::GameObject* row = list->GetChild(i)->gameObject();
      if (row->activeSelf() && row->GetComponent<RadarLocationItem>() != nullptr) shown.push_back(row);
    }
    return shown;
  };
  // Takes for granted that the row has a "title" child with a Text on it, so it is to be used on
  // rows found by the function above.
  const auto title = [](engine::GameObject* pRow) { return pRow->transform()->Find("title")->gameObject()->GetComponent<engine::Text>()->text(); };
  // The record is read off the main thread: a bounded wait for the tracker.
  auto* tracker = hud->ObjectSearch->GetComponent<SearchTracker>();
  ASSERT_NE(tracker, nullptr);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!tracker->IsInitialized() && std::chrono::steady_clock::now() < until) {
    h.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(tracker->IsInitialized());
  // The panel shows its open buttons once the frame after the read has run.
  Settle(2);
  ASSERT_TRUE(PressOn(hud, std::string(MapHud::SEARCH_PANEL_NAME) + "/OpenButtons/MapButtons/OpenButton"));
  ASSERT_TRUE(PressOn(hud, std::string(MapHud::SEARCH_PANEL_NAME) + "/Menu/Tabs/BookmarkListTab"));
  // Two places bookmarked, as the bookmark window does.
  h.bus->Notify(map::MapNotifications::ADD_BOOKMARK, library::Point2D{5, 6}, std::string("mine"));
  // The two cells and names are all different, which lets the checks below tell from a title, a
  // move or a look-up which bookmark was meant.
  h.bus->Notify(map::MapNotifications::ADD_BOOKMARK, library::Point2D{70, 80}, std::string("camp"));
  Settle(2);
  ASSERT_EQ(rows().size(), 2U) << "one row per bookmark";
  EXPECT_EQ(title(rows()[0]), "mine");
  EXPECT_EQ(title(rows()[1]), "camp");
  // The second row's go-to moves the camera to its cell; its delete removes that bookmark only.
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*rows()[1], RadarLocationRows::GO_TO_BUTTON));
  // Compares the whole list, so a second move, or a move to the first row's cell (5, 6), would
  // fail as well.
  EXPECT_EQ(moves, (std::vector<library::Point2D>{{70, 80}}));
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*rows()[1], RadarLocationRows::DELETE_BUTTON));
  Settle(2);
  ASSERT_EQ(rows().size(), 1U);
  EXPECT_EQ(title(rows()[0]), "mine");
  // Asks the manager too: the row must be gone from the bookmarks themselves and not just from the
  // panel.
  EXPECT_FALSE(bookmarks->HasBookmark({70, 80}));
  EXPECT_TRUE(bookmarks->HasBookmark({5, 6}));
  bookmarks->Dispose();
}

// The shown controls below pRoot whose point on the screen a tap does not reach (the tap there
// reaches another object, or nothing), each with what it reaches.
std::vector<std::string> Unreached(const engine::GameObject& pRoot) {
  // Returns descriptions rather than a count, so a failed comparison with an empty list names each
  // blocked control and what lies over it.
  std::vector<std::string> missed;
  std::vector<engine::Selectable*> controls;
  for (engine::Button* button : pRoot.GetComponentsInChildren<engine::Button>(false)) controls.push_back(button);
  for (engine::Toggle* toggle : pRoot.GetComponentsInChildren<engine::Toggle>(false)) controls.push_back(toggle);
  for (engine::Selectable* control : controls) {
    // Hidden controls and controls that are switched off are not expected to take a tap, so they
    // do not count as missed.
    if (!control->gameObject()->activeInHierarchy() || !control->IsInteractable()) continue;
    const vyk::testing::UIProbe::TapTarget target = vyk::testing::UIProbe::TapTargetAt(vyk::testing::UIProbe::Centre(*control->gameObject()));
    // Both parts are needed: the tap must cause a click, and it must arrive at this very control
    // and not at something drawn over it.
    if (target.clicks && target.at == control->transform()) continue;
    missed.push_back(control->gameObject()->name() + " reaches " + (target.at != nullptr ? target.at->gameObject()->name() : "nothing"));
  }
  return missed;
}

// The search panel as a player taps it: opened by its button, its slide toggle slides the menu in,
// where the toggle, the open buttons and every control of the menu (the tabs, the back and
// bookmark controls, the lists' level controls) each take the tap at their own point; the toggle
// slides the menu out again and still takes its tap there.
TEST_F(MapHudTest, TheSearchPanelsSlideToggleAndTheMenusControlsEachTakeTheTapAtTheirPoint) {
  h.blobs->texts[BookmarkManager::BlobKey] = R"({"_data":{"searchFilters":{},"bookmarks":[]}})";
  auto bookmarks = std::make_shared<BookmarkManager>(nullptr, h.dataCenter, h.blobs, h.bus, h.mainLoop);
  container.BindInstance<BookmarkManager>(bookmarks);
  MapHud* hud = OpenHud();
  ASSERT_NE(hud, nullptr);
  engine::GameObject* search = hud->transform()->Find(MapHud::SEARCH_BUTTON_NAME)->gameObject();
  // Tap returns the object that received the tap. Comparing it with the button shows that nothing
  // lies over the button, which a press by path would not reveal.
  ASSERT_EQ(vyk::testing::UIProbe::Tap(*search), search);
  ASSERT_TRUE(hud->ObjectSearch->activeSelf());
  auto* tracker = hud->ObjectSearch->GetComponent<SearchTracker>();
  ASSERT_NE(tracker, nullptr);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!tracker->IsInitialized() && std::chrono::steady_clock::now() < until) {
    h.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(tracker->IsInitialized());
  Settle(2);
  ASSERT_TRUE(tracker->IsHidden());
  engine::GameObject* toggle = hud->ObjectSearch->transform()->Find(SearchTracker::SLIDE_TOGGLE)->gameObject();
  // Taps the toggle and runs frames until the menu stops. It gives false when the tap lands on
  // another object, or when the menu is still moving after 60 frames, so a stuck slide cannot hang
  // the test.
  const auto slide = [&] {
    if (vyk::testing::UIProbe::Tap(*toggle) != toggle) return false;
    for (int frame = 0; frame < 60 && tracker->IsMoving(); ++frame) h.Frame();
    return !tracker->IsMoving();
  };
  ASSERT_TRUE(slide());
  ASSERT_FALSE(tracker->IsHidden()) << "slid in";
  EXPECT_EQ(Unreached(*hud->ObjectSearch.Get()), std::vector<std::string>{}) << "the menu slid in";
  // The toggle has to stay reachable where it is now; if the slid-in menu covered it, a player
  // could not close the menu again.
  ASSERT_TRUE(slide()) << "the toggle under the slid-in menu";
  EXPECT_TRUE(tracker->IsHidden()) << "slid out";
  bookmarks->Dispose();
}

}  // namespace
}  // namespace vyk::quillon::gametest

namespace vyk::quillon::gametest {
namespace {

// A raider camp of one cell on the map.
class SearchedCamp final : public map::IMapNeutralArmyCampEntity {
 public:
  // Id, cell and level are set per camp, because these are what the list and its level filter tell
  // the camps apart by. Everything else is the same for all camps.
  SearchedCamp(int64_t pId, library::Point2D pCell, int32_t pLevel) : id(pId, map::MapEntityType::NeutralArmyCamp), cell(pCell), level(pLevel) {}
  map::MapEntityId Id() const override { return id; }
  int32_t RealmId() const override { return 1; }
  library::Point2D Location() const override { return cell; }
  engine::Vector2 Focus() const override { return {static_cast<float>(cell.x) + 0.5F, static_cast<float>(cell.y) + 0.5F}; }
  library::Point2D Size() const override { return {1, 1}; }
  bool Contains(library::Point2D pCell) const override { return pCell == cell; }
  bool IsMovingEntity() const override { return false; }
  engine::GameObject* SceneObject() const override { return nullptr; }
  // The numeric part of the entity id, so the army id and the map id of a camp always agree.
  int64_t ArmyId() const override { return id.Id; }
  int32_t ArmyTypeId() const override { return 4; }
  int32_t NpcLevel() const override { return level; }
  float Health() const override { return 100.0F; }
  map::MapEntityId id;
  library::Point2D cell;
  int32_t level;
};

// The same append-only reads as TileMap, filled with camps by the fixture below.
class SearchedMap final : public map::MapSharedData {
 public:
  void GetEntities(std::vector<map::MapEntityPtr>& pOutput) const override { pOutput.insert(pOutput.end(), entities.begin(), entities.end()); }
  void GetEntities(std::vector<map::MapEntityPtr>& pOutput, map::MapEntityType pType) const override {
    for (const auto& entity : entities) {
      if (entity->Id().Type == pType) pOutput.push_back(entity);
    }
  }
  std::vector<map::MapEntityPtr> entities;
};

// The search panel as the HUD builds it, driven by presses: the map's open button slides the menu
// in over the frames (the map's gestures off meanwhile), the tabs switch the lists, a category's
// level and filter controls narrow its rows, the bookmarks control remembers the list it came from
// for the back control, and closing gives the gestures back.
class MapHudSearchPanelTest : public MapHudTest {
 protected:
  // Everything the HUD reads is put in place before OpenHud. The fatal assertions matter here:
  // googletest does not run a test body after one fails in SetUp, so the tests use hud and tracker
  // without checking them.
  void SetUp() override {
    MapHudTest::SetUp();
    h.blobs->texts[BookmarkManager::BlobKey] = R"({"_data":{"searchFilters":{},"bookmarks":[]}})";
    container.BindInstance<BookmarkManager>(bookmarks);
    // Two camps of level 2 and one of level 5, listed out of order. A sorted list must bring the 5
    // to the front, and a filter on level 2 must drop exactly one row.
    world->entities = {std::make_shared<SearchedCamp>(1, library::Point2D{3, 4}, 2), std::make_shared<SearchedCamp>(2, library::Point2D{1, 1}, 5),
                       std::make_shared<SearchedCamp>(3, library::Point2D{9, 9}, 2)};
    h.dataCenter->CreateDataContainer<map::MapSharedData>(map::MapSharedData::KEY, world);
    // Registered before the panel is shown, so opens counts from the very first opening of the
    // menu.
    h.bus->AddListener(TrackerNotifications::ON_SEARCHTRACKER_OPENED, library::NotifyDelegate<>([this] { ++opens; }));
    hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    // This shows the panel with its menu still slid out. Tests that need the menu open it
    // themselves.
    ASSERT_TRUE(PressOn(hud, MapHud::SEARCH_BUTTON_NAME));
    tracker = hud->ObjectSearch->GetComponent<SearchTracker>();
    ASSERT_NE(tracker, nullptr);
    // The record is read off the main thread: a bounded wait for the tracker.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!tracker->IsInitialized() && std::chrono::steady_clock::now() < until) {
      h.Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(tracker->IsInitialized());
  }
  void TearDown() override {
    // The manager was given the harness's bus and main loop, so it is disposed of before the base
    // fixture is taken down.
    bookmarks->Dispose();
    MapHudTest::TearDown();
  }
  engine::Transform* Panel() const { return hud->ObjectSearch->transform(); }
  // Paths start below the search panel. The result is also used as an answer: false is what a
  // control gives when it cannot be pressed.
  bool Press(const std::string& pPath) { return PressOn(hud, std::string(MapHud::SEARCH_PANEL_NAME) + "/" + pPath); }
  // The menu's x, to the nearest whole unit (700: slid out, 0: in).
  int MenuPosition() const {
    auto* menu = dynamic_cast<engine::RectTransform*>(Panel()->Find(SearchTracker::MENU));
    // -1 for a missing menu matches neither end of the slide, so no check for 0 or 700 can pass by
    // accident. Rounding hides small float remainders of the movement.
    return menu != nullptr ? static_cast<int>(std::lround(menu->anchoredPosition().x)) : -1;
  }
  // Gives the level texts in the order the rows are shown, which lets one comparison check both
  // the sorting and the filtering.
  std::vector<std::string> Levels(const std::string& pList) const {
    std::vector<std::string> levels;
    engine::Transform* rows = Panel()->Find("Menu/Lists/" + pList + "/Rows");
    // A missing row container gives a marker text, so it cannot be mistaken for a list that is
    // there but empty.
    if (rows == nullptr) return {"(no rows)"};
    for (engine::GameObject* row : vyk::testing::UIProbe::ShownChildren(*rows)) {
      if (row->GetComponent<RadarLocationItem>() != nullptr) levels.push_back(vyk::testing::UIProbe::LabelText(*row->transform(), "level"));
    }
    return levels;
  }
  // The names of the shown lists, each followed by a space, so a single list reads "RaiderList ".
  // A second list left visible would make the text longer and fail the comparison.
  std::string ListsShown() const { return vyk::testing::UIProbe::ShownStates(*Panel(), "Menu/Lists"); }

  // Created with the fixture object, before SetUp runs. This works because h belongs to a base
  // class, and base classes are constructed before these members.
  std::shared_ptr<BookmarkManager> bookmarks = std::make_shared<BookmarkManager>(nullptr, h.dataCenter, h.blobs, h.bus, h.mainLoop);
  std::shared_ptr<SearchedMap> world = std::make_shared<SearchedMap>();
  MapHud* hud = nullptr;
  SearchTracker* tracker = nullptr;
  int opens = 0;
};

TEST_F(MapHudSearchPanelTest, TheOpenButtonSlidesTheMenuInAndTheSlideToggleOutWithTheGesturesOffMeanwhile) {
  EXPECT_EQ(vyk::testing::UIProbe::ShownStates(*Panel(), SearchTracker::OPEN_BUTTONS), "MapButtons ") << "the map HUD shows the map's buttons";
  EXPECT_EQ(MenuPosition(), 700) << "slid out";
  ASSERT_TRUE(Press("OpenButtons/MapButtons/OpenButton"));
  EXPECT_EQ(opens, 1);
  EXPECT_FALSE(mapGestures->IsEnabled());
  h.Frame();
  // Read after a single frame. A value strictly between 0 and 700 shows that the menu is on its
  // way and did not jump to its end.
  const int halfway = MenuPosition();
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 700) << "the menu moves over the frames";
  Settle(5);
  EXPECT_EQ(MenuPosition(), 0);
  EXPECT_FALSE(mapGestures->IsEnabled()) << "the gestures stay off while the menu is shown";
  // The open button can still be pressed while the menu is in, so the press itself succeeds; the
  // unchanged count shows that it had no effect.
  ASSERT_TRUE(Press("OpenButtons/MapButtons/OpenButton"));
  EXPECT_EQ(opens, 1) << "shown already: the open button does nothing";
  ASSERT_TRUE(Press(SearchTracker::SLIDE_TOGGLE));
  Settle(5);
  EXPECT_EQ(MenuPosition(), 700);
  EXPECT_TRUE(mapGestures->IsEnabled()) << "closed: the map has its gestures back";
  // Opened again, the HUD's close control hides the panel: the gestures come back at once.
  ASSERT_TRUE(Press(SearchTracker::SLIDE_TOGGLE));
  // The slide toggle opens the menu as well as closing it, and this way of opening is announced
  // just like the open button's.
  EXPECT_EQ(opens, 2);
  EXPECT_FALSE(mapGestures->IsEnabled());
  // No frame is run between this press and the checks, so the gestures have to return with the
  // press itself instead of at the end of a slide.
  ASSERT_TRUE(Press(MapHud::CLOSE_SEARCH_BUTTON_NAME));
  EXPECT_FALSE(hud->ObjectSearch->activeSelf());
  EXPECT_TRUE(mapGestures->IsEnabled()) << "a hidden panel holds no gestures";
}

// Slid out, the menu's controls are off the screen and take nothing, neither a press nor a tap at
// their place; opening the panel gives them back at once, closing takes them away at its end.
TEST_F(MapHudSearchPanelTest, SlidOutTheMenusControlsTakeNoPressAndNoTap) {
  using vyk::testing::UIProbe;
  Settle(2);
  ASSERT_TRUE(tracker->IsHidden());
  engine::Transform* tab = Panel()->Find("Menu/Tabs/RaiderListTab");
  ASSERT_NE(tab, nullptr);
  // Works out the tab's centre anew on each call, because the tab moves with the menu. Both the
  // click and the object it reaches have to be right.
  const auto tapReaches = [&] {
    const UIProbe::TapTarget target = UIProbe::TapTargetAt(UIProbe::Centre(*tab->gameObject()));
    return target.clicks && target.at == tab;
  };
  EXPECT_FALSE(Press("Menu/Tabs/RaiderListTab")) << "a press on the slid-out tab";
  EXPECT_FALSE(Press("Menu/Lists/ResourceList/LevelUpButton")) << "a press on a slid-out level control";
  EXPECT_FALSE(tapReaches()) << "a tap where the slid-out tab is";
  // The refused press must also have left no trace in the panel's state, where the shown list is
  // recorded.
  EXPECT_NE(Read<std::string>(tracker->modelContextBase.Get(), SearchTracker::LIST_STATE_KEY), "RaiderList");
  ASSERT_TRUE(Press("OpenButtons/MapButtons/OpenButton"));
  // No frame has passed since the open button was pressed, so the controls must answer from the
  // start of the slide and not from its end.
  EXPECT_TRUE(Press("Menu/Tabs/RaiderListTab")) << "opening: the menu's controls are there at once";
  Settle(5);
  EXPECT_FALSE(tracker->IsMoving());
  EXPECT_TRUE(tapReaches()) << "slid in";
  ASSERT_TRUE(Press(SearchTracker::SLIDE_TOGGLE));
  // A single frame puts the menu in the middle of sliding out, the one stage where it is already
  // closing but its controls still answer.
  h.Frame();
  ASSERT_TRUE(tracker->IsMoving());
  EXPECT_TRUE(Press("Menu/Tabs/ResourceListTab")) << "still sliding out: still on the screen";
  Settle(5);
  ASSERT_FALSE(tracker->IsMoving());
  EXPECT_EQ(MenuPosition(), 700);
  EXPECT_FALSE(Press("Menu/Tabs/RaiderListTab")) << "slid out again";
  EXPECT_FALSE(tapReaches());
  // ResourceList was chosen by the press made during the slide. The later press on RaiderListTab
  // was refused, so it must not have replaced it.
  EXPECT_EQ(Read<std::string>(tracker->modelContextBase.Get(), SearchTracker::LIST_STATE_KEY), "ResourceList");
}

TEST_F(MapHudSearchPanelTest, TabsSwitchTheListsAndACategorysLevelControlsNarrowItsRows) {
  ASSERT_TRUE(Press("OpenButtons/MapButtons/OpenButton"));
  Settle(5);
  ASSERT_TRUE(Press("Menu/Tabs/RaiderListTab"));
  Settle(2);
  EXPECT_EQ(ListsShown(), "RaiderList ");
  EXPECT_EQ(Read<std::string>(tracker->modelContextBase.Get(), SearchTracker::LIST_STATE_KEY), "RaiderList");
  // The camps were added with levels 2, 5, 2, so this order has to come from the tracker's
  // sorting.
  EXPECT_EQ(Levels("RaiderList"), (std::vector<std::string>{"5", "2", "2"})) << "highest level first, then the nearest";
  // The filter starts off at the player's limit (0 without game data); two steps up, then on.
  ASSERT_TRUE(Press("Menu/Lists/RaiderList/LevelUpButton"));
  // With the press just before, this takes the level from 0 to 2, one step per press.
  ASSERT_TRUE(Press("Menu/Lists/RaiderList/LevelUpButton"));
  Settle(2);
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*Panel(), "Menu/Lists/RaiderList/SearchLevel"), "2");
  EXPECT_EQ(Levels("RaiderList").size(), 3U) << "the filter is off: the level changes nothing yet";
  ASSERT_TRUE(Press("Menu/Lists/RaiderList/FilterToggle"));
  Settle(2);
  EXPECT_TRUE(Panel()->Find("Menu/Lists/RaiderList/FilterOn/Mark")->gameObject()->activeSelf());
  // The filter keeps exactly the chosen level and is not a minimum: at 2 the camp of level 5
  // disappears.
  EXPECT_EQ(Levels("RaiderList"), (std::vector<std::string>{"2", "2"}));
  ASSERT_TRUE(Press("Menu/Lists/RaiderList/LevelDownButton"));
  Settle(2);
  // The level is now 1. The empty list also shows that the row container is still there, since
  // Levels would give "(no rows)" without it.
  EXPECT_EQ(Levels("RaiderList"), (std::vector<std::string>{})) << "no camp of level 1";
  // The other categories keep their own filters.
  ASSERT_TRUE(Press("Menu/Tabs/ResourceListTab"));
  Settle(2);
  EXPECT_EQ(ListsShown(), "ResourceList ");
  // The raider list stands at level 1 with its filter on, while the resource list still shows 0
  // with its mark hidden.
  EXPECT_EQ(vyk::testing::UIProbe::LabelText(*Panel(), "Menu/Lists/ResourceList/SearchLevel"), "0");
  EXPECT_FALSE(Panel()->Find("Menu/Lists/ResourceList/FilterOn/Mark")->gameObject()->activeSelf());
  // The bookmarks control remembers the list it came from; back returns there.
  ASSERT_TRUE(Press(SearchTracker::MENU + std::string("/") + SearchTracker::BOOKMARKS_BUTTON));
  Settle(2);
  EXPECT_EQ(ListsShown(), "BookmarkList ");
  // Going to the bookmarks put one state on the stack. The back button takes it off again, and
  // with the count at 0 a further press must leave the shown list alone.
  EXPECT_EQ(tracker->GetMenuStateStackCount(), 1);
  ASSERT_TRUE(Press("Menu/BackButton"));
  Settle(2);
  EXPECT_EQ(ListsShown(), "ResourceList ");
  EXPECT_EQ(tracker->GetMenuStateStackCount(), 0);
  ASSERT_TRUE(Press("Menu/BackButton"));
  EXPECT_EQ(ListsShown(), "ResourceList ") << "nothing to go back to";
}

// The go-to under the panel's inputs: both must be numbers; each is clamped onto the map and
// written back, and the camera moves there.
TEST_F(MapHudSearchPanelTest, GoToClampsTheTypedCellOntoTheMapAndIgnoresTextThatIsNoNumber) {
  // Every cell the camera is sent to lands here, so a case can check for exactly one move or for
  // none.
  std::vector<library::Point2D> moves;
  h.bus->AddListener(map::MapNotifications::MAP_CAMERA_MOVE_TO_CELL,
                     library::NotifyDelegate<library::Point2D>([&](library::Point2D pCell) { moves.push_back(pCell); }));
  struct Case {
    std::string x, y;
    // Says whether the press should move the camera. Where it is false, the cell is not looked at.
    bool moves;
    library::Point2D cell;
    std::string shownX, shownY;
  };
  // Coordinates run from 0 to 767: 900 and 768 both become 767, and -5 and -1 become 0. Each axis
  // is limited on its own. Letters, an empty field and "1.5" are refused, and then both fields
  // keep the text as typed, even the one that was valid.
  const Case cases[] = {
      {"900", "-5", true, {767, 0}, "767", "0"},
      {"12", "34", true, {12, 34}, "12", "34"},
      {"-1", "768", true, {0, 767}, "0", "767"},
      {"a", "34", false, {}, "a", "34"},
      {"12", "", false, {}, "12", ""},
      {"1.5", "3", false, {}, "1.5", "3"},
  };
  for (const Case& row : cases) {
    // The listener keeps adding to the same vector, so the previous case's move has to be dropped
    // first.
    moves.clear();
    tracker->XLocationInput->SetText(row.x);
    tracker->YLocationInput->SetText(row.y);
    // The go-to control and its inputs belong to the panel and not to the sliding menu, so they
    // work here although the menu was never opened.
    ASSERT_TRUE(Press(MapHud::SEARCH_GO_TO_BUTTON_NAME));
    EXPECT_EQ(tracker->XLocationInput->text(), row.shownX);
    EXPECT_EQ(tracker->YLocationInput->text(), row.shownY);
    if (row.moves) {
      EXPECT_EQ(moves, (std::vector<library::Point2D>{row.cell})) << row.x << "," << row.y;
    } else {
      EXPECT_TRUE(moves.empty()) << row.x << "," << row.y;
    }
  }
}

// The war tracker or the quest tracker opening closes the open panel; the map gets its gestures
// back when the slide has ended.
TEST_F(MapHudSearchPanelTest, AnotherTrackerOpeningSlidesThePanelClosed) {
  // The notifications are taken by address so that the two can share one loop body. The first
  // round ends with the panel slid out, which is the state the second one opens it from.
  for (const auto* opened : {&TrackerNotifications::ON_WARTRACKER_OPENED, &PlayerTaskNotifications::ON_QUESTTRACKER_OPENED}) {
    ASSERT_TRUE(Press("OpenButtons/MapButtons/OpenButton"));
    Settle(5);
    ASSERT_EQ(MenuPosition(), 0);
    h.bus->Notify(*opened);
    // IsHidden changes as soon as closing begins, while the menu is still on its way out. Code
    // that needs the end of the slide has to look at the movement or the position instead.
    EXPECT_TRUE(tracker->IsHidden());
    EXPECT_FALSE(mapGestures->IsEnabled()) << "the slide has only begun";
    Settle(5);
    EXPECT_EQ(MenuPosition(), 700);
    // The gestures come back once the menu has reached 700, unlike the HUD's close control, which
    // gives them back at once.
    EXPECT_TRUE(mapGestures->IsEnabled());
  }
}

}  // namespace
}  // namespace vyk::quillon::gametest
