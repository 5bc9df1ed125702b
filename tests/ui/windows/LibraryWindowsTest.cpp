// The UI library's own window manager over real scenes: opening, replacing, closing down to a
// window, stash and restore, the drawing order and the overlay, a scene that does not load, the
// adapted window's notifications and gestures; the image size report; the library's test screens.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime/EngineHeartbeat.h"
#include "app/runtime/GameContainer.h"
#include "assets/input/FingerGesturesController.h"
#include "core/DataCenter.h"
#include "core/NotificationCenter.h"
#include "logic/conditions/PlayerBaseSharedData.h"
#include "logic/conditions/PlayerBaseSlotSharedData.h"
#include "platform/di/Container.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphics.h"
#include "platform/engine/Image.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Shader.h"
#include "ui/windows/library/ColorBlindSimulator.h"
#include "ui/windows/library/ImageSizeEvaluator.h"
#include "ui/windows/library/InjectedWindow.h"
#include "ui/windows/library/SpriteDefinition.h"
#include "ui/windows/library/UIAssetsDefinition.h"
#include "ui/windows/library/UICommonSetup.h"
#include "ui/windows/library/UISpriteSwapTest.h"
#include "ui/windows/library/UIUtils.h"
#include "ui/windows/library/WindowManager.h"
#include "WindowTestSupport.h"

namespace vyk::quillon {
namespace {

using ::testing::ElementsAre;
using Type = WindowManager::WindowManagerType;
using Context = WindowManager::UIContextType;

// The windows of a type by name, bottom first.
std::vector<std::string> Names(const WindowManager& pManager, Type pType) {
  // A scene opened twice appears twice, as in the "MenuB", "MenuA", "MenuB" stack below, so a name
  // does not identify one window.
  std::vector<std::string> names;
  for (Window* window : pManager.WindowsOf(pType)) names.push_back(window->WindowSceneName);
  return names;
}

// Builds a UI camera with an overlay canvas under it, makes the manager over both and registers
// five plain window scenes and an animated one. Tests open the scenes by name and then call
// Frames, because loads and moves finish during engine steps and not inside the call that asks for
// them.
class LibraryWindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* cameraObject = engine::GameObject::Create("UICamera");
    camera = cameraObject->AddComponent<engine::Camera>();
    auto* overlayObject = engine::GameObject::CreateUI("Overlay");
    overlayObject->transform()->SetParent(cameraObject->transform(), false);
    overlay = overlayObject->AddComponent<engine::Canvas>();
    // Window::Open, Replace and ReplaceAll take no manager argument, so the tests depend on this
    // one existing until TearDown destroys it.
    manager = WindowManager::Create(camera, overlay);
    for (auto [name, type] : {std::pair{"Hud", Type::HUDS}, std::pair{"MenuA", Type::MENUS}, std::pair{"MenuB", Type::MENUS},
                              std::pair{"Popup", Type::POPUPS}, std::pair{"System", Type::SYSTEM}}) {
      Register(name, type, false);
    }
    Register("AnimatedMenu", Type::MENUS, true);
  }
  // gtest runs this before the fixture's members are destroyed, so the manager goes while the
  // engine is still alive.
  void TearDown() override { WindowManager::Destroy(); }

  // A window scene: a canvas root carrying the window (with an animated root when asked).
  static void Register(const std::string& pName, Type pType, bool pAnimated) {
    // The builder runs when the scene is loaded, after Register has returned, so it captures its
    // arguments by value. Each load builds a new root, which lets one scene be open more than
    // once.
    engine::SceneManager::RegisterScene(pName, [pType, pAnimated](engine::Scene) {
      // Built inactive: the window registers once it is complete.
      auto* root = engine::GameObject::CreateUI("Root");
      root->SetActive(false);
      root->AddComponent<engine::Canvas>();
      if (pAnimated) {
        auto* animated = engine::GameObject::CreateUI(Window::ANIMATED_ROOT_NAME);
        animated->transform()->SetParent(root->transform(), false);
        auto* animator = animated->AddComponent<engine::Animator>();
        animator->AddState(Window::NORMAL_CLIPNAME);
        animator->AddState(Window::OFFSCREEN_CLIPNAME);
        // Each move lasts 0.3 seconds and then passes into its resting state: MoveIn into Normal,
        // MoveOut into OffScreen. At the 0.1 second step used by Frames, a move therefore spans
        // about three steps.
        animator->AddState(Window::MOVEIN_CLIPNAME, 0.3f, Window::NORMAL_CLIPNAME);
        animator->AddState(Window::MOVEOUT_CLIPNAME, 0.3f, Window::OFFSCREEN_CLIPNAME);
        animator->AddBehaviour(Window::MOVEIN_CLIPNAME, std::make_shared<MoveInBehaviour>());
        animator->AddBehaviour(Window::MOVEOUT_CLIPNAME, std::make_shared<MoveOutBehaviour>());
      }
      auto* window = root->AddComponent<Window>();
      window->Reset();
      // Set after Reset, so that Reset cannot overwrite it, and before activation, so the window
      // registers under the right type.
      window->WindowType = pType;
      root->SetActive(true);
    });
  }
  // The default of three steps is 0.3 seconds, enough for one plain open or close. Tests that
  // queue two loads pass 6, and the animated one passes 10 to cover its moves as well.
  void Frames(int pCount = 3) {
    for (int i = 0; i < pCount; ++i) engine.Step(0.1f);
  }

