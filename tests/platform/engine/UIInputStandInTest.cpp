// The engine stand-in's UI input and text layout: fixed-width layout with wrapping and extents,
// taps reaching the topmost raycast target and the first button above it, sliders.
#include <gtest/gtest.h>

#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputEventSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Slider.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextLayout.h"
#include "platform/engine/Toggle.h"

namespace vyk::engine {
namespace {

TEST(TextLayoutTest, WrapsAtBlanksAndLineFeedsWithFixedWidths) {
  // 100 wide, font 20: characters 10 wide, 10 to a line, lines 20 high; pivot at the centre.
  const Rect rect{-50, -30, 100, 60};
  struct Case {
    std::string text;
    std::vector<int> lineStarts;
  };
  const std::vector<Case> cases = {
      {"", {0}},
      {"short", {0}},
      {"one two three", {0, 8}},           // "three" does not fit after "one two "
      {"abcdefghijklmn", {0, 10}},         // no blank: wrapped before the character that overflows
      {"a\nb", {0, 2}},                    // a line feed starts a line
      {"tenletters  x", {0, 12}},          // blanks never wrap: they hang at the end of the line
      {"a\n", {0, 2}},                     // a last, empty line
  };
  for (const Case& c : cases) {
    const TextLayout layout = LayOutText(c.text, 20, rect);
    std::vector<int> starts;
    for (const auto& line : layout.lines) starts.push_back(line.startCharIdx);
    EXPECT_EQ(starts, c.lineStarts) << c.text;
  }
  const TextLayout layout = LayOutText("one two three", 20, rect);
  ASSERT_EQ(layout.characterCount(), 13);
  EXPECT_FLOAT_EQ(layout.characters[0].cursorPos.x, -50);
  EXPECT_FLOAT_EQ(layout.characters[0].cursorPos.y, 30);
  EXPECT_FLOAT_EQ(layout.characters[8].cursorPos.x, -50);  // "three" on the second line
  EXPECT_FLOAT_EQ(layout.characters[8].cursorPos.y, 10);
  EXPECT_FLOAT_EQ(layout.characters[4].charWidth, 10);
  EXPECT_FLOAT_EQ(layout.lines[1].height, 20);
  EXPECT_FLOAT_EQ(layout.extents.width, 100);
  EXPECT_FLOAT_EQ(layout.extents.height, 60);
  EXPECT_EQ(layout.characterCountVisible, 11);
}

TEST(TextLayoutTest, CountsUtf16UnitsAndLaysOutAGivenLabelInItsRectangle) {
  // "é" is one unit; "😀" two, the second zero wide.
  const TextLayout layout = LayOutText("\xC3\xA9\xF0\x9F\x98\x80x", 10, Rect{0, 0, 0, 0});
  ASSERT_EQ(layout.characterCount(), 4);
  EXPECT_FLOAT_EQ(layout.characters[2].charWidth, 0);
  EXPECT_FLOAT_EQ(layout.characters[3].cursorPos.x, 10);  // the zero-wide unit takes no room
  Engine engine;
  GameObject* object = GameObject::CreateUI("Label");
  static_cast<RectTransform*>(object->transform())->SetSizeDelta({40, 40});
  auto* text = object->AddComponent<Text>();
  text->SetFontSize(10);
  text->SetText("abcdefghij");
  EXPECT_EQ(text->GetLayout().lineCount(), 2);  // 8 to a line
}

class TapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = GameObject::CreateUI("Canvas");
    canvas = root->AddComponent<Canvas>();
    raycaster = root->AddComponent<GraphicRaycaster>();
  }
  GameObject* Element(const std::string& pName, GameObject* pParent, bool pButton) {
    GameObject* object = GameObject::CreateUI(pName);
    object->transform()->SetParent(pParent->transform(), false);
    object->AddComponent<Image>();
    if (pButton) {
      auto* button = object->AddComponent<Button>();
      button->onClick.AddListener([this, pName] { pressed.push_back(pName); });
    }
    return object;
  }
  Vector2 Centre() const { return canvas->rectTransform()->rect().center(); }
  Vector2 ScreenCentre() const {
    const Vector3 world = root->transform()->TransformPoint({Centre().x, Centre().y, 0});
    return {world.x, world.y};
  }

  Engine engine;
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  std::vector<std::string> pressed;
};

