// The generic content window on the real window stacks with templates from the built-in
// resources: placement in either arrival order, the manager's updates, paging, popup offsets,
// the backdrop, closing through the content and the missing-template recovery.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "binding/context/SceneModelContext.h"
#include "platform/engine/Image.h"
#include "platform/engine/Button.h"
#include "binding/context/ModelContextSetters.h"
#include "binding/views/TweenGroup.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "tests/support/UIProbe.h"
#include "tests/ui/game/GameWindowTestSupport.h"
#include "ui/game/IVariableContentCamera.h"
#include "ui/game/VariableContentManager.h"
#include "ui/game/VariableContentUI.h"

namespace vyk::quillon::gametest {
namespace {

using library::Value;
using library::ValueDictionary;
using library::ValueDictionaryPtr;

// The camera template's component: its camera and model context.
class TestContentCamera final : public engine::Cloneable<TestContentCamera>, public IVariableContentCamera {
 public:
  engine::Camera* GetContentCamera() const override { return GetComponent<engine::Camera>(); }
  // The clear flag is honoured here, so a caller that passed true would erase the earlier values.
  // The placement test relies on this: "Lens" survives an update that asks for clearing only if
  // the flag is dropped on the way.
  void SetModelContext(const ValueDictionary& pContext, bool pClear) override {
    auto* context = GetComponent<UIModelContextBase>();
    if (context == nullptr) return;
    if (pClear) context->ClearValues();
    context->SetValues(pContext);
  }
};

// Draws scripted in order, then repeats the last one.
class ScriptedRandom final : public library::IRandom {
 public:
  explicit ScriptedRandom(std::vector<float> pValues) : values(std::move(pValues)) {}
  // Past the end the last value repeats: with four values the fifth draw gives the fourth again.
  // The list needs at least one value, as size() - 1 wraps around on an empty one.
  float value() override {
    const float next = values[std::min(index, values.size() - 1)];
    ++index;
    return next;
  }
  // The range draws ignore the script and give the lower bound, so they use up none of the
  // scripted values.
  int32_t Range(int32_t pStart, int32_t) override { return pStart; }
  float Range(float pStart, float) override { return pStart; }
  int32_t Next() override { return 0; }

 private:
  std::vector<float> values;
  size_t index = 0;
};

// Each call makes a new dictionary, so two calls with equal pairs give separate objects, and
// changing one leaves the other alone. A key given twice keeps its last value.
ValueDictionaryPtr Dict(std::initializer_list<std::pair<const std::string, Value>> pPairs) {
  auto made = std::make_shared<ValueDictionary>();
  for (const auto& [key, value] : pPairs) made->insert_or_assign(key, value);
  return made;
}

class ContentWindowTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    // One manager is bound under both the class and its interface, so windows register with the
    // same object that the tests send updates to, whichever type they ask for.
    container.BindInstance<VariableContentManager>(manager);
    container.BindInstance<IVariableContentManager>(manager);
    MakeContent("Card");
    MakeCamera("CardCamera");
    // The draws are used in pairs, an angle and then a radius, by the popup offset test. Their
    // order matters there: an extra draw anywhere would shift every offset after it.
    VariableContentAsset::SetRandom(std::make_shared<ScriptedRandom>(std::vector<float>{0.0f, 0.36f, 0.5f, 0.25f}));
  }
  // The random source and the registered templates are static and would carry over into the next
  // test, so both are cleared before the base fixture is torn down.
  void TearDown() override {
    VariableContentAsset::SetRandom(nullptr);
    engine::Resources::ClearTemplates();
    GameWindowFixture::TearDown();
  }
  // The asset returned is the template's. A window shows its own copy, so changes made here must
  // come before Open, and hooks on the shown content are set through window->Contents().
  VariableContentAsset* MakeContent(const std::string& pName, const std::string& pItemKey = "", engine::Vector2 pBounds = {}) {
    auto* root = engine::GameObject::CreateUI(pName);
    root->SetActive(false);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<SceneModelContext>();
    // A second canvas below the root, so that the tests can tell whether the camera is given to
    // every canvas of the content or just to the first.
    auto* inner = engine::GameObject::CreateUI("Inner");
    inner->transform()->SetParent(root->transform(), false);
    inner->AddComponent<engine::Canvas>();
    auto* asset = root->AddComponent<VariableContentAsset>();
    asset->_itemIDKey = pItemKey;
    // The fallback path exists only for contents that have an item key, so contents without paging
    // have neither.
    asset->_fallbackItemIDKey = pItemKey.empty() ? "" : "Alt/Id";
    asset->OffsetBoundaries = pBounds;
    engine::Resources::RegisterTemplate(pName, root);
    return asset;
  }
  void MakeCamera(const std::string& pName) {
    auto* root = engine::GameObject::CreateUI(pName);
    root->SetActive(false);
    root->AddComponent<engine::Camera>();
    root->AddComponent<SceneModelContext>();
    root->AddComponent<TestContentCamera>();
    engine::Resources::RegisterTemplate(pName, root);
  }
  VariableContentUI* Open(std::shared_ptr<VariableContentUIData> pData, int pFrames = 12) {
    // The layer is read before pData is moved into OpenWindow; afterwards the pointer is empty.
    const std::string layer = pData->WindowStackLayer();
    Stack()->OpenWindow(std::move(pData));
    // Templates load over several frames, so the window is looked up only after these have run.
    // The result is null if the window has closed by then.
    Settle(pFrames);
    return Top<VariableContentUI>(layer);
  }
  // Gives null for a missing window, content or context, so a failed opening shows up in the
  // caller's check.
  static UIModelContextBase* ContextOf(VariableContentUI* pWindow) {
    return pWindow != nullptr && pWindow->Contents() != nullptr ? pWindow->Contents()->GetComponent<UIModelContextBase>() : nullptr;
  }
  // A missing context, a missing key and a value of another type all give (-999, -999), which
  // cannot be mistaken for the valid offset (0, 0).
  static engine::Vector2 OffsetOf(VariableContentUI* pWindow) {
    library::Value value;
    UIModelContextBase* context = ContextOf(pWindow);
    if (context == nullptr || !context->SearchWithKey(VariableContentAsset::WINDOW_OFFSET, value, false)) return {-999, -999};
    const auto* offset = value.Unbox<engine::Vector2>();
    return offset != nullptr ? *offset : engine::Vector2{-999, -999};
  }

