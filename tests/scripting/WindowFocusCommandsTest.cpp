// The window, focus, input and template commands of the game library on the real window stacks
// (the "WindowStacks" scene) and the input blocker service with a recording blocker window.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/services/ScriptingTag.h"
#include "binding/context/SceneModelContext.h"
#include "assets/input/FingerGesturesController.h"
#include "log/Debug.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/Screen.h"
#include "platform/engine/InputEventSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Toggle.h"
#include "scripting/ScriptingUtil.h"
#include "scripting/commands/AshveldCommandLibrary.h"
#include "tests/scripting/GameScriptingFixture.h"
#include "tests/ui/windows/WindowTestSupport.h"
#include "ui/game/widgets/InfiniteItemPanel.h"
#include "ui/windows/input/InputBlockerManager.h"
#include "ui/windows/stack/WindowUIManager.h"
#include "ui/windows/stack/WindowUISystemLoader.h"
#include "ui/windows/widgets/IUIAppliedEffectsManager.h"

namespace vyk::quillon::testing {
namespace {

// Keeps what the blocker service hands its window.
class RecordingBlockerWindow final : public engine::Cloneable<RecordingBlockerWindow>, public IInputBlockerWindow {
 public:
  // The recorder is itself the component, so the service and the tests look at the same object.
  engine::Component* WindowComponent() override { return this; }
  library::ValueDictionary context;
  bool shown = false;
  bool gesturesBlocked = false;
  engine::RectTransform* area = nullptr;
  std::vector<float> padding;  // right, top, left, bottom
  std::vector<engine::Component*> buttons;
  std::vector<engine::Component*> scrollAreas;

  void SetModelContext(const library::ValueDictionary& pContext, bool pClear) override {
    // With `pClear` the new pairs replace the old context; without it they are merged, and a key
    // that is already there takes the new value.
    if (pClear) context.clear();
    for (const auto& [key, value] : pContext) context.insert_or_assign(key, value);
  }
  void ShowContents(bool pShown) override { shown = pShown; }
  void BlockGestures() override { gesturesBlocked = true; }
  void UnblockGestures() override { gesturesBlocked = false; }
  // Drops the recorded targets but leaves `shown` and `context`, which are set by their own calls.
  // Nothing else empties `buttons` and `scrollAreas`, so their sizes in the tests count what was
  // forwarded since the last call of this method.
  void SetNoFocus() override {
    area = nullptr;
    padding.clear();
    buttons.clear();
    scrollAreas.clear();
  }
  void SetNoArrows() override {}
  // Each call overwrites the area and its padding, whereas buttons and scroll areas add up. After
  // several controls were forwarded, `area` is therefore the one set last.
  void SetInteractionArea(engine::RectTransform* pArea, float pRight, float pTop, float pLeft, float pBottom) override {
    area = pArea;
    padding = {pRight, pTop, pLeft, pBottom};
  }
  void AddTargetButton(engine::Component* pButton, int32_t) override { buttons.push_back(pButton); }
  void AddScrollRect(engine::Component* pRect) override { scrollAreas.push_back(pRect); }
  bool IsBlocking() const override { return shown; }
};

// Sets up the real window stacks with scripting on top and a recorder in place of the blocker's
// window. Tests run a script with `Start`, let the windows finish with `Settle`, then read the
// stacks through `Layer`, `Pauses` and `TopData` or the focus calls through `blockerWindow`. The
// helpers work on `stack`, the player's base stack, unless they are given another one.
class WindowCommands : public GameScriptingFixture {
 protected:
  void SetUp() override {
    GameScriptingFixture::SetUp();
    // This record is static and outlives a test, so it is emptied both here and in TearDown; a
    // leftover entry would make a later script look as if it had already paused that layer.
    AshveldCommandLibrary::pausedLayers.clear();
    Journal().clear();
    // The scenes that the tests below open by name; a test that opens another window has to add
    // its scene here.
    for (const char* name : {"MainHud", "Hud1", "P1", "P2", "T1", "Top", "Shop", PromptUIData::SCENE_NAME, "GenericListPopupUI",
                             VariableContentUIData::SCENE_NAME, SpeedUpsCarouselUIData::SCENE_NAME, "InputBlockerUI"}) {
      RegisterWindowScene(name);
    }
    blocker = std::make_shared<InputBlockerManager>();
    // The container and the context get the same service, so a command reaches this recorder's
    // blocker by either route.
    container.BindInstance<IInputBlockerManager>(blocker);
    context->InputBlockerManager = blocker;
    blockerWindow = engine::GameObject::Create("Blocker")->AddComponent<RecordingBlockerWindow>();
    blocker->SetWindow(blockerWindow);
    WindowUISystemLoader loader;
    auto initializer = loader.LoadAsync(WindowStacksScene::SCENE_NAME, "GameUI");
    // Loading goes on over several frames. The limit of 20 turns a load that hangs into a failed
    // assertion instead of an endless loop.
    for (int i = 0; i < 20 && !initializer->IsDone(); ++i) Frame();
    ASSERT_TRUE(initializer->IsDone());
    windows = std::dynamic_pointer_cast<WindowUIManager>(initializer->Result());
    ASSERT_NE(windows, nullptr);
    container.BindInstance<IWindowUIManager>(windows);
    windows->Init();
    // The base view has to be current before the tests start, because the scripts name no stack
    // while the helpers look at the base stack. The assertion below checks that the two are the
    // same.
    windows->ViewBase();
    stack = windows->PlayerBaseStack();
    ASSERT_EQ(windows->CurrentStack(), stack);
  }
  // Runs even when an assertion in SetUp failed, hence the null check on `manager`. Focus watchers
  // and scripts are ended while the windows still exist, since both may hold on to them; the base
  // fixture goes last because it was set up first.
  void TearDown() override {
    ScriptingUtil::UnfocusOnButtonFutures();
    AshveldCommandLibrary::pausedLayers.clear();
    if (manager) manager->StopAllScriptProcesses();
    windows.reset();
    engine::Resources::ClearTemplates();
    GameScriptingFixture::TearDown();
  }
  // Opening and closing windows takes several frames; a check of the stack made right after a
  // script may still see the old state.
  void Settle() { Frame(15); }
  // Lists the scene names of a layer from bottom to top, so the last name is the top window. An
  // unknown layer gives the same empty list as a layer without windows.
  std::vector<std::string> Layer(const std::string& pLayer, WindowUIStack* pStack = nullptr) const {
    WindowUIStack* of = pStack != nullptr ? pStack : stack;
    std::vector<std::string> names;
    const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, of->GetStackLayerIndexMap(), of->GetStackLayers());
    if (layer != nullptr) {
      for (const auto& window : layer->windows) names.push_back(window.Get() != nullptr ? window->WindowSceneName() : "<gone>");
    }
    return names;
  }
  // Returns -1 for a layer the stack does not have, so a misspelt name is not mistaken for a layer
  // with no pauses.
  int32_t Pauses(WindowUIStack* pStack, const std::string& pLayer) const {
    const LayerData* layer = WindowUIStackHelper::FindLayer(pLayer, pStack->GetStackLayerIndexMap(), pStack->GetStackLayers());
    return layer != nullptr ? layer->pauseCount : -1;
  }
  void Open(const std::string& pScene, const std::string& pLayer) {
    // Goes straight to the stack rather than through a script, so a test can prepare windows
    // without relying on the commands it checks.
    stack->OpenWindow(std::make_shared<NamedWindowUIData>(pScene, pLayer));
    Settle();
  }
  // The window data of the top window of a layer.
  template <class T>
  std::shared_ptr<T> TopData(const std::string& pLayer) {
    // The result is null both for a layer without windows and for a top window whose data has
    // another type, so callers check it before use.
    IWindowUI* top = WindowUIStackHelper::GetTop(pLayer, stack->GetStackLayerIndexMap(), stack->GetStackLayers());
    return top != nullptr ? std::dynamic_pointer_cast<T>(top->WindowData()) : nullptr;
  }
  // The parent is set before the tag is added, so the tag starts out at its final place in the
  // hierarchy. Controls are added by the caller afterwards; use `TaggedButton` where a watcher has
  // to find the button when the tag registers.
  engine::GameObject* Tagged(const std::string& pId, engine::GameObject* pParent = nullptr) {
    engine::GameObject* object = engine::GameObject::CreateUI(pId);
    if (pParent != nullptr) object->transform()->SetParent(pParent->transform(), false);
    object->AddComponent<ScriptingTag>(pId, false);
    return object;
  }