  // Declared first, so it is constructed before and destroyed after the other members. The raw
  // pointers below are not owned by the fixture.
  engine::Engine engine;
  engine::Camera* camera = nullptr;
  engine::Canvas* overlay = nullptr;
  WindowManager* manager = nullptr;
};

TEST_F(LibraryWindowManagerTest, OpenLoadsTheSceneAndAddsItsWindowOrderedByType) {
  Window::Open("MenuA", nullptr);
  // Open returns before the window exists: the load is still a running command until the engine
  // steps.
  EXPECT_TRUE(manager->CommandInProgress());
  Frames();
  Window::Open("Hud", nullptr);
  Frames();
  EXPECT_THAT(Names(*manager, Type::MENUS), ElementsAre("MenuA"));
  EXPECT_THAT(Names(*manager, Type::HUDS), ElementsAre("Hud"));
  Window* menu = manager->WindowsOf(Type::MENUS)[0];
  Window* hud = manager->WindowsOf(Type::HUDS)[0];
  EXPECT_TRUE(menu->IsActive());
  // The scene builds its root as "Root"; adding the window renames it after its scene and moves it
  // under the UI camera.
  EXPECT_EQ(menu->gameObject()->name(), "MenuA");
  EXPECT_EQ(menu->transform()->parent(), camera->transform());
  EXPECT_EQ(menu->WindowCanvas.Get()->worldCamera(), camera);
  // The HUD was opened after the menu and still sorts below it, so the type decides the order and
  // not the time of opening. The overlay takes the place directly under the menu, 11 - 1 = 10.
  EXPECT_EQ(hud->WindowCanvas.Get()->sortingOrder(), 1);
  EXPECT_EQ(menu->WindowCanvas.Get()->sortingOrder(), 11);
  EXPECT_TRUE(overlay->gameObject()->activeSelf());
  EXPECT_EQ(overlay->sortingOrder(), 10) << "just below the menu";
  EXPECT_EQ(engine::SceneManager::GetSceneByName("MenuA").IsValid(), false) << "merged into the active scene";
}

TEST_F(LibraryWindowManagerTest, ASecondOpenWaitsForTheFirstLoadAndEachBatchBindsItsOwnWindow) {
  Window::Open("MenuA", nullptr);
  Window::Open("Popup", nullptr);
  // Each Open queues a batch of two commands, a load and an ADD. The first load has already left
  // the queue and is running, so 1 + 2 = 3 remain.
  EXPECT_EQ(manager->QueuedCommands(), 3u) << "the first ADD and the whole second batch";
  Frames(6);
  EXPECT_THAT(Names(*manager, Type::MENUS), ElementsAre("MenuA"));
  EXPECT_THAT(Names(*manager, Type::POPUPS), ElementsAre("Popup"));
  EXPECT_EQ(manager->QueuedCommands(), 0u);
}

TEST_F(LibraryWindowManagerTest, ReplaceClosesTheTopOfTheTypeAndCloseToStopsAtItsTarget) {
  Window::Open("MenuA", nullptr);
  Frames();
  // Replace swaps the top window of the new window's type, so MenuA goes and a single menu is
  // left.
  Window::Replace("MenuB", nullptr);
  Frames();
  EXPECT_THAT(Names(*manager, Type::MENUS), ElementsAre("MenuB"));
  Window::Open("MenuA", nullptr);
  Frames();
  Window::Open("MenuB", nullptr);
  Frames();
  EXPECT_THAT(Names(*manager, Type::MENUS), ElementsAre("MenuB", "MenuA", "MenuB"));
  EXPECT_FALSE(manager->WindowsOf(Type::MENUS)[1]->IsActive()) << "covered windows move out";
  // MenuB is in the stack twice, at the bottom and on top. The search has to start from the top:
  // finding the bottom one first would close the two windows above it.
  manager->CloseTo("MenuB", false, Type::MENUS);
  EXPECT_EQ(manager->QueuedCommands(), 0u) << "the target is the top window: nothing to do";
  // With true the target is closed as well. From MenuB, MenuA, MenuB the upper two go and the
  // bottom MenuB remains.
  manager->CloseTo("MenuA", true, Type::MENUS);
  Frames();
  EXPECT_THAT(Names(*manager, Type::MENUS), ElementsAre("MenuB"));
  EXPECT_TRUE(manager->WindowsOf(Type::MENUS)[0]->IsActive()) << "the new top moves back in";
  Window::ReplaceAll("MenuA", nullptr);
  Frames();
  EXPECT_THAT(Names(*manager, Type::MENUS), ElementsAre("MenuA"));
}

