// Text styles and fitting: the style sheet (loaded once from the built-in resources, its tables,
// effect colours by position, reserved identifiers, faulty documents), the standardized text on
// labels, and the text size fitter (canvas scale, line caps, width caps, the layout pass).

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/services/GameColorDefinition.h"
#include "binding/views/UIModelImageViews.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextEffects.h"
#include "tests/ui/game/widgets/WidgetFixture.h"
#include "ui/game/widgets/StandardizedText.h"
#include "ui/game/widgets/Stylesheet.h"
#include "ui/game/widgets/TextSizeFitter.h"
#include "ui/windows/widgets/UIImageWidgets.h"

namespace vyk::quillon::testing {
namespace {

using engine::Vector4;

// Checks how sheets of named styles become the look and size of text labels, in three groups built
// on two fixtures and a derived one. The sheet tests write small JSON documents into a folder of
// their own and read them back through the provider, which keeps its sheet between calls. The
// label tests reuse that set-up, attach a style while the label is inactive and activate it, since
// enabling is what applies the style. The fitter tests need no sheet: they build a label under a
// scaled canvas and either call the layout methods directly or step frames. Colour definition,
// resource folder and cached provider are process-wide, so they are set before and cleared after a
// sheet or label test.
const Vector4 RED{1, 0, 0, 1};
const Vector4 GREEN{0, 1, 0, 1};
const Vector4 BLUE{0, 0, 1, 1};
const Vector4 GOLD{1, 0.8f, 0, 1};

// Gives a test a private resource folder and a four-colour definition. The order Red, Green, Blue,
// Gold matters, because effects pick a colour by position: 0 is Red and 3 is Gold.
class TextStylesTest : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    GameColorDefinition::SetInstance(std::make_shared<GameColorDefinition>(std::vector<GameColorEntry>{
        {"Red", RED}, {"Green", GREEN}, {"Blue", BLUE}, {"Gold", GOLD}}));
    // The process id and the test's name make the folder unique, so test processes running side by
    // side do not overwrite each other's sheet.
    folder = std::filesystem::temp_directory_path() /
             ("vyk-styles-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder / "ScriptableObjects");
    engine::Resources::SetFolder(folder.string());
    // The provider outlives a test, so its cached instance is dropped here. Otherwise a sheet read
    // from another folder could be handed out, and the load counts checked below would not start
    // afresh.
    StylesheetProvider::CachedInstance.reset();
  }
  // Puts the process-wide state back before the folder goes and the base fixture shuts down, so
  // nothing set here reaches the next test.
  void TearDown() override {
    StylesheetProvider::CachedInstance.reset();
    engine::Resources::SetFolder("");
    GameColorDefinition::SetInstance(nullptr);
    std::error_code ignored;
    // The overload taking an error code reports a failed removal there instead of throwing out of
    // the tear-down.
    std::filesystem::remove_all(folder, ignored);
    WidgetFixture::TearDown();
  }
  // Replaces the whole sheet document. The stream is a temporary, so the file is flushed and
  // closed when the statement ends and the next read sees the full text.
  void WriteSheet(const std::string& pText) {
    std::ofstream(folder / "ScriptableObjects" / "Stylesheet.json") << pText;
  }
  std::filesystem::path folder;
};

TEST_F(TextStylesTest, TheMasterSheetIsLoadedOnceAndAgainWhenGone) {
  WriteSheet(R"({ "StandardizedFonts": [ { "Identifier": "Body", "Value": "MainFont" } ] })");
  const std::shared_ptr<Stylesheet> first = StylesheetProvider::GetMasterStylesheet();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(StylesheetProvider::GetMasterStylesheet(), first);
  EXPECT_EQ(StylesheetProvider::CachedInstance->loads, 1);
  // The local pointer still holds the destroyed sheet, so the provider has to notice the destroyed
  // state and not merely an empty pointer. It also keeps the old address occupied, which makes the
  // inequality below meaningful.
  first->Destroy();
  const std::shared_ptr<Stylesheet> second = StylesheetProvider::GetMasterStylesheet();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(StylesheetProvider::CachedInstance->loads, 2);
  EXPECT_EQ(second->FontIdentifiers(), (std::vector<std::string>{"Body"}));
  EXPECT_EQ(second->StandardizedFontsByID().at("Body")->name(), "MainFont");
  EXPECT_EQ(Stylesheet::CustomIdentifier, "Override");
  EXPECT_EQ(Stylesheet::NullIdentifier, "None");
  EXPECT_EQ(StylesheetProvider::RESOURCE_PATH, "ScriptableObjects/Stylesheet");
}

// Four entries give three effects, because the first entry of a repeated identifier wins: the
// second "Fourth" asks for index 1, Green, yet the result stays Gold. Sizes left out of the
// document come out as (2, -2).
TEST_F(TextStylesTest, EffectsTakeTheirColourByPositionAndDefaultToTwoMinusTwo) {
  WriteSheet(R"({ "StandardizedEffects": [
      { "Identifier": "Fourth", "Value": { "EffectColorIndex": 3 } },
      { "Identifier": "Sized", "Value": { "EffectColorIndex": 0, "OutlineSize": [1, -1] } },
      { "Identifier": "Beyond", "Value": { "EffectColorIndex": 9 } },
      { "Identifier": "Fourth", "Value": { "EffectColorIndex": 1 } } ] })");
  // Must exist before the sheet is first read, as the errors counted below are raised while its
  // tables are built.
  ErrorCapture capture;
  const std::shared_ptr<Stylesheet> sheet = StylesheetProvider::GetMasterStylesheet();
  ASSERT_NE(sheet, nullptr);
  const auto& effects = sheet->StandardizedEffectsByID();
  ASSERT_EQ(effects.size(), 3u);
  EXPECT_EQ(effects.at("Fourth")->EffectColor, GOLD) << "the fourth colour, whatever its id";
  EXPECT_EQ(effects.at("Fourth")->ShadowSize, (engine::Vector2{2, -2}));
  EXPECT_EQ(effects.at("Fourth")->OutlineSize, (engine::Vector2{2, -2}));
  EXPECT_EQ(effects.at("Sized")->OutlineSize, (engine::Vector2{1, -1}));
  EXPECT_EQ(effects.at("Sized")->EffectColor, RED);
  EXPECT_EQ(effects.at("Beyond")->EffectColor, (Vector4{0, 0, 0, 0})) << "an index outside the list changes nothing";
  // Compares pointers, not contents: the table and the entry list share one data object, so a
  // colour resolved for one is seen through the other.
  EXPECT_EQ(sheet->StandardizedEffects[0].Value, effects.at("Fourth")) << "the entry's own data is updated";
  EXPECT_EQ(capture.errors.size(), 2u) << "the index beyond the list and the repeated identifier";
  EXPECT_EQ(sheet->ColorIdentifiers(), (std::vector<std::string>{"Red", "Green", "Blue", "Gold"}));
  EXPECT_EQ(sheet->StandardizedColorsByID().at("Blue"), BLUE);

  // An entry made with null data still ends up with a data object holding the default sizes, so
  // its value can be read without a null check.
  StylesheetEffectsEntry made("Made", nullptr);
  EXPECT_EQ(made.Value->ShadowSize, (engine::Vector2{2, -2}));
}