  std::shared_ptr<VariableContentManager> manager = std::make_shared<VariableContentManager>();
};

TEST_F(ContentWindowTest, TheContentIsPlacedWhicheverTemplateArrivesFirst) {
  struct Case {
    const char* name;
    const char* camera;
    const char* content;
    const char* cached;
  };
  // Each case has its own template names, so a template loaded by one case is not already at hand
  // in the next. The last field names the one to preload, and an empty string preloads neither.
  for (const Case& c : {Case{"camera first", "CamA", "CardA", "CamA"}, Case{"content first", "CamB", "CardB", "CardB"},
                        Case{"together", "CamC", "CardC", ""}}) {
    SCOPED_TRACE(c.name);
    MakeCamera(c.camera);
    MakeContent(c.content);
    if (*c.cached != 0) {
      // A preloaded template is ready when the window opens while the other still has to load, and
      // this is what fixes the order of arrival.
      windows->Provider()->PreloadTemplate(c.cached);
      Settle(3);
    }
    auto data = std::make_shared<VariableContentUIData>("Popup", true, c.camera, Dict({{"Lens", Value(7)}}), c.content,
                                                        Dict({{"Title", Value(std::string("Gift"))}}));
    Stack()->OpenWindow(data);
    VariableContentUI* window = nullptr;
    // Frames run one by one and stop as soon as the window is on top, because the state with just
    // one template lasts only a few frames and a full Settle would run past it.
    for (int i = 0; i < 12 && window == nullptr; ++i) {
      h.Frame();
      window = Top<VariableContentUI>("Popup");
    }
    ASSERT_NE(window, nullptr);
    if (std::string(c.cached) == c.camera) {
      EXPECT_TRUE(window->HasCamera());
      EXPECT_FALSE(window->HasContents()) << "the content is still loading";
      // The window was opened as blocking, so the screen covers it until the content is there; it
      // has to be gone once both parts are placed.
      EXPECT_TRUE(window->PreloadingBlockingScreen()->activeSelf());
    } else if (std::string(c.cached) == c.content) {
      EXPECT_TRUE(window->HasContents());
      EXPECT_FALSE(window->HasCamera()) << "the camera is still loading";
    }
    Settle();
    ASSERT_TRUE(window->HasCamera() && window->HasContents());
    VariableContentAsset* content = window->Contents();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(Read<std::string>(ContextOf(window), "Title"), "Gift");
    auto* override = dynamic_cast<TestContentCamera*>(window->CameraOverride());
    ASSERT_NE(override, nullptr);
    EXPECT_EQ(Read<int32_t>(override->GetComponent<UIModelContextBase>(), "Lens"), 7);
    // Camera updates never clear, whatever they ask.
    manager->UpdateCameraContext(c.content, *Dict({{"Zoom", Value(2)}}), true);
    EXPECT_EQ(Read<int32_t>(override->GetComponent<UIModelContextBase>(), "Lens"), 7);
    EXPECT_EQ(Read<int32_t>(override->GetComponent<UIModelContextBase>(), "Zoom"), 2);
    // Every canvas of the content renders on the camera template's camera, which is the window's
    // first camera now.
    engine::Camera* render = override->GetContentCamera();
    // The root canvas and the one on "Inner".
    ASSERT_EQ(content->CanvasProperties.size(), 2u);
    for (const auto& properties : content->CanvasProperties) {
      EXPECT_EQ(properties.GetCanvas()->worldCamera(), render);
      EXPECT_EQ(properties.GetCanvas()->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    }
    EXPECT_EQ(window->Placement().UICameras.front().Get(), render);
    EXPECT_TRUE(content->gameObject()->activeSelf());
    EXPECT_FALSE(window->PreloadingBlockingScreen()->activeSelf());
    // The backdrop moves under the content's first canvas, so it is drawn together with the
    // content.
    EXPECT_EQ(window->TapoutTweenGroup()->transform()->parent(), content->GetFirstCanvas()->transform());
    EXPECT_EQ(content->window.Get(), window);
    window->CloseWindow();
    Settle();
    EXPECT_EQ(Top<VariableContentUI>("Popup"), nullptr);
    EXPECT_FALSE(manager->IsRegistered(c.content)) << "unregistered at tear-down";
  }
}

// A content window covered by another popup is hidden where its stack puts it: the content's
// screen canvas is off and goes with the window to the hide location rather than spanning the
// screen again under the popup over it; the back of the popup above brings it back over the screen.
TEST_F(ContentWindowTest, ACoveredContentLeavesTheScreenWithItsWindowAndComesBackWhenUncovered) {
  // A screen-space canvas that fills the screen has its position at the centre, so this is where
  // the content's canvas has to be while its window is shown.
  const engine::Vector3 screenCentre(static_cast<float>(engine::Screen::width()) * 0.5f,
                                     static_cast<float>(engine::Screen::height()) * 0.5f, 0);
  VariableContentUI* first = Open(std::make_shared<VariableContentUIData>("Popup", false, "Card", Dict({})));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->Contents(), nullptr);
  engine::Canvas* canvas = first->Contents()->GetFirstCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->transform()->position(), screenCentre) << "shown: the content spans the screen";
  // The local position is compared with the hide location and with the place the window returns
  // to. The world position is kept as well, because the canvas's shift is measured in world space.
  const engine::Vector3 home = first->transform()->localPosition();
  const engine::Vector3 shownAt = first->transform()->position();

  MakeContent("Cover");
  VariableContentUI* second = Open(std::make_shared<VariableContentUIData>("Popup", false, "Cover", Dict({})));
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  Settle(3);
  EXPECT_EQ(first->transform()->localPosition(), first->Placement().hideLocation);
  EXPECT_FALSE(canvas->enabled()) << "a covered window draws nothing";
  // The canvas must have moved by exactly the distance its window moved: its place is the centre
  // plus the window's present position less its shown one.
  EXPECT_EQ(canvas->transform()->position(), screenCentre + (first->transform()->position() - shownAt))
      << "the content went with its window";
  EXPECT_EQ(second->Contents()->GetFirstCanvas()->transform()->position(), screenCentre);

  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*second->TitleBar()->gameObject(), "Back"));
  Settle();
  ASSERT_EQ(Top<VariableContentUI>("Popup"), first);
  EXPECT_EQ(first->transform()->localPosition(), home);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_EQ(canvas->transform()->position(), screenCentre) << "uncovered: the content spans the screen again";
}