TEST_F(LibraryWindowManagerTest, ClosingTheLastMenuHidesTheOverlayAndAClosingWindowClosesOnce) {
  // The HUD stays open throughout, which shows that the overlay follows the menu above it and is
  // hidden even though a window is still open.
  Window::Open("Hud", nullptr);
  Frames();
  Window::Open("MenuA", nullptr);
  Frames();
  Window* menu = manager->WindowsOf(Type::MENUS)[0];
  menu->Close();
  // This arrives before a frame has run, while the first close is still pending. It must not be
  // taken as a request to close something else, such as the HUD.
  menu->Close();
  Frames();
  EXPECT_TRUE(manager->WindowsOf(Type::MENUS).empty());
  EXPECT_THAT(Names(*manager, Type::HUDS), ElementsAre("Hud"));
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
}

TEST_F(LibraryWindowManagerTest, AnimatedWindowsHoldTheQueueUntilTheirMovesEnd) {
  Window::Open("AnimatedMenu", nullptr);
  // One step of 0.1 seconds is enough to load the window and start its move, but not to finish the
  // 0.3 seconds of it.
  Frames(1);
  // The list is checked before it is indexed, so a window that failed to load ends the test at the
  // assertion and not in an out of range access.
  Window* menu = manager->WindowsOf(Type::MENUS).empty() ? nullptr : manager->WindowsOf(Type::MENUS)[0];
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->IsAnimated);
  EXPECT_EQ(menu->WindowAnimator.Get()->currentState(), "MoveIn");
  Window::Open("MenuA", nullptr);
  EXPECT_TRUE(manager->CommandInProgress()) << "the move in is still running";
  // Ten steps give one second, which covers the rest of the move in, the load of MenuA and the 0.3
  // second move out.
  Frames(10);
  EXPECT_THAT(Names(*manager, Type::MENUS), ElementsAre("AnimatedMenu", "MenuA"));
  // The first two states come from opening the window and the last two from MenuA covering it. The
  // window is inactive once the move out has ended.
  EXPECT_THAT(menu->WindowAnimator.Get()->playedStates(), ElementsAre("MoveIn", "Normal", "MoveOut", "OffScreen"));
  EXPECT_FALSE(menu->IsActive());
}

TEST_F(LibraryWindowManagerTest, StashHidesTheContextsWindowsAndRestoreBringsThemBack) {
  Window::Open("Hud", nullptr);
  Frames();
  Window::Open("MenuA", nullptr);
  Frames();
  Window::Open("System", nullptr);
  Frames();
  // The first context is the one stashed and the second the one restored. The results are checked
  // without a frame in between, so the swap has to happen within the call.
  manager->StashThenRestore(Context::MAINBASE, Context::BATTLE);
  EXPECT_TRUE(manager->WindowsOf(Type::MENUS).empty());
  EXPECT_THAT(Names(*manager, Type::SYSTEM), ElementsAre("System")) << "system windows stay";
  // The HUD and the menu make two; the system window is not counted because it stays in place.
  EXPECT_EQ(manager->StashOf(Context::MAINBASE).size(), 2u);
  EXPECT_FALSE(manager->StashOf(Context::MAINBASE)[1]->IsActive());
  EXPECT_FALSE(manager->HasStash(Context::BATTLE)) << "nothing was stashed for the battle";
  Window::Open("MenuB", nullptr);
  Frames();
  // MenuB was opened while MenuA lay in the stash. Restoring does not merge the two sets: MenuB is
  // dropped and MenuA returns active, again without a frame passing.
  manager->Restore(Context::MAINBASE);
  EXPECT_THAT(Names(*manager, Type::MENUS), ElementsAre("MenuA")) << "what stood in its place is gone";
  EXPECT_TRUE(manager->WindowsOf(Type::MENUS)[0]->IsActive());
  EXPECT_FALSE(manager->HasStash(Context::MAINBASE));
}

TEST_F(LibraryWindowManagerTest, AScenesThatDoesNotLoadDropsItsBatchAndTheQueueGoesOn) {
  // The capture starts before the first Open, so the message is caught whether it is written
  // during the call or in a later frame.
  testing::LogCapture log;
  Window::Open("NoSuchScene", nullptr);
  // Queued behind the failing load before a frame has run. It can open only if the failure drops
  // the first batch whole, ADD included, and lets the next one start.
  Window::Open("Hud", nullptr);
  Frames(6);
  EXPECT_FALSE(manager->CommandInProgress());
  EXPECT_THAT(Names(*manager, Type::HUDS), ElementsAre("Hud"));
  EXPECT_EQ(log.CountContaining("Window scene 'NoSuchScene'"), 1u);
}

