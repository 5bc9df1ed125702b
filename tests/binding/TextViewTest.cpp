// The text views: tags in formats, localisation, additional keys, the level label.
#include <functional>
#include <gtest/gtest.h>

#include "platform/engine/Text.h"
#include "tests/binding/BindingFixture.h"
#include "binding/views/UIModelTextView.h"

namespace vyk::quillon {
namespace {

using library::Value;

class TextViewTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    UseTexts({{"NAME_ID", "Sword"}, {"FORMAT_ID", "Level {0}!"}, {"LEVEL_FORMAT", "Lv {0}"}});
    panel = MakeUI("Panel");
    context = panel->AddComponent<UIModelContextBase>();
  }
  UIModelLabelView* AddLabel(const std::string& pKey, const std::string& pFormat,
                             std::vector<std::string> pAdditional = {}) {
    engine::GameObject* object = MakeUI("Label", panel);
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    auto* view = object->AddComponent<UIModelLabelView>();
    view->Key = pKey;
    view->TextFormat = pFormat;
    view->AdditionalKeys = std::move(pAdditional);
    view->TextComponent = text;
    object->SetActive(true);
    return view;
  }
  std::string Shown(UIModelLabelView* pView) { return pView->TextComponent.Get()->text(); }

  engine::GameObject* panel = nullptr;
  UIModelContextBase* context = nullptr;
};

// A player's text is a literal value: a name equal to a text id shows the name, never the game's
// text (nor any link of it), alone, through a format or as an additional key.
TEST_F(TextViewTest, ALiteralValueIsNeverLookedUpAsATextId) {
  UseTexts({{"NAME_ID", "Sword"}, {"FORMAT_ID", "Level {0}!"}, {"JOIN_AN_ALLIANCE_TEXT", "<hyperlink:Join()>Join</hyperlink>"}});
  context->SetLiteralValue("name", "JOIN_AN_ALLIANCE_TEXT");
  context->SetLiteralValue("other", "NAME_ID");
  context->SetValue("id", "NAME_ID");
  auto* alone = AddLabel("name", "");
  auto* formatted = AddLabel("name", "FORMAT_ID");
  auto* upper = AddLabel("name", "{^0}");
  auto* additional = AddLabel("id", "{0} of {1}", {"other"});
  Frame();
  EXPECT_EQ(Shown(alone), "JOIN_AN_ALLIANCE_TEXT");
  EXPECT_EQ(Shown(formatted), "Level JOIN_AN_ALLIANCE_TEXT!");
  EXPECT_EQ(Shown(upper), "JOIN_AN_ALLIANCE_TEXT");
  EXPECT_EQ(Shown(additional), "Sword of NAME_ID") << "the game's own value is still looked up";
  // The key stays literal when its value changes.
  context->SetValue("name", "NAME_ID");
  Frame();
  EXPECT_EQ(Shown(alone), "NAME_ID");
}

TEST_F(TextViewTest, FormatsFillOneTagKindPerIndex) {
  context->SetValue("v", "NAME_ID");
  context->SetValue("gold", int64_t{25000});
  context->SetValue("plain", "abc");
  struct Case {
    std::string format;
    std::vector<std::string> additional;
    std::string shown;
  };
  const std::vector<Case> cases = {
      {"", {}, "Sword"},                                   // the value alone, localised
      {"{0} costs {#1}", {"gold"}, "Sword costs 25k"},     // text tag 0, amount tag 1 from a key
      {"{0} and {#0}", {}, "Sword and {#0}"},              // only the first tag kind of an index
      {"{^0}", {}, "SWORD"},                               // upper case
      {"{1AsTime}", {"3600"}, "1h 0m"},                    // the entry itself as seconds
      {"{1AsTime}!", {"gold"}, "{1AsTime}!"},              // a key name fills nothing: left as written
      {"{0}{1}{2}{3}{4}", {"plain", "plain", "plain", "plain"}, "Swordabcabcabc{4}"},  // three keys at most
      {"{0} {", {}, ""},                                   // ends in an open brace after a filled tag
      {"FORMAT_ID", {}, "Level Sword!"},                   // a format that is a text id
  };
  for (const Case& c : cases) {
    auto* view = AddLabel("v", c.format, c.additional);
    Frame();
    EXPECT_EQ(Shown(view), c.shown) << c.format;
    engine::DestroyImmediate(view->gameObject());
  }
}

