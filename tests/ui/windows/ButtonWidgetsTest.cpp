// The small helpers around buttons: a prompt button's looks, a key button's presses and looks, and a
// text style captured from a label.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runtime/GameContainer.h"
#include "app/services/GameColorDefinition.h"
#include "app/services/IInputBlockerManager.h"
#include "data/text/GameText.h"
#include "platform/di/Container.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextEffects.h"
#include "tests/support/UIProbe.h"
#include "ui/windows/input/DepressingButton.h"
#include "ui/windows/input/KeyButton.h"
#include "ui/windows/widgets/AshStyle.h"
#include "ui/windows/widgets/PromptButton.h"

namespace vyk::quillon {
namespace {

using ::vyk::testing::UIProbe;

// Runs one fresh button per kind through Set and then reads its hierarchy, label and action. The
// label is added as child 0 before Set, so finding the look at index 0 afterwards shows that it
// was put ahead of the label, where a UI sibling is drawn behind it.
TEST(PromptButtonTest, EachKindGetsItsLookAsTheFirstChildStretchedOverTheButton) {
  engine::Engine engine;
  auto* looks = engine::GameObject::CreateUI("Looks");
  // Looks are switched off after they are built, so an active first child later on can only mean
  // that Set turned its copy on.
  auto look = [&](const char* pName) {
    auto* object = engine::GameObject::CreateUI(pName);
    object->transform()->SetParent(looks->transform(), false);
    object->SetActive(false);
    return object;
  };
  auto* main = look("Main");
  auto* sub = look("Sub");
  auto* negative = look("Negative");
  struct Case {
    PromptButtonType type;
    std::string look;
  };
  // The clone's name tells which look was chosen. The cast value 7 stands for a kind outside the
  // three above it and is expected to fall back to the main look, just as Positive does.
  const std::vector<Case> cases = {{PromptButtonType::Positive, "Main(Clone)"},
                                   {PromptButtonType::Neutral, "Sub(Clone)"},
                                   {PromptButtonType::Negative, "Negative(Clone)"},
                                   {static_cast<PromptButtonType>(7), "Main(Clone)"}};
  for (const Case& c : cases) {
    auto* object = engine::GameObject::CreateUI("Button");
    auto* label = engine::GameObject::CreateUI("Label");
    label->transform()->SetParent(object->transform(), false);
    object->AddComponent<engine::Button>();
    auto* button = object->AddComponent<PromptButton>();
    button->TextLabel = label->AddComponent<engine::Text>();
    button->MainActionTemplate = main;
    button->SubActionTemplate = sub;
    button->NegativeActionTemplate = negative;
    // The action captures this counter by reference, so the button must not be pressed once this
    // pass of the loop has ended.
    int ran = 0;
    button->Set(PromptButtonData(c.type, "", [&ran] { ++ran; }));
    engine::GameObject* first = object->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(first->name(), c.look);
    EXPECT_TRUE(first->activeSelf());
    const auto* rect = static_cast<engine::RectTransform*>(first->transform());
    // Anchors at (0,0) and (1,1) tie the look to opposite corners of the button, so it follows the
    // button's size. A zero offsetMax then puts its upper right corner exactly on the button's.
    EXPECT_EQ(rect->anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->offsetMax(), (engine::Vector2{0, 0}));
    EXPECT_EQ(button->Label(), GameText::Get("CONFIRM_TEXT", true)) << "an empty text reads the confirming label";
    EXPECT_TRUE(UIProbe::Press(*object, ""));
    // Exactly one run: Set has to attach the action, and attach it only once.
    EXPECT_EQ(ran, 1);
  }
  // The main look served two of the four cases. If Set had activated the template instead of its
  // copy, this would be true.
  EXPECT_FALSE(main->activeSelf()) << "the looks themselves stay as they are";
}

// The copy is made before Set is called, so it has only the fields of the original to work from,
// and it must then serve as a full button by itself.
TEST(PromptButtonTest, AButtonWithoutAnActionDoesNothingWhenPressedAndItsCopyKeepsItsLooks) {
  engine::Engine engine;
  auto* object = engine::GameObject::CreateUI("Button");
  object->AddComponent<engine::Button>();
  object->AddComponent<engine::Text>();
  auto* look = engine::GameObject::CreateUI("Look");
  look->transform()->SetParent(object->transform(), false);
  auto* button = object->AddComponent<PromptButton>();
  // The look is a child of the button here, unlike in the test above. Copying the button therefore
  // copies the look too, and the template reference has to move over to that new child; otherwise
  // the copy would depend on an object owned by the original.
  button->MainActionTemplate = look;
  auto* copy = engine::Instantiate(button);
  EXPECT_EQ(copy->MainActionTemplate.Get(), copy->transform()->Find("Look")->gameObject());
  // A null action must be accepted by Set and also survive the press below, which still counts as
  // delivered.
  copy->Set(PromptButtonData(PromptButtonType::Positive, "Go", nullptr));
  EXPECT_EQ(copy->Label(), "Go");
  EXPECT_TRUE(UIProbe::Press(*copy->gameObject(), "")) << "pressed, it does nothing";
}

// Covers the three ways an offset ends or carries over: the pointer going up, a copy being made,
// and the component being disabled in mid-press.
TEST(PressOffsetTest, PressedElementsMoveByTheOffsetOnceAndBack) {
  engine::Engine engine;
  auto* object = engine::GameObject::CreateUI("Button");
  auto* icon = engine::GameObject::CreateUI("Icon");
  icon->transform()->SetParent(object->transform(), false);
  auto* iconRect = static_cast<engine::RectTransform*>(icon->transform());
  iconRect->SetAnchoredPosition({10, 10});
  // The list and the offset are filled in while the object is inactive, so the component is
  // complete by the time it is activated.
  object->SetActive(false);
  auto* button = object->AddComponent<DepressingButton>();
  button->ObjectsToOffset.emplace_back(iconRect);
  button->Offset = {0, -4};
  object->SetActive(true);
  button->OnPointerDown(engine::PointerEventData{});
  // A second press without a release between them must not add the offset again: 10 - 4 gives 6,
  // whereas adding it twice would give 2.
  button->OnPointerDown(engine::PointerEventData{});
  EXPECT_EQ(iconRect->anchoredPosition(), (engine::Vector2{10, 6})) << "pressed: moved once";
  button->OnPointerUp(engine::PointerEventData{});
  EXPECT_EQ(iconRect->anchoredPosition(), (engine::Vector2{10, 10}));

  auto* copy = engine::Instantiate(button);
  // The size is asserted first because the next line indexes the list and would read past its end
  // if the copy had lost the entry.
  ASSERT_EQ(copy->ObjectsToOffset.size(), 1u);
  EXPECT_EQ(copy->ObjectsToOffset[0].Get(), copy->transform()->Find("Icon")) << "the copy moves its own icon";

  auto* card = engine::GameObject::CreateUI("Card");
  auto* dragged = card->AddComponent<DepressingDraggableObject>();
  // The icon is not a child of the card, so the list may name elements outside the component's own
  // hierarchy.
  dragged->ObjectsToOffset.emplace_back(iconRect);
  dragged->Offset = {2, 0};
  dragged->OnPointerDown(engine::PointerEventData{});
  EXPECT_EQ(iconRect->anchoredPosition(), (engine::Vector2{12, 10}));
  // No pointer-up is sent. The move from 10 to 12 has to be undone by the disabling itself, or the
  // icon would stay displaced after an interrupted press.
  dragged->SetEnabled(false);
  EXPECT_EQ(iconRect->anchoredPosition(), (engine::Vector2{10, 10})) << "disabling lets go";
}

// Stands in for the input blocker with a state the test controls. Only IsBlocking varies; it is
// permanently ready and the remaining calls have no effect, so a key press is refused by this
// class only when a test asks for it.
class FakeBlocker final : public IInputBlockerManager {
 public:
  void SetModelContext(const library::ValueDictionary&, bool) override {}
  void StartBlocking() override {}
  void NoFocus() override {}
  void NoArrows() override {}
  void SetFocus(engine::RectTransform*, float, float, float, float) override {}
  void AddButtonForward(engine::Component*, int32_t) override {}
  void AddScrollRectForward(engine::Component*) override {}
  void EndBlocking() override {}
  bool IsBlocking() const override { return blocking; }
  bool IsReady() const override { return true; }
  bool blocking = false;
};

// Builds a key button bound to Space under a canvas that has a camera, with a click counter on the
// ordinary button. Tests change one condition at a time, through the blocker, the camera or the
// key button's fields, and then compare the counter and the image's colour.
class KeyButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    library::GameContainer::SetDiContainer(&container);
    // The blocker is bound before the key button is activated, so it can be found in the container
    // from the component's first moment on.
    container.BindInstance<IInputBlockerManager>(blocker);
    auto* canvasObject = engine::GameObject::CreateUI("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    camera = engine::GameObject::Create("UICamera")->AddComponent<engine::Camera>();
    canvas->SetWorldCamera(camera);
    auto* object = engine::GameObject::CreateUI("Key");
    object->transform()->SetParent(canvasObject->transform(), false);
    object->SetActive(false);
    image = object->AddComponent<engine::Image>();
    button = object->AddComponent<engine::Button>();
    engine::ColorBlock colors;
    // Normal and pressed differ in every colour channel, so reading x alone is enough to tell them
    // apart: 1 against 0.5.
    colors.normalColor = {1, 1, 1, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    // The fade lasts exactly as long as one engine step in these tests.
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    // The graphic is handed to the button as a window would do it; the key button is then expected
    // to take it over.
    button->SetTargetGraphic(image);
    button->onClick.AddListener([this] { ++clicks; });
    key = object->AddComponent<KeyButton>();
    key->key = engine::KeyCode::Space;
    // Activation comes last, once the colours, graphic and key are set. The step after it gives
    // the component a frame to start up before a test presses anything.
    object->SetActive(true);
    engine.Step(0.1f);
  }
  // The container is a member and is destroyed after this call, so the global pointer to it has to
  // be cleared first or it would dangle.
  void TearDown() override { library::GameContainer::SetDiContainer(nullptr); }

  // Takes two steps: one for the key to be noticed and one more so that the 0.1 second fade can
  // finish before the colour is read. The key stays down afterwards until Release is called.
  void Press() {
    engine::Input::SetKeyDown(engine::KeyCode::Space);
    engine.Step(0.1f);
    engine.Step(0.1f);
  }
  void Release() {
    engine::Input::SetKeyUp(engine::KeyCode::Space);
    engine.Step(0.1f);
    engine.Step(0.1f);
  }

  // Declared first, so it is built before the other members and destroyed after them. It shares
  // its name with the namespace, but a name in front of :: is looked up among namespaces and types
  // only, so engine::Canvas below still compiles.
  engine::Engine engine;
  di::Container container;
  // Shared with the container, so changing the flag here is seen by whoever resolved the blocker.
  std::shared_ptr<FakeBlocker> blocker = std::make_shared<FakeBlocker>();
  engine::Canvas* canvas = nullptr;
  engine::Camera* camera = nullptr;
  engine::Image* image = nullptr;
  engine::Button* button = nullptr;
  KeyButton* key = nullptr;
  int clicks = 0;
};

// SetUp gave the button a target graphic, so the null here means that the key button took it away.
// Two owners would otherwise tint the same image. The key is held over two steps and still clicks
// once.
TEST_F(KeyButtonTest, TheKeyPressesTheButtonAndTintsItsGraphicTheButtonNoLonger) {
  EXPECT_EQ(button->targetGraphic(), nullptr) << "the component tints the graphic itself";
  Press();
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(image->color().x, 0.5f, 1e-4);
  Release();
  EXPECT_NEAR(image->color().x, 1.0f, 1e-4);
}

// Each obstacle is tested alone: blocking is lifted before the camera is switched off. The last
// press leaves the camera off, so the click it causes can only come from dropping the visibility
// condition.
TEST_F(KeyButtonTest, ABlockedOrInvisibleButtonIgnoresItsKeyAndKeepsItsColour) {
  blocker->blocking = true;
  Press();
  EXPECT_EQ(clicks, 0);
  // A refused press must skip the tint as well as the click, or the button would look pressed
  // while doing nothing.
  EXPECT_NEAR(image->color().x, 1.0f, 1e-4);
  blocker->blocking = false;
  camera->SetEnabled(false);
  Press();
  EXPECT_EQ(clicks, 0) << "its canvas camera is off";
  key->onlyWhenVisible = false;
  Press();
  EXPECT_EQ(clicks, 1);
}

// Adds a second key button beside the fixture's, bound to Return so that the two do not answer the
// same key. It checks that blocking clicks shuts out touches without shutting out the key or
// showing the disabled colour.
TEST_F(KeyButtonTest, ABlockedClickButtonTakesNoTouchButItsKeyAndLooksNormal) {
  auto* object = engine::GameObject::CreateUI("KeyOnly");
  object->transform()->SetParent(canvas->transform(), false);
  object->SetActive(false);
  auto* graphic = object->AddComponent<engine::Image>();
  auto* keyOnly = object->AddComponent<engine::Button>();
  engine::ColorBlock colors;
  // The normal and disabled colours are far apart, 0.9 against 0.1, so the graphic's value reveals
  // which of them is on show.
  colors.normalColor = {0.9f, 0.9f, 0.9f, 1};
  colors.disabledColor = {0.1f, 0.1f, 0.1f, 0.5f};
  keyOnly->SetColors(colors);
  keyOnly->SetTargetGraphic(graphic);
  int pressed = 0;
  keyOnly->onClick.AddListener([&] { ++pressed; });
  auto* binding = object->AddComponent<KeyButton>();
  binding->key = engine::KeyCode::Return;
  binding->blockClick = true;
  object->SetActive(true);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_FALSE(keyOnly->interactable());
  // A button that is not interactable displays its disabled colour, so that colour has to be
  // replaced by the normal one. The whole colour is compared, so the alpha must have gone from 0.5
  // to 1 too.
  EXPECT_EQ(keyOnly->colors().disabledColor, colors.normalColor);
  EXPECT_NEAR(graphic->color().x, 0.9f, 1e-4);
  EXPECT_FALSE(UIProbe::Press(*object, "")) << "a touch does not press it";
  EXPECT_EQ(pressed, 0);
  engine::Input::SetKeyDown(engine::KeyCode::Return);
  // One step is enough here, since only the click is checked and no fade has to finish.
  engine.Step(0.1f);
  EXPECT_EQ(pressed, 1);
}

// A copy of a key button (a window template copied) presses its own button and tints its own
// graphic, never the original's.
TEST_F(KeyButtonTest, ACopyPressesItsOwnButtonAndTintsItsOwnGraphic) {
  // In SetUp the original's button already lost its target graphic, so the copy cannot get its
  // graphic from its own button and has to find it another way.
  engine::GameObject* copyObject = engine::Instantiate(key->gameObject());
  ASSERT_NE(copyObject, nullptr);
  // Placed under the same canvas, the copy passes the visibility check through the same enabled
  // camera.
  copyObject->transform()->SetParent(canvas->transform(), false);
  auto* copy = copyObject->GetComponent<KeyButton>();
  // A different key from the original's, so that one key press cannot set off both buttons.
  copy->key = engine::KeyCode::Return;
  EXPECT_EQ(copy->button(), copyObject->GetComponent<engine::Button>());
  int copyClicks = 0;
  copy->button()->onClick.AddListener([&] { ++copyClicks; });
  engine.Step(0.1f);
  engine::Input::SetKeyDown(engine::KeyCode::Return);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(copyClicks, 1);
  // The counter belongs to the listener on the original, so zero also shows that pressing the copy
  // did not run that listener.
  EXPECT_EQ(clicks, 0) << "the original's button is not pressed";
  EXPECT_NEAR(copyObject->GetComponent<engine::Image>()->color().x, 0.5f, 1e-4);
  EXPECT_NEAR(image->color().x, 1.0f, 1e-4) << "the original's graphic keeps its colour";
  engine::Input::SetKeyUp(engine::KeyCode::Return);
  engine.Step(0.1f);
}

// No key-up is sent after the focus goes, so the component has to let go of the pressed look
// without one; otherwise the button could stay tinted.
TEST_F(KeyButtonTest, LosingTheFocusWhileTheKeyIsHeldBringsTheNormalColourBack) {
  engine::Input::SetKeyDown(engine::KeyCode::Space);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_NEAR(image->color().x, 0.5f, 1e-4);
  engine.SetApplicationFocused(false);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_NEAR(image->color().x, 1.0f, 1e-4);
}

// Installs a small set of game colours for each test and removes it afterwards, so that label
// colours can be matched to an id and an index.
class AshStyleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The position in this list is the index the tests expect: White 0, Red 1, Shade 2.
    GameColorDefinition::SetInstance(std::make_shared<GameColorDefinition>(std::vector<GameColorEntry>{
        {"White", {1, 1, 1, 1}}, {"Red", {1, 0, 0, 1}}, {"Shade", {0, 0, 0, 0.5f}}}));
  }
  void TearDown() override { GameColorDefinition::SetInstance(nullptr); }
  engine::Engine engine;
};