TEST_F(TextStylesTest, AMissingOrMalformedSheetGivesNoSheetAndIsReadAgainLater) {
  EXPECT_EQ(StylesheetProvider::GetMasterStylesheet(), nullptr) << "no resource";
  // Starts after the read with no resource, so the count of six covers just the malformed
  // documents, one error for each.
  ErrorCapture capture;
  // The documents fail at different depths: unfinished JSON, a root that is not an object, a list
  // that is a number, an identifier that is a number, a size with one component, and arrays nested
  // a thousand deep.
  for (const std::string& bad : {std::string("[1, 2"), std::string("[]"), std::string(R"({ "StandardizedFonts": 3 })"),
                                std::string(R"({ "StandardizedFonts": [ { "Identifier": 4 } ] })"),
                                std::string(R"({ "StandardizedEffects": [ { "Identifier": "A", "Value": { "ShadowSize": [1] } } ] })"),
                                std::string(1000, '[') + std::string(1000, ']')}) {
    // The provider is not reset between documents, so a failed read must not be remembered; if it
    // were, the later documents would raise no error and the final good sheet would not load.
    WriteSheet(bad);
    EXPECT_EQ(StylesheetProvider::GetMasterStylesheet(), nullptr) << bad.substr(0, 40);
  }
  EXPECT_EQ(capture.errors.size(), 6u);
  // An object with no lists is a valid sheet, unlike the empty array above.
  WriteSheet(R"({})");
  EXPECT_NE(StylesheetProvider::GetMasterStylesheet(), nullptr) << "read again once mended";
}