TEST_F(ContentWindowTest, TheTitleBarGoesBackThroughTheContentAndTheCloseCallbackRunsAtTearDown) {
  int closed = 0;
  int closing = 0;
  VariableContentUI* window =
      Open(std::make_shared<VariableContentUIData>("Popup", false, "Card", Dict({}), [&closed] { ++closed; }));
  ASSERT_NE(window, nullptr);
  // Set on the content in the window, which is a copy; a hook put on the registered template after
  // opening would not be the one that runs.
  window->Contents()->OnWindowClosed = [&closing] { ++closing; };
  ASSERT_TRUE(window->TitleBar()->gameObject()->activeSelf());
  EXPECT_EQ(TitleBar::Title(), "");
  EXPECT_FALSE(window->PreloadingBlockingScreen()->activeSelf()) << "not blocking: no blocking screen";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->TitleBar()->gameObject(), "Back"));
  Settle();
  EXPECT_EQ(Top<VariableContentUI>("Popup"), nullptr);
  // Both counts are exactly 1: the content's hook and the opener's callback each run once for a
  // single press, though the close passes through the content and then the window's tear-down.
  EXPECT_EQ(closing, 1);
  EXPECT_EQ(closed, 1);
}

// A content's own control runs an action of the context its opener gave: a press on the shown
// content's button triggers "Reward,Amount=>Claim" on the content's model context (the values under
// the two keys go to the action under "Claim"), one without keys runs its plain action, and a
// malformed reference or an action the context lacks does nothing.
TEST_F(ContentWindowTest, AContentsButtonTriggersAnActionOfTheContextItWasOpenedWith) {
  VariableContentAsset* offer = MakeContent("Offer");
  // The part before the arrow lists the keys whose values are passed, and the part after it names
  // the action. A reference without an arrow is an action without arguments, and two arrows make
  // it malformed.
  const std::pair<const char*, const char*> buttons[] = {
      {"Claim", "Reward,Amount=>Claim"}, {"Go", "Go"}, {"Broken", "Reward=>Claim=>Go"}, {"Absent", "Reward=>Missing"}};
  for (const auto& [name, reference] : buttons) {
    auto* object = engine::GameObject::CreateUI(name);
    object->transform()->SetParent(offer->transform(), false);
    object->AddComponent<engine::Image>();
    auto* button = object->AddComponent<engine::Button>();
    // The listener acts on the asset it is handed and does not capture the template's pointer, so
    // a press in the window triggers the shown copy with the context that copy was given. The
    // reference is captured as its own string.
    button->onClick.AddPersistentListener(offer, [event = std::string(reference)](VariableContentAsset& pAsset) { pAsset.Trigger(event); });
  }
  std::vector<Value> claimed;
  int went = 0;
  auto context = Dict({{"Reward", Value("Gold")},
                       {"Amount", Value(int32_t{250})},
                       {"Go", Value(library::ValueAction([&went] { ++went; }))},
                       {"Claim", Value::Record(std::make_shared<ContextAction2>(ContextAction2{
                                     [&claimed](const Value& pReward, const Value& pAmount) { claimed = {pReward, pAmount}; }}))}});
  VariableContentUI* window = Open(std::make_shared<VariableContentUIData>("Popup", false, "Offer", context));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->Contents(), offer) << "the window shows its own copy of the content";
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->Contents()->gameObject(), "Claim"));
  EXPECT_EQ(claimed, (std::vector<Value>{Value("Gold"), Value(int32_t{250})}));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->Contents()->gameObject(), "Go"));
  EXPECT_EQ(went, 1);
  // Emptied so that any call made by the two presses below would leave something in it.
  claimed.clear();
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->Contents()->gameObject(), "Broken"));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->Contents()->gameObject(), "Absent"));
  EXPECT_TRUE(claimed.empty());
  EXPECT_EQ(went, 1);
  // An update of the shown context reaches the next press.
  manager->UpdateContentContext("Offer", *Dict({{"Amount", Value(int32_t{300})}}), false);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*window->Contents()->gameObject(), "Claim"));
  EXPECT_EQ(claimed, (std::vector<Value>{Value("Gold"), Value(int32_t{300})}));
}

