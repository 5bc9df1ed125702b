// The list popup on the real window stacks: its title, description, content items and buttons from
// its window data, the buttons' actions by index, and its close button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameWindowTestSupport.h"
#include "binding/lists/UIArray.h"
#include "platform/engine/Button.h"
#include "ui/game/GenericListPopupUI.h"
#include "ui/windows/stack/WindowUISystemLoader.h"
#include "ui/windows/stack/WindowUITransitioner.h"
#include "ui/windows/widgets/SpriteCollections.h"
#include "tests/support/TestTexts.h"
#include "tests/support/UIProbe.h"
#include "data/text/GameText.h"

namespace vyk::quillon::gametest {
namespace {

class GenericListPopupUITest : public GameWindowFixture {
 protected:
  GenericListPopupUI* Open(std::shared_ptr<GenericListPopupUIData> pData) {
    Stack()->OpenWindow(std::move(pData));
    Settle();
    return Top<GenericListPopupUI>("Popup");
  }
  static library::ValueDictionaryPtr Entry(const std::string& pName) {
    auto entry = std::make_shared<library::ValueDictionary>();
    (*entry)["Name"] = library::Value(pName);
    return entry;
  }
};

TEST_F(GenericListPopupUITest, ItShowsItsDataAndRunsTheActionOfTheButtonPressed) {
  std::vector<int> ran;
  auto data = std::make_shared<GenericListPopupUIData>("Title", "Description", false);
  data->AddContent(Entry("first")).AddContent({Entry("second"), Entry("third")});
  for (int i = 0; i < 3; ++i) data->AddButton("Button " + std::to_string(i), [&ran, i] { ran.push_back(i); }, i == 0 ? "NegativeState" : "");
  GenericListPopupUI* popup = Open(data);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Read<std::string>(popup->ModelContext.Get(), "TitleText"), "Title");
  EXPECT_EQ(Read<std::string>(popup->ModelContext.Get(), "DescriptionText"), "Description");
  EXPECT_FALSE(popup->DefaultCloseButton.Get()->activeSelf());
  EXPECT_TRUE(popup->IsBlockingGestures());

  const auto items = popup->ContentList.Get()->GetItems<UIModelContextBase>();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(Read<std::string>(items[2], "Name"), "third");
  const auto buttons = popup->ButtonList.Get()->GetItems<UIModelContextBase>();
  ASSERT_EQ(buttons.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Read<int32_t>(buttons[static_cast<size_t>(i)], "index"), i);
    EXPECT_EQ(Read<std::string>(buttons[static_cast<size_t>(i)], "Text"), "Button " + std::to_string(i));
  }
  EXPECT_EQ(Read<std::string>(buttons[0], "State"), "NegativeState");
  // What the player reads: the title, the description and each button's label.
  using ::vyk::testing::UIProbe;
  EXPECT_EQ(UIProbe::LabelText(*popup->transform(), "Title"), "Title");
  EXPECT_EQ(UIProbe::LabelText(*popup->transform(), "Description"), "Description");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(UIProbe::LabelText(*buttons[static_cast<size_t>(i)]->transform(), "Label"), "Button " + std::to_string(i));
  }
  // The second button's own press, as its scene wires it.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*buttons[1]->gameObject(), ""));
  EXPECT_EQ(ran, std::vector<int>{1});
  // A content item's press reports that item (nothing listens unless a callback is set) and runs
  // no button's action.
  std::vector<UIModelContextBase*> pressed;
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*items[1]->gameObject(), ""));
  popup->itemPressedCallback = [&pressed](UIModelContextBase* pItem) { pressed.push_back(pItem); };
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*items[2]->gameObject(), ""));
  EXPECT_EQ(pressed, std::vector<UIModelContextBase*>{items[2]});
  EXPECT_EQ(ran, std::vector<int>{1});
}