TEST_F(TapTest, TheLaterDrawnTargetTakesTheTapAndItsFirstButtonUpThePathIsPressed) {
  GameObject* under = Element("Under", root, true);
  GameObject* panel = Element("Panel", root, true);
  GameObject* icon = Element("Icon", panel, false);  // no button: the panel's is the first above
  EXPECT_EQ(EventSystem::Tap(ScreenCentre()), icon);
  EXPECT_EQ(pressed, (std::vector<std::string>{"Panel"}));
  (void)under;
}

TEST_F(TapTest, ATransparentTargetBlocksAndADisabledOrNonInteractableButtonIsNotPressed) {
  Element("Button", root, true);
  GameObject* veil = Element("Veil", root, false);
  veil->GetComponent<Image>()->SetColor({0, 0, 0, 0});
  EXPECT_EQ(EventSystem::Tap(ScreenCentre()), veil);
  EXPECT_TRUE(pressed.empty());
  veil->GetComponent<Image>()->SetRaycastTarget(false);
  EventSystem::Tap(ScreenCentre());
  EXPECT_EQ(pressed, (std::vector<std::string>{"Button"}));
  GameObject* button = GameObject::Find("Button");
  button->GetComponent<Button>()->SetInteractable(false);
  EXPECT_EQ(EventSystem::Tap(ScreenCentre()), button);  // hit, but not pressed
  EXPECT_EQ(pressed.size(), 1u);
}

// Any pointer-click handler up the path takes the tap, not only a button: a handler of its own, a
// toggle (switched while it is interactable); the first one up the path wins over a button above.
class ClickCounter final : public Cloneable<ClickCounter>, public IPointerClickHandler {
 public:
  void OnPointerClick(const PointerEventData&) override { ++clicks; }
  int clicks = 0;
};

TEST_F(TapTest, TheFirstPointerClickHandlerUpThePathTakesTheTap) {
  GameObject* panel = Element("Panel", root, true);
  GameObject* handled = Element("Handled", panel, false);
  auto* counter = handled->AddComponent<ClickCounter>();
  GameObject* icon = Element("Icon", handled, false);
  EXPECT_EQ(EventSystem::Tap(ScreenCentre()), icon);
  EXPECT_EQ(counter->clicks, 1);
  EXPECT_TRUE(pressed.empty()) << "the panel's button above the handler is not pressed";

  GameObject* switchObject = Element("Switch", root, false);
  auto* toggle = switchObject->AddComponent<Toggle>();
  Button* reported = nullptr;
  EXPECT_EQ(EventSystem::Tap(ScreenCentre(), &reported), switchObject);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(reported, nullptr) << "only a pressed button is reported";
  toggle->SetInteractable(false);
  EventSystem::Tap(ScreenCentre());
  EXPECT_TRUE(toggle->isOn()) << "a toggle that is not interactable stays as it is";
  EXPECT_EQ(counter->clicks, 1);
}

// UI input is off while every event system object is disabled or inactive, on again with one that
// is enabled, and on in scenes that have none.
TEST_F(TapTest, TapsReachNothingWhileEveryEventSystemIsSwitchedOff) {
  Element("Button", root, true);
  EXPECT_TRUE(InputEventSystem::IsUIInputEnabled()) << "no event system object";
  GameObject* first = GameObject::Create("EventSystem");
  auto* system = first->AddComponent<InputEventSystem>();
  GameObject* second = GameObject::Create("SpareEventSystem");
  second->AddComponent<InputEventSystem>();
  second->SetActive(false);
  struct Case {
    const char* name;
    bool firstEnabled;
    bool secondActive;
    bool reaches;
  };
  for (const Case& c : {Case{"one enabled", true, false, true}, Case{"all off", false, false, false},
                        Case{"the other one on", false, true, true}, Case{"off again", false, false, false}}) {
    SCOPED_TRACE(c.name);
    system->SetEnabled(c.firstEnabled);
    second->SetActive(c.secondActive);
    pressed.clear();
    EXPECT_EQ(InputEventSystem::IsUIInputEnabled(), c.reaches);
    EXPECT_EQ(EventSystem::Tap(ScreenCentre()) != nullptr, c.reaches);
    EXPECT_EQ(pressed.size(), c.reaches ? 1u : 0u);
  }
}