TEST_F(ContentWindowTest, TheBackButtonClosesAWindowWhoseContentHasNotArrived) {
  // Twice: a fresh window, then one opened after a window of the scene was open and closed.
  MakeCamera("SlowCam");
  MakeContent("SlowCard0");
  MakeContent("SlowCard1");
  // Only the camera is preloaded, so the window can appear while its content is still on the way.
  windows->Provider()->PreloadTemplate("SlowCam");
  Settle(3);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) {
      VariableContentUI* shown = Open(std::make_shared<VariableContentUIData>("Popup", true, "Card", Dict({})));
      ASSERT_NE(shown, nullptr);
      ASSERT_TRUE(shown->HasContents());
      ASSERT_TRUE(::vyk::testing::UIProbe::Press(*shown->TitleBar()->gameObject(), "Back"));
      Settle();
      ASSERT_EQ(Top<VariableContentUI>("Popup"), nullptr);
    }
    // Each round uses another content name, because the first round may have left its template
    // loaded and the second would then have nothing to wait for.
    const std::string slow = "SlowCard" + std::to_string(round);
    // The data is blocking, so the press must close a window that is still behind its loading
    // state.
    Stack()->OpenWindow(std::make_shared<VariableContentUIData>("Popup", true, "SlowCam", Dict({}), slow, Dict({})));
    VariableContentUI* window = nullptr;
    // Stops at the first frame with the window on top; running on would let the content arrive and
    // the test would miss its case.
    for (int i = 0; i < 12 && window == nullptr; ++i) {
      h.Frame();
      window = Top<VariableContentUI>("Popup");
    }
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(window->HasContents()) << "the content is still loading";
    // The stack shows a window together with its content, so no press reaches the bar while it
    // loads: the back action its set-up gave the bar is run directly.
    window->TitleBar()->OnBackClicked();
    Settle();
    EXPECT_EQ(Top<VariableContentUI>("Popup"), nullptr) << "the back button did nothing";
  }
}