  // A button whose tag registers once the button is there (as a scene's objects are enabled).
  engine::GameObject* TaggedButton(const std::string& pId) {
    engine::GameObject* object = engine::GameObject::CreateUI(pId);
    object->AddComponent<engine::Button>();
    object->AddComponent<ScriptingTag>(pId, false);
    return object;
  }

  std::shared_ptr<InputBlockerManager> blocker;
  RecordingBlockerWindow* blockerWindow = nullptr;
  std::shared_ptr<WindowUIManager> windows;
  // A plain pointer taken from `windows`, not to be used once TearDown has reset that.
  WindowUIStack* stack = nullptr;
};

// Of the four calls the first and the last open a window: the bare class name and the full name
// with its namespace both work. The leading dot and the unknown class open nothing and raise no
// error, so the script carries on to the next line.
TEST_F(WindowCommands, WindowDataIsFoundByItsClassNameAndReadFromJson) {
  Start("P", R"(
    UI.Windows.OpenWindow("NamedWindowUIData", '{"sceneName": "Shop", "layer": "Popup"}')
    UI.Windows.OpenWindow(".NamedWindowUIData", '{"sceneName": "P1", "layer": "Popup"}')
    UI.Windows.OpenWindow("NoSuchUIData", '{"sceneName": "P2", "layer": "Popup"}')
    UI.Windows.OpenWindow("VYK.Quillon.NamedWindowUIData", '{"$type": "VYK.Quillon.NamedWindowUIData, Assembly", "sceneName": "T1", "layer": "Tutorial"}')
  )");
  Settle();
  EXPECT_EQ(Layer("Popup"), (std::vector<std::string>{"Shop"})) << "a leading dot names a class outside any namespace";
  EXPECT_EQ(Layer("Tutorial"), (std::vector<std::string>{"T1"}));
  EXPECT_THROW(Start("Q", R"(UI.Windows.OpenWindow("NamedWindowUIData", "not json"))"), std::exception)
      << "the reader's error goes on to the caller";
}

// A script opens the generic content window with the camera template that renders its content
// and the camera's own context; without them the window has no camera override.
TEST_F(WindowCommands, AContentWindowReadFromJsonCarriesItsCameraTemplateAndTheCamerasContext) {
  Start("P", R"(
    UI.Windows.OpenWindow("VYK.Quillon.VariableContentUIData", '{"layer": "Popup", "isBlocksGestures": true, "cameraOverrideReference": "ContentModelCamera", "cameraOverrideContext": {"Model": "Tank"}, "contentReference": "Card", "contentContext": {"Title": "Hi"}}')
    UI.Windows.OpenWindow("VYK.Quillon.VariableContentUIData", '{"layer": "Tutorial", "contentReference": "Plain"}')
  )");
  Settle();
  const auto camera = TopData<VariableContentUIData>("Popup");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->CameraOverrideReference, "ContentModelCamera");
  // The context is null when the JSON has no such key, as the plain window shows below, and not an
  // empty dictionary; code that reads it has to test the pointer first.
  ASSERT_NE(camera->CameraOverrideContext, nullptr);
  ASSERT_TRUE(camera->CameraOverrideContext->contains("Model"));
  // `GetIf` gives null when the value holds another type, so this also checks that the text
  // arrived as a string.
  const std::string* model = camera->CameraOverrideContext->at("Model").GetIf<std::string>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(*model, "Tank");
  EXPECT_EQ(camera->contentReference, "Card");
  ASSERT_NE(camera->contentContext, nullptr);
  EXPECT_FALSE(camera->contentContext->contains("Model")) << "the camera's pairs stay the camera's";
  const auto plain = TopData<VariableContentUIData>("Tutorial");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->CameraOverrideReference, "");
  EXPECT_EQ(plain->CameraOverrideContext, nullptr);
}