// Adds what an InjectedWindow works with: a container holding a notification bus and two gesture
// controllers, and a scene whose window blocks the main base's gestures. Opening and closing
// notices are collected in seen, in the order they arrive.
class InjectedWindowTest : public LibraryWindowManagerTest {
 protected:
  void SetUp() override {
    LibraryWindowManagerTest::SetUp();
    // The container is installed and filled before the scene can be loaded, so the bindings are
    // there when the window becomes active.
    library::GameContainer::SetDiContainer(&container);
    heartbeat = engine::GameObject::Create("_Heartbeat")->AddComponent<library::EngineHeartbeat>();
    bus = std::make_shared<library::NotificationCenter>(heartbeat);
    container.BindInstance<library::INotificationCenter>(bus);
    // Both controllers are bound to the same interface and told apart by id. Keeping them as
    // separate objects lets a test see that one is disabled while the other is left alone.
    container.BindInstance<IFingerGesturesController>(baseGestures, IFingerGesturesController::BASE_ID);
    container.BindInstance<IFingerGesturesController>(mapGestures, IFingerGesturesController::MAP_ID);
    engine::SceneManager::RegisterScene("AllianceInviteUI", [](engine::Scene) {
      auto* root = engine::GameObject::CreateUI("Root");
      root->SetActive(false);
      root->AddComponent<engine::Canvas>();
      auto* window = root->AddComponent<InjectedWindow>();
      window->Reset();
      window->WindowType = Type::MENUS;
      // Must be set before the root is activated, since registration is what makes the window act
      // on it.
      window->BlockedGestures = InjectedWindow::GestureType::MainBase;
      root->SetActive(true);
    });
    // The listeners capture the fixture, whose bus and seen list live equally long.
    bus->AddListener(library::NotificationKeys::ON_SCREEN_WINDOW_OPENED,
                     library::NotifyDelegate<std::string>([this](std::string pName) { seen.push_back("opened " + pName); }));
    bus->AddListener(library::NotificationKeys::ON_SCREEN_WINDOW_CLOSED,
                     library::NotifyDelegate<std::string>([this](std::string pName) { seen.push_back("closed " + pName); }));
  }
  void TearDown() override {
    // The manager and its windows go first, while the container is still installed. The global
    // pointer is then cleared, because the container it refers to is a member of this fixture and
    // is about to be destroyed.
    LibraryWindowManagerTest::TearDown();
    library::GameContainer::SetDiContainer(nullptr);
  }
  di::Container container;
  library::EngineHeartbeat* heartbeat = nullptr;
  std::shared_ptr<library::NotificationCenter> bus;
  // Built from no gesture components: the tests read just the list of reasons for being disabled.
  std::shared_ptr<FingerGesturesController> baseGestures = FingerGesturesController::FromComponents({});
  std::shared_ptr<FingerGesturesController> mapGestures = FingerGesturesController::FromComponents({});
  std::vector<std::string> seen;
};

TEST_F(InjectedWindowTest, ItBlocksItsGesturesWhileItLivesAndAnnouncesItsOpeningAndClosing) {
  Window::Open("AllianceInviteUI", std::make_shared<library::ValueDictionary>());
  Frames();
  ASSERT_EQ(manager->WindowsOf(Type::MENUS).size(), 1u);
  // The manager hands out plain Window pointers, and IsBlocked belongs to the derived class.
  auto* window = dynamic_cast<InjectedWindow*>(manager->WindowsOf(Type::MENUS)[0]);
  ASSERT_NE(window, nullptr);
  EXPECT_THAT(baseGestures->DisableReasons(), ElementsAre("UI Window Is Open"));
  EXPECT_TRUE(mapGestures->DisableReasons().empty());
  EXPECT_TRUE(window->IsBlocked(InjectedWindow::GestureType::MainBase));
  window->Close();
  window->Close();
  Frames();
  // Two calls to Close give two closing notices, though one window closes. A listener that counts
  // closings must allow for this.
  EXPECT_THAT(seen, ElementsAre("opened AllianceInviteUI", "closed AllianceInviteUI", "closed AllianceInviteUI"));
  // The reason added on opening is removed again, and the repeated Close leaves nothing behind.
  EXPECT_TRUE(baseGestures->DisableReasons().empty());
}

TEST_F(InjectedWindowTest, WithoutAManagerItStaysAsLoadedAndBlocksNothing) {
  // TearDown destroys the manager again after this test, so Destroy has to accept being called
  // when there is none.
  WindowManager::Destroy();
  // Loaded directly and not through Open, as there is no manager to run a queue. The additive mode
  // keeps the objects already in the active scene.
  engine::SceneManager::LoadScene("AllianceInviteUI", engine::LoadSceneMode::Additive);
  EXPECT_TRUE(baseGestures->DisableReasons().empty());
  // The root still has the name the scene gave it, because renaming it is part of adding the
  // window to a manager.
  EXPECT_NE(engine::GameObject::Find("Root"), nullptr) << "still active, unregistered";
}

// The base's records as a window reads them: buildings and slots by id, each with its scene object.
class BaseBuilding final : public IPlayerBaseBuilding {
 public:
  BaseBuilding(int64_t pId, int32_t pLevel, int32_t pSlot, engine::GameObject* pObject)
      : id(pId), level(pLevel), slot(pSlot), object(pObject) {}
  int32_t BuildingType() const override { return 1; }
  int32_t BuildingLevel() const override { return level; }
  int64_t UniqueId() const override { return id; }
  int32_t SlotId() const override { return slot; }
  engine::GameObject* SceneObject() const override { return object; }
  int64_t id;
  int32_t level;
  int32_t slot;
  // May be null, which stands for a building without a model in the scene.
  engine::GameObject* object;
};