TEST_F(ContentWindowTest, UpdatesReachTheFirstWindowOfAReferenceAndOutliveTheSecondOnesTearDown) {
  // Both windows use the reference "Card" on a layer that lets popups stack, so both register
  // under one key and stay open together.
  VariableContentUI* first = Open(std::make_shared<VariableContentUIData>("StackablePopup", true, "Card", Dict({})));
  VariableContentUI* second = Open(std::make_shared<VariableContentUIData>("StackablePopup", true, "Card", Dict({})));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, first);
  manager->UpdateContentContext("Card", *Dict({{"Count", Value(1)}}));
  EXPECT_EQ(Read<int32_t>(ContextOf(first), "Count"), 1);
  EXPECT_EQ(Read<int32_t>(ContextOf(second), "Count"), 0) << "the first registration holds";
  // The second window closes while the first is still open. Its tear-down must remove only its own
  // entry, or the first window would get no further updates.
  second->CloseWindow();
  Settle();
  manager->UpdateContentContext("Card", *Dict({{"Count", Value(2)}}));
  EXPECT_EQ(Read<int32_t>(ContextOf(first), "Count"), 2) << "the second's tear-down left the first's entry";
  // With the clear flag the old values go before the new ones are set, so "Count" is gone and
  // reads as 0.
  manager->UpdateContentContext("Card", *Dict({{"Other", Value(3)}}), true);
  EXPECT_EQ(Read<int32_t>(ContextOf(first), "Count"), 0) << "cleared first";
  EXPECT_EQ(Read<int32_t>(ContextOf(first), "Other"), 3);
  manager->UpdateContentContext("Nobody", *Dict({{"Count", Value(4)}}));  // ignored
  first->CloseWindow();
  Settle();
  EXPECT_FALSE(manager->IsRegistered("Card"));
}

TEST_F(ContentWindowTest, AMissingTemplateIsReportedOnceAndClosesTheWindowAndItsGestureBlock) {
  // Capturing starts before the first opening, since the message is expected in only one of the
  // two rounds.
  accounttest::LogCapture log;
  // The second round shows that the window closes again even though the message is not repeated.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Stack()->OpenWindow(std::make_shared<VariableContentUIData>("Popup", true, "NoSuchCard", Dict({})));
    Settle(20);
    EXPECT_EQ(Top<VariableContentUI>("Popup"), nullptr);
    EXPECT_TRUE(baseGestures->IsEnabled()) << "the gesture block went with the window";
  }
  const std::string text = log.Text();
  const std::string line = "cannot show the template 'NoSuchCard'";
  const auto first = text.find(line);
  // The search goes on one character after the first match, so a second report anywhere later in
  // the log would be found.
  ASSERT_NE(first, std::string::npos) << text;
  EXPECT_EQ(text.find(line, first + 1), std::string::npos) << "once per name: " << text;
}

