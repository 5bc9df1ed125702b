// The text mesh effects, image flips and rotation, aspect keeping, sprite sequences and named
// colours, canvas sort orders, world following, hiding on cull, and the small widgets (the
// animation-mode driver with its state behaviour, tabs, the accordion arrow, the badge, the
// additive state object).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/services/GameColorDefinition.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/LayoutElement.h"
#include "platform/engine/RawImage.h"
#include "platform/engine/Text.h"
#include "platform/tween/TweenTransform.h"
#include "tests/binding/BindingFixture.h"
#include "ui/windows/widgets/AdditiveStatefulObject.h"
#include "ui/windows/widgets/UIAnimation.h"
#include "ui/windows/widgets/UICanvasWidgets.h"
#include "ui/windows/widgets/UIImageWidgets.h"
#include "ui/windows/widgets/UISmallWidgets.h"
#include "ui/windows/widgets/UITab.h"
#include "ui/windows/widgets/UITextExtended.h"

namespace vyk::quillon {
namespace {

using engine::Vector3;

// Drives the window widgets through small scenes and checks what comes out: mesh corners, colours,
// sort orders, active flags and callback calls. A test builds its objects with MakeUI from the
// binding fixture, sets the widget's fields, then steps it through Frame, a mesh read or a direct
// call. Many tests add a widget while its object is inactive, so that its fields are in place
// before SetActive(true) enables it. CanvasWidgetsTest extends this fixture, and the two copy
// tests clone a whole window to check that a copy's references lead to its own parts.
// GameColorDefinition's instance is shared, so the tests that set it clear it at the end.
class MeshWidgetsTest : public testing::BindingFixture {
 protected:
  // A label of font size 14 (characters 7 wide, lines 14 high) on a 200 x 50 rectangle around
  // its centre: text starts at (-100, 25).
  engine::Text* MakeLabel() {
    engine::GameObject* object = MakeUI("Label");
    // The pixel positions expected in the text tests follow from this size and the font size
    // below. Changing either one moves them all.
    dynamic_cast<engine::RectTransform*>(object->transform())->SetSizeDelta({200, 50});
    auto* label = object->AddComponent<engine::Text>();
    label->SetFontSize(14);
    // Pure red lets a test tell the label's own colour from one that an effect wrote into the
    // vertices.
    label->SetColor(engine::Vector4(1, 0, 0, 1));
    return label;
  }
  static std::vector<Vector3> Positions(const std::vector<engine::UIVertex>& pVertices, size_t pFrom, size_t pCount) {
    std::vector<Vector3> out;
    // The second bound stops at the end of the mesh, so a mesh that is too short gives a shorter
    // list and a failed comparison, not a read past the vector.
    for (size_t i = pFrom; i < pFrom + pCount && i < pVertices.size(); ++i) out.push_back(pVertices[i].position);
    return out;
  }
};

// --- text mesh effects ------------------------------------------------------------------------

TEST_F(MeshWidgetsTest, AnUnderlineRunsUnderTheSpanEightUnitsBelowItsLowerEdge) {
  engine::Text* label = MakeLabel();
  auto* extended = label->gameObject()->AddComponent<UITextExtended>();
  // The mesh effect works on the tagged text: the tokens disappear from text(), while Content()
  // keeps the source string they came from.
  label->SetText("<u>ab</u>");
  EXPECT_EQ(label->text(), "ab");
  ASSERT_NE(extended->Content(), nullptr);
  EXPECT_EQ(extended->Content()->originalText, "<u>ab</u>");
  const auto& vertices = label->meshVertices();
  // Glyph quads come first, four vertices per shown character, and line quads are appended after
  // them. The first line therefore starts at 4 * 2 = 8.
  ASSERT_EQ(vertices.size(), 12u) << "two glyph quads and one line";
  // The text line spans y 25 down to 11, so eight units lower gives a top edge of 3, and a
  // thickness of 4 gives a bottom edge of -1. Two characters of width 7 run from x -100 to -86.
  EXPECT_EQ(Positions(vertices, 8, 4),
            (std::vector<Vector3>{{-100, 3, 0}, {-86, 3, 0}, {-86, -1, 0}, {-100, -1, 0}}));
  // The line takes the texel at the centre of the laid-out "_" (cell 15, 5 of the font atlas)
  // and the underscore's colour.
  EXPECT_EQ(vertices[8].uv0, engine::Vector4(15.5f / 16, 5.5f / 16, 0, 0));
  // The line takes the label's red; no colour was set on the effect.
  EXPECT_EQ(vertices[8].color, (engine::Color32{255, 0, 0, 255}));
}

TEST_F(MeshWidgetsTest, AnUnderlineAcrossALineFeedBecomesTwoLines) {
  engine::Text* label = MakeLabel();
  label->gameObject()->AddComponent<UITextExtended>();
  label->SetText("<u>ab\ncd</u>");
  EXPECT_EQ(label->text(), "ab\ncd");
  const auto& vertices = label->meshVertices();
  // The line feed has a quad of its own, so five characters give 20 vertices and the two line
  // segments add 8. Without the line feed's quad, the offsets 20 and 24 below would be wrong.
  ASSERT_EQ(vertices.size(), 28u);
  // Appended from the last segment to the first: the second line's, then the first's (which ends
  // at the line feed's own quad).
  EXPECT_EQ(Positions(vertices, 20, 4), (std::vector<Vector3>{{-100, -11, 0}, {-86, -11, 0}, {-86, -15, 0}, {-100, -15, 0}}));
  // Both segments have the same x range because each row starts again at -100. Only y differs, by
  // one line height of 14.
  EXPECT_EQ(Positions(vertices, 24, 4), (std::vector<Vector3>{{-100, 3, 0}, {-86, 3, 0}, {-86, -1, 0}, {-100, -1, 0}}));
}

TEST_F(MeshWidgetsTest, StrikeThroughsAndUnderlinesMixedKeepTheirPlaces) {
  engine::Text* label = MakeLabel();
  auto* extended = label->gameObject()->AddComponent<UITextExtended>();
  // Set before the text so that the mesh built from it uses this thickness. The expected quad
  // below is 2 units high.
  extended->StrikeThroughSettings.LineThickness = 2;
  // The removed tokens shorten the string, so a span's source positions must be shifted before
  // they can index glyph quads. "yz" has to end up at characters 1 and 2 of "xyz".
  label->SetText("<s>x</s><u>yz</u>");
  EXPECT_EQ(label->text(), "xyz");
  const auto& vertices = label->meshVertices();
  // Three glyph quads take 12 vertices and the two lines take 8. The strike-through fills 12 to 15
  // and the underline 16 to 19.
  ASSERT_EQ(vertices.size(), 20u);
  // Strike-through first (the processors run from the last): through the middle of "x".
  EXPECT_EQ(Positions(vertices, 12, 4), (std::vector<Vector3>{{-100, 18, 0}, {-93, 18, 0}, {-93, 16, 0}, {-100, 16, 0}}));
  // The underline under "yz", characters 1 and 2, not shifted by the strike-through's tokens.
  EXPECT_EQ(Positions(vertices, 16, 4), (std::vector<Vector3>{{-93, 3, 0}, {-79, 3, 0}, {-79, -1, 0}, {-93, -1, 0}}));
}

TEST_F(MeshWidgetsTest, OnlyRemovedPairsDrawAndEveryRemovedTokenKeepsTheLinesInPlace) {
  struct Case {
    const char* what;
    const char* text;
    const char* shown;
    std::vector<std::vector<Vector3>> lines;  // in the order they are appended
  };
  // In the first two rows the lone start token stays in the text, so its characters have glyph
  // quads and count towards the mesh. In the third, "cd" holds characters 2 and 3 of "abcd", so
  // its line starts at -100 + 2 * 7 = -86 and ends at -72.
  const std::vector<Case> cases = {
      {"a visible start token with a line feed after it draws nothing", "<s>ab\ncd", "<s>ab\ncd", {}},
      {"a visible underline start before a line feed draws nothing", "x<u>yz\nw", "x<u>yz\nw", {}},
      {"an end token that closes no span still shifts the later spans",
       "</u>ab<u>cd</u>",
       "abcd",
       {{{-86, 3, 0}, {-72, 3, 0}, {-72, -1, 0}, {-86, -1, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Text* label = MakeLabel();
    label->gameObject()->AddComponent<UITextExtended>();
    label->SetText(c.text);
    EXPECT_EQ(label->text(), c.shown);
    const auto& vertices = label->meshVertices();
    // Counts bytes of the shown string, which equals the number of characters because the cases
    // are plain ASCII. Line feeds count too.
    const size_t glyphs = 4 * std::string(c.shown).size();
    EXPECT_EQ(vertices.size(), glyphs + 4 * c.lines.size());
    // With the wrong number of vertices, the offsets below would point at other quads. Skipping
    // this row keeps the failure readable and still lets the remaining rows run.
    if (vertices.size() != glyphs + 4 * c.lines.size()) continue;
    for (size_t l = 0; l < c.lines.size(); ++l) EXPECT_EQ(Positions(vertices, glyphs + 4 * l, 4), c.lines[l]);
  }
}

TEST_F(MeshWidgetsTest, AnUnpairedTokenStaysVisibleAndTheSameTextIsNotProcessedTwice) {
  engine::Text* label = MakeLabel();
  auto* extended = label->gameObject()->AddComponent<UITextExtended>();
  // With no closing token, "<s>" is ordinary text and is drawn as three glyphs beside "abc".
  label->SetText("<s>abc");
  EXPECT_EQ(label->text(), "<s>abc");
  EXPECT_EQ(label->meshVertices().size(), 24u) << "six glyphs, no line";
  label->SetText("<u>a</u>");
  const UITextExtended::TextContent* first = extended->Content();
  // The label now shows "a", which is the result of processing "<u>a</u>". Taking it for new
  // source text would find no tokens and lose the underline, so the same content object has to
  // stay in place.
  label->SetVerticesDirty();  // the shown text again
  EXPECT_EQ(extended->Content(), first) << "the shown text equals the processed one";
  // An empty text drops the content, so code that calls Content() has to expect null after the
  // label is cleared.
  label->SetText("");
  EXPECT_EQ(extended->Content(), nullptr);
}

TEST_F(MeshWidgetsTest, TheGradientColoursTopAndBottomEdges) {
  engine::Text* label = MakeLabel();
  auto* gradient = label->gameObject()->AddComponent<UIGradientText>();
  // Blue and green replace the label's red completely. The half alpha of the second colour becomes
  // 0.5 * 255 = 127.5, rounded to 128.
  gradient->fromColor = engine::Color{0, 0, 1, 1};
  gradient->toColor = engine::Color{0, 1, 0, 0.5f};
  gradient->direction = UIGradientText::Direction::Down;
  label->SetText("hi");
  const auto& vertices = label->meshVertices();
  ASSERT_EQ(vertices.size(), 8u);
  for (size_t v = 0; v < 8; ++v) {
    // A quad's vertices run top left, top right, bottom right, bottom left, so the first two of
    // each four lie on the top edge.
    const bool top = v % 4 < 2;
    EXPECT_EQ(vertices[v].color, top ? (engine::Color32{0, 0, 255, 255}) : (engine::Color32{0, 255, 0, 128})) << v;
  }
  // Changing the direction needs an explicit dirty mark here, because it is a plain field. Vertex
  // 0 is a top corner and now takes the second colour.
  gradient->direction = UIGradientText::Direction::Up;
  label->SetVerticesDirty();
  EXPECT_EQ(label->meshVertices()[0].color, (engine::Color32{0, 255, 0, 128}));
}

// --- image flips and rotation -----------------------------------------------------------------

TEST_F(MeshWidgetsTest, FlipsAndRotationsMoveTheQuadsCorners) {
  // A 20 x 10 image from its lower-left pivot: corners TL (0, 10), TR (20, 10), BR (20, 0),
  // BL (0, 0); centre (10, 5).
  engine::GameObject* object = MakeUI("Picture");
  // With the pivot at the lower left, the quad's corners fall on whole positive numbers, so a
  // swapped corner is easy to see in the table.
  auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
  rect->SetSizeDelta({20, 10});
  rect->SetPivot({0, 0});
  auto* image = object->AddComponent<engine::Image>();
  auto* flips = object->AddComponent<UIImageExtended>();
  using R = UIImageExtended::Rotation;
  struct Case {
    int32_t flip;
    R rotation;
    std::vector<Vector3> corners;
  };
  // Each row lists where the four vertices go, in the order TL, TR, BR, BL. A quarter turn moves
  // them one corner clockwise within the same 20 x 10 rectangle and does not turn the rectangle
  // itself. Flipping both ways equals Rotate180. The last row fixes the order of the two steps:
  // Rotate270 puts the first vertex at (0, 0), and mirroring afterwards moves it to (20, 0).
  const std::vector<Case> cases = {
      {UIImageExtended::None, R::Rotate0, {{0, 10, 0}, {20, 10, 0}, {20, 0, 0}, {0, 0, 0}}},
      {UIImageExtended::Horizontal, R::Rotate0, {{20, 10, 0}, {0, 10, 0}, {0, 0, 0}, {20, 0, 0}}},
      {UIImageExtended::Vertical, R::Rotate0, {{0, 0, 0}, {20, 0, 0}, {20, 10, 0}, {0, 10, 0}}},
      {UIImageExtended::Horizontal | UIImageExtended::Vertical, R::Rotate0, {{20, 0, 0}, {0, 0, 0}, {0, 10, 0}, {20, 10, 0}}},
      {UIImageExtended::None, R::Rotate180, {{20, 0, 0}, {0, 0, 0}, {0, 10, 0}, {20, 10, 0}}},
      {UIImageExtended::None, R::Rotate90, {{20, 10, 0}, {20, 0, 0}, {0, 0, 0}, {0, 10, 0}}},
      {UIImageExtended::Horizontal, R::Rotate270, {{20, 0, 0}, {20, 10, 0}, {0, 10, 0}, {0, 0, 0}}},
  };
  for (const Case& c : cases) {
    // The settings carry over from row to row on one image, so both are set each time.
    // Neighbouring rows differ in at least one of them, which the dirty check below depends on.
    flips->SetFlipSettings(c.flip);
    flips->SetRotationSettings(c.rotation);
    EXPECT_TRUE(image->verticesDirty()) << "a change marks the mesh";
    const auto& vertices = image->meshVertices();
    EXPECT_EQ(Positions(vertices, 0, 4), c.corners) << c.flip << " " << static_cast<int>(c.rotation);
    // The picture turns because positions move under fixed texture coordinates. Moving both
    // together would show the same picture as before.
    EXPECT_EQ(vertices[0].uv0, engine::Vector4(0, 1, 0, 0)) << "texture coordinates stay";
  }
}

TEST_F(MeshWidgetsTest, TheAspectKeeperTakesTheTexturesRatioAndKeepsTheRectangle) {
  engine::GameObject* object = MakeUI("Portrait");
  auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
  // Unequal, unusual anchors and size make it visible if the keeper, or the fitter it drives,
  // resets a part of the rectangle.
  rect->SetAnchorMin({0.2f, 0.1f});
  rect->SetAnchorMax({0.4f, 0.3f});
  rect->SetSizeDelta({30, 40});
  auto* raw = object->AddComponent<engine::RawImage>();
  auto* fitter = object->AddComponent<engine::AspectRatioFitter>();
  auto* keeper = object->AddComponent<UIMaintainImageAspectRatio>();
  keeper->Fitter = fitter;
  keeper->RawImage = raw;
  // Execute is called directly, so this test does not depend on when the widget would run it in a
  // frame.
  keeper->Execute();
  EXPECT_FLOAT_EQ(fitter->aspectRatio(), 1) << "no texture: the fitter is left alone";
  auto texture = std::make_shared<engine::Texture2D>("wide", "");
  // The ratio is width over height: 512 / 256 = 2.
  texture->SetSize(512, 256);
  raw->SetTexture(texture);
  keeper->Execute();
  EXPECT_FLOAT_EQ(fitter->aspectRatio(), 2);
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(30, 40));
  EXPECT_EQ(rect->anchorMin(), engine::Vector2(0.2f, 0.1f));
  EXPECT_EQ(rect->anchorMax(), engine::Vector2(0.4f, 0.3f));
  auto flat = std::make_shared<engine::Texture2D>("flat", "");
  // A height of zero would mean a division by zero, so the keeper has to leave the last ratio, 2,
  // in place.
  flat->SetSize(64, 0);
  raw->SetTexture(flat);
  keeper->Execute();
  EXPECT_FLOAT_EQ(fitter->aspectRatio(), 2) << "a texture without height is left alone";
}

TEST_F(MeshWidgetsTest, SpriteSequencesStepThroughTheirFrames) {
  using Style = UISpriteSequence::PlayStyle;
  struct Case {
    Style style;
    std::vector<int32_t> shown;
    bool playingAfter;
  };
  // One step of 0.1 seconds at 10 frames per second advances one frame, beginning from frame 0.
  // PingPong shows each end frame twice as it turns round: 1, 2, 2, 1, 0, 0, 1. Once stays on the
  // last frame and stops playing.
  const std::vector<Case> cases = {
      {Style::Loop, {1, 2, 0, 1, 2, 0}, true},
      {Style::PingPong, {1, 2, 2, 1, 0, 0, 1}, true},
      {Style::Once, {1, 2, 2, 2}, false},
  };
  for (const Case& c : cases) {
    engine::GameObject* object = MakeUI("Sequence");
    auto* image = object->AddComponent<engine::Image>();
    // The sequence shows its first frame when it is enabled, so its image and sprite list have to
    // be set before that happens.
    object->SetActive(false);
    auto* sequence = object->AddComponent<UISpriteSequence>();
    sequence->imageComponent = image;
    sequence->sprites = {"f0", "f1", "f2"};
    sequence->playStyle = c.style;
    sequence->framesPerSecond = 10;
    object->SetActive(true);
    EXPECT_EQ(image->sprite(), "f0");
    sequence->SetEnabled(false);  // stepped by hand below
    std::vector<int32_t> shown;
    for (size_t i = 0; i < c.shown.size(); ++i) {
      sequence->UpdateSpriteIndex(0.1f);
      shown.push_back(sequence->SpriteIndex());
    }
    EXPECT_EQ(shown, c.shown) << static_cast<int>(c.style);
    EXPECT_EQ(sequence->IsPlaying(), c.playingAfter);
  }
  // With an empty list the highest valid index would be -1. Both the timed step and the direct set
  // must cope with that and leave the index at 0.
  auto* empty = MakeUI("Empty")->AddComponent<UISpriteSequence>();
  empty->UpdateSpriteIndex(1.0f);
  empty->SetSpriteIndex(3);
  EXPECT_EQ(empty->SpriteIndex(), 0) << "no frames: nothing to clamp to";
}

TEST_F(MeshWidgetsTest, TheColorControllerAppliesKnownIdsOnEnableAndOnSetKey) {
  // The controller looks its key up in this shared instance, so the palette has to exist before
  // the object is activated.
  GameColorDefinition::SetInstance(std::make_shared<GameColorDefinition>(
      std::vector<GameColorEntry>{{"Gold", engine::Vector4(1, 0.8f, 0, 0.5f)}}));
  engine::GameObject* object = MakeUI("Tinted");
  auto* image = object->AddComponent<engine::Image>();
  // This alpha, 0.9, differs from Gold's 0.5, so the checks below can tell which of the two was
  // used.
  image->SetColor(engine::Vector4(0, 0, 0, 0.9f));
  object->SetActive(false);
  auto* controller = object->AddComponent<UIColorDefinitionController>();
  controller->GraphicTarget = image;
  controller->Key = "Gold";
  controller->ignoreAlpha = true;
  object->SetActive(true);
  // Red, green and blue come from the palette, while ignoreAlpha keeps the image's own 0.9.
  EXPECT_EQ(image->color(), engine::Vector4(1, 0.8f, 0, 0.9f));
  controller->ignoreAlpha = false;
  // The colour stays, but the key is still stored, as the GetKey check after the empty key shows.
  controller->SetKey("Unknown");
  EXPECT_EQ(image->color(), engine::Vector4(1, 0.8f, 0, 0.9f)) << "an unknown id leaves the colour";
  controller->SetKey("");
  EXPECT_EQ(controller->GetKey(), "Unknown") << "an empty key is ignored";
  controller->SetKey("Gold");
  // The same id as at the start now brings its alpha of 0.5 along, because ignoreAlpha is off.
  EXPECT_EQ(image->color(), engine::Vector4(1, 0.8f, 0, 0.5f));
  // Left in place, this palette would still be there for tests that run later in the same process.
  GameColorDefinition::SetInstance(nullptr);
}

// --- canvases, world following, culling -------------------------------------------------------

class CanvasWidgetsTest : public MeshWidgetsTest {
 protected:
  // A root canvas of the given height (its own rectangle: the canvas component is switched off
  // so the screen does not reshape it) with a nested canvas at anchored height y.
  UIOverrideCanvasSort* MakeSorted(float pRootHeight, float pY, engine::Vector2 pRange, bool pInvert) {
    engine::GameObject* root = MakeUI("Root");
    root->AddComponent<engine::Canvas>()->SetEnabled(false);
    dynamic_cast<engine::RectTransform*>(root->transform())->SetSizeDelta({1920, pRootHeight});
    engine::GameObject* nested = MakeUI("Nested", root);
    auto* rect = dynamic_cast<engine::RectTransform*>(nested->transform());
    rect->SetAnchoredPosition({0, pY});
    // The canvas is kept in the fixture's member because the tests read the order from it. A
    // second call overwrites the pointer, so it refers to the nested canvas made last.
    canvas = nested->AddComponent<engine::Canvas>();
    // The range and the Invert flag are set while the object is off, so the widget does not start
    // with default values.
    nested->SetActive(false);
    auto* sort = nested->AddComponent<UIOverrideCanvasSort>();
    sort->ValueRange = pRange;
    sort->Invert = pInvert;
    nested->SetActive(true);
    return sort;
  }
  engine::Canvas* canvas = nullptr;
};

TEST_F(CanvasWidgetsTest, TheSortOrderFollowsTheHeightOnTheRootCanvas) {
  struct Case {
    float rootHeight;
    float y;
    bool invert;
    int32_t order;
  };
  // The range runs from 100 at the bottom to 0 at the top. A height of 500 on 1000 is halfway and
  // gives 50, and inverting negates that to -50. A height of 333 gives 100 - 33.3 = 66.7, rounded
  // down to 66. Heights of 1200 and -40 are clamped to the two ends.
  const std::vector<Case> cases = {
      {1000, 0, false, 100}, {1000, 500, false, 50}, {1000, 1200, false, 0}, {1000, -40, false, 100},
      {1000, 500, true, -50}, {1000, 333, false, 66}, {0, 500, false, 100},  // no height: the bottom value
  };
  for (const Case& c : cases) {
    MakeSorted(c.rootHeight, c.y, {100, 0}, c.invert);
    Frame();
    EXPECT_EQ(canvas->sortingOrder(), c.order) << c.rootHeight << " " << c.y << " " << c.invert;
  }
  // Rounding goes down and not towards zero, which matters for inverted, negative orders: -0.5
  // becomes -1, not 0.
  EXPECT_EQ(UIOverrideCanvasSort::OrderOf(-0.5f), -1) << "the largest integer not above";
  // Converting a float outside the integer range is undefined in C++, so large values have to be
  // limited to the ends first, and NaN needs an answer of its own.
  EXPECT_EQ(UIOverrideCanvasSort::OrderOf(1e20f), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(UIOverrideCanvasSort::OrderOf(-1e20f), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(UIOverrideCanvasSort::OrderOf(std::nanf("")), 0);
}

TEST_F(CanvasWidgetsTest, ARelativeSortOrderSitsItsOffsetAboveTheCanvasAbove) {
  engine::GameObject* outer = MakeUI("Outer");
  outer->AddComponent<engine::Canvas>()->SetSortingOrder(10);
  engine::GameObject* inner = MakeUI("Inner", outer);
  auto* innerCanvas = inner->AddComponent<engine::Canvas>();
  inner->SetActive(false);
  auto* relative = inner->AddComponent<UIRelativeCanvasSortOrder>();
  relative->CanvasComponent = innerCanvas;
  inner->SetActive(true);
  // SortOffset is not set here, so its default of one applies: 10 + 1 = 11. The nested canvas must
  // also override sorting for its own order to count.
  EXPECT_EQ(innerCanvas->sortingOrder(), 11);
  EXPECT_TRUE(innerCanvas->overrideSorting());
  // One more than the largest integer would overflow, so the sum has to stop at the maximum. The
  // change on the outer canvas is picked up in the next frame, without enabling the widget again.
  outer->GetComponent<engine::Canvas>()->SetSortingOrder(std::numeric_limits<int32_t>::max());
  Frame();
  EXPECT_EQ(innerCanvas->sortingOrder(), std::numeric_limits<int32_t>::max()) << "saturated";
  // With no canvas above it, the order counts from zero, and the default offset makes it 1.
  engine::GameObject* alone = MakeUI("Alone");
  auto* aloneCanvas = alone->AddComponent<engine::Canvas>();
  alone->SetActive(false);
  alone->AddComponent<UIRelativeCanvasSortOrder>()->CanvasComponent = aloneCanvas;
  alone->SetActive(true);
  EXPECT_EQ(aloneCanvas->sortingOrder(), 1);
}

TEST_F(CanvasWidgetsTest, AFollowerSitsOverItsTargetOnScreen) {
  engine::GameObject* cameraObject = engine::GameObject::Create("WorldCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  engine::GameObject* target = engine::GameObject::Create("Target");
  // The target sits in the middle of the camera's view, so the expected position is half of the
  // screen rectangle: 1920 / 2 = 960 and 1080 / 2 = 540.
  target->transform()->SetPosition(Vector3(0, 0, 10));
  engine::GameObject* screen = MakeUI("Screen");
  auto* screenRect = dynamic_cast<engine::RectTransform*>(screen->transform());
  screenRect->SetSizeDelta({1920, 1080});
  engine::GameObject* marker = MakeUI("Marker");
  marker->SetActive(false);
  auto* follower = marker->AddComponent<UIFollowWorldTransform>();
  follower->WorldCam = camera;
  follower->ScreenRect = screenRect;
  marker->SetActive(true);
  follower->SetTarget(target->transform());
  Frame();
  const auto* rect = dynamic_cast<engine::RectTransform*>(marker->transform());
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(960, 540));
  // The marker was created outside the screen rectangle and has been moved under it. Code that
  // looks the marker up by its old path will not find it there.
  EXPECT_EQ(marker->transform()->parent(), screenRect);
  // The offset is added in the screen rectangle's units after the projection: 960 + 10 and 540 -
  // 20.
  follower->Offset = {10, -20};
  Frame();
  EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(970, 520));
}

TEST_F(CanvasWidgetsTest, CulledGraphicsHideTheirTargetsOneFrameLater) {
  engine::GameObject* holder = MakeUI("Holder");
  auto* image = holder->AddComponent<engine::Image>();
  engine::GameObject* badge = MakeUI("Badge", holder);
  engine::GameObject* glow = MakeUI("Glow", holder);
  holder->SetActive(false);
  auto* hider = holder->AddComponent<UIHideOnCulled>();
  // Reset fills TargetsToHide from the holder's two children, and it runs before activation so
  // that the list is ready when the widget is enabled.
  hider->Reset();
  holder->SetActive(true);
  ASSERT_EQ(hider->TargetsToHide.size(), 2u);
  image->SetCulled(true);
  // The cull change is only noted at this point, and the next Frame switches the targets. They
  // come back in the same delayed way once the graphic is visible again.
  EXPECT_TRUE(badge->activeSelf()) << "nothing inside the culling pass";
  Frame();
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_FALSE(glow->activeSelf());
  image->SetCulled(false);
  Frame();
  EXPECT_TRUE(badge->activeSelf());
  auto* orphan = MakeUI("Orphan")->AddComponent<UIHideOnCulled>();
  EXPECT_FALSE(orphan->enabled()) << "without a graphic it switches itself off";
}

// A window template holding the text, image and canvas widgets, copied as the window stacks copy
// their templates: each copy works on the copy's own label, images, fitter, canvases, follower and
// hidden parts, and none takes over a frame or a state of the template's.
TEST_F(CanvasWidgetsTest, ACopiedWindowsWidgetsWorkOnTheirOwnParts) {
  GameColorDefinition::SetInstance(std::make_shared<GameColorDefinition>(
      std::vector<GameColorEntry>{{"Gold", engine::Vector4(1, 0.8f, 0, 1)}}));
  engine::GameObject* window = MakeUI("Window");
  window->AddComponent<engine::Canvas>()->SetSortingOrder(10);
  engine::GameObject* labelObject = MakeUI("Label", window);
  dynamic_cast<engine::RectTransform*>(labelObject->transform())->SetSizeDelta({200, 50});
  auto* label = labelObject->AddComponent<engine::Text>();
  label->SetFontSize(14);
  labelObject->AddComponent<UITextExtended>();
  labelObject->AddComponent<UIGradientText>()->direction = UIGradientText::Direction::Down;
  label->SetText("<u>ab</u>");
  engine::GameObject* arrow = MakeUI("Arrow", window);
  arrow->AddComponent<engine::Image>();
  arrow->AddComponent<UIImageExtended>()->SetFlipSettings(UIImageExtended::Horizontal);
  engine::GameObject* pictureObject = MakeUI("Picture", window);
  auto* picture = pictureObject->AddComponent<engine::RawImage>();
  auto* fitter = pictureObject->AddComponent<engine::AspectRatioFitter>();
  auto* keeper = pictureObject->AddComponent<UIMaintainImageAspectRatio>();
  keeper->Fitter = fitter;
  keeper->RawImage = picture;
  auto* best = pictureObject->AddComponent<UIBestFitImage>();
  // Both picture widgets refer to the same fitter and the same raw image, so a copy has to
  // redirect four references to two new components.
  best->GraphicComponent = picture;
  best->aspectRatioFitter = fitter;
  engine::GameObject* spinnerObject = MakeUI("Spinner", window);
  auto* spinnerImage = spinnerObject->AddComponent<engine::Image>();
  auto* spinner = spinnerObject->AddComponent<UISpriteSequence>();
  spinner->imageComponent = spinnerImage;
  spinner->sprites = {"f0", "f1", "f2"};
  spinner->playStyle = UISpriteSequence::PlayStyle::Loop;
  spinner->framesPerSecond = 60;
  engine::GameObject* goldObject = MakeUI("Gold", window);
  auto* gold = goldObject->AddComponent<UIColorDefinitionController>();
  gold->GraphicTarget = goldObject->AddComponent<engine::Image>();
  gold->Key = "Gold";
  engine::GameObject* badgeObject = MakeUI("Badge", window);
  auto* badgeCanvas = badgeObject->AddComponent<engine::Canvas>();
  auto* relative = badgeObject->AddComponent<UIRelativeCanvasSortOrder>();
  relative->CanvasComponent = badgeCanvas;
  relative->CanvasSource = window->GetComponent<engine::Canvas>();
  // An offset other than the default shows that a copy carries the value over. The template's
  // badge gets 10 + 2 = 12.
  relative->SortOffset = 2;
  engine::GameObject* anchor = MakeUI("Anchor", window);
  anchor->transform()->SetPosition(Vector3(0, 0, 10));
  engine::GameObject* screen = MakeUI("Screen", window);
  dynamic_cast<engine::RectTransform*>(screen->transform())->SetSizeDelta({1920, 1080});
  engine::GameObject* cameraObject = MakeUI("WorldCamera", window);
  auto* follower = MakeUI("Marker", window)->AddComponent<UIFollowWorldTransform>();
  follower->WorldCam = cameraObject->AddComponent<engine::Camera>();
  follower->ScreenRect = dynamic_cast<engine::RectTransform*>(screen->transform());
  follower->FollowTarget = anchor->transform();
  engine::GameObject* rowObject = MakeUI("Row", window);
  auto* rowImage = rowObject->AddComponent<engine::Image>();
  engine::GameObject* rowGlow = MakeUI("Glow", rowObject);
  rowObject->SetActive(false);
  auto* hider = rowObject->AddComponent<UIHideOnCulled>();
  hider->Reset();
  rowObject->SetActive(true);
  Frame();
  // These frames let the sequence leave frame 0 and the badge take its order. The check below
  // makes sure of the former, since a copy starting at 0 would otherwise prove nothing.
  Frame();
  ASSERT_NE(spinner->SpriteIndex(), 0) << "the template's sequence has moved on";
  // Switching the template off keeps its widgets from running during the later frames, so its
  // values can be compared with the copy's.
  window->SetActive(false);
  // The copy starts from this black too. It turns gold only if its own controller finds its own
  // image, and the template has to stay black.
  goldObject->GetComponent<engine::Image>()->SetColor(engine::Vector4(0, 0, 0, 1));

  engine::GameObject* copy = engine::Instantiate(window);
  ASSERT_NE(copy, nullptr) << "the template copies";
  // Paths start at the copy's root, so a lookup cannot end in the template. The result is used
  // without a null check, so a path has to match the names given above.
  const auto part = [&](const char* pPath) { return copy->transform()->Find(pPath)->gameObject(); };
  auto* copyKeeper = part("Picture")->GetComponent<UIMaintainImageAspectRatio>();
  EXPECT_EQ(copyKeeper->Fitter.Get(), part("Picture")->GetComponent<engine::AspectRatioFitter>());
  EXPECT_EQ(copyKeeper->RawImage.Get(), part("Picture")->GetComponent<engine::RawImage>());
  auto* copyBest = part("Picture")->GetComponent<UIBestFitImage>();
  EXPECT_EQ(copyBest->GraphicComponent.Get(), part("Picture")->GetComponent<engine::RawImage>());
  EXPECT_EQ(copyBest->aspectRatioFitter.Get(), part("Picture")->GetComponent<engine::AspectRatioFitter>());
  auto* copySpinner = part("Spinner")->GetComponent<UISpriteSequence>();
  EXPECT_EQ(copySpinner->imageComponent.Get(), part("Spinner")->GetComponent<engine::Image>());
  // The index is progress made at run time and not a setting, so it is not taken over from the
  // template.
  EXPECT_EQ(copySpinner->SpriteIndex(), 0) << "a copy starts from the first frame";
  EXPECT_EQ(part("Gold")->GetComponent<UIColorDefinitionController>()->GraphicTarget.Get(),
            part("Gold")->GetComponent<engine::Image>());
  auto* copyRelative = part("Badge")->GetComponent<UIRelativeCanvasSortOrder>();
  EXPECT_EQ(copyRelative->CanvasComponent.Get(), part("Badge")->GetComponent<engine::Canvas>());
  EXPECT_EQ(copyRelative->CanvasSource.Get(), copy->GetComponent<engine::Canvas>());
  // The follower moved its object under "Screen" while the template was running, so it is searched
  // for by type. The true argument includes inactive objects, as the copy is still switched off.
  auto* copyFollower = copy->GetComponentInChildren<UIFollowWorldTransform>(true);
  ASSERT_NE(copyFollower, nullptr);
  EXPECT_EQ(copyFollower->WorldCam.Get(), part("WorldCamera")->GetComponent<engine::Camera>());
  EXPECT_EQ(copyFollower->ScreenRect.Get(), part("Screen")->transform());
  EXPECT_EQ(copyFollower->FollowTarget.Get(), part("Anchor")->transform());
  auto* copyHider = part("Row")->GetComponent<UIHideOnCulled>();
  EXPECT_EQ(copyHider->TargetGraphicListener.Get(), part("Row")->GetComponent<engine::Image>());
  ASSERT_EQ(copyHider->TargetsToHide.size(), 1u);
  // The hidden parts sit in a list, and its elements need the same redirection as single fields.
  // An element left alone would hide the template's glow.
  EXPECT_EQ(copyHider->TargetsToHide[0].Get(), part("Row/Glow")->transform());

  copy->SetActive(true);
  // An order different from the template's 10 separates the results below: 20 + 2 = 22 for the
  // copy's badge, while the template's stays at 12.
  copy->GetComponent<engine::Canvas>()->SetSortingOrder(20);
  Frame();
  // The copy's label keeps its decoration and gradient; the copy's arrow is mirrored.
  auto* copyLabel = part("Label")->GetComponent<engine::Text>();
  EXPECT_EQ(copyLabel->text(), "ab");
  // A new text on the copy has to pass through the copy's own text effect. The template's label
  // must go on showing "ab".
  copyLabel->SetText("<u>cd</u>");
  EXPECT_EQ(copyLabel->text(), "cd");
  EXPECT_EQ(label->text(), "ab");
  EXPECT_EQ(copyLabel->meshVertices().size(), 12u) << "two glyphs and the underline";
  EXPECT_EQ(part("Arrow")->GetComponent<UIImageExtended>()->FlipSettings(), UIImageExtended::Horizontal);
  EXPECT_EQ(part("Gold")->GetComponent<engine::Image>()->color(), engine::Vector4(1, 0.8f, 0, 1));
  EXPECT_EQ(goldObject->GetComponent<engine::Image>()->color(), engine::Vector4(0, 0, 0, 1));
  EXPECT_EQ(part("Badge")->GetComponent<engine::Canvas>()->sortingOrder(), 22) << "two above the copy's window";
  EXPECT_EQ(badgeCanvas->sortingOrder(), 12);
  // A texture on the copy's picture sets the copy's fitter only.
  auto wide = std::make_shared<engine::Texture2D>("wide", "");
  wide->SetSize(512, 256);
  part("Picture")->GetComponent<engine::RawImage>()->SetTexture(wide);
  // Taken before the frame, so the comparison holds whatever ratio the template's fitter has
  // reached by now.
  const float templateRatio = fitter->aspectRatio();
  Frame();
  EXPECT_FLOAT_EQ(part("Picture")->GetComponent<engine::AspectRatioFitter>()->aspectRatio(), 2);
  EXPECT_FLOAT_EQ(fitter->aspectRatio(), templateRatio);
  // Culling the copy's row hides the copy's glow, not the template's.
  part("Row")->GetComponent<engine::Image>()->SetCulled(true);
  Frame();
  // If the copied listener still watched the template's image, this cull would go unnoticed. If
  // the copied list still held the template's glow, the next check would fail.
  EXPECT_FALSE(part("Row/Glow")->activeSelf());
  EXPECT_TRUE(rowGlow->activeSelf());
  static_cast<void>(rowImage);
  GameColorDefinition::SetInstance(nullptr);
}

// --- small widgets ----------------------------------------------------------------------------

TEST_F(MeshWidgetsTest, TheAnimationDriverTakesOneModeAtATimeAndHearsOnlyItsOwnEnd) {
  engine::GameObject* object = MakeUI("Animated");
  auto* animator = object->AddComponent<engine::Animator>();
  // The state lasts half a second and then moves on to "Idle". The last Set call in this test
  // needs the layer to be there.
  animator->AddState("Open", 0.5f, "Idle");
  animator->AddState("Idle");
  auto behaviour = std::make_shared<UIStateBehaviour>();
  // This number has to match the mode set on the driver, because the driver drops an end reported
  // for another mode.
  behaviour->UIModeAtEnd = 3;
  animator->AddBehaviour("Open", behaviour);
  auto* driver = object->AddComponent<UIAnimation>();
  driver->UIAnimator = animator;
  std::vector<int32_t> ended;
  driver->ModeCallback.AddListener([&](int32_t pMode) { ended.push_back(pMode); });
  // Accepting a mode writes it to the animator's "UIMode" parameter and marks the driver as in
  // progress. Until that mode ends, a further SetMode changes neither value.
  driver->SetMode(3);
  driver->SetMode(4);
  EXPECT_EQ(driver->UIMode(), 3) << "ignored while in progress";
  EXPECT_EQ(animator->GetInteger("UIMode"), 3);
  driver->OnEndOfState(7);
  EXPECT_TRUE(driver->isInProgress()) << "another mode's end is ignored";
  EXPECT_TRUE(ended.empty());
  // SetMode did not start a state here, so the test plays it. The state's behaviour then reports
  // mode 3 to the driver when its time is up.
  animator->Play("Open");
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(ended, std::vector<int32_t>{3}) << "the state reports its end once";
  EXPECT_FALSE(driver->isInProgress());
  driver->SetMode(4);
  EXPECT_EQ(driver->UIMode(), 4) << "a new mode after the end";
  // "Idle" is already showing, so the third argument, "Open", is played in its place. Mode 4 from
  // the line above has not ended yet, and the state change goes through all the same.
  driver->Set("Idle", 5, "Open", false, 0);
  EXPECT_EQ(animator->currentState(), "Open") << "the alternative when the layer already shows the state";
}

TEST_F(MeshWidgetsTest, AStateLeftBeforeItsEndReportsOnceOnExit) {
  engine::GameObject* object = MakeUI("Animated");
  auto* animator = object->AddComponent<engine::Animator>();
  animator->AddState("Open", 1.0f);
  animator->AddState("Closed");
  auto behaviour = std::make_shared<UIStateBehaviour>();
  behaviour->UIModeAtEnd = 2;
  animator->AddBehaviour("Open", behaviour);
  auto* driver = object->AddComponent<UIAnimation>();
  driver->UIAnimator = animator;
  std::vector<int32_t> ended;
  driver->ModeCallback.AddListener([&](int32_t pMode) { ended.push_back(pMode); });
  driver->Set("Open", 2, "", true, 0);
  // The behaviour needs a frame in the state to count as entered. It then owes one report, either
  // at the end of the state or on leaving it.
  Frame();
  EXPECT_TRUE(behaviour->InProgress());
  // Leaving after one frame of a one-second state still reports the end, and does so inside Play.
  // Without this the driver would wait for mode 2 and refuse new modes.
  animator->Play("Closed");
  EXPECT_EQ(ended, std::vector<int32_t>{2});
  // These frames run past the full length of "Open", so a second report left over from its normal
  // end would show up here.
  for (int i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(ended, std::vector<int32_t>{2}) << "once per entry";
}

TEST_F(MeshWidgetsTest, TheBestFitImageLeavesFixedAnchorsAlone) {
  engine::GameObject* object = MakeUI("Picture");
  auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
  rect->SetSizeDelta({300, 200});
  auto* image = object->AddComponent<engine::Image>();
  auto* fit = object->AddComponent<UIBestFitImage>();
  fit->GraphicComponent = image;
  // The limit is smaller than the 300 x 200 rectangle, so a size that was written back would be
  // noticed.
  fit->MaximumDimensions = {100, 100};
  Frame();
  EXPECT_EQ(rect->sizeDelta(), engine::Vector2(300, 200)) << "the computed size is not applied, as authored";
}

TEST_F(MeshWidgetsTest, SelectingTheSecondOfThreeTabsShowsItsActiveAssetsAndTheOthersInactiveOnes) {
  engine::GameObject* groupObject = MakeUI("Tabs");
  // The group stays off until its list is complete, so it sees all three tabs when it is
  // activated.
  groupObject->SetActive(false);
  auto* group = groupObject->AddComponent<UITabGroup>();
  std::vector<UITab*> tabs;
  std::vector<engine::GameObject*> actives, inactives;
  for (int i = 0; i < 3; ++i) {
    auto* tab = MakeUI("Tab" + std::to_string(i))->AddComponent<UITab>();
    actives.push_back(MakeUI("Highlighted"));
    inactives.push_back(MakeUI("Plain"));
    tab->TabAssets = {{actives.back(), UITab::TabState::Active}, {inactives.back(), UITab::TabState::InActive}};
    tabs.push_back(tab);
    // The tabs are neither children of the group nor given a Group here. The list is what connects
    // them, and selecting one could not switch the other two without it.
    group->Tabs.emplace_back(tab);
  }
  groupObject->SetActive(true);
  int selected = 0;
  tabs[1]->SetCallback([&] { ++selected; });
  // Selecting runs the tab's callback once and switches the assets of all tabs: tab 1 shows its
  // active asset, while tabs 0 and 2 show their inactive ones.
  tabs[1]->SelectTab();
  EXPECT_EQ(selected, 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(actives[static_cast<size_t>(i)]->activeSelf(), i == 1) << i;
    EXPECT_EQ(inactives[static_cast<size_t>(i)]->activeSelf(), i != 1) << i;
  }
}

TEST_F(MeshWidgetsTest, TheAccordionArrowTurnsHalfATurnFromAFixedStart) {
  engine::GameObject* arrow = MakeUI("Arrow");
  auto* indicator = arrow->AddComponent<UIAccordionIndicator>();
  indicator->OnValueChanged(true);
  // The arrow was created without a tween, and OnValueChanged added it. The same component is
  // reused for the closing turn, so this pointer is good for the checks at the end.
  auto* turn = arrow->GetComponent<tween::TweenRotation>();
  ASSERT_NE(turn, nullptr);
  EXPECT_FLOAT_EQ(turn->duration, 0.3f);
  EXPECT_EQ(turn->from, Vector3(0, 0, 0));
  EXPECT_EQ(turn->to, Vector3(0, 0, 180));
  // Twelve frames carry the 0.3-second turn to its end.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_EQ(arrow->transform()->localRotation(), engine::Quaternion::Euler(0, 0, 180));
  indicator->OnValueChanged(false);
  EXPECT_EQ(turn->from, Vector3(0, 0, 180)) << "a closing section starts from half a turn";
  // Closing goes on from 180 to 360 instead of turning back to 0, so the arrow keeps its direction
  // of rotation. As 360 looks the same as 0, the next opening can start from 0 without a visible
  // jump.
  EXPECT_EQ(turn->to, Vector3(0, 0, 360));
}

TEST_F(MeshWidgetsTest, TheBadgeShowsItsAmountWithTheRightSprite) {
  engine::GameObject* object = MakeUI("Badge");
  auto* note = object->AddComponent<AmountNote>();
  auto* icon = MakeUI("Icon", object)->AddComponent<engine::Image>();
  auto* label = MakeUI("Label", object)->AddComponent<engine::Text>();
  note->Icon = icon;
  note->AmountLabel = label;
  note->SingleDigitRedIconSprite = "red_small";
  note->DoubleDigitRedIconSprite = "red_wide";
  note->GreenIconSprite = "green";
  // Ten is the smallest amount with two digits and nine the largest with one, so these two calls
  // test both sides of the sprite change.
  note->SetAvailble(10);
  EXPECT_EQ(icon->sprite(), "red_wide");
  EXPECT_EQ(label->text(), "10");
  EXPECT_TRUE(icon->enabled());
  note->SetAvailble(9);
  EXPECT_EQ(icon->sprite(), "red_small");
  // Zero switches off the two components and not the badge's object, so a later call only has to
  // enable them again.
  note->SetAvailble(0);
  EXPECT_FALSE(icon->enabled());
  EXPECT_FALSE(label->enabled());
  // Follows directly on the zero case, so it also checks that the icon's sprite, the text and the
  // label's enabled flag are restored.
  note->SetCompletedWaiting();
  EXPECT_EQ(label->text(), "!");
  EXPECT_EQ(icon->sprite(), "green");
  EXPECT_TRUE(label->enabled());
}

TEST_F(MeshWidgetsTest, TheSliderReportsTheEndOfADragOnly) {
  auto* slider = MakeUI("Slider")->AddComponent<UISlider>();
  std::vector<float> ends;
  slider->OnDidEndEditing.AddListener([&](float pValue) { ends.push_back(pValue); });
  slider->SetValue(0.4f);
  engine::PointerEventData press;
  // The release comes before a press, so the slider is not editing and must not report the 0.4 set
  // above.
  slider->OnPointerUp(press);
  EXPECT_TRUE(ends.empty()) << "a value set by code, or a release without a press, raises nothing";
  slider->OnPointerDown(press);
  EXPECT_TRUE(slider->IsEditing());
  // While a press is open, the value reported at the release is the slider's value at that moment,
  // whoever set it.
  slider->SetValue(0.7f);
  slider->OnPointerUp(press);
  EXPECT_EQ(ends, std::vector<float>{0.7f});
  EXPECT_FALSE(slider->IsEditing());
}

TEST_F(MeshWidgetsTest, TheSliderFollowsThePressingPointerAcrossItsWidth) {
  engine::GameObject* object = MakeUI("Slider");
  auto* rect = object->GetComponent<engine::RectTransform>();
  rect->SetPivot(engine::Vector2(0.5f, 0.5f));
  rect->SetSizeDelta(engine::Vector2(200, 20));  // x from -100 to 100 on the overlay
  auto* slider = object->AddComponent<UISlider>();
  // A range of 0 to 1000 over a width of 200 makes one unit of movement worth 5.
  slider->SetMaxValue(1000);
  std::vector<float> values;
  std::vector<float> ends;
  slider->onValueChanged.AddListener([&](float pValue) { values.push_back(pValue); });
  slider->OnDidEndEditing.AddListener([&](float pValue) { ends.push_back(pValue); });
  engine::PointerEventData pointer;
  pointer.position = engine::Vector2(-50, 0);
  slider->OnPointerDown(pointer);
  // From the left edge at -100 to -50 is 50 of 200, which gives 0.25 * 1000 = 250. The press alone
  // already moves the value, before a drag.
  EXPECT_FLOAT_EQ(slider->value(), 250) << "a quarter of the way";
  pointer.position = engine::Vector2(50, 0);
  slider->OnDrag(pointer);
  EXPECT_FLOAT_EQ(slider->value(), 750);
  // Far outside the rectangle the fraction would be 500 / 200 = 2.5, so it is limited to 1 before
  // it becomes a value.
  pointer.position = engine::Vector2(400, 0);
  slider->OnDrag(pointer);
  EXPECT_FLOAT_EQ(slider->value(), 1000) << "clamped at the right edge";
  EXPECT_TRUE(ends.empty()) << "nothing ends while the pointer is down";
  slider->OnPointerUp(pointer);
  EXPECT_EQ(ends, std::vector<float>{1000});
  // The release at the same place adds no fourth entry: a value change is reported for the press
  // and the two drags.
  EXPECT_EQ(values, (std::vector<float>{250, 750, 1000}));
  // The left edge would give 0 if this drag counted, so the unchanged 1000 shows that it was
  // ignored.
  pointer.position = engine::Vector2(-100, 0);
  slider->OnDrag(pointer);
  EXPECT_FLOAT_EQ(slider->value(), 1000) << "a drag without a press moves nothing";
}

TEST_F(MeshWidgetsTest, AdditiveStatesShowSeveralAtOnceAndKeepTheLast) {
  engine::GameObject* holder = MakeUI("States");
  holder->SetActive(false);
  auto* states = holder->AddComponent<AdditiveStatefulObject>();
  engine::GameObject* a = MakeUI("A", holder);
  engine::GameObject* b = MakeUI("B", holder);
  engine::GameObject* c = MakeUI("C", holder);
  states->stateEntries = {{"A", a}, {"B", b}, {"C", c}};
  holder->SetActive(true);
  // SetState replaces what is shown, whereas AddState puts another state beside it. Both return
  // whether the request was carried out.
  EXPECT_TRUE(states->SetState("A", true));
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(states->AddState("B"));
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  EXPECT_FALSE(states->AddState("B")) << "already shown";
  EXPECT_TRUE(states->RemoveAdditiveState("B"));
  EXPECT_TRUE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // At least one state remains once one is set, so the removal is refused and "A" stays visible.
  EXPECT_FALSE(states->RemoveAdditiveState("A")) << "the last state stays";
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(states->CurrentStateName(), "A");
  // After a failed SetState the name and the picture disagree: CurrentStateName still gives "A"
  // although nothing is shown. A caller has to use the returned false to notice.
  EXPECT_FALSE(states->SetState("Z", true));
  EXPECT_FALSE(a->activeSelf()) << "an unknown state hides everything";
  EXPECT_EQ(states->CurrentStateName(), "A") << "and keeps the current state";
}

// A window template holding the small widgets copies, and each copy acts on its own parts.
TEST_F(MeshWidgetsTest, ACopiedTemplatesSmallWidgetsActOnTheirOwnParts) {
  engine::GameObject* window = MakeUI("Window");
  engine::GameObject* tabsObject = MakeUI("Tabs", window);
  auto* group = tabsObject->AddComponent<UITabGroup>();
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* tabObject = MakeUI("Tab" + std::to_string(i), tabsObject);
    auto* tab = tabObject->AddComponent<UITab>();
    tab->TabAssets = {{MakeUI("On", tabObject), UITab::TabState::Active}, {MakeUI("Off", tabObject), UITab::TabState::InActive}};
    // This group is already active while its list is being filled, so each tab is given its Group
    // directly.
    tab->Group = group;
    group->Tabs.emplace_back(tab);
  }
  int selected = 0;
  group->Tabs[0]->SetCallback([&selected] { ++selected; });
  engine::GameObject* badge = MakeUI("Badge", window);
  auto* note = badge->AddComponent<AmountNote>();
  note->Icon = MakeUI("Icon", badge)->AddComponent<engine::Image>();
  note->AmountLabel = MakeUI("Label", badge)->AddComponent<engine::Text>();
  note->SingleDigitRedIconSprite = "red_small";
  engine::GameObject* animated = MakeUI("Animated", window);
  auto* animator = animated->AddComponent<engine::Animator>();
  animator->AddState("Idle");
  auto* driver = animated->AddComponent<UIAnimation>();
  driver->UIAnimator = animator;
  // Leaves the template with a mode in progress on purpose. A copy that took this over would
  // refuse the SetMode(5) below.
  driver->SetMode(3);
  engine::GameObject* holder = MakeUI("States", window);
  holder->SetActive(false);
  auto* states = holder->AddComponent<AdditiveStatefulObject>();
  states->stateEntries = {{"A", MakeUI("A", holder)}, {"B", MakeUI("B", holder)}};
  holder->SetActive(true);
  states->SetState("A", true);
  states->AddState("B");
  // The template is left on tab 1 and the copy will select tab 0. Opposite choices make a mix-up
  // between the two groups visible in both windows.
  group->Tabs[1]->SelectTab();
  window->SetActive(false);

  engine::GameObject* copy = engine::Instantiate(window);
  ASSERT_NE(copy, nullptr) << "the template copies";
  copy->SetActive(true);
  const auto part = [&](const char* pPath) { return copy->transform()->Find(pPath)->gameObject(); };
  auto* copiedTab = part("Tabs/Tab0")->GetComponent<UITab>();
  copiedTab->SelectTab();
  // The assets and the group are copied, but a callback set by code is not, so whoever makes a
  // copy has to set the callback on the copy's tabs.
  EXPECT_EQ(selected, 0) << "the callback set by code on the template is not the copy's";
  EXPECT_TRUE(part("Tabs/Tab0/On")->activeSelf());
  EXPECT_FALSE(part("Tabs/Tab1/On")->activeSelf()) << "the copied group switches the copied tabs";
  EXPECT_FALSE(window->transform()->Find("Tabs/Tab0/On")->gameObject()->activeSelf()) << "the template's stay";
  EXPECT_TRUE(window->transform()->Find("Tabs/Tab1/On")->gameObject()->activeSelf());

  auto* copiedNote = part("Badge")->GetComponent<AmountNote>();
  // A single digit is used because that is the sprite the template was given. The template's label
  // stays empty, which shows that the copy wrote to its own label.
  copiedNote->SetAvailble(4);
  EXPECT_EQ(part("Badge/Label")->GetComponent<engine::Text>()->text(), "4");
  EXPECT_EQ(part("Badge/Icon")->GetComponent<engine::Image>()->sprite(), "red_small");
  EXPECT_EQ(note->AmountLabel->text(), "");

  auto* copiedDriver = part("Animated")->GetComponent<UIAnimation>();
  EXPECT_FALSE(copiedDriver->isInProgress()) << "no mode of the template's in progress";
  copiedDriver->SetMode(5);
  // Separate parameters, 5 on the copy and 3 on the template, show that the copied driver controls
  // the copied animator.
  EXPECT_EQ(part("Animated")->GetComponent<engine::Animator>()->GetInteger("UIMode"), 5);
  EXPECT_EQ(animator->GetInteger("UIMode"), 3);

  auto* copiedStates = part("States")->GetComponent<AdditiveStatefulObject>();
  // The last shown state cannot be removed, so true here means that the copy counts both "A" and
  // "B" as shown, as the template did when it was copied.
  EXPECT_TRUE(copiedStates->RemoveAdditiveState("B"));
  EXPECT_TRUE(part("States/A")->activeSelf());
  EXPECT_FALSE(part("States/B")->activeSelf());
  EXPECT_TRUE(window->transform()->Find("States/B")->gameObject()->activeSelf()) << "the template's states stay";
}

}  // namespace
}  // namespace vyk::quillon