TEST_F(TextStylesTest, TheShippedSheetReadsWithTheShippedColours) {
  // Points away from the temporary folder set up by the fixture; the tear-down still removes that
  // folder and clears this setting.
  engine::Resources::SetFolder(VYK_CLIENT_RESOURCES_DIR);
  const auto text = engine::Resources::Load(GameColorDefinition::RESOURCE_PATH);
  ASSERT_NE(text, nullptr);
  // The colours have to be in place before the sheet is read, since effect entries resolve their
  // index against the current definition.
  GameColorDefinition::SetInstance(GameColorDefinition::LoadFromJson(text->text()));
  ErrorCapture capture;
  const std::shared_ptr<Stylesheet> sheet = StylesheetProvider::GetMasterStylesheet();
  ASSERT_NE(sheet, nullptr);
  // Builds the tables again explicitly, so an index outside the colours or a repeated identifier
  // in the shipped data would show up as a captured error.
  sheet->RebuildAll();
  EXPECT_FALSE(sheet->FontIdentifiers().empty());
  EXPECT_FALSE(sheet->EffectsIdentifiers().empty());
  EXPECT_TRUE(capture.errors.empty());
}

class StandardizedTextTest : public TextStylesTest {
 protected:
  // Makes the label inactive by default, so components can be added and configured before anything
  // is enabled. The starting colour is neither white nor one of the four defined colours, which
  // makes a colour set later easy to tell apart.
  engine::Text* MakeLabel(bool pActive = false) {
    engine::GameObject* object = MakeSized("Label", {200, 50});
    object->SetActive(pActive);
    label = object->AddComponent<engine::Text>();
    label->SetColor({0.1f, 0.2f, 0.3f, 1});
    return label;
  }
  // A style whose values can be told from one another on the label. Each effect's colour name and
  // number point at the same entry, Red at 0 and Gold at 3, so the expected colours hold whichever
  // of the two is used.
  std::shared_ptr<AshStyle> Style() {
    auto style = std::make_shared<AshStyle>();
    style->Font = std::make_shared<engine::Font>("Styled");
    style->FontStyle = engine::FontStyle::Bold;
    style->ColorID = "Blue";
    style->FontSize = 31;
    style->LineSpacing = 1.5f;
    style->BestFit = true;
    style->MinFontSize = 12;
    style->MaxFontSize = 40;
    style->HasShadow = true;
    style->ShadowParameters = {"Red", 0, {3, -4}};
    style->HasOutline = true;
    style->OutlineParameters = {"Gold", 3, {1, 1}};
    return style;
  }
  // Assigns the style before activating the object. On an active label the component would be
  // enabled as soon as it was added, while its style was still null.
  StandardizedText* Standardize(const std::shared_ptr<AshStyle>& pStyle) {
    auto* standardized = label->gameObject()->AddComponent<StandardizedText>();
    standardized->StyleAsset = pStyle;
    label->gameObject()->SetActive(true);
    return standardized;
  }
  engine::Text* label = nullptr;
};

TEST_F(StandardizedTextTest, AStyleSetsTheLabelAndItsEffects) {
  MakeLabel();
  Standardize(Style());
  EXPECT_EQ(label->font()->name(), "Styled");
  EXPECT_EQ(label->fontStyle(), engine::FontStyle::Bold);
  EXPECT_FLOAT_EQ(label->lineSpacing(), 1.5f);
  EXPECT_EQ(label->color(), BLUE);
  EXPECT_TRUE(label->resizeTextForBestFit());
  EXPECT_EQ(label->fontSize(), 31);
  EXPECT_EQ(label->resizeTextMinSize(), 12);
  EXPECT_EQ(label->resizeTextMaxSize(), 40);
  EXPECT_FALSE(label->raycastTarget());
  // An outline is also a shadow by inheritance, so this lookup returns whichever was added first.
  // The cast below proves that the plain shadow was added ahead of the outline.
  const auto* shadow = label->GetComponent<engine::Shadow>();
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(dynamic_cast<const engine::Outline*>(shadow), nullptr) << "the plain shadow comes first";
  EXPECT_EQ(shadow->effectColor, RED);
  EXPECT_EQ(shadow->effectDistance, (engine::Vector2{3, -4}));
  const auto* outline = label->GetComponent<engine::Outline>();
  ASSERT_NE(outline, nullptr);
  EXPECT_EQ(outline->effectColor, GOLD);
  EXPECT_EQ(outline->effectDistance, (engine::Vector2{1, 1}));
}