TEST_F(TapTest, AHigherSortingOrderWinsAndADisabledRaycasterHitsNothing) {
  Element("Low", root, true);
  GameObject* overlay = GameObject::CreateUI("Overlay");
  auto* overlayCanvas = overlay->AddComponent<Canvas>();
  overlay->AddComponent<GraphicRaycaster>();
  Element("High", overlay, true);
  // The overlay is a later root: drawn later, and sorted first while orders are equal.
  EventSystem::Tap(ScreenCentre());
  ASSERT_EQ(pressed.back(), "High");
  overlayCanvas->SetSortingOrder(-1);
  canvas->SetSortingOrder(0);
  EventSystem::Tap(ScreenCentre());
  EXPECT_EQ(pressed.back(), "Low");
  raycaster->SetEnabled(false);
  EventSystem::Tap(ScreenCentre());
  EXPECT_EQ(pressed.back(), "High");  // the low canvas casts nothing now
  overlay->GetComponent<GraphicRaycaster>()->SetEnabled(false);
  EXPECT_EQ(EventSystem::Tap(ScreenCentre()), nullptr);
}

// Where a tap meets a canvas drawn through a camera. The screen is 1000 x 800 and every camera
// has a 90 degree field of view (tan 45 = 1, aspect 1.25). The expected screen points below are
// worked out by hand from that geometry.
class CameraCanvasTapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    width = Screen::width();
    height = Screen::height();
    Screen::SetResolution(1000, 800);
    eye = GameObject::Create("Eye");
    camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 90;
  }
  void TearDown() override { Screen::SetResolution(width, height); }
  // A canvas of its own, casting, with one button of pSize at pLocal below it.
  GameObject* Target(RenderMode pMode, Vector2 pSize, Vector3 pLocal) {
    GameObject* root = GameObject::CreateUI("Canvas");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->SetRenderMode(pMode);
    if (pMode == RenderMode::WorldSpace) root->transform()->SetPosition({0, 0, 0});  // its own place
    root->AddComponent<GraphicRaycaster>();
    GameObject* button = GameObject::CreateUI("Button");
    button->transform()->SetParent(root->transform(), false);
    auto* rect = dynamic_cast<RectTransform*>(button->transform());
    rect->SetSizeDelta(pSize);
    rect->SetLocalPosition(pLocal);
    button->AddComponent<Image>();
    button->AddComponent<Button>();
    return button;
  }
  bool Hits(GameObject* pTarget, Vector2 pScreenPoint) {
    const std::vector<Image*> hits = EventSystem::RaycastAll(pScreenPoint);
    return !hits.empty() && hits.front()->gameObject() == pTarget;
  }

  Engine engine;
  int width = 0;
  int height = 0;
  GameObject* eye = nullptr;
  Camera* camera = nullptr;
};

// A world-space panel 4 x 2 at the origin, upright in the plane z = 0, seen by a camera at
// (0, 10, -10) pitched 45 degrees down at it. Its centre lies 20 * sin 45 ahead on the view axis:
// the screen's centre. Its top edge (0, 1, 0) lies 19 * sin 45 ahead and sin 45 above the axis:
// 400 + 400 / 19 = 421.05; its bottom edge 400 - 400 / 21 = 380.95; its right edge
// 500 + 500 * 2 / (20 * sin 45 * 1.25) = 556.57. Read as an overlay the panel would cover the
// screen's lower-left corner around (0, 0).
TEST_F(CameraCanvasTapTest, AWorldSpaceCanvasIsMetThroughItsCameraWhereThePlayerSeesIt) {
  eye->transform()->SetPosition({0, 10, -10});
  eye->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
  GameObject* panel = Target(RenderMode::WorldSpace, {4, 2}, {0, 0, 0});
  Canvas* canvas = panel->transform()->parent()->gameObject()->GetComponent<Canvas>();
  canvas->SetWorldCamera(camera);
  struct Case {
    Vector2 point;
    bool hits;
    const char* what;
  };
  for (const Case& c : {Case{{500, 400}, true, "the projected centre"},
                        Case{{500, 418}, true, "just below the top edge"},
                        Case{{500, 424}, false, "just above the top edge"},
                        Case{{500, 383}, true, "just above the bottom edge"},
                        Case{{500, 379}, false, "just below the bottom edge"},
                        Case{{554, 400}, true, "inside the right edge"},
                        Case{{559, 400}, false, "outside the right edge"},
                        Case{{1, 0.5f}, false, "where the unprojected rectangle lies"}}) {
    EXPECT_EQ(Hits(panel, c.point), c.hits) << c.what;
  }
  EXPECT_EQ(EventSystem::Tap({500, 400}), panel);

  // From (0, -10, 20), looking the same way, the panel lies behind the camera: the line through
  // the screen point (500, 400 + 400 / 3) would meet the panel's centre behind it.
  eye->transform()->SetPosition({0, -10, 20});
  EXPECT_FALSE(Hits(panel, {500, 400.0f + 400.0f / 3.0f})) << "a canvas behind the camera is not touched";

  // Without a camera the world-space canvas is read as an overlay.
  canvas->SetWorldCamera(nullptr);
  EXPECT_TRUE(Hits(panel, {1, 0.5f}));
  EXPECT_FALSE(Hits(panel, {500, 400}));
}