TEST_F(WindowCommands, ClosingANamedWindowClosesTheLayersAboveItThenItAndWhatIsAboveIt) {
  // The layers are filled from the lowest to the highest. Closing "P1" then has to take "P2" in
  // its own layer and the windows of Tutorial and TopMost with it, while "Hud1" below stays.
  Open("Hud1", "HUD");
  Open("P1", "Popup");
  Open("P2", "Popup");
  Open("T1", "Tutorial");
  Open("Top", "TopMost");
  Start("P", R"(UI.Windows.CloseWindow("Nope"))");
  Settle();
  EXPECT_EQ(Layer("Popup"), (std::vector<std::string>{"P1", "P2"})) << "a window not on the stack: nothing";
  Start("P", R"(UI.Windows.CloseWindow("P1"))");
  Settle();
  EXPECT_EQ(Layer("HUD"), (std::vector<std::string>{"Hud1"}));
  EXPECT_TRUE(Layer("Popup").empty());
  EXPECT_TRUE(Layer("Tutorial").empty());
  EXPECT_TRUE(Layer("TopMost").empty());
}

TEST_F(WindowCommands, TopWindowQueriesAndTheLayerList) {
  Open("P1", "Popup");
  Open("P2", "Popup");
  // The queries run before `CloseAllWindows` in the same chunk, as they need the two popups still
  // open. Nil is the answer for a layer without windows, for the empty name and for an unknown
  // layer alike, so a script cannot tell these apart.
  Start("P", R"(
    top = UI.Windows.GetTopWindowName("Popup")
    data = UI.Windows.GetTopWindowData("Popup")
    layer = data.WindowStackLayer
    none = UI.Windows.GetTopWindowName("Tutorial") == nil and UI.Windows.GetTopWindowName("") == nil
      and UI.Windows.GetTopWindowName("NoLayer") == nil and UI.Windows.GetTopWindowData("Tutorial") == nil
    layers = UI.Windows.GetLayersFromStack()
    closed = UI.Windows.CloseAllWindows()
  )");
  EXPECT_EQ(Text("P", "top"), "P2");
  EXPECT_EQ(Text("P", "layer"), "Popup");
  EXPECT_TRUE(Global("P", "none").AsBoolean());
  EXPECT_EQ(Global("P", "layers").Length(), static_cast<int64_t>(WindowStacksScene::GameStackLayers().size()));
  // Lua arrays start at 1, so this is the first entry of the list.
  EXPECT_EQ(Global("P", "layers").RawGet(1.0).AsString(), "ContextCover") << "bottom layer first";
  EXPECT_EQ(Text("P", "closed"), "All windows closed");
}

TEST_F(WindowCommands, ScriptPausesAreCountedOnceAndTheEmptyNameReleasesWhatItPaused) {
  // The map stack is not the current one here. It is watched too because a pause made by a script
  // reaches the layer of that name in both stacks.
  WindowUIStack* map = windows->MapStack();
  WindowUIStackHelper::Pause("HUD", stack->GetStackLayerIndexMap(), stack->GetStackLayers());  // paused by other code
  // The pauses the scripts add, on top of those the stacks had (an inactive stack has its own).
  const int32_t basePopup = Pauses(stack, "Popup"), mapPopup = Pauses(map, "Popup"), baseTop = Pauses(stack, "TopMost");
  // The second pause of "Popup" adds nothing, and the release of "HUD" does nothing because the
  // scripts hold no pause there.
  Start("P", R"(
    UI.Windows.PauseLayer("Popup")
    UI.Windows.PauseLayer("Popup")
    UI.Windows.UnpauseLayer("HUD")
  )");
  EXPECT_EQ(Pauses(stack, "Popup"), basePopup + 1);
  EXPECT_EQ(Pauses(map, "Popup"), mapPopup + 1);
  EXPECT_EQ(Pauses(stack, "HUD"), 1) << "a pause the scripts did not make stays";
  // The empty name is resolved for each stack on its own: on the base stack it pauses TopMost, on
  // the map stack Popup. That is why the map's Popup now stands at two above its baseline while
  // the base stack's TopMost gains one.
  Start("P", R"(UI.Windows.PauseLayer(""))");
  EXPECT_EQ(Pauses(stack, "TopMost"), baseTop + 1);
  EXPECT_EQ(Pauses(map, "Popup"), mapPopup + 2);
  // Two releases of "Popup" follow the empty name, though one pause of that name is counted. The
  // surplus release must not push a count below its baseline.
  Start("P", R"(UI.Windows.UnpauseLayer(""); UI.Windows.UnpauseLayer("Popup"); UI.Windows.UnpauseLayer("Popup"))");
  EXPECT_EQ(Pauses(stack, "TopMost"), baseTop) << "the empty name releases the pause it made";
  EXPECT_EQ(Pauses(map, "Popup"), mapPopup);
  EXPECT_EQ(Pauses(stack, "Popup"), basePopup);
  EXPECT_EQ(Pauses(stack, "HUD"), 1);
  EXPECT_TRUE(AshveldCommandLibrary::pausedLayers.empty());
}