// Starts every case with two plain shadows and one outline already on the label, then compares
// what is left with the style's wishes. With both effects kept, the existing components are
// reused: the counts stay 2 and 1 instead of growing to 3 and 2.
TEST_F(StandardizedTextTest, EffectsAreKeptUpdatedOrRemovedToMatchTheStyle) {
  struct Case {
    bool hasShadow;
    bool hasOutline;
    bool useShadow;
    size_t shadows;   // plain shadows left
    size_t outlines;  // outlines left
  };
  const std::vector<Case> cases = {
      {false, true, true, 0, 1},   // no shadow: the plain shadows go, the outline stays
      {true, false, true, 2, 0},   // no outline: only outlines go
      {true, true, false, 0, 1},   // shadow properties off
      {true, true, true, 2, 1},    // both kept, the last of each kind updated
  };
  for (const Case& c : cases) {
    MakeLabel();
    auto* first = label->gameObject()->AddComponent<engine::Shadow>();
    auto* second = label->gameObject()->AddComponent<engine::Shadow>();
    label->gameObject()->AddComponent<engine::Outline>();
    auto style = Style();
    style->HasShadow = c.hasShadow;
    style->HasOutline = c.hasOutline;
    auto* standardized = label->gameObject()->AddComponent<StandardizedText>();
    standardized->StyleAsset = style;
    standardized->UseShadowProperties = c.useShadow;
    label->gameObject()->SetActive(true);
    Frames(1);  // removals happen at the end of the frame
    size_t shadows = 0;
    size_t outlines = 0;
    // Asking for shadows returns outlines as well, so they are separated by type before counting.
    for (engine::Shadow* effect : label->gameObject()->GetComponents<engine::Shadow>()) {
      if (dynamic_cast<engine::Outline*>(effect) != nullptr) {
        ++outlines;
      } else {
        ++shadows;
      }
    }
    EXPECT_EQ(shadows, c.shadows) << c.hasShadow << c.hasOutline << c.useShadow;
    EXPECT_EQ(outlines, c.outlines) << c.hasShadow << c.hasOutline << c.useShadow;
    if (c.shadows == 2) {
      EXPECT_EQ(second->effectColor, RED) << "the last plain shadow is the one the style sets";
      EXPECT_NE(first->effectColor, RED);
    }
  }
}

// With no style the label's own colour is replaced by white, but its effects are left alone. The
// count of two is the shadow plus the outline, which is found as a shadow too.
TEST_F(StandardizedTextTest, AUnstyledLabelTurnsWhiteAndKeepsItsEffects) {
  MakeLabel();
  label->gameObject()->AddComponent<engine::Shadow>();
  label->gameObject()->AddComponent<engine::Outline>();
  Standardize(nullptr);
  Frames(1);
  EXPECT_EQ(label->color(), Vector4::one());
  EXPECT_EQ(label->gameObject()->GetComponents<engine::Shadow>().size(), 2u);
  EXPECT_FALSE(label->raycastTarget());
}

