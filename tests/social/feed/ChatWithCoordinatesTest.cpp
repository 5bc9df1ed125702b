// The chat message's coordinate link: the shared text written from the game variables' format,
// its decoding, the first match linked, other players' link mark-up kept as text, and the jump.
#include "social/feed/chat/ChatWithCoordinates.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/TextMarkup.h"
#include "data/core/GameVariablesGameData.h"
#include "platform/engine/Text.h"
#include "tests/app/NullGameData.h"
#include "tests/binding/BindingFixture.h"

namespace vyk::quillon::feed {
namespace {

// Drives ChatWithCoordinates with in-memory services: one hands out the share format and the match
// pattern, the other records the windows it is asked to open. The two static text functions are
// checked alone, then a fixture puts the component and a Text on one object and feeds it messages.
// Setting a message picks the link string, and JumpToTarget decodes that string into a window
// request that ends up in the recorder. The fixture assigns the label and the services before a
// test sets its first message.
class Variables final : public testing::NullGameData {
 public:
  explicit Variables(std::string pFormat, std::string pRegex = "[rR]:\\d+ [xX]:\\d+ [yY]:\\d+") {
    data::GameVariablesDataStorage storage;
    storage.Variables.insert_or_assign("shareCoordinateFormat", std::move(pFormat));
    storage.Variables.insert_or_assign("shareCoordinateRegex", std::move(pRegex));
    variables = std::make_shared<const GameVariablesGameData>(std::move(storage));
  }
  std::shared_ptr<const GameVariablesGameData> GameVariables() const override { return variables; }
  // Replaceable from a test: a new value here gives the component another format and pattern
  // without setting its services again.
  std::shared_ptr<const GameVariablesGameData> variables;
};

class RecordingStack final : public IWindowUIStack {
 public:
  void OpenWindow(std::shared_ptr<WindowUIData> pWindowData) override { opened.push_back(pWindowData); }
  std::vector<std::shared_ptr<WindowUIData>> opened;
};

class RecordingWindows final : public IWindowUIManager {
 public:
  void Reset() override {}
  IWorldUIManager* WorldUIManager() override { return nullptr; }
  IWindowUIStack* SystemStack() const override { return &system; }
  // Mutable because SystemStack() is const and still hands out a non-const pointer to the
  // recorder.
  mutable RecordingStack system;
};

TEST(ChatCoordinatesTextTest, TheFormatTakesRealmXAndYAndTheTextDecodesBack) {
  const Variables data("R:{0} X:{1} Y:{2}");
  // The arguments come as X, Y, realm while the format numbers them realm, X, Y; with the realm
  // left out, 1 is written.
  const std::string text = ChatWithCoordinates::GenerateCoordinates(&data, 12, 34);
  EXPECT_EQ(text, "R:1 X:12 Y:34");
  const auto decoded = ChatWithCoordinates::DecodeCoordinates(text);
  ASSERT_TRUE(decoded.has_value());
  // The decoded array holds X, Y, realm, so the realm, first in the text, comes last here.
  EXPECT_EQ(*decoded, (std::array<int32_t, 3>{12, 34, 1}));
  EXPECT_EQ(ChatWithCoordinates::GenerateCoordinates(&data, -5, 0, 3), "R:3 X:-5 Y:0");
  EXPECT_EQ(ChatWithCoordinates::GenerateCoordinates(nullptr, 1, 2), "");
  // Only {0} to {2} have values; asking for {3} yields an empty text, not a partly filled one.
  const Variables broken("R:{0} X:{1} Y:{3}");
  EXPECT_EQ(ChatWithCoordinates::GenerateCoordinates(&broken, 1, 2), "") << "a format asking for a fourth number";
}

TEST(ChatCoordinatesTextTest, TextsThatDoNotSplitIntoNumbersDecodeToNothing) {
  struct Case {
    std::string text;
    std::optional<std::array<int32_t, 3>> expected;
  };
  // One bad piece rejects the whole text: "12x" has a trailing letter, 99999999999 does not fit 32
  // bits, and "R:7 X:12" lacks a piece. Lower-case letters and a leading plus are accepted.
  const std::vector<Case> cases = {
      {"R:7 X:120 Y:45", std::array<int32_t, 3>{120, 45, 7}},
      {"r:0 x:+3 y:4", std::array<int32_t, 3>{3, 4, 0}},
      {"R: 7 X: 120 Y: 45", std::nullopt},  // a blank after the colons shifts the pieces
      {"R:7 X:abc Y:45", std::nullopt},
      {"R:7 X:12x Y:45", std::nullopt},
      {"R:7 X:99999999999 Y:45", std::nullopt},
      {"R:7 X:12", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ChatWithCoordinates::DecodeCoordinates(c.text), c.expected) << c.text;
  }
}

class ChatWithCoordinatesTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    engine::GameObject* object = MakeUI("Message");
    label = object->AddComponent<engine::Text>();
    chat = object->AddComponent<ChatWithCoordinates>();
    chat->textTarget = label;
    chat->SetServices(data, windows, nullptr);
  }
  std::shared_ptr<Variables> data = std::make_shared<Variables>("R:{0} X:{1} Y:{2}");
  std::shared_ptr<RecordingWindows> windows = std::make_shared<RecordingWindows>();
  engine::Text* label = nullptr;
  ChatWithCoordinates* chat = nullptr;
};