// A content item shows its text while it has one; an item carrying a record (a piece of gear)
// shows the name and icon of its display package instead, and no empty text.
TEST_F(GenericListPopupUITest, AContentItemShowsItsTextOrItsRecordsNameAndIcon) {
  ::vyk::quillon::testing::UseTexts({{"loc_sword", "Sword"}});
  auto plain = std::make_shared<library::ValueDictionary>();
  (*plain)["Text"] = library::Value(std::string("Plain"));
  auto gear = std::make_shared<library::ValueDictionary>();
  auto display = std::make_shared<library::ValueDictionary>();
  (*display)["LocNameReference"] = library::Value(std::string("loc_sword"));
  (*display)["Icon"] = library::Value(std::string("icon_sword"));
  (*gear)["Display"] = library::Value(display);
  // The icon is the sprite of that name in the window stacks' icon collections.
  engine::GameObject* stacks = ::vyk::testing::UIProbe::Find(WindowStacksScene::SCENE_NAME);
  auto* holder = stacks != nullptr ? stacks->GetComponent<SpriteCollectionHolder>() : nullptr;
  ASSERT_NE(holder, nullptr) << "the window stacks' sprite collections";
  auto icons = std::make_shared<SpriteCollection>();
  icons->assetName = "IconSprites";
  icons->collectionName = "Icons";
  icons->collection = {"icon_sword"};
  holder->SetCollections({icons});
  auto data = std::make_shared<GenericListPopupUIData>("Title", "", false);
  data->AddContent({plain, gear});
  GenericListPopupUI* popup = Open(data);
  ASSERT_NE(popup, nullptr);
  const auto items = popup->ContentList.Get()->GetItems<UIModelContextBase>();
  ASSERT_EQ(items.size(), 2u);
  using ::vyk::testing::UIProbe;
  const auto shown = [](UIModelContextBase* pItem, const char* pPart) {
    return pItem->transform()->Find(pPart)->gameObject()->activeSelf();
  };
  EXPECT_EQ(UIProbe::LabelText(*items[0]->transform(), "Label"), "Plain");
  EXPECT_TRUE(shown(items[0], "Label"));
  EXPECT_FALSE(shown(items[0], GenericListPopupUI::CONTENT_NAME));
  EXPECT_EQ(UIProbe::ShownSprite(*items[0]->transform(), GenericListPopupUI::CONTENT_ICON), "(hidden)");
  EXPECT_FALSE(shown(items[1], "Label")) << "no empty text for a record";
  EXPECT_EQ(UIProbe::LabelText(*items[1]->transform(), GenericListPopupUI::CONTENT_NAME), "Sword");
  EXPECT_TRUE(shown(items[1], GenericListPopupUI::CONTENT_NAME));
  EXPECT_EQ(UIProbe::ShownSprite(*items[1]->transform(), GenericListPopupUI::CONTENT_ICON), "icon_sword");
  GameText::Clear();
  TempSpriteSystem::ResetCollection();
}

// The buttons sit in rows of the popup's grid, two a row, and a press on the button of the second
// row runs its own action.
TEST_F(GenericListPopupUITest, TheButtonsSitTwoARowInTheGridAndEachRowsButtonRunsItsAction) {
  std::vector<int> ran;
  const auto open = [&](int pButtons) {
    auto data = std::make_shared<GenericListPopupUIData>("Title", "", false);
    for (int i = 0; i < pButtons; ++i) data->AddButton("Button " + std::to_string(i), [&ran, i] { ran.push_back(i); }, "");
    return Open(data);
  };
  const auto rows = [](GenericListPopupUI* pPopup) {
    std::vector<std::vector<std::string>> shown;
    engine::Transform* list = pPopup->ButtonList.Get()->transform();
    for (int i = 0; i < list->childCount(); ++i) {
      engine::Transform* row = list->GetChild(i);
      if (row->gameObject()->name() != "ButtonRow(Clone)") continue;
      shown.emplace_back();
      for (int k = 0; k < row->childCount(); ++k) {
        auto* item = row->GetChild(k)->gameObject();
        if (item->activeSelf()) shown.back().push_back(Read<std::string>(item->GetComponent<UIModelContextBase>(), "Text"));
      }
    }
    return shown;
  };
  GenericListPopupUI* popup = open(3);
  ASSERT_NE(popup, nullptr);
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(rows(popup), (Rows{{"Button 0", "Button 1"}, {"Button 2"}}));
  engine::Transform* second = nullptr;
  for (int i = 0; i < popup->ButtonList.Get()->transform()->childCount(); ++i) {
    engine::Transform* row = popup->ButtonList.Get()->transform()->GetChild(i);
    if (row->gameObject()->name() == "ButtonRow(Clone)") second = row;
  }
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*second->GetChild(0)->gameObject(), ""));
  EXPECT_EQ(ran, std::vector<int>{2});
}