// Two kinds of component can own a label's colour, and either one stops the style from writing it.
// The style asks for Blue, so a label that is still Green shows the colour was skipped while the
// font size was applied.
TEST_F(StandardizedTextTest, ABoundColourKeepsItsColourAndReEnablingReappliesTheStyle) {
  for (int kind = 0; kind < 2; ++kind) {
    MakeLabel();
    if (kind == 0) {
      label->gameObject()->AddComponent<UIModelColorView>();
    } else {
      auto* controller = label->gameObject()->AddComponent<UIColorDefinitionController>();
      controller->GraphicTarget = label;
      controller->Key = "Green";
    }
    label->SetColor(GREEN);
    Standardize(Style());
    EXPECT_EQ(label->color(), GREEN) << kind;
    EXPECT_EQ(label->fontSize(), 31) << "everything else still follows the style";
  }

  // This label has no component binding its colour, so switching it off and on overwrites both
  // manual changes: size 99 returns to 31 and Green returns to Blue.
  MakeLabel();
  Standardize(Style());
  label->SetFontSize(99);
  label->SetColor(GREEN);
  label->gameObject()->SetActive(false);
  label->gameObject()->SetActive(true);
  EXPECT_EQ(label->fontSize(), 31);
  EXPECT_EQ(label->color(), BLUE);
}

TEST_F(StandardizedTextTest, ACopiedLabelStylesItsOwnTextWithTheTemplatesStyle) {
  MakeLabel();
  StandardizedText* original = Standardize(Style());
  engine::GameObject* copy = engine::Instantiate(label->gameObject(), label->transform()->parent());
  auto* copied = copy->GetComponent<StandardizedText>();
  auto* copiedLabel = copy->GetComponent<engine::Text>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->TextComponent.Get(), copiedLabel) << "its own label, not the template's";
  // The style is an asset outside the copied object, so both labels refer to the same one.
  EXPECT_EQ(copied->StyleAsset, original->StyleAsset);
  // Changing the copy and re-enabling it shows that the restyling reaches the copy's own text;
  // with a reference left on the template, this size would stay 99.
  copiedLabel->SetFontSize(99);
  copy->SetActive(false);
  copy->SetActive(true);
  EXPECT_EQ(copiedLabel->fontSize(), 31);
  EXPECT_EQ(original->TextComponent.Get(), label);
}

class TextSizeFitterTest : public WidgetFixture {
 protected:
  // A label of font size 10 under a canvas of a scale: at scale s a character is 5 s pixels wide
  // and a line 10 s pixels high.
  TextSizeFitter* MakeFitter(float pScale, const std::string& pText, engine::Vector2 pSize = {300, 50}) {
    engine::GameObject* canvas = MakeCanvas(pScale);
    engine::GameObject* object = MakeSized("Label", pSize, canvas);
    label = object->AddComponent<engine::Text>();
    label->SetFontSize(10);
    label->SetText(pText);
    return object->AddComponent<TextSizeFitter>();
  }
  // Reads the most recently made label, in canvas units and not in pixels.
  engine::Vector2 Size() const { return RectOf(label->gameObject())->rect().size(); }
  engine::Text* label = nullptr;
};

// Text is measured in pixels and divided by the scale. "abcd" at scale 2 is 4 * 10 = 40 pixels, so
// 20 units wide; its single line is 20.5 pixels, so 10.25 units high. A line cap of 0 means no
// cap.
TEST_F(TextSizeFitterTest, WidthsAndHeightsFollowTheLaidOutTextAtTheCanvasScale) {
  struct Case {
    float scale;
    std::string text;
    int maxLines;
    float width;
    float height;
  };
  const std::vector<Case> cases = {
      {1, "", 0, 1, 0},                                   // empty: width 1 / scale, height 0
      {2, "", 0, 0.5f, 0},
      {2, "abcd", 0, 20, 20.5f / 2},                      // a 40-pixel line at scale 2
      {2, "ab\ncd\nef", 0, 10, 20.5f * 3 / 2},             // three 20-pixel lines
      {2, "ab\ncd\nef", 2, 10, 20.5f * 2 / 2},             // capped at two lines
      {1, "ab\ncd\nef", 5, 10, 10.5f * 3},                // under the cap
      {1, "abc", 0, 15, 10.5f},
  };
  for (const Case& c : cases) {
    TextSizeFitter* fitter = MakeFitter(c.scale, c.text);
    fitter->SetFitToHorizontal(true);
    fitter->SetFitToVertical(true);
    fitter->SetMaxLineCount(c.maxLines);
    EXPECT_FLOAT_EQ(fitter->GetCanvasScale(), c.scale);
    // The passes are called directly, width first, because the height depends on how the text
    // wraps at the width just set.
    fitter->SetLayoutHorizontal();
    fitter->SetLayoutVertical();
    EXPECT_FLOAT_EQ(Size().x, c.width) << c.text << " at " << c.scale;
    EXPECT_FLOAT_EQ(Size().y, c.height) << c.text << " at " << c.scale;
  }
}