// A slot may lack its scene object, as slot 6 does below. AttachedBuilding returns null here, so
// the link between the two can be found solely through the building's own SlotId.
class BaseSlot final : public IPlayerBaseSlot {
 public:
  BaseSlot(int32_t pId, engine::GameObject* pObject) : id(pId), object(pObject) {}
  int32_t SlotId() const override { return id; }
  int32_t SlotType() const override { return 0; }
  std::shared_ptr<IPlayerBaseBuilding> AttachedBuilding() const override { return nullptr; }
  engine::GameObject* SceneObject() const override { return object; }
  int32_t id;
  engine::GameObject* object;
};

class BaseBuildings final : public PlayerBaseSharedData {
 public:
  // An unknown id, such as 99 below, gives null and not an empty record.
  std::shared_ptr<IPlayerBaseBuilding> GetBuilding(int64_t pId) const override {
    for (const auto& building : buildings) {
      if (building->UniqueId() == pId) return building;
    }
    return nullptr;
  }
  void GetAllBuildings(std::vector<std::shared_ptr<IPlayerBaseBuilding>>& pOutput) const override {
    // Appends to the caller's list and leaves what is already in it.
    pOutput.insert(pOutput.end(), buildings.begin(), buildings.end());
  }
  std::shared_ptr<IPlayerBaseBuilding> GetNextCompletedBuilding() const override { return nullptr; }
  std::vector<std::shared_ptr<IPlayerBaseBuilding>> buildings;
};