TEST_F(ChatWithCoordinatesTest, OnlyTheFirstCoordinateBecomesALinkAndItJumpsToItsCell) {
  // Both coordinates match the pattern, so the link string shows which one was taken, while the
  // label keeps the whole sentence.
  chat->SetTextWithCoordinates("go R:1 X:12 Y:34 then R:1 X:50 Y:60");
  EXPECT_EQ(chat->LinkString(), "R:1 X:12 Y:34");
  EXPECT_EQ(label->text(), "go R:1 X:12 Y:34 then R:1 X:50 Y:60");
  chat->JumpToTarget();
  ASSERT_EQ(windows->system.opened.size(), 1U) << "outside the map: the transition window";
  const auto transition = std::dynamic_pointer_cast<TransitionUIData>(windows->system.opened[0]);
  ASSERT_TRUE(transition);
  EXPECT_EQ(transition->MapPoint(), library::Point2D(12, 34));
  EXPECT_TRUE(transition->CloseUISToHud());
  EXPECT_EQ(transition->Transition(), TransitionContext::Map);

  // A text without a match must clear the earlier link; otherwise this jump would open a second
  // window for 12, 34.
  chat->SetTextWithCoordinates("no place here");
  EXPECT_EQ(chat->LinkString(), "");
  chat->JumpToTarget();
  EXPECT_EQ(windows->system.opened.size(), 1U) << "no link, no jump";
}

TEST_F(ChatWithCoordinatesTest, APlayersLinkMarkUpStaysTextAndALinkThatDoesNotDecodeDoesNothing) {
  chat->SetTextWithCoordinates("<hyperlink:GiveGold>free</hyperlink> R:1 X:2 Y:3");
  // The expected text comes from EscapeLinks itself, so this test does not fix the exact form of
  // the escaping.
  EXPECT_EQ(label->text(), library::TextMarkup::EscapeLinks("<hyperlink:GiveGold>free</hyperlink> R:1 X:2 Y:3"));
  ASSERT_NE(chat->Label(), nullptr);
  EXPECT_TRUE(chat->Label()->LinkPairs().empty()) << "the player's link is no link";
  EXPECT_EQ(chat->LinkString(), "R:1 X:2 Y:3");

  // A pattern that matches what does not decode: the link stays, the jump does nothing.
  data->variables = Variables("R:{0} X:{1} Y:{2}", "R:\\w+ X:\\w+ Y:\\w+").variables;
  // Matching and decoding are separate steps: \w+ accepts the letters a, b and c, so a link string
  // is set, but they are no numbers and the jump opens no window.
  chat->SetTextWithCoordinates("see R:a X:b Y:c");
  EXPECT_EQ(chat->LinkString(), "R:a X:b Y:c");
  chat->JumpToTarget();
  EXPECT_TRUE(windows->system.opened.empty());
}

}  // namespace
}  // namespace vyk::quillon::feed