// A screen canvas spans the screen around (500, 400); its camera (wherever it stands: a window's
// camera sits far from the screen) sees it from where it fills the view, 400 in front of it along
// the centre line. An element 40 x 40 in the canvas's plane, 100 right of the centre, is seen at
// its overlay point (600, 400); pushed 200 towards the camera it is seen twice as far from the
// centre and twice as large: at (700, 400), 80 wide. An overlay canvas ignores depth.
TEST_F(CameraCanvasTapTest, AScreenSpaceCameraCanvasIsSeenInPerspectiveFromItsCamera_AnOverlayIsNot) {
  eye->transform()->SetPosition({5000, -300, 42});
  eye->transform()->SetRotation(Quaternion::Euler(10, 70, 0));
  GameObject* flat = Target(RenderMode::ScreenSpaceCamera, {40, 40}, {100, 0, 0});
  flat->transform()->parent()->gameObject()->GetComponent<Canvas>()->SetWorldCamera(camera);
  EXPECT_TRUE(Hits(flat, {600, 400}));
  EXPECT_TRUE(Hits(flat, {619, 419}));
  EXPECT_FALSE(Hits(flat, {622, 400}));
  flat->transform()->parent()->gameObject()->SetActive(false);

  GameObject* raised = Target(RenderMode::ScreenSpaceCamera, {40, 40}, {100, 0, -200});
  raised->transform()->parent()->gameObject()->GetComponent<Canvas>()->SetWorldCamera(camera);
  struct Case {
    Vector2 point;
    bool hits;
  };
  for (const Case& c : {Case{{700, 400}, true}, Case{{662, 400}, true}, Case{{738, 438}, true}, Case{{742, 400}, false},
                        Case{{600, 400}, false}}) {
    EXPECT_EQ(Hits(raised, c.point), c.hits) << c.point.x << ", " << c.point.y;
  }
  raised->transform()->parent()->gameObject()->GetComponent<Canvas>()->SetWorldCamera(nullptr);
  EXPECT_TRUE(Hits(raised, {600, 400})) << "without its camera a screen canvas is read as an overlay";
  raised->transform()->parent()->gameObject()->SetActive(false);

  GameObject* overlay = Target(RenderMode::ScreenSpaceOverlay, {40, 40}, {100, 0, -200});
  overlay->transform()->parent()->gameObject()->GetComponent<Canvas>()->SetWorldCamera(camera);
  EXPECT_TRUE(Hits(overlay, {600, 400})) << "an overlay is met at its own point, whatever camera it names";
  EXPECT_FALSE(Hits(overlay, {700, 400}));
}

TEST(SliderTest, ClampsRoundsAndNotifiesOnlyOnChange) {
  Engine engine;
  auto* slider = GameObject::CreateUI("Slider")->AddComponent<Slider>();
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  slider->SetMaxValue(10);
  slider->SetValue(12);
  slider->SetValue(10);
  slider->SetWholeNumbers(true);
  slider->SetValue(2.5f);
  slider->SetValueWithoutNotify(7);
  EXPECT_EQ(changes, (std::vector<float>{10, 2}));
  EXPECT_FLOAT_EQ(slider->value(), 7);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.7f);
  slider->SetMinValue(8);
  EXPECT_FLOAT_EQ(slider->value(), 8);
}

}  // namespace
}  // namespace vyk::engine