// A linear search over a few slots. The difference between a null slot (ids 7, 8 and 9) and a slot
// whose object is null (id 6) matters to the caller: the test expects a fallback to the building
// for the first but not for the second.
class BaseSlots final : public PlayerBaseSlotSharedData {
 public:
  std::shared_ptr<IPlayerBaseSlot> GetSlot(int32_t pId) const override {
    for (const auto& slot : slots) {
      if (slot->SlotId() == pId) return slot;
    }
    return nullptr;
  }
  void GetAllSlots(std::vector<std::shared_ptr<IPlayerBaseSlot>>& pOutput) const override {
    pOutput.insert(pOutput.end(), slots.begin(), slots.end());
  }
  std::shared_ptr<IPlayerBaseSlot> GetSlotOfType(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<IPlayerBaseSlot>> GetSlotsOfType(int32_t) const override { return {}; }
  // No slot is ever offered: -1 is returned where an id would be, in line with the count of 0
  // below.
  int32_t GetAvailableSlotOfType(int32_t) const override { return -1; }
  int32_t GetAvailableSlotCountForType(int32_t) const override { return 0; }
  std::vector<std::shared_ptr<IPlayerBaseSlot>> slots;
};

TEST_F(InjectedWindowTest, ABuildingsWorldPositionComesFromItsSlotOrItsOwnObject) {
  auto dataCenter = std::make_shared<library::DataCenter>();
  container.BindInstance<library::IDataCenter>(dataCenter);
  // Each object gets a position of its own, so the vector returned tells which object it was read
  // from.
  auto at = [](const char* pName, engine::Vector3 pPosition) {
    auto* object = engine::GameObject::Create(pName);
    object->transform()->SetPosition(pPosition);
    return object;
  };
  auto* slotThree = at("Slot3", {30, 0, 3});
  auto* slotFive = at("Slot5", {50, 0, 5});
  auto* builtModel = at("Farm", {7, 1, 7});
  auto buildings = std::make_shared<BaseBuildings>();
  // The arguments are id, level, slot and scene object. Building 1 has level 2 and a model, so {7,
  // 1, 7} is expected although its slot 3 stands at {30, 0, 3}. Building 2 has level 0, so its
  // slot 5 answers with {50, 0, 5}.
  buildings->buildings = {std::make_shared<BaseBuilding>(1, 2, 3, builtModel),   // built: its model
                          std::make_shared<BaseBuilding>(2, 0, 5, nullptr),      // under construction: its slot
                          std::make_shared<BaseBuilding>(3, 0, 0, nullptr),      // level 0 on no slot
                          std::make_shared<BaseBuilding>(4, 3, 9, nullptr),      // built, no model
                          std::make_shared<BaseBuilding>(5, 0, 8, nullptr)};     // its slot is not registered
  auto slots = std::make_shared<BaseSlots>();
  slots->slots = {std::make_shared<BaseSlot>(3, slotThree), std::make_shared<BaseSlot>(5, slotFive),
                  std::make_shared<BaseSlot>(6, nullptr)};
  // Both stores are in place before the window opens, so they are found whenever it looks them up.
  dataCenter->CreateDataContainer<PlayerBaseSharedData>(PlayerBaseSharedData::DATA_KEY, buildings);
  dataCenter->CreateDataContainer<PlayerBaseSlotSharedData>(PlayerBaseSlotSharedData::DATA_KEY, slots);
  Window::Open("AllianceInviteUI", std::make_shared<library::ValueDictionary>());
  Frames();
  ASSERT_EQ(manager->WindowsOf(Type::MENUS).size(), 1u);
  const auto* window = dynamic_cast<InjectedWindow*>(manager->WindowsOf(Type::MENUS)[0]);
  ASSERT_NE(window, nullptr);
  const engine::Vector3 zero{0, 0, 0};
  struct Case {
    int64_t building;
    engine::Vector3 expected;
  };
  // Zero is the answer when nothing can be located: building 4 is built but has no model, building
  // 5 names slot 8, which is not in the store, and 99 is no building at all.
  for (const Case& c : {Case{1, {7, 1, 7}}, Case{2, {50, 0, 5}}, Case{3, zero}, Case{4, zero}, Case{5, zero}, Case{99, zero}}) {
    EXPECT_EQ(window->GetBuildingWorldPosition(c.building), c.expected) << "building " << c.building;
  }
  // The optional second argument is a slot id and is tried first. Slot 5 overrides building 1's
  // own model; slot 7 does not exist, so the model is used; slot 6 exists without an object, and
  // that ends the search at zero.
  EXPECT_EQ(window->GetBuildingWorldPosition(1, 5), (engine::Vector3{50, 0, 5})) << "a registered slot wins";
  EXPECT_EQ(window->GetBuildingWorldPosition(1, 7), (engine::Vector3{7, 1, 7})) << "no such slot: the building";
  EXPECT_EQ(window->GetBuildingWorldPosition(1, 6), zero) << "a registered slot without its object";
  dataCenter->Dispose();
}

TEST(InjectedWindowGeometryTest, AnElementsNormalisedPositionFollowsTheVirtualScreen) {
  engine::Engine engine;
  // Gives an aspect of 2000 / 1000 = 2, which the calculation takes from the screen and not from
  // the canvas.
  engine::Screen::SetResolution(2000, 1000);
  auto* root = engine::GameObject::CreateUI("Root");
  auto* canvas = root->AddComponent<engine::Canvas>();
  auto* element = engine::GameObject::CreateUI("Marker");
  element->transform()->SetParent(root->transform(), false);
  auto* rect = static_cast<engine::RectTransform*>(element->transform());
  // Equal minimum and maximum anchors make a single anchor point, to which the anchored position
  // is an offset.
  rect->SetAnchorMin({0.5f, 0.25f});
  rect->SetAnchorMax({0.5f, 0.25f});
  rect->SetAnchoredPosition({400, 100});
  // Without a scaler there is no virtual size to divide by, so the offset of {400, 100} does not
  // count.
  EXPECT_EQ(InjectedWindow::CalculateNDC(element, canvas), (engine::Vector2{0.5f, 0.25f})) << "no scaler: the anchors";
  // The virtual width is the reference height times the aspect, 800 * 2 = 1600, which here equals
  // the reference width too.
  root->AddComponent<engine::CanvasScaler>()->referenceResolution = {1600, 800};
  // H = 800, A = 2: (0.5 + 400 / 1600, 0.25 + 100 / 800).
  EXPECT_EQ(InjectedWindow::CalculateNDC(element, canvas), (engine::Vector2{0.75f, 0.375f}));
  // The resolution is static and would otherwise carry over into later tests.
  engine::Screen::ResetToDefaults();
}

TEST(UIAssetsDefinitionTest, TheLibrarysRootMakesTheWindowManagerOverItsCameraAndOverlay) {
  engine::Engine engine;
  auto* cameraTemplate = engine::GameObject::Create("Camera");
  auto* cameraMade = cameraTemplate->AddComponent<engine::Camera>();
  // Templates are kept inactive; the setup makes its own copies of them.
  cameraTemplate->SetActive(false);
  auto* overlayTemplate = engine::GameObject::CreateUI("Overlay");
  auto* overlayMade = overlayTemplate->AddComponent<engine::Canvas>();
  overlayTemplate->SetActive(false);
  auto definition = std::make_shared<UIAssetsDefinition>();
  definition->UICameraTemplate = cameraMade;
  definition->UIOverlayCanvasTemplate = overlayMade;
  auto* setupObject = engine::GameObject::Create("Setup");
  // Inactive until the definitions are assigned. Activating the object is what runs the setup, and
  // the manager is expected directly afterwards, with no engine step between.
  setupObject->SetActive(false);
  auto* setup = setupObject->AddComponent<UICommonSetup>();
  setup->UIAssets = definition;
  setup->UISprites = std::make_shared<SpriteDefinition>();
  setupObject->SetActive(true);
  ASSERT_NE(WindowManager::Instance(), nullptr);
  EXPECT_NE(WindowManager::Instance()->UICamera(), cameraMade) << "the copies, not the templates";
  // The overlay copy must point to the camera copy. Left on the template's camera, it would be
  // tied to an inactive object.
  EXPECT_EQ(WindowManager::Instance()->UIOverlay()->worldCamera(), WindowManager::Instance()->UICamera());
  EXPECT_EQ(UIAssetsDefinition::Instance(), definition);
  // All three instances are static, so each is cleared to keep the next test from finding them.
  WindowManager::Destroy();
  UIAssetsDefinition::SetInstance(nullptr);
  SpriteDefinition::SetInstance(nullptr);
}

TEST(ImageSizeEvaluatorTest, DiscrepanciesCompareTheArtWithItsDrawnSize) {
  struct Case {
    float aw, ah, gw, gh;
    float expected;
  };
  // Positive means the art is larger than drawn, negative that it is stretched. 256 drawn at 128
  // gives 256 / 128 - 1 = 1, and 64 drawn at 128 gives -(128 / 64 - 1) = -1. When the axes differ,
  // the larger deviation is reported: 100x100 drawn 100x300 has 0 across and -2 down, so -2.
  const std::vector<Case> cases = {{256, 256, 128, 128, 1}, {64, 64, 128, 128, -1}, {200, 100, 100, 100, 1},
                                   {100, 100, 100, 300, -2}, {100, 100, 100, 100, 0}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ImageSizeEvaluator::CalculateDiscrepancy(c.aw, c.ah, c.gw, c.gh), c.expected)
        << c.aw << "x" << c.ah << " drawn " << c.gw << "x" << c.gh;
  }
  // Zero sizes have no ratio, so the largest float is returned and not a NaN from dividing zero by
  // zero.
  EXPECT_EQ(ImageSizeEvaluator::CalculateDiscrepancy(0, 0, 0, 0), std::numeric_limits<float>::max());
}