TEST_F(TextViewTest, AMissingKeyShowsTheEmptyTextAndAnAmountOfAnythingElseIsZero) {
  auto* missing = AddLabel("absent", "{0}");
  auto* amount = AddLabel("word", "{#0}");
  context->SetValue("word", "not a number");
  Frame();
  EXPECT_EQ(Shown(missing), "");
  EXPECT_EQ(Shown(amount), "0");
  context->SetValue("absent", "here");
  Frame();
  EXPECT_EQ(Shown(missing), "here");
  context->ClearValue("absent");
  Frame();
  EXPECT_EQ(Shown(missing), "");
}

// A label bound to a path inside a dictionary follows the dictionary when it is replaced by
// another, by an empty one (the old entry's text goes) or removed, and when a path write
// replaces a dictionary further down.
TEST_F(TextViewTest, ALabelBelowAReplacedDictionaryShowsTheNewEntryOrNothing) {
  auto event = [](std::initializer_list<std::pair<const char*, const char*>> pEntries) {
    Value dictionary = Value::NewDictionary();
    for (const auto& [key, text] : pEntries) dictionary.AsDictionary()->insert_or_assign(key, Value(std::string(text)));
    return dictionary;
  };
  auto* name = AddLabel("event/Name", "");
  auto* deep = AddLabel("outer/inner/Name", "");
  struct Step {
    const char* what;
    std::function<void()> write;
    const char* name;
    const char* deep;
  };
  const std::vector<Step> steps = {
      {"first event", [&] { context->SetValue("event", event({{"Name", "Siege"}})); }, "Siege", ""},
      {"another event", [&] { context->SetValue("event", event({{"Name", "Harvest"}})); }, "Harvest", ""},
      {"no event", [&] { context->SetValue("event", event({})); }, "", ""},
      {"an event again", [&] { context->SetValue("event", event({{"Name", "Raid"}})); }, "Raid", ""},
      {"removed", [&] { context->ClearValue("event"); }, "", ""},
      {"nested", [&] { context->SetValue("outer/inner", event({{"Name", "Deep"}})); }, "", "Deep"},
      {"nested emptied by a path write", [&] { context->SetValue("outer/inner", event({{"Other", "x"}})); }, "", ""},
      {"nested again", [&] { context->SetValue("outer/inner", event({{"Name", "Again"}})); }, "", "Again"},
      {"outer replaced", [&] { context->SetValue("outer", event({})); }, "", ""},
  };
  for (const Step& step : steps) {
    step.write();
    Frame();
    EXPECT_EQ(Shown(name), step.name) << step.what;
    EXPECT_EQ(Shown(deep), step.deep) << step.what;
  }
}

// Many labels below one dictionary (more than a few rows), two below one entry each of another,
// and one below a text dictionary: after each replace or removal every label shows its own new
// entry, or nothing once its entry is gone.
TEST_F(TextViewTest, EveryLabelBelowAReplacedDictionaryShowsItsNewEntryOrNothing) {
  constexpr int kRows = 12;
  auto named = [](const std::string& pName) {
    Value entry = Value::NewDictionary();
    entry.AsDictionary()->insert_or_assign("Name", Value(pName));
    return entry;
  };
  // Rows whose index pKeep accepts, each named "<pPrefix><index>".
  auto rows = [&](const std::string& pPrefix, const std::function<bool(int)>& pKeep) {
    Value list = Value::NewDictionary();
    for (int i = 0; i < kRows; ++i) {
      if (pKeep(i)) list.AsDictionary()->insert_or_assign("row" + std::to_string(i), named(pPrefix + std::to_string(i)));
    }
    return list;
  };
  auto pair = [&](std::initializer_list<std::pair<const char*, const char*>> pEntries) {
    Value both = Value::NewDictionary();
    for (const auto& [key, name] : pEntries) both.AsDictionary()->insert_or_assign(key, named(name));
    return both;
  };
  auto texts = [](std::initializer_list<std::pair<const char*, const char*>> pEntries) {
    Value dictionary = Value::NewStringDictionary();
    for (const auto& [key, text] : pEntries) dictionary.AsStringDictionary()->insert_or_assign(key, text);
    return dictionary;
  };
  std::vector<UIModelLabelView*> rowLabels;
  for (int i = 0; i < kRows; ++i) rowLabels.push_back(AddLabel("list/row" + std::to_string(i) + "/Name", ""));
  auto* first = AddLabel("pair/a/Name", "");
  auto* second = AddLabel("pair/b/Name", "");
  auto* text = AddLabel("texts/Name", "");
  struct Step {
    const char* what;
    std::function<void()> write;
    std::function<std::string(int)> row;  // the row label's text
    const char* first;
    const char* second;
    const char* text;
  };
  const std::vector<Step> steps = {
      {"written",
       [&] {
         context->SetValue("list", rows("Row ", [](int) { return true; }));
         context->SetValue("pair", pair({{"a", "A"}, {"b", "B"}}));
         context->SetValue("texts", texts({{"Name", "Text"}}));
       },
       [](int i) { return "Row " + std::to_string(i); }, "A", "B", "Text"},
      {"replaced by fewer",
       [&] {
         context->SetValue("list", rows("Even ", [](int i) { return i % 2 == 0; }));
         context->SetValue("pair", pair({{"b", "B2"}}));
         context->SetValue("texts", texts({{"Other", "x"}}));
       },
       [](int i) { return i % 2 == 0 ? "Even " + std::to_string(i) : std::string(); }, "", "B2", ""},
      {"replaced by others",
       [&] {
         context->SetValue("list", rows("Odd ", [](int i) { return i % 2 == 1; }));
         context->SetValue("pair", pair({{"a", "A3"}}));
         context->SetValue("texts", texts({{"Name", "Again"}}));
       },
       [](int i) { return i % 2 == 1 ? "Odd " + std::to_string(i) : std::string(); }, "A3", "", "Again"},
      {"removed",
       [&] {
         context->ClearValue("list");
         context->ClearValue("pair");
         context->ClearValue("texts");
       },
       [](int) { return std::string(); }, "", "", ""},
  };
  for (const Step& step : steps) {
    step.write();
    Frame();
    for (int i = 0; i < kRows; ++i) EXPECT_EQ(Shown(rowLabels[static_cast<size_t>(i)]), step.row(i)) << step.what << ", row " << i;
    EXPECT_EQ(Shown(first), step.first) << step.what;
    EXPECT_EQ(Shown(second), step.second) << step.what;
    EXPECT_EQ(Shown(text), step.text) << step.what;
  }
}