TEST_F(WindowCommands, TwoPopupsWaitApartAndClosingOneResumesOnlyItsCaller) {
  // `ShowPopup` is called inside an event callback, which is parked until its prompt closes;
  // `done` is set only after that. One event starts both processes, so two prompts are open at the
  // same time.
  const char* popup = R"(
    done = false
    System.RegisterForEvent("go", function() UI.Windows.ShowPopup("T", "C"); done = true end)
  )";
  Start("A", popup);
  Start("B", popup);
  manager->SendGlobalEvent("go", {});
  Settle();
  std::vector<std::shared_ptr<PromptUIData>> prompts;
  const LayerData* layer = WindowUIStackHelper::FindLayer("Popup", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  // The prompts are collected from the layer itself, because `TopData` would give only the upper
  // one. A window with other data would leave a null here, which the assertion below catches.
  for (const auto& window : layer->windows) prompts.push_back(std::dynamic_pointer_cast<PromptUIData>(window->WindowData()));
  ASSERT_EQ(prompts.size(), 2u);
  ASSERT_TRUE(prompts[0] && prompts[1]);
  EXPECT_FALSE(prompts[0]->config->showCloseButton);
  ASSERT_EQ(prompts[0]->config->buttons.size(), 1u);
  EXPECT_EQ(prompts[0]->config->buttons[0].type, PromptButtonType::Positive);
  EXPECT_FALSE(prompts[0]->config->buttons[0].action) << "the button only closes the prompt";
  prompts[1]->config->closeCallback();
  Frame(2);
  // The two flags are added as 0 or 1, so the sum of 1 means exactly one caller went on. The test
  // does not need to know which prompt belongs to which process.
  EXPECT_EQ(Global("A", "done").AsBoolean() + Global("B", "done").AsBoolean(), 1);
}

TEST_F(WindowCommands, DisplayListShowsOneRowPerContentEntryOrFailsWithItsMessage) {
  Start("P", R"(DisplayList({title = "T", description = "D", content = {{name = "a"}, {name = "b"}, {name = "c"}}}))");
  Settle();
  auto list = TopData<GenericListPopupUIData>("Popup");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->ContentList.size(), 3u);
  // Index 2 is the third row, so the rows keep the order of the Lua table.
  EXPECT_EQ(list->ContentList[2]->at("name").ToString(), "c");
  EXPECT_TRUE(list->ShowDefaultCloseButton);
  ASSERT_EQ(list->ButtonList.size(), 1u);
  // A try block is used because the text of the error matters as well as its type. The table here
  // lacks `content`, and the error passes through Lua and `Start` with its message unchanged.
  try {
    Start("Q", R"(DisplayList({title = "T", description = "D"}))");
    FAIL() << "no error";
  } catch (const std::runtime_error& pError) {
    EXPECT_STREQ(pError.what(), "DisplayList was called from Lua with poorly formatted table data");
  }
}

// The target is matched with its exact case: "building" is ignored without an error and "Building"
// opens the carousel. A single window in the HUD layer shows that just one of the two calls had an
// effect.
TEST_F(WindowCommands, TheSpeedUpCarouselOpensOnlyForItsTwoTargets) {
  Start("P", R"(
    UI.Windows.OpenSpeedUpUI(7, "building")
    UI.Windows.OpenSpeedUpUI(7, "Building")
  )");
  Settle();
  auto carousel = TopData<SpeedUpsCarouselUIData>("HUD");
  ASSERT_TRUE(carousel);
  EXPECT_EQ(carousel->SpeedUpType, SpeedUpsCarouselUIData::SpeedUpTargetTypes::Building);
  EXPECT_EQ(carousel->FocusTarget, 7);
  EXPECT_EQ(Layer("HUD").size(), 1u) << "the lower-case target opened nothing";
}