TEST_F(ContentWindowTest, PopupOffsetsComeFromTheDataTheBoundariesOrNothing) {
  // Offsets use half of each boundary, 50 and 20, as their scale, before the direction and the
  // drawn radius are applied.
  MakeContent("Drifting", "", {100, 40});
  // The first window of the stackable layer stays in place and fades its backdrop in.
  VariableContentUI* first = Open(std::make_shared<VariableContentUIData>("StackablePopup", true, "Drifting", Dict({})));
  ASSERT_NE(first, nullptr);
  // The stack index counts from 1, so 1 means that no popup of this layer lies below.
  EXPECT_EQ(first->Contents()->PopupStackIndex, 1);
  EXPECT_EQ(OffsetOf(first), (engine::Vector2{0, 0}));
  EXPECT_TRUE(first->TapoutTweenGroup()->PlayWhenEnabled);
  // A stacked one: r at angle 0, radius 0.6 (draws 0 and 0.36): x = 50 × 1.6, y = 20 × (1 + 0).
  VariableContentUI* second = Open(std::make_shared<VariableContentUIData>("StackablePopup", true, "Drifting", Dict({})));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Contents()->PopupStackIndex, 2);
  // The radius is the square root of the draw, 0.6 for 0.36. The direction's sign adds a full half
  // boundary to it, so a stacked popup is always pushed well off the centre.
  EXPECT_NEAR(OffsetOf(second).x, 80.0f, 1e-3);
  EXPECT_NEAR(OffsetOf(second).y, 20.0f, 1e-3);
  EXPECT_FALSE(second->TapoutTweenGroup()->PlayWhenEnabled) << "no fade behind a stacked popup";
  // Filled again: a new draw, angle pi and radius 0.5 (draws 0.5 and 0.25): x = 50 × (-1 - 0.5),
  // y = 20 × (sign of a tiny negative sine, -1).
  manager->UpdateContentContext("Drifting", *Dict({}));
  // The first window is not stacked and must use no draw when it is filled again. If it did, the
  // second window's refill would not meet 0.5 and 0.25, and the checks below would fail.
  EXPECT_NEAR(OffsetOf(first).x, 0.0f, 1e-6) << "the update reached the first window";
  second->UpdateContentsContext(*Dict({}), false);
  EXPECT_NEAR(OffsetOf(second).x, -75.0f, 1e-3);
  EXPECT_NEAR(OffsetOf(second).y, -20.0f, 1e-3);
  // The data's own offset wins; a content without boundaries stays in place.
  VariableContentUI* fixed = Open(
      std::make_shared<VariableContentUIData>("StackablePopup", true, "Drifting", Dict({}), engine::Vector2{-3, 4}));
  // This content has boundaries and the window is stacked, so a drawn offset would be possible;
  // the one given in the data replaces it.
  EXPECT_EQ(OffsetOf(fixed), (engine::Vector2{-3, 4}));
  VariableContentUI* plain = Open(std::make_shared<VariableContentUIData>("StackablePopup", true, "Card", Dict({})));
  EXPECT_EQ(OffsetOf(plain), (engine::Vector2{0, 0}));
}

// Pages are told apart by the value under "Item/Id", a path into a nested dictionary, and each has
// a name built from that id so that a test can see which page is shown.
class PagingTest : public ContentWindowTest {
 protected:
  VariableContentUI* OpenPaged(const std::vector<ValueDictionaryPtr>& pPages, ValueDictionaryPtr pShown) {
    MakeContent("Paged", "Item/Id");
    auto data = std::make_shared<VariableContentUIData>("Popup", true, "Paged", std::move(pShown));
    // The pages have to be in the data before the window opens, because the window works out its
    // order and starting page from them.
    data->SetNavigateables(pPages);
    return Open(data);
  }
  // For "a" this gives Item → Id = "a" and Name = "page a".
  static ValueDictionaryPtr Page(const std::string& pId) {
    return Dict({{"Item", Value(Dict({{"Id", Value(pId)}}))}, {"Name", Value("page " + pId)}});
  }
  // Reads through paths such as "Next/Name". A path that is not there leaves the text empty, and
  // the window must have its content, as the context is not checked for null.
  static std::string NameAt(VariableContentUI* pWindow, const std::string& pPath) {
    std::string text;
    ContextOf(pWindow)->SearchWithKey(pPath, text, false);
    return text;
  }
};