TEST(ImageSizeEvaluatorTest, AReportListsImagesWithArtThenRawImagesWithTheFlagsAsked) {
  engine::Engine engine;
  auto* root = engine::GameObject::CreateUI("Root");
  root->AddComponent<engine::Canvas>();
  auto* evaluator = root->AddComponent<ImageSizeEvaluator>();
  auto* group = engine::GameObject::CreateUI("Group");
  group->transform()->SetParent(root->transform(), false);
  // The parent's scale halves the icon on screen without changing its own size: the element stays
  // 256 and the visual size is 128. That gives the icon its discrepancy of 256 / 128 - 1 = 1.00.
  group->transform()->SetLocalScale({0.5f, 0.5f, 1});
  auto* icon = engine::GameObject::CreateUI("Icon");
  icon->transform()->SetParent(group->transform(), false);
  static_cast<engine::RectTransform*>(icon->transform())->SetSizeDelta({256, 256});
  auto* image = icon->AddComponent<engine::Image>();
  image->SetSprite("sword");
  image->SetSpriteSize({256, 256});
  auto* blank = engine::GameObject::CreateUI("Blank");
  blank->transform()->SetParent(root->transform(), false);
  // Has no sprite, so it must not appear in the report.
  blank->AddComponent<engine::Image>();
  auto* photo = engine::GameObject::CreateUI("Photo");
  photo->transform()->SetParent(root->transform(), false);
  static_cast<engine::RectTransform*>(photo->transform())->SetSizeDelta({64, 64});
  auto texture = std::make_shared<engine::Texture2D>("portrait", "");
  texture->SetSize(64, 64);
  photo->AddComponent<engine::RawImage>()->SetTexture(texture);

  engine.Step(0.1f);
  EXPECT_TRUE(evaluator->Output.empty()) << "nothing until a report is asked for";
  // Run works as an inverted trigger: setting it to false asks for a report at the next step, and
  // the evaluator sets it back to true when done.
  evaluator->Run = false;
  engine.Step(0.1f);
  EXPECT_TRUE(evaluator->Run);
  // With no flags set, a line holds the kind and the asset's name alone.
  EXPECT_EQ(evaluator->Output, "[Sprite]sword\n[Texture]portrait\n");
  evaluator->IncludeSceneObjectName = true;
  evaluator->IncludeDiscrepancy = true;
  evaluator->IncludeAssetSize = true;
  evaluator->IncludeElementSize = true;
  evaluator->IncludeVisualSize = true;
  evaluator->Run = false;
  engine.Step(0.1f);
  EXPECT_EQ(evaluator->Output,
            "[Sprite]sword :\t @Icon :\t 1.00 :\t Asset Size [256 x 256] :\t Element Size [256 x 256] :\t Visual Size [128 x 128]\n"
            "[Texture]portrait :\t @Photo :\t 0.00 :\t Asset Size [64 x 64] :\t Element Size [64 x 64] :\t Visual Size [64 x 64]\n");
}