// The unwrapped text is 84 letters and 13 blanks, 97 * 5 = 485. A width of 200 holds 40
// characters; six words with their blanks need 41, so a line breaks after five.
TEST_F(TextSizeFitterTest, AWidthCapWrapsTheTextAndTheWidestWrappedLineWins) {
  // 14 words of 6 letters: 485 wide unwrapped; at 200 a line holds five words and their blanks.
  std::string text;
  for (int i = 0; i < 14; ++i) text += (i ? " " : "") + std::string("aaaaaa");
  TextSizeFitter* fitter = MakeFitter(1, text);
  fitter->SetFitToHorizontal(true);
  fitter->SetMaxWidth(200);
  EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredWidth(RectOf(label->gameObject())), 485);
  fitter->SetLayoutHorizontal();
  // Five words and five blanks, including the one at the line's end, make 35 characters of 5
  // units. The result is the widest line, not the cap of 200.
  EXPECT_FLOAT_EQ(Size().x, 175);
  EXPECT_FLOAT_EQ(Size().y, 50) << "the height is not fitted";
}

// At width 20 a line holds four characters, so "ab cd" does not fit and the text takes three
// lines. Once the width is fitted too, all eight characters stand on one line, 40 wide.
TEST_F(TextSizeFitterTest, OnlyTheFittedAxisChangesAndTheLayoutPassRunsTheFitter) {
  TextSizeFitter* fitter = MakeFitter(1, "ab cd ef", {20, 7});
  fitter->SetFitToVertical(true);
  Frames(1);  // enabled: marked, then rebuilt after the late updates
  EXPECT_FLOAT_EQ(Size().x, 20) << "the width stays as set";
  EXPECT_FLOAT_EQ(Size().y, 10.5f * 3) << "three wrapped lines at width 20";
  EXPECT_TRUE(fitter->tracker().Drives(RectOf(label->gameObject()), engine::DrivenTransformProperties::SizeDeltaY));
  EXPECT_FALSE(fitter->tracker().Drives(RectOf(label->gameObject()), engine::DrivenTransformProperties::SizeDeltaX));

  fitter->SetFitToHorizontal(true);
  // The cap is below the 10.5 units of a single line, yet the expected height is still that whole
  // line.
  fitter->SetMaxHeight(10);
  Frames(1);
  EXPECT_FLOAT_EQ(Size().x, 40) << "no wrapping at the preferred width";
  EXPECT_FLOAT_EQ(Size().y, 10.5f);
  EXPECT_TRUE(fitter->tracker().Drives(RectOf(label->gameObject()), engine::DrivenTransformProperties::SizeDeltaX));

  // Disabling must release the driven size as well as stop the fitting: the size set by hand then
  // survives a frame, where a running fitter would bring the width back to 40.
  fitter->SetEnabled(false);
  EXPECT_TRUE(fitter->tracker().entries().empty()) << "a disabled fitter drives nothing";
  RectOf(label->gameObject())->SetSizeDelta({3, 3});
  Frames(1);
  EXPECT_FLOAT_EQ(Size().x, 3);
}

// Calls the width calculation with a chosen layout width. Zero stands for no limit. Width 2 is
// narrower than one 5-unit character, so each line takes one and the widest is 5. At 500 the
// answer is the text's own 10, not the width offered.
TEST_F(TextSizeFitterTest, AHorizontalFitLaysOutAtTheHeightItWillGet) {
  TextSizeFitter* fitter = MakeFitter(1, "ab", {10, 7});
  fitter->SetFitToHorizontal(true);
  EXPECT_FLOAT_EQ(fitter->AdjustHorizontalSize(0), 10) << "no wrap at width 0";
  EXPECT_FLOAT_EQ(fitter->AdjustHorizontalSize(2), 5) << "one character per line";
  EXPECT_FLOAT_EQ(fitter->AdjustHorizontalSize(500), 10);
}

}  // namespace
}  // namespace vyk::quillon::testing
