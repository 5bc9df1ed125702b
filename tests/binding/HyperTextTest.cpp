// Hypertext labels: the link mark-up, hitboxes over the laid-out link text (tapped through the
// engine stand-in's event system), pooling, and texts from outside the game kept dead.
#include <gtest/gtest.h>

#include "core/TextMarkup.h"
#include "data/text/StaticGameText.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/Image.h"
#include "platform/engine/RichText.h"
#include "platform/engine/Text.h"
#include "tests/support/UIProbe.h"
#include "tests/binding/BindingFixture.h"
#include "binding/views/LabelHyperText.h"
#include "binding/views/UIHyperText.h"
#include "binding/views/UIModelTextView.h"
#include "binding/views/UITextGroup.h"

namespace vyk::quillon {
namespace {

using vyk::testing::UIProbe;

// Writes down each reference instead of running it, so a test can count the taps that reached an
// action and compare the exact text passed on.
class RecordingFunctionMap final : public IGameFunctionMap {
 public:
  void Call(const std::string& pReference) override { calls.push_back(pReference); }
  std::vector<std::string> calls;
};

class HyperTextTest : public testing::BindingFixture {
 protected:
  // Binds the function map before a test creates its links, and puts a raycaster on the canvas so
  // taps can find what lies under a point. The label is 200 by 40, which together with the font
  // size fixes where each character lies; the index ranges in the tests depend on these numbers.
  void SetUp() override {
    BindingFixture::SetUp();
    functions = std::make_shared<RecordingFunctionMap>();
    container.BindInstance<IGameFunctionMap>(functions);
    canvasObject = MakeUI("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    labelObject = MakeUI("Label", canvasObject);
    static_cast<engine::RectTransform*>(labelObject->transform())->SetSizeDelta({200, 40});
    label = labelObject->AddComponent<engine::Text>();
    label->SetFontSize(20);  // 10 wide, 20 high: 20 characters a line, two lines
  }

  // Taps every character of [pFrom, pTo) and returns how many taps ran an action.
  size_t TapRange(int pFrom, int pTo) {
    // Counts only the calls added by these taps, so earlier calls in the same test don't matter.
    // It always taps the fixture's own label, and links with their own callback aren't counted.
    const size_t before = functions->calls.size();
    for (int i = pFrom; i < pTo; ++i) UIProbe::TapAt(UIProbe::CharacterCentre(*label, i));
    return functions->calls.size() - before;
  }
  // Asks the hypertext itself which hitboxes are in use. The pointers lead into its own list, so
  // they should be used before the text is changed.
  std::vector<const HyperText::HyperTextHitbox*> ActiveHitboxes(const HyperText& pText) {
    std::vector<const HyperText::HyperTextHitbox*> active;
    for (const auto& hitbox : pText.HitboxList()) {
      if (!hitbox.IsFree()) active.push_back(&hitbox);
    }
    return active;
  }

  // The label's shown hitboxes.
  std::vector<engine::GameObject*> ShownHitboxes() const {
    std::vector<engine::GameObject*> shown;
    for (int i = 0; i < labelObject->transform()->childCount(); ++i) {
      engine::GameObject* child = labelObject->transform()->GetChild(i)->gameObject();
      if (child->name() == HyperText::HITBOX_NAME && child->activeInHierarchy()) shown.push_back(child);
    }
    return shown;
  }

  std::shared_ptr<RecordingFunctionMap> functions;
  engine::GameObject* canvasObject = nullptr;
  engine::GameObject* labelObject = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(HyperTextTest, TheMarkupIsStrippedAndTheFirstReferenceOfAVisibleTextWins) {
  LabelHyperText links(label);
  // Four links give only three pairs. The second link's closing tag is in capitals, so its visible
  // text is empty, which leaves two spaces after the comma. The last link ends the same way and
  // shares that empty text, so it adds no pair of its own.
  const std::string shown = links.Proccess(
      "Go <hyperlink:GoToSharedLocation(1,20,30)>here</hyperlink>, <HyperLink:Other>here</HYPERLINK> or "
      "<hyperlink:Third>there</hyperlink>\n<hyperlink:a>b</HYPERLINK>");
  EXPECT_EQ(shown, "Go here,  or there\n");
  const auto& pairs = links.LinkPairs();
  ASSERT_EQ(pairs.size(), 3u);
  // The pairs are walked in the order the links appear in the text, not sorted; sorted, the empty
  // text would come first.
  auto it = pairs.begin();
  EXPECT_EQ(it->first, "here");
  EXPECT_EQ(it->second, "GoToSharedLocation(1,20,30)");
  ++it;
  // The second link's tags are in other letters: found as a link, but its visible text is only
  // found with the exact closing tag (empty here), and its reference with the exact opening tag.
  EXPECT_EQ(it->first, "");
  ++it;
  EXPECT_EQ(it->first, "there");
  EXPECT_EQ(it->second, "Third");
}

TEST_F(HyperTextTest, TappingEachLinkedCharacterRunsItsActionAndBesideItNothing) {
  LabelHyperText links(label);
  links.Set("Tap <hyperlink:Act(1,2)>here</hyperlink> now");
  EXPECT_EQ(label->text(), "Tap here now");
  // Hitboxes are not placed by Set itself but when a frame runs, so the taps must wait for it.
  Frame();
  // In "Tap here now" the link covers characters 4 to 7. The ranges before and after it, spaces
  // included, must stay dead.
  EXPECT_EQ(TapRange(4, 8), 4u);
  EXPECT_EQ(functions->calls.front(), "Act(1,2)");
  EXPECT_EQ(TapRange(0, 4), 0u);
  EXPECT_EQ(TapRange(8, 12), 0u);
}

TEST_F(HyperTextTest, ALinkWrappingToTheNextLineGetsOneHitboxPerLine) {
  LabelHyperText links(label);
  // The link "linked text here" starts on the first line and wraps after "linked ".
  links.Set("Some words <hyperlink:Wrap>linked text here</hyperlink>");
  Frame();
  // "Some words linked " takes 18 of the 20 characters in a line, so "text" no longer fits and
  // moves down. The checks below rely on exactly this break.
  ASSERT_EQ(UIProbe::LabelLines(*label), (std::vector<std::string>{"Some words linked ", "text here"}));
  // The link starts after the 11 characters of "Some words " and is 16 long. The space at the end
  // of the first line is part of it and can be tapped too.
  EXPECT_EQ(TapRange(11, 27), 16u);
  EXPECT_EQ(TapRange(0, 11), 0u);
  std::vector<engine::RectTransform*> boxes;
  for (int i = 0; i < labelObject->transform()->childCount(); ++i) {
    auto* box = static_cast<engine::RectTransform*>(labelObject->transform()->GetChild(i));
    // Hidden children may be spare hitboxes, so only the active ones count as the link's boxes.
    if (box->gameObject()->activeSelf()) boxes.push_back(box);
  }
  ASSERT_EQ(boxes.size(), 2u);
  for (auto* box : boxes) EXPECT_EQ(box->sizeDelta().y, 20.0f);
  // The label is 40 high and centred on 0, so its two lines of 20 have their centres at 10 and
  // -10.
  EXPECT_FLOAT_EQ(boxes[0]->anchoredPosition().y, 10);
  EXPECT_FLOAT_EQ(boxes[1]->anchoredPosition().y, -10);
}

TEST_F(HyperTextTest, HighlightAreasFollowTheFormulaAcrossLines) {
  label->SetText("abcdefghijklmnopqrstuvwxyz");  // 20 on the first line, 6 on the second
  // Takes a start index and a length, here characters 18 to 21. The areas come straight from the
  // label's layout, so no frame is needed. Their x and y are the centre of the area, not a corner.
  const std::vector<engine::Rect> areas = HyperText::GetHighlightArea(18, 4, *label);
  ASSERT_EQ(areas.size(), 2u);
  // Characters 18..19 on line 0: x from -100 + 180 to -100 + 200, centre 90; y centre 10.
  EXPECT_FLOAT_EQ(areas[0].x, 90);
  EXPECT_FLOAT_EQ(areas[0].y, 10);
  EXPECT_FLOAT_EQ(areas[0].width, 20);
  EXPECT_FLOAT_EQ(areas[0].height, 20);
  // Characters 20..21 at the start of line 1.
  EXPECT_FLOAT_EQ(areas[1].x, -90);
  EXPECT_FLOAT_EQ(areas[1].y, -10);
  // The 26 letters have the indices 0 to 25, so a start at 26 lies just past the end and gives no
  // area.
  EXPECT_TRUE(HyperText::GetHighlightArea(26, 1, *label).empty());
  // A canvas scale divides the areas.
  canvasObject->GetComponent<engine::Canvas>()->SetScaleFactor(2);
  EXPECT_FLOAT_EQ(HyperText::GetHighlightArea(18, 4, *label)[0].width, 10);
}

TEST_F(HyperTextTest, APlainTextClearsTheHitboxesAndANewLinkReusesThem) {
  LabelHyperText links(label);
  links.Set("<hyperlink:One>first</hyperlink> and <hyperlink:Two>second</hyperlink>");
  Frame();
  EXPECT_EQ(TapRange(0, 5), 5u);
  // Shows the same words without links. No frame runs before the next taps, so the old hitboxes
  // have to be gone as soon as the text is set.
  links.Set("first and second, plain");
  EXPECT_EQ(TapRange(0, 16), 0u);
  // Only one of the two pooled hitboxes is needed now. The other stays as a child of the label,
  // which is why the count below is 2 and not 1.
  links.Set("<hyperlink:Three>again</hyperlink>");
  Frame();
  EXPECT_EQ(labelObject->transform()->childCount(), 2);  // the pool was reused
  EXPECT_EQ(TapRange(0, 5), 5u);
  EXPECT_EQ(functions->calls.back(), "Three");
}

// A label set again before its links are placed (a list row filled twice in one frame) gets the
// links of its last text once: no second hitbox over the first, none over a later plain text.
TEST_F(HyperTextTest, ATextSetAgainBeforeTheFrameEndsGetsTheLinksOfItsLastTextOnce) {
  LabelHyperText links(label);
  links.Set("<hyperlink:One>first</hyperlink> and more");
  links.Set("<hyperlink:One>first</hyperlink> and more");
  Frame();
  // A second frame would reveal a placement left over from the first Set, which could otherwise
  // arrive late and put another hitbox on top.
  Frame();
  ASSERT_EQ(ShownHitboxes().size(), 1u) << "the link is placed once per setting";
  engine::GameObject* hitbox = ShownHitboxes().front();
  EXPECT_EQ(UIProbe::TapTargetAt(UIProbe::Centre(*hitbox)).at, hitbox->transform());
  EXPECT_EQ(TapRange(0, 5), 5u);
  EXPECT_EQ(functions->calls.size(), 5u) << "one tap runs the action once";

  // The link is still waiting to be placed when the plain text replaces it. Both texts begin with
  // "first", so a leftover link would find its word and become tappable.
  links.Set("<hyperlink:Two>first</hyperlink> again");
  links.Set("first, plain");
  Frame();
  Frame();
  EXPECT_TRUE(ShownHitboxes().empty());
  EXPECT_EQ(TapRange(0, 5), 0u) << "the plain text got the link of the text before it";
}

TEST_F(HyperTextTest, AnEmptyVisibleTextGetsNoHitbox) {
  LabelHyperText links(label);
  // An empty visible text has no characters to cover. The label shows the 9 characters of "look
  // here", and none of them may run the action.
  links.Set("look <hyperlink:Nothing></hyperlink>here");
  Frame();
  EXPECT_EQ(label->text(), "look here");
  EXPECT_EQ(labelObject->transform()->childCount(), 0);
  EXPECT_EQ(TapRange(0, 9), 0u);
}

TEST_F(HyperTextTest, AnInactiveLabelGetsItsHitboxesOnceShown) {
  // The link is set while the label is hidden. It must neither be placed in the frames that pass
  // meanwhile nor be forgotten, but appear after the label is shown.
  labelObject->SetActive(false);
  LabelHyperText links(label);
  links.Set("<hyperlink:Later>shown</hyperlink>");
  Frame();
  Frame();
  EXPECT_EQ(labelObject->transform()->childCount(), 0);
  labelObject->SetActive(true);
  Frame();
  Frame();
  EXPECT_EQ(TapRange(0, 5), 5u);
}

TEST_F(HyperTextTest, TheSameVisibleTextTwiceIsClickableBothTimes) {
  LabelHyperText links(label);
  // Only the first "here" is marked up, but links are found by their visible text, so the plain
  // one at characters 9 to 12 runs the same action.
  links.Set("<hyperlink:Both>here</hyperlink> and here");
  Frame();
  EXPECT_EQ(TapRange(0, 4), 4u);
  EXPECT_EQ(TapRange(9, 13), 4u);
}

TEST_F(HyperTextTest, AContextValueShowsItsTagsAsTextWhileTheGamesOwnTextsLinkLive) {
  UseTexts({{"HELP_LINK", "Open <hyperlink:OpenHelp>help</hyperlink>"}});
  auto* context = canvasObject->AddComponent<UIModelContextBase>();
  // The object is switched off while the view is added, so that its key and label are already set
  // when it becomes active.
  labelObject->SetActive(false);
  auto* view = labelObject->AddComponent<UIModelLabelView>();
  view->Key = "name";
  view->TextComponent = label;
  labelObject->SetActive(true);
  context->SetValue("name", "<hyperlink:Cheat>Bob</hyperlink>");
  Frame();
  Frame();
  // The value keeps its tags as readable, escaped text. Nothing is linked, so the label gets no
  // hitbox child either.
  EXPECT_EQ(label->text(), library::TextMarkup::EscapeLinks("<hyperlink:Cheat>Bob</hyperlink>"));
  EXPECT_EQ(TapRange(0, 20), 0u);
  EXPECT_EQ(labelObject->transform()->childCount(), 0);

  // The same view and key now receive the id of one of the game's own texts. That text is looked
  // up and its link works, so what decides is where the mark-up comes from, not which view shows
  // it.
  context->SetValue("name", "HELP_LINK");
  Frame();
  Frame();
  EXPECT_EQ(label->text(), "Open help");
  EXPECT_EQ(TapRange(5, 9), 4u);
  EXPECT_EQ(functions->calls.back(), "OpenHelp");
}

TEST_F(HyperTextTest, TheComponentLinksTextWithItsOwnCallback) {
  auto* component = labelObject->AddComponent<UIHyperText>();
  int taps = 0;
  component->SetText("at 12:34 now");
  // Links a part of the text that is already shown, without any mark-up, and gives it a callback.
  // The five characters of "12:34" therefore raise taps by 5 while the function map records
  // nothing.
  component->HyperLinkSubString("12:34", [&] { ++taps; });
  Frame();
  EXPECT_EQ(TapRange(3, 8), 0u);  // not through the action table
  EXPECT_EQ(taps, 5);
  engine::DestroyImmediate(component);
  component = nullptr;
  // The new text contains the linked part again, so work still waiting for the destroyed component
  // would have something to act on in the next frame.
  label->SetText("later 12:34");
  Frame();  // nothing left running touches the destroyed component
}

TEST_F(HyperTextTest, ATextGroupSpreadsLinesOverItsLabels) {
  auto* group = canvasObject->AddComponent<UITextGroup>();
  std::vector<engine::Text*> labels;
  for (int i = 0; i < 2; ++i) labels.push_back(MakeUI("Line" + std::to_string(i), canvasObject)->AddComponent<engine::Text>());
  for (auto* l : labels) group->Labels.emplace_back(l);
  // The text holds a real line break after "a" and then a backslash followed by the letter n.
  // Neither of those two characters may show up in the second label, which reads "bc".
  group->Set("a\nb\\nc");
  EXPECT_EQ(labels[0]->text(), "a");
  EXPECT_EQ(labels[1]->text(), "bc");
  group->Set("one");
  EXPECT_EQ(labels[0]->text(), "one");
  // With fewer lines than labels, the labels left over are hidden instead of keeping their old
  // text.
  EXPECT_FALSE(labels[1]->gameObject()->activeSelf());
}

// A template holding the hypertext component and a text group copies; each copy links and
// fills its own labels, and the template's hitboxes are not the copy's.
TEST_F(HyperTextTest, ACopiedTemplatesHypertextAndTextGroupActOnTheCopysLabels) {
  auto* component = labelObject->AddComponent<UIHyperText>();
  int templateTaps = 0;
  component->SetText("at 12:34 now");
  component->HyperLinkSubString("12:34", [&] { ++templateTaps; });
  engine::GameObject* lines = MakeUI("Lines", canvasObject);
  auto* group = lines->AddComponent<UITextGroup>();
  for (int i = 0; i < 2; ++i) group->Labels.emplace_back(MakeUI("Line" + std::to_string(i), lines)->AddComponent<engine::Text>());
  Frame();
  ASSERT_EQ(ActiveHitboxes(*component->Hypertext()).size(), 1u);
  // The template is switched off before it is copied, so the copy starts switched off too and its
  // hitbox can be checked before anything in it runs.
  canvasObject->SetActive(false);

  engine::GameObject* copy = engine::Instantiate(canvasObject);
  ASSERT_NE(copy, nullptr) << "the template copies";
  engine::Transform* copiedLabelAt = copy->transform()->Find("Label");
  auto* copiedComponent = copiedLabelAt->gameObject()->GetComponent<UIHyperText>();
  auto* copiedLabel = copiedLabelAt->gameObject()->GetComponent<engine::Text>();
  ASSERT_NE(copiedComponent, nullptr);
  // The original's hitbox came along as a child of the copied label: hidden, listener-less.
  ASSERT_EQ(copiedLabelAt->childCount(), 1);
  EXPECT_FALSE(copiedLabelAt->GetChild(0)->gameObject()->activeSelf());
  copy->SetActive(true);
  // By the time the copy is active it has its own hypertext, tied to the copied label and not to
  // the template's.
  ASSERT_NE(copiedComponent->Hypertext(), nullptr);
  EXPECT_EQ(copiedComponent->Hypertext()->Label(), copiedLabel);
  int copyTaps = 0;
  copiedComponent->SetText("at 56:78 now");
  copiedComponent->HyperLinkSubString("56:78", [&] { ++copyTaps; });
  Frame();
  EXPECT_EQ(copiedLabel->text(), "at 56:78 now");
  EXPECT_EQ(label->text(), "at 12:34 now");
  // TapRange would tap the template's label, so the copied label's characters 3 to 7 are tapped
  // directly here.
  for (int i = 3; i < 8; ++i) UIProbe::TapAt(UIProbe::CharacterCentre(*copiedLabel, i));
  EXPECT_EQ(copyTaps, 5);
  EXPECT_EQ(templateTaps, 0);

  auto* copiedGroup = copy->transform()->Find("Lines")->gameObject()->GetComponent<UITextGroup>();
  ASSERT_EQ(copiedGroup->Labels.size(), 2u);
  copiedGroup->Set("a\nb");
  // The labels are looked up by path inside the copy. This shows that the copied group's list
  // leads to the copy's own children.
  EXPECT_EQ(copy->transform()->Find("Lines/Line0")->gameObject()->GetComponent<engine::Text>()->text(), "a");
  EXPECT_EQ(copy->transform()->Find("Lines/Line1")->gameObject()->GetComponent<engine::Text>()->text(), "b");
  EXPECT_EQ(group->Labels[0]->text(), "") << "the template's labels stay";
}

TEST_F(HyperTextTest, AStaticTextLinksOnItsPlainLabelAndShowsTheMarkupToItsRichLabel) {
  UseTexts({{"HELP_LINK", "Open <hyperlink:OpenHelp>help</hyperlink>"}});
  // Must be bound before the static text becomes active below, because that is when it sets its
  // label and needs the factory to make links.
  container.BindInstance<IHypertextLabelFactory>(std::make_shared<LabelHyperTextFactory>());
  auto* rich = labelObject->AddComponent<engine::RichText>();
  // Switched off so that the text id and the upper case are set before the component first shows
  // its text.
  labelObject->SetActive(false);
  auto* text = labelObject->AddComponent<StaticGameText>();
  text->TextID = "HELP_LINK";
  text->CaseFormating = StaticGameText::CaseFormat::Upper;
  labelObject->SetActive(true);
  EXPECT_EQ(label->text(), "OPEN HELP") << "formatted after the mark-up is taken out";
  // The rich label gets the text with its mark-up still in it, so the upper case changes the tags
  // and the reference as well.
  EXPECT_EQ(rich->text(), "OPEN <HYPERLINK:OPENHELP>HELP</HYPERLINK>");
  Frame();
  EXPECT_EQ(TapRange(5, 9), 4u) << "the formatted link text is clickable";
  // The reference keeps its own letters although the visible text is in capitals. Changing its
  // case would ask for an action called "OPENHELP" instead.
  EXPECT_EQ(functions->calls.back(), "OpenHelp");
}

}  // namespace
}  // namespace vyk::quillon