TEST_F(WindowCommands, SelectableTagsOfTheShownWindowsRepeatAndSkipInactiveControls) {
  Open("P1", "Popup");
  IWindowUI* window = WindowUIStackHelper::GetTop("Popup", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  ASSERT_NE(window, nullptr);
  for (const char* id : {"Buy", "Buy", "Hidden"}) {
    // The controls are placed under the scene object of the window, since the command looks for
    // tags within the shown windows. The same id is used twice to show that the list is not
    // reduced to unique names.
    engine::GameObject* control = Tagged(id, window->sceneObject());
    control->AddComponent<engine::Button>();
    if (std::string(id) == "Hidden") control->SetActive(false);
  }
  Start("P", R"(tags = table.concat(UI.GetTopWindowsSelectableTags(), ","))");
  EXPECT_EQ(Text("P", "tags"), "Buy,Buy");
}

TEST_F(WindowCommands, FocusBlockInputAddsItsDefaultsAndBlocksTheWholeScreen) {
  Start("P", R"(UI.FocusBlockInput({hint = "Tap"}))");
  EXPECT_TRUE(blockerWindow->shown);
  EXPECT_TRUE(blockerWindow->gesturesBlocked);
  // No area means there is no cut-out, so the whole screen is blocked.
  EXPECT_EQ(blockerWindow->area, nullptr);
  for (const char* key : {"blockMiddle", "showArrows", "showEffects"}) EXPECT_TRUE(blockerWindow->context.at(key).ToBoolean()) << key;
  EXPECT_EQ(blockerWindow->context.at("hint").ToString(), "Tap");
  // A value given by the script wins over the default of the same key: `showArrows` is true after
  // the first call and false after this one.
  Start("P", R"(UI.FocusBlockInput({showArrows = false}))");
  EXPECT_FALSE(blockerWindow->context.at("showArrows").ToBoolean());
  EXPECT_FALSE(blockerWindow->context.contains("hint")) << "the context is replaced";
}

TEST_F(WindowCommands, FocusButtonForwardsEveryTaggedButtonAndThoseCreatedLater) {
  TaggedButton("Pad");
  struct Case {
    const char* padding;
    float expected;
  };
  // The padding may be a number or a string holding one. Text that is not a number falls back to
  // 4, and so does nil, which leaves the key out of the Lua table. The value applies to all four
  // sides.
  for (const Case& c : {Case{"10", 10.0f}, Case{"\"10\"", 10.0f}, Case{"\"wide\"", 4.0f}, Case{"nil", 4.0f}}) {
    SCOPED_TRACE(c.padding);
    Start("P", std::string("UI.FocusButton({target = 'Pad', padding = ") + c.padding + "})");
    EXPECT_EQ(blockerWindow->padding, (std::vector<float>(4, c.expected)));
  }
  TaggedButton("Shop");
  engine::GameObject* second = TaggedButton("Shop");
  Start("P", R"(UI.FocusButton({target = "Shop", padding = 10}))");
  // The "Pad" button from the loop above is no longer counted, because a new focus starts by
  // clearing the old targets.
  ASSERT_EQ(blockerWindow->buttons.size(), 2u);
  EXPECT_EQ(blockerWindow->area, second->transform()) << "the last control is the cut-out";
  EXPECT_EQ(blockerWindow->padding, (std::vector<float>{10, 10, 10, 10}));
  // The focus keeps watching for new tags: this button is forwarded on creation, with no further
  // script call, and takes over the cut-out as the newest control.
  engine::GameObject* later = TaggedButton("ShopButton");
  ASSERT_EQ(blockerWindow->buttons.size(), 3u) << "a tag whose id begins with the target";
  EXPECT_EQ(blockerWindow->area, later->transform());
  Start("P", R"(UI.EndFocus())");
  EXPECT_FALSE(blockerWindow->shown);
  // The id begins with "Shop" as well, so a watcher that was still active would raise the count to
  // 4.
  TaggedButton("ShopLater");
  EXPECT_EQ(blockerWindow->buttons.size(), 3u) << "the watcher is gone";
}

TEST_F(WindowCommands, CustomFocusForwardsTheFirstScrollAreaAndCutsOutTheCanvasWithItsPaddings) {
  engine::GameObject* canvas = Tagged("Canvas");
  // Second objects with the same tags show that this command uses the first match for the canvas
  // and for the scroll area, unlike `FocusButton`, where the last control becomes the cut-out.
  Tagged("Canvas");
  engine::GameObject* list = Tagged("List");
  list->AddComponent<engine::ScrollRect>();
  Tagged("List")->AddComponent<engine::ScrollRect>();
  Start("P", R"(UI.CustomFocusBlockInput({targetCanvas = "Canvas", scrollRect = "List", padRight = 1, padTop = "2", padBottom = 4}))");
  EXPECT_EQ(blockerWindow->area, canvas->transform());
  // In the order right, top, left, bottom: `padTop` is read from the string "2", and the missing
  // `padLeft` becomes 0.
  EXPECT_EQ(blockerWindow->padding, (std::vector<float>{1, 2, 0, 4}));
  ASSERT_EQ(blockerWindow->scrollAreas.size(), 1u);
  EXPECT_EQ(blockerWindow->scrollAreas[0], list->GetComponent<engine::ScrollRect>());
  Start("P", R"(UI.CustomFocusBlockInput({target = "List"}))");
  EXPECT_EQ(blockerWindow->scrollAreas.size(), 1u) << "without targetCanvas nothing changes";
}

TEST_F(WindowCommands, FocusScrollAreaAddsToTheBlockAndFocusOnNothingEndsTheBlock) {
  std::vector<engine::GameObject*> areas;
  for (int i = 0; i < 3; ++i) {
    areas.push_back(Tagged("Area"));
    areas.back()->AddComponent<engine::ScrollRect>();
  }
  Start("P", R"(UI.FocusBlockInput({}); UI.FocusScrollArea("Area", 3))");
  EXPECT_EQ(blockerWindow->scrollAreas.size(), 3u);
  // All three areas are forwarded, but the first one is the cut-out. The block made by the call
  // before stays up.
  EXPECT_EQ(blockerWindow->area, areas[0]->transform());
  EXPECT_TRUE(blockerWindow->shown);
  Start("P", R"(UI.FocusSceneObject({target = "Nothing"}))");
  EXPECT_FALSE(blockerWindow->shown) << "no tagged object: the screen is not left blocked";
  engine::GameObject* hq = Tagged("HQ");
  // After the failed focus ended the block, a focus that finds its object puts it up again.
  Start("P", R"(UI.FocusSceneObject({target = "HQ", padding = 2}))");
  EXPECT_TRUE(blockerWindow->shown);
  EXPECT_EQ(blockerWindow->area, hq->transform());
}

// The listeners are called directly with true and the toggle is not switched. A listener that
// reads `isOn` during such a press therefore sees false, and only its argument says true.
TEST_F(WindowCommands, PressingATaggedToggleRunsItsListenersWithTrueAndKeepsItsState) {
  auto* toggle = Tagged("Switch")->AddComponent<engine::Toggle>();
  std::vector<bool> heard;
  toggle->onValueChanged.AddListener([&heard](bool pOn) { heard.push_back(pOn); });
  Start("P", R"(UI.PressButtonWithTag("Switch"))");
  EXPECT_EQ(heard, (std::vector<bool>{true}));
  EXPECT_FALSE(toggle->isOn());
}

// A tag is on screen when its rectangle lies wholly inside its root canvas; half beyond the
// screen's edge, or inactive, it is not.
TEST_F(WindowCommands, ATagIsOnScreenOnlyWhenItsWholeRectangleIsInsideItsRootCanvas) {
  // The resolution is shared by the whole program, so it is kept here and put back at the end;
  // later tests would otherwise lay out their canvases at 800 x 600.
  const int width = engine::Screen::width();
  const int height = engine::Screen::height();
  engine::Screen::SetResolution(800, 600);
  engine::GameObject* root = engine::GameObject::CreateUI("TagCanvas");
  root->AddComponent<engine::Canvas>();
  engine::GameObject* panel = Tagged("Panel", root);
  auto* rect = dynamic_cast<engine::RectTransform*>(panel->transform());
  ASSERT_NE(rect, nullptr);
  rect->SetSizeDelta({100, 100});
  // Runs the script anew at each call, so every check measures the panel as it is at that moment.
  const auto onScreen = [this] {
    Start("P", R"(shown = UI.TagOnScreen("Panel"))");
    return Global("P", "shown").AsBoolean();
  };
  EXPECT_TRUE(onScreen());
  // The canvas reaches 400 to either side of its middle. A panel 100 wide at 380 spans 330 to 430,
  // so part of it is inside and part of it is outside.
  rect->SetAnchoredPosition({380, 0});  // the right half beyond the screen's edge
  EXPECT_FALSE(onScreen()) << "overlapping the screen is not enough";
  rect->SetAnchoredPosition({0, 0});
  panel->SetActive(false);
  EXPECT_FALSE(onScreen()) << "not active in the scene";
  engine::Screen::SetResolution(width, height);
  // Destroyed at once, so that the canvas and the panel's tag are gone before the next test looks
  // for tags.
  engine::DestroyImmediate(root);
}

TEST_F(WindowCommands, ScrollToCentresTheTaggedItemOrLogsTheTagItCannotFind) {
  // A 100-high scroll view over a 300-high item root; a 50-high item.
  engine::GameObject* canvas = engine::GameObject::CreateUI("ScrollCanvas");
  canvas->AddComponent<engine::Canvas>();
  const auto sized = [](const char* pName, engine::Vector2 pSize, engine::GameObject* pParent) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(pParent->transform(), false);
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(pSize);
    return object;
  };
  engine::GameObject* view = sized("View", {100, 100}, canvas);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  // Only vertical scrolling is on, as the cases check nothing but the vertical position.
  scroll->horizontal = false;
  scroll->vertical = true;
  engine::GameObject* content = sized("Content", {100, 300}, view);
  scroll->SetContent(static_cast<engine::RectTransform*>(content->transform()));
  engine::GameObject* item = sized("Item", {100, 50}, content);
  view->AddComponent<ScriptingTag>("Scroll", false);
  content->AddComponent<ScriptingTag>("Root", false);
  item->AddComponent<ScriptingTag>("Item", false);
  std::vector<std::string> errors;
  // The sink keeps only error lines of this command, so other log output cannot upset the
  // comparison. It holds a reference to `errors`, so the previous sink has to be put back before
  // this function ends.
  const auto previous = Debug::SetLineSink([&](const LogLine& pLine) {
    if (pLine.level == LogLevel::Error && pLine.message.starts_with("Command ScrollTo")) errors.emplace_back(pLine.message);
  });
  // With the formula below, y = -150 gives 1 - (150 - 50) / 200 = 0.5. At -50 the item is already
  // as high as the list can go, giving 1, and at -275 the 225 is clamped to 200, giving 0. The 200
  // is the content height of 300 less the view height of 100.
  struct Case {
    float itemY;
    const char* call;
    float position;      // the view's vertical position afterwards
    const char* logged;  // the error line, if any
  };
  // Position = 1 - clamp(|y| - 50, 0, 200) / 200.
  const Case cases[] = {
      {-150, R"(UI.ScrollTo("Scroll", "Root", "Item"))", 0.5f, nullptr},
      {-50, R"(UI.ScrollTo("Scroll", "Root", "Item"))", 1.0f, nullptr},
      {-275, R"(UI.ScrollTo("Scroll", "Root", "Item"))", 0.0f, nullptr},
      {-150, R"(UI.ScrollTo("Nowhere", "Root", "Item"))", 0.3f, "Command ScrollTo has a bad 'scrollViewTag', none found: Nowhere"},
      {-150, R"(UI.ScrollTo("Scroll", "Nowhere", "Item"))", 0.3f, "Command ScrollTo has a bad 'viewPortTag', none found: Nowhere"},
      {-150, R"(UI.ScrollTo("Scroll", "Root", "Nowhere"))", 0.3f, "Command ScrollTo has a bad 'scrolltoTag', none found: Nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    errors.clear();
    static_cast<engine::RectTransform*>(item->transform())->SetAnchoredPosition({0, c.itemY});
    // 0.3 is none of the computed results, so finding it afterwards shows that a failed lookup
    // left the view alone.
    scroll->SetVerticalNormalizedPosition(0.3f);
    Start("P", c.call);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-4f) << c.itemY;
    if (c.logged == nullptr) {
      // The message is built only when the check fails, that is when there is at least one error,
      // so `front()` is not called on an empty list.
      EXPECT_TRUE(errors.empty()) << errors.front();
    } else {
      EXPECT_EQ(errors, (std::vector<std::string>{c.logged}));
    }
  }
  Debug::SetLineSink(previous);
  engine::DestroyImmediate(canvas);
}