TEST(SpriteSwapCheckTest, TheChecksReportToTheRunnerWithTheirMessages) {
  engine::Engine engine;
  auto sprites = std::make_shared<SpriteDefinition>();
  SpriteDefinition::SpriteAtlas a;
  a.AtlasName = "AtlasA";
  // "star" is in both atlases, so its name alone does not say which sprite is meant; "moon" and
  // "sun" are each in one.
  a.Set({std::string("star"), std::string("moon")});
  SpriteDefinition::SpriteAtlas b;
  b.AtlasName = "AtlasB";
  b.Set({std::string("star"), std::string("sun")});
  sprites->Atlases = {a, b};
  SpriteDefinition::SetInstance(sprites);
  UIUtils::SetSpriteSwap(&SpriteDefinition::ChangeImageSprite);
  auto* object = engine::GameObject::CreateUI("Check");
  object->SetActive(false);
  auto* image = object->AddComponent<engine::Image>();
  image->SetSprite("star");
  // The starting state is star from AtlasA, which is also the first reference sprite.
  image->SetSpriteTexture("AtlasA");
  auto* check = object->AddComponent<UISpriteSwapTest>();
  check->ReferenceSprite1_AtasA = {"star", "AtlasA"};
  check->ReferenceSprite2_AtasA = {"moon", "AtlasA"};
  check->ReferenceSprite3_AtasB = {"star", "AtlasB"};
  check->ReferenceSprite4_AtasB = {"sun", "AtlasB"};
  check->testImage = image;
  // Activated last, once the four references and the image are assigned.
  object->SetActive(true);
  engine.Step(0.1f);
  // Held by reference, so the list grows when the second check runs. That is why the later loop
  // starts at index 8, after the results of the first.
  const auto& results = engine::IntegrationTest::Results();
  ASSERT_EQ(results.size(), 8u);
  for (const auto& result : results) EXPECT_TRUE(result.passed) << result.message;

  // A swap that ignores the current atlas fails the priority checks with their messages.
  UIUtils::SetSpriteSwap([](engine::Image* pImage, const std::string& pName) {
    // Star is sent to AtlasA whatever the image shows now. Going from sun in AtlasB to star should
    // stay in AtlasB, so exactly the checks that make that step fail.
    pImage->SetSprite(pName);
    pImage->SetSpriteTexture(pName == "star" ? "AtlasA" : (pName == "sun" ? "AtlasB" : "AtlasA"));
    return true;
  });
  auto* second = engine::Instantiate(object);
  // The copy is given its own image, and star from AtlasA is put back, so both runs begin from the
  // same state.
  second->GetComponent<UISpriteSwapTest>()->testImage = second->GetComponent<engine::Image>();
  second->GetComponent<engine::Image>()->SetSprite("star");
  second->GetComponent<engine::Image>()->SetSpriteTexture("AtlasA");
  engine.Step(0.1f);
  std::vector<std::string> failures;
  for (size_t i = 8; i < results.size(); ++i) {
    if (!results[i].passed) failures.push_back(results[i].message);
  }
  EXPECT_THAT(failures, ElementsAre("sprite 4 to 3 failed!",
                                    "sprite 4 to 1 failed!, should been 4 to 3 due to same name with current atlas getting priority"));
  // The swap function and the sprite definition are static and are cleared for later tests.
  UIUtils::SetSpriteSwap(nullptr);
  SpriteDefinition::SetInstance(nullptr);
}

TEST(ColorBlindSimulatorTest, TheCameraImagePassesThroughTheWeightsOnlyWithItsShader) {
  engine::Engine engine;
  ColorBlindSimulator::SetWeights(ColorBlindSimulator::Achromatopsia);
  // With equal weights for all three outputs, each pixel comes out with the same red, green and
  // blue, which is a grey.
  EXPECT_EQ(ColorBlindSimulator::Red, ColorBlindSimulator::Green);
  EXPECT_EQ(ColorBlindSimulator::Green, ColorBlindSimulator::Blue);
  auto* object = engine::GameObject::Create("Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  object->AddComponent<ColorBlindSimulator>();
  engine.Step(0.1f);
  camera->Render();
  EXPECT_TRUE(engine::Graphics::Blits().empty()) << "no shader: the image is not processed";
  // Included after the first simulator has already run without it. The second half therefore uses
  // a new camera and a new simulator.
  engine::Shader::Include(ColorBlindSimulator::SHADER_NAME);
  auto* processed = engine::GameObject::Create("Processed");
  auto* second = processed->AddComponent<engine::Camera>();
  processed->AddComponent<ColorBlindSimulator>();
  engine.Step(0.1f);
  second->Render();
  // The count covers both cameras, so the first one's render has added nothing.
  ASSERT_EQ(engine::Graphics::Blits().size(), 1u);
  const auto& material = engine::Graphics::Blits()[0].material;
  ASSERT_NE(material, nullptr);
  // The static weights chosen at the start have to reach the material as separate floats; one is
  // sampled from the red set and one from the blue.
  EXPECT_FLOAT_EQ(material->GetFloat("Red1"), 0.587f);
  EXPECT_FLOAT_EQ(material->GetFloat("Blue2"), 0.114f);
  // The weights outlive the test, so the normal ones are put back.
  ColorBlindSimulator::SetWeights(ColorBlindSimulator::Normal);
}

}  // namespace
}  // namespace vyk::quillon