// The id and index are found by matching colour values: the label's (1,0,0,1) equals Red, hence
// index 1. The same matching is applied to the shadow and the outline, each into its own set of
// parameters.
TEST_F(AshStyleTest, SetDataCapturesTheLabelItsColourAndItsEffects) {
  auto* object = engine::GameObject::CreateUI("Label");
  auto* text = object->AddComponent<engine::Text>();
  text->SetColor({1, 0, 0, 1});
  text->SetFontSize(30);
  text->SetLineSpacing(1.2f);
  text->SetFontStyle(engine::FontStyle::Bold);
  text->SetResizeTextForBestFit(true);
  auto* shadow = object->AddComponent<engine::Shadow>();
  shadow->effectColor = {0, 0, 0, 0.5f};
  shadow->effectDistance = {2, -2};
  // The outline is added after the shadow, so taking simply the last effect would put White and
  // (1,1) into the shadow's parameters.
  auto* outline = object->AddComponent<engine::Outline>();
  outline->effectColor = {1, 1, 1, 1};
  outline->effectDistance = {1, 1};
  AshStyle style;
  // HasOutline is set by the caller before the capture, whereas HasShadow is left alone and is
  // expected to be turned on by SetData.
  style.HasOutline = true;
  style.SetData(text);
  EXPECT_EQ(style.FontSize, 30);
  EXPECT_EQ(style.FontStyle, engine::FontStyle::Bold);
  EXPECT_FLOAT_EQ(style.LineSpacing, 1.2f);
  EXPECT_TRUE(style.BestFit);
  EXPECT_TRUE(style.HasShadow);
  EXPECT_EQ(style.ColorID, "Red");
  EXPECT_EQ(style.ColorIndex, 1);
  EXPECT_EQ(style.ShadowParameters.EffectColorID, "Shade") << "the last shadow that is not an outline";
  EXPECT_EQ(style.ShadowParameters.EffectColorIndex, 2);
  EXPECT_EQ(style.ShadowParameters.Size, (engine::Vector2{2, -2}));
  EXPECT_EQ(style.OutlineParameters.EffectColorID, "White");
  EXPECT_EQ(style.OutlineParameters.Size, (engine::Vector2{1, 1}));
}

TEST_F(AshStyleTest, ALabelColourNoGameColourHasLeavesTheIdEmptyAndTheIndexAsItWas) {
  auto* object = engine::GameObject::CreateUI("Label");
  auto* text = object->AddComponent<engine::Text>();
  text->SetColor({0.3f, 0.3f, 0.3f, 1});
  AshStyle style;
  // With three colours the valid indexes are 0 to 2, so a 5 that survives cannot have come from a
  // lookup.
  style.ColorIndex = 5;
  style.SetData(text);
  EXPECT_TRUE(style.ColorID.empty());
  EXPECT_EQ(style.ColorIndex, 5);
  EXPECT_FALSE(style.HasShadow);

  AshStyle named;
  // The id is set beforehand and wins over the label's grey, which matches no colour: the index
  // comes from White, at position 0.
  named.ColorID = "White";
  named.SetData(text);
  EXPECT_EQ(named.ColorIndex, 0) << "a set id finds its index";
}

}  // namespace
}  // namespace vyk::quillon