TEST_F(WindowCommands, InfiniteScrollToCentresTheFirstEntryWhoseValueAtThePathIsTheReference) {
  // A vertical endless list: a 300-high viewport, 50-high entries, ten entries {"Display": {"Name": "m<i>"}}.
  engine::GameObject* root = engine::GameObject::CreateUI("ListCanvas");
  root->AddComponent<engine::Canvas>();
  const auto sized = [](const char* pName, engine::Vector2 pSize, engine::GameObject* pParent) {
    engine::GameObject* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(pParent->transform(), false);
    static_cast<engine::RectTransform*>(object->transform())->SetSizeDelta(pSize);
    return object;
  };
  engine::GameObject* view = sized("View", {100, 300}, root);
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  engine::GameObject* content = sized("Content", {100, 300}, view);
  auto* contentRect = static_cast<engine::RectTransform*>(content->transform());
  scroll->SetContent(contentRect);
  // The template hangs under the view and not under the content, so it does not take up a row in
  // the list.
  engine::GameObject* entry = sized("Entry", {100, 50}, view);
  entry->AddComponent<SceneModelContext>();
  entry->AddComponent<engine::CanvasGroup>();
  auto* item = entry->AddComponent<InfiniteItem>();
  item->MinSizeReference = 50;
  item->Reset();
  engine::GameObject* panelObject = sized("Panel", {100, 300}, content);
  auto* group = panelObject->AddComponent<engine::VerticalLayoutGroup>();
  auto* panel = panelObject->AddComponent<InfiniteItemPanel>();
  panel->Scroll = scroll;
  panel->ViewportRect = static_cast<engine::RectTransform*>(view->transform());
  panel->PanelLayoutGroup = group;
  panel->Template = item;
  panelObject->AddComponent<ScriptingTag>("Mercs", false);
  std::vector<library::ValueDictionaryPtr> entries;
  // The name sits one dictionary deeper than the row, so the path "Display/Name" has to be
  // followed in two steps.
  for (int i = 0; i < 10; ++i) {
    auto display = std::make_shared<library::ValueDictionary>();
    (*display)["Name"] = library::Value("m" + std::to_string(i));
    auto row = std::make_shared<library::ValueDictionary>();
    (*row)["Display"] = library::Value(display);
    entries.push_back(row);
  }
  panel->SetData(entries);
  // Starts from a known offset, so that the value checked next can only come from the script.
  contentRect->SetAnchoredPosition({0, 0});

  // Entry 6 in the middle: 6 x 50 - 300 x 0.5 + 50 x 0.5.
  Start("S1", R"(UI.InfiniteScrollTo("Mercs", "Display/Name", "m6"))");
  // The sum is 300 - 150 + 25 = 175: the entry's top edge, less half the viewport, plus half the
  // entry.
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 175);
  // No entry matches: the list stays where it is (a reference nobody has, a path ending on a
  // dictionary, an empty path, an unknown tag).
  Start("S2", R"(UI.InfiniteScrollTo("Mercs", "Display/Name", "m60"))");
  // "m60" above begins with the name of entry 6, so a comparison by prefix would show up. Entry 2
  // would ask for 100 - 150 + 25 = -25, so a wrong match in this call or the next two could not
  // leave the list at 175.
  Start("S3", R"(UI.InfiniteScrollTo("Mercs", "Display", "m2"))");
  Start("S4", R"(UI.InfiniteScrollTo("Mercs", "", "m2"))");
  Start("S5", R"(UI.InfiniteScrollTo("Heroes", "Display/Name", "m2"))");
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 175);
  Start("S6", R"(UI.InfiniteScrollTo("Mercs", "Display/Name", "m3"))");
  // Entry 3 gives 150 - 150 + 25 = 25, which also shows that the calls without a match did not
  // stop later ones from working.
  EXPECT_FLOAT_EQ(contentRect->anchoredPosition().y, 25);
  engine::DestroyImmediate(root);
}