TEST_F(TextViewTest, TheLevelLabelShowsTheDefaultPlusTheOffsetWhenTheKeyIsMissing) {
  engine::GameObject* object = MakeUI("Level", panel);
  object->SetActive(false);
  auto* text = object->AddComponent<engine::Text>();
  auto* view = object->AddComponent<UIModelLevelLabelView>();
  view->Key = "Level";
  view->TextComponent = text;
  object->SetActive(true);
  context->SetValue("other", 1);
  Frame();
  EXPECT_EQ(text->text(), "1");
  view->LevelOffset = 1;
  view->TextFormat = "LEVEL_FORMAT";
  context->SetValue("Level", 11);
  Frame();
  EXPECT_EQ(text->text(), "Lv 12");
}

}  // namespace
}  // namespace vyk::quillon

#include "binding/views/UIModelNumberLabelView.h"

namespace vyk::quillon {
namespace {

class NumberLabelTest : public TextViewTest {
 protected:
  UIModelNumberLabelView* AddNumber(const std::string& pKey) {
    engine::GameObject* object = MakeUI("Number", panel);
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    auto* view = object->AddComponent<UIModelNumberLabelView>();
    view->Key = pKey;
    view->TextComponent = text;
    object->SetActive(true);
    return view;
  }
  std::string Shown(UIModelNumberLabelView* pView) { return pView->TextComponent.Get()->text(); }
};

TEST_F(NumberLabelTest, ScaledShortenedAndFormatted) {
  auto* view = AddNumber("n");
  view->Multiplier = 0.5f;
  context->SetValue("n", "2468");
  Frame();
  EXPECT_EQ(Shown(view), "1234");
  view->TextFormat = "no tag";
  context->SetValue("n", "1");
  Frame();
  EXPECT_EQ(Shown(view), "Bad Loc Reference: [no tag]");
  view->TextFormat = "{0AsTime}";
  view->Multiplier = 1;
  context->SetValue("n", 3600);
  Frame();
  EXPECT_EQ(Shown(view), "1h 0m");
}

TEST_F(NumberLabelTest, CountsUpOverTheAnimationTimeAndRestartsFromThePreviousTarget) {
  auto* view = AddNumber("n");
  view->AnimationTime = 2;
  view->Shorten = false;
  context->SetValue("n", 100);
  Frame();
  EXPECT_EQ(Shown(view), "100");
  context->SetValue("n", 200);
  for (int i = 0; i < 30; ++i) Frame();  // one second
  const int midway = std::stoi(Shown(view));
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 200);
  context->SetValue("n", 300);
  Frame();
  EXPECT_GE(std::stoi(Shown(view)), 200);  // restarted from the previous target
  for (int i = 0; i < 70; ++i) Frame();
  EXPECT_EQ(Shown(view), "300");
}

}  // namespace
}  // namespace vyk::quillon