TEST_F(GenericListPopupUITest, PressesWithoutAValidIndexDoNothingAndAnEmptyDescriptionLeavesTheKey) {
  std::vector<int> ran;
  auto data = std::make_shared<GenericListPopupUIData>("Title", "", true);
  data->AddButton("Only", [&ran] { ran.push_back(0); }, "");
  GenericListPopupUI* popup = Open(data);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->DefaultCloseButton.Get()->activeSelf());
  library::Value missing;
  EXPECT_FALSE(popup->ModelContext.Get()->SearchWithKey("DescriptionText", missing, false));
  // The popup's own button, pressed while its row holds no usable index (no number, past the
  // last action, below the first): nothing runs; with its index back, its action runs.
  const auto buttons = popup->ButtonList.Get()->GetItems<UIModelContextBase>();
  ASSERT_EQ(buttons.size(), 1u);
  for (const library::Value& bad : {library::Value(std::string("none")), library::Value(int32_t{1}), library::Value(int32_t{-1})}) {
    buttons[0]->SetValue("index", bad);
    ASSERT_TRUE(::vyk::testing::UIProbe::Press(*buttons[0]->gameObject(), ""));
  }
  EXPECT_TRUE(ran.empty());
  buttons[0]->SetValue("index", library::Value(int32_t{0}));
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*buttons[0]->gameObject(), ""));
  EXPECT_EQ(ran, std::vector<int>{0});
  ran.clear();
  EXPECT_TRUE(ran.empty());
  // The popup's close button, as the player presses it.
  ASSERT_TRUE(::vyk::testing::UIProbe::Press(*popup->DefaultCloseButton.Get(), ""));
  Settle();
  EXPECT_EQ(Top<GenericListPopupUI>("Popup"), nullptr);
}

// The popup as the client builds it grows into place as it opens and shrinks away as it closes: the
// stack counts it in place only once the grow has played, and closed only once the shrink has, each
// within a fraction of a second of frames.
TEST_F(GenericListPopupUITest, ItGrowsIntoPlaceAsItOpensAndShrinksAwayAsItCloses) {
  using Type = WindowUITransitioner::TransitionType;
  constexpr float STEP = 1.0f / 60;
  Stack()->OpenWindow(std::make_shared<GenericListPopupUIData>("Title", "", true));
  GenericListPopupUI* popup = nullptr;
  engine::Ref<WindowUITransitioner> transitioner;
  for (int i = 0; i < 60 && transitioner.Get() == nullptr; ++i) {
    h.Frame(STEP);
    popup = Top<GenericListPopupUI>("Popup");
    if (popup != nullptr && popup->Transitioner() != nullptr && popup->Transitioner()->IsTransitioning()) {
      transitioner = popup->Transitioner();
    }
  }
  ASSERT_NE(transitioner.Get(), nullptr) << "the popup found its transitioner as it woke, and plays it";
  const auto scale = [popup] { return popup->transform()->localScale().x; };
  int pushed = 0;
  int popped = 0;
  float closedAt = 0;
  popup->SubscribeOnWindowPushed([&pushed] { ++pushed; });
  popup->SubscribeOnWindowPopped([&popped, &closedAt, scale] {
    ++popped;
    closedAt = scale();
  });

  struct Journey {
    const char* name;
    Type state;
    int& completions;
  };
  for (const Journey& journey : {Journey{"in", Type::Push, pushed}, Journey{"out", Type::Pop, popped}}) {
    SCOPED_TRACE(journey.name);
    if (journey.state == Type::Pop) {
      ASSERT_TRUE(::vyk::testing::UIProbe::Press(*popup->gameObject(), "CloseButton"));
      h.Frame(STEP);
    }
    ASSERT_NE(transitioner.Get(), nullptr);
    EXPECT_TRUE(transitioner->IsTransitioning());
    EXPECT_EQ(transitioner->State(), journey.state);
    h.Frame(STEP);
    EXPECT_GT(scale(), GenericListPopupUI::OPENING_SCALE);
    EXPECT_LT(scale(), 1.0f) << "part grown, or part shrunk";
    EXPECT_EQ(journey.completions, 0) << "the stack waits for the transition";
    EXPECT_EQ(Top<GenericListPopupUI>("Popup"), popup);
    int frames = 1;
    for (; frames < 60 && journey.completions == 0; ++frames) h.Frame(STEP);
    EXPECT_EQ(journey.completions, 1);
    EXPECT_GE(static_cast<float>(frames) * STEP, GenericListPopupUI::TRANSITION_SECONDS) << "not before the tween has played";
    EXPECT_LE(static_cast<float>(frames) * STEP, 0.5f) << "within half a second";
    if (journey.state == Type::Push) {
      EXPECT_FLOAT_EQ(scale(), 1.0f) << "grown to full size";
      EXPECT_FALSE(transitioner->IsTransitioning());
    }
  }
  EXPECT_FLOAT_EQ(closedAt, GenericListPopupUI::OPENING_SCALE) << "shrunk away as it closed";
  Settle(2);
  EXPECT_EQ(Top<GenericListPopupUI>("Popup"), nullptr) << "removed once the shrink has played";
  EXPECT_EQ(pushed, 1);
  EXPECT_EQ(popped, 1);
}

}  // namespace
}  // namespace vyk::quillon::gametest