TEST_F(WindowCommands, ARandomPressFindsTheOneInteractableButton) {
  Open("P1", "Popup");
  IWindowUI* window = WindowUIStackHelper::GetTop("Popup", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  int pressed = -1;
  for (int i = 0; i < 5; ++i) {
    auto* button = Tagged("B" + std::to_string(i), window->sceneObject())->AddComponent<engine::Button>();
    button->SetInteractable(i == 4);
    // The index is captured by value because the loop variable is gone when the click comes;
    // `pressed` is captured by reference and outlives the clicks.
    button->onClick.AddListener([&pressed, i] { pressed = i; });
  }
  // A pick that ignored `interactable` would hit button 4 by luck once in five, and five times
  // running only once in 3,125. Resetting `pressed` each time also catches an attempt that presses
  // nothing.
  for (int attempt = 0; attempt < 5; ++attempt) {
    pressed = -1;
    Start("P", R"(UI.PressRandomButton())");
    EXPECT_EQ(pressed, 4);
  }
}

// What a scene wires to a button's click.
class PressCounter final : public engine::Cloneable<PressCounter> {
 public:
  int presses = 0;
};

// Buttons of the client's windows are wired as the scenes wire them, through the click's
// persistent listeners: a random press reaches those too.
TEST_F(WindowCommands, ARandomPressReachesAButtonWiredAsTheScenesWireIt) {
  Open("P1", "Popup");
  IWindowUI* window = WindowUIStackHelper::GetTop("Popup", stack->GetStackLayerIndexMap(), stack->GetStackLayers());
  auto* button = Tagged("Wired", window->sceneObject())->AddComponent<engine::Button>();
  auto* counter = button->gameObject()->AddComponent<PressCounter>();
  // This is the button's only listener, so the count rises only if the press raises the click
  // event as a whole and not just the listeners added at run time.
  button->onClick.AddPersistentListener(counter, [](PressCounter& pCounter) { ++pCounter.presses; });
  Start("P", R"(UI.PressRandomButton())");
  EXPECT_EQ(counter->presses, 1);
}

TEST_F(WindowCommands, InputSwitchesCountGestureReasonsAndSwitchTheEventSystem) {
  // The controllers need no gestures of their own, as only their enabled state is checked.
  context->MainBaseGestureController = std::make_shared<FingerGesturesController>(std::vector<AbstractGesture*>{});
  context->MapGestureController = std::make_shared<FingerGesturesController>(std::vector<AbstractGesture*>{});
  engine::InputEventSystem* events = windows->UIEventSystem();
  ASSERT_NE(events, nullptr);
  // Gestures are counted: two disables and one enable leave one reason, so they stay off. The
  // event system follows the last call alone, so a single enable turns it on again.
  Start("P", R"(a = Input.Disable(); b = Input.Disable(); c = Input.Enable())");
  EXPECT_EQ(Text("P", "a"), "Disabled!");
  EXPECT_EQ(Text("P", "c"), "Enabled!");
  EXPECT_FALSE(context->MainBaseGestureController->IsEnabled()) << "one reason is left";
  EXPECT_FALSE(context->MapGestureController->IsEnabled());
  EXPECT_TRUE(events->enabled()) << "the event system is a plain switch";
  Start("P", R"(Input.Enable())");
  EXPECT_TRUE(context->MainBaseGestureController->IsEnabled());
}

TEST_F(WindowCommands, TemplatesOpenOnTutorialAndPopTheTopmostOfTheirName) {
  Start("P", R"(
    UI.PushTemplate({target = "Intro"})
    UI.PushTemplate({target = "Hint", layer = "Popup"})
    UI.PushTemplate({target = "Intro"})
  )");
  Settle();
  ASSERT_EQ(Layer("Tutorial").size(), 2u);
  // The template given no layer went to Tutorial, while "Hint" went to the Popup layer it asked
  // for.
  EXPECT_EQ(TopData<VariableContentUIData>("Tutorial")->contentReference, "Intro");
  EXPECT_EQ(TopData<VariableContentUIData>("Popup")->contentReference, "Hint");
  // Both "Intro" windows carry the same name, so the data pointers tell them apart. Holding this
  // one also keeps its address from being reused, which makes the comparison after the pop
  // reliable.
  const auto upper = TopData<VariableContentUIData>("Tutorial");
  Start("P", R"(UI.PopTemplate("Intro"))");
  Settle();
  ASSERT_EQ(Layer("Tutorial").size(), 1u) << "only the upper one";
  EXPECT_NE(TopData<VariableContentUIData>("Tutorial"), upper);
  Start("P", R"(UI.PopTemplate(""))");
  Settle();
  EXPECT_TRUE(Layer("Tutorial").empty()) << "the topmost content window of any name: the tutorial layer is above the popups";
  EXPECT_EQ(Layer("Popup").size(), 1u);
}

// Writes each call down as a line of text. Every overload has its own wording, so the comparison
// also shows which one was used, and an unexpected call appears as an extra line.
class RecordingEffects final : public IUIAppliedEffectsManager {
 public:
  std::vector<std::string> calls;
  // Has to be set before the first effect is applied or removed by name, since calling an empty
  // function throws.
  std::function<float()> clock;
  void ApplyEffect(engine::GameObject* pTarget, const std::string& pEffect, const library::ValueDictionary*) override {
    // The time is cut to whole seconds, so an effect that comes a frame late, say at 1.03 s, still
    // reads as 1.
    calls.push_back("apply " + pEffect + " on " + pTarget->name() + " at " + std::to_string(static_cast<int>(clock())));
  }
  void RemoveEffect(engine::GameObject*, const std::string&, const std::string&) override { calls.push_back("remove by id"); }
  void RemoveEffect(engine::GameObject* pTarget, const std::string& pEffect) override {
    calls.push_back("remove " + pEffect + " from " + pTarget->name() + " at " + std::to_string(static_cast<int>(clock())));
  }
  void RemoveEffects(engine::GameObject*) override { calls.push_back("remove all of one"); }
  void RemoveEffects(const std::string&) override { calls.push_back("remove all of an asset"); }
  void RemoveEffects(const std::string&, const std::string&) override { calls.push_back("remove all of an asset by id"); }
  void RemoveEffectsByID(const std::string&) override { calls.push_back("remove all by id"); }
  void RemoveAllEffects() override { calls.push_back("remove all"); }
};

TEST_F(WindowCommands, AnEffectAppearsAfterItsDelayAndGoesAfterItsDuration) {
  auto effects = std::make_shared<RecordingEffects>();
  effects->clock = [this] { return engine.time().time(); };
  container.BindInstance<IUIAppliedEffectsManager>(effects);
  Start("P", R"(UI.ApplyEffect({effect = "Glow", target = "Late", delay = 1, duration = 2}))");
  Tagged("Late")->AddComponent<engine::Button>();  // looked up when the effect is due
  // The effect is due after 1 s and ends 2 s later, at 3 s. At about 1/30 s a frame, 100 frames
  // reach just past that.
  Frame(100);
  EXPECT_EQ(effects->calls, (std::vector<std::string>{"apply Glow on Late at 1", "remove Glow from Late at 3"}));
}

}  // namespace
}  // namespace vyk::quillon::testing