TEST_F(PagingTest, ThreePagesFromTheSecondShowBothNeighboursAndWrapAround) {
  // The shown context and the second page come from separate Page("b") calls, so the start index 1
  // has to be found by the id and not by comparing dictionaries.
  VariableContentUI* window = OpenPaged({Page("a"), Page("b"), Page("c")}, Page("b"));
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->IsNavigateable());
  EXPECT_EQ(window->OrderedContextReferences(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(window->CurrentContextIndex(), 1);
  EXPECT_EQ(NameAt(window, "Name"), "page b");
  EXPECT_EQ(NameAt(window, "Next/Name"), "page c");
  EXPECT_EQ(NameAt(window, "Previous/Name"), "page a");
  window->Contents()->NavigateNext();
  EXPECT_EQ(window->CurrentContextIndex(), 2);
  EXPECT_EQ(NameAt(window, "Next/Name"), "page a") << "wraps to the first";
  window->Contents()->NavigateNext();
  // From page 2 the second NavigateNext wrapped to 0; this goes to -1, which becomes 2, and the
  // next call gives 1.
  window->Contents()->NavigatePrevious();
  window->Contents()->NavigatePrevious();
  EXPECT_EQ(window->CurrentContextIndex(), 1);
  window->Contents()->NavigatePrevious();
  // The call before went from 1 to 0, so this one steps to -1.
  window->Contents()->NavigatePrevious();
  EXPECT_EQ(window->CurrentContextIndex(), 2) << "-1 wraps to the last page";
  EXPECT_EQ(NameAt(window, "Previous/Name"), "page b");
}

TEST_F(PagingTest, TwoPagesHaveNoPreviousAndUnknownStartsShowPageZero) {
  // No page has the id "zzz", so paging starts from index 0.
  VariableContentUI* window = OpenPaged({Page("a"), Page("b")}, Page("zzz"));
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->CurrentContextIndex(), 0);
  EXPECT_EQ(NameAt(window, "Next/Name"), "page b");
  library::Value previous;
  // With two pages the one before and the one after are both "page b", and it is offered only as
  // "Next".
  EXPECT_FALSE(ContextOf(window)->SearchWithKey("Previous", previous, false)) << "next and previous are the same page";
}

TEST_F(PagingTest, EqualEmptyOrUnnamedPagesTurnPagingOffAndShowTheOwnContext) {
  auto unnamed = Dict({{"Name", Value(std::string("nameless"))}});
  auto fallback = Dict({{"Alt", Value(Dict({{"Id", Value(std::string("a"))}}))}});
  // Of the five pages two have the id "a", one has a name but no id, one is empty and the last has
  // "a" under the fallback path. One distinct id is left, which is too few to page through, so the
  // window shows the context it was opened with.
  VariableContentUI* window = OpenPaged({Page("a"), Page("a"), unnamed, Dict({}), fallback}, Page("mine"));
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->IsNavigateable());
  EXPECT_EQ(window->OrderedContextReferences(), (std::vector<std::string>{"a"})) << "the fallback key names the same item";
  EXPECT_EQ(NameAt(window, "Name"), "page mine");
  window->Contents()->NavigateNext();  // paging off: nothing
  EXPECT_EQ(NameAt(window, "Name"), "page mine");
}

TEST_F(PagingTest, TheNavigationFlagKeepsTheFirstValueTheContentReceived) {
  auto shown = Page("a");
  // The flag is put in the opening context only; the pages made by OpenPaged do not have it, so it
  // has to be carried along by the content.
  shown->insert_or_assign(VariableContentAsset::DO_DISABLE_NAVIGATION_ITEMS_KEY, Value(true));
  VariableContentUI* window = OpenPaged({Page("a"), Page("b")}, shown);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Read<bool>(ContextOf(window), VariableContentAsset::DO_DISABLE_NAVIGATION_ITEMS_KEY));
  // The update both clears the context and gives the opposite value, and still the first value has
  // to come back.
  window->UpdateContentsContext(*Dict({{VariableContentAsset::DO_DISABLE_NAVIGATION_ITEMS_KEY, Value(false)}}), true);
  EXPECT_TRUE(Read<bool>(ContextOf(window), VariableContentAsset::DO_DISABLE_NAVIGATION_ITEMS_KEY));

  // A second window, opened without the flag, so the value its content settles on first is false.
  VariableContentUI* plain = OpenPaged({Page("a"), Page("b")}, Page("b"));
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(Read<bool>(ContextOf(plain), VariableContentAsset::DO_DISABLE_NAVIGATION_ITEMS_KEY));
  plain->Contents()->NavigateNext();
  EXPECT_FALSE(Read<bool>(ContextOf(plain), VariableContentAsset::DO_DISABLE_NAVIGATION_ITEMS_KEY))
      << "kept for the life of the content";
}

TEST_F(ContentWindowTest, AnExitTweenDelaysTheCloseUntilItEnds) {
  VariableContentAsset* card = MakeContent("Leaving");
  auto* exitObject = engine::GameObject::CreateUI("Exit");
  exitObject->transform()->SetParent(card->transform(), false);
  auto* tween = exitObject->AddComponent<tween::Tween>();
  tween->duration = 1.0f;
  // The same number is set as the group's TweenGroupId below, which ties this tween to the group.
  tween->tweenGroup = 5;
  auto* group = exitObject->AddComponent<TweenGroup>();
  group->TweenGroupId = 5;
  group->Tweens.push_back(tween);
  // Set on the template before it is opened, so the copy in the window has an exit tween too.
  card->ExitTween = group;
  int closing = 0;
  VariableContentUI* window = Open(std::make_shared<VariableContentUIData>("Popup", true, "Leaving", Dict({})));
  ASSERT_NE(window, nullptr);
  window->Contents()->OnWindowClosed = [&closing] { ++closing; };
  // Closing starts the tween and returns; neither the window nor the hook is finished until the
  // tween ends.
  window->CloseVariableContentAsset();
  Settle(5);
  EXPECT_EQ(Top<VariableContentUI>("Popup"), window) << "half a second in: still playing";
  EXPECT_EQ(closing, 0);
  // The frames are 0.1 s long, so this brings the total to 1.7 s, past the 1 s tween with some
  // frames left for the window's tear-down.
  Settle(12);
  EXPECT_EQ(Top<VariableContentUI>("Popup"), nullptr);
  EXPECT_EQ(closing, 1);
}

TEST_F(ContentWindowTest, TheSnapshotCameraIsPicturedWhileShownAndSwitchedOnAgainAfter) {
  // Belongs to the scene and not to the window, so the window has to hand it back in the state it
  // found it.
  auto* camera = engine::GameObject::Create("World")->AddComponent<engine::Camera>();
  VariableContentUI* window = Open(
      std::make_shared<VariableContentUIData>("Popup", true, "Card", Dict({}), engine::Vector2{}, camera));
  ASSERT_NE(window, nullptr);
  // The picture of the scene now stands in for the camera's live view, so the camera can be off
  // while the window is up.
  EXPECT_FALSE(camera->enabled());
  ASSERT_NE(window->SnapShotBackground(), nullptr);
  EXPECT_NE(window->SnapShotBackground()->renderTexture(), nullptr);
  EXPECT_TRUE(window->SnapShotBackground()->gameObject()->activeSelf());
  window->CloseWindow();
  Settle();
  EXPECT_TRUE(camera->enabled());
}

TEST(VariableContentManagerTest, EntriesAreKeptPerOwnerInOrder) {
  VariableContentManager manager;
  std::vector<std::string> ran;
  // Makes an updater that writes its name to ran, with "!" added when it was asked to clear, so
  // one list shows who was called, in what order and with which flag.
  const auto make = [&ran](std::string pName) {
    return [&ran, pName](const ValueDictionary&, bool pClear) { ran.push_back(pName + (pClear ? "!" : "")); };
  };
  // Only the addresses of a and b are used, as owner keys; the values play no part.
  int a = 0;
  int b = 0;
  manager.RegisterVariableContent("k", make("camA"), make("a"), &a);
  manager.RegisterVariableContent("k", make("camB"), make("b"), &b);
  manager.RegisterVariableContent("k", make("camA2"), make("a2"), &a);  // already held: kept
  ValueDictionary none;
  // Goes to a alone, the oldest entry, though b is registered under the same key.
  manager.UpdateContentContext("k", none, true);
  manager.UpdateCameraContext("k", none);
  manager.UnregisterVariableContent("k", &a);
  // With a gone, b's entry moves to the front and gets the update. Had a's second registration
  // been stored beside the first, "a2" could have turned up here.
  manager.UpdateContentContext("k", none);
  manager.UnregisterVariableContent("k", &a);  // nothing of a's left: b stays
  manager.UpdateCameraContext("k", none);
  // Without an owner the whole key is dropped, so the update after it reaches nobody and adds
  // nothing to ran.
  manager.UnregisterVariableContent("k");
  manager.UpdateContentContext("k", none);
  EXPECT_EQ(ran, (std::vector<std::string>{"a!", "camA", "b", "camB"}));
  EXPECT_FALSE(manager.IsRegistered("k"));
  // Registering and updating worked all along without initialisation, and they did not set the
  // flag either; only InitializeManager does, and ResetManager takes it back.
  EXPECT_FALSE(manager.IsInitialized());
  manager.InitializeManager();
  EXPECT_TRUE(manager.IsInitialized());
  manager.ResetManager();
  EXPECT_FALSE(manager.IsInitialized());
}

}  // namespace
}  // namespace vyk::quillon::gametest
