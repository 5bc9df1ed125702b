// The battle report feed entry: victory by the one victor or by a rally's victors, the slash over
// the loser, shared reports with their comment shown as plain text, and the report button.
#include "social/feed/BattleReportFeedItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "core/TextMarkup.h"
#include "platform/engine/Text.h"
#include "social/feed/FeedItemContents.h"

namespace vyk::quillon::testing {
namespace {

using feed::BattleReportFeedContent;
using feed::BattleReportFeedItem;
using feed::PlayerPtr;
using feed::SharedBattleReportFeedContent;

// Fills a real BattleReportFeedItem with battle reports and reads the result back from its labels
// and game objects. SetUp wires by hand the parts that SetSpecificData writes to, and the tests
// then call it repeatedly on the same item, so each fill has to undo what the one before it
// showed. Two tests build their content directly and so cover the display alone. The last one goes
// through the JSON converter and covers the cleaning done on receipt, with no item involved.
class BattleReportFeedItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    item = engine::GameObject::Create("Item")->AddComponent<BattleReportFeedItem>();
    item->LeftPlayerNameLabel = Label("LeftName");
    item->RightPlayerNameLabel = Label("RightName");
    item->SharingCommentLabel = Label("Comment");
    item->SharingPlayerNameLabel = Label("Sharer");
    item->LeftPlayerIconSlash = engine::GameObject::Create("LeftSlash");
    item->RightPlayerIconSlash = engine::GameObject::Create("RightSlash");
    item->SharingRoot = engine::GameObject::Create("Sharing");
  }
  engine::Text* Label(const char* pName) { return engine::GameObject::Create(pName)->AddComponent<engine::Text>(); }
  // The last argument is the alliance. It is null here, so these players have no tag; the sharer
  // below is built separately to have one.
  static PlayerPtr Player(int64_t pId, std::string pName) {
    return std::make_shared<GenericPlayerData>(pId, std::move(pName), 1, 0, nullptr);
  }

  // A member, so that it exists before SetUp creates the first GameObject and lives until the test
  // is over.
  engine::Engine engine;
  BattleReportFeedItem* item = nullptr;
};

TEST_F(BattleReportFeedItemTest, TheVictorsDecideTitleAndSlash) {
  struct Case {
    const char* name;
    int64_t victor;
    std::optional<std::vector<int64_t>> victors;
    bool attackerWon;
  };
  // Player 1 attacks and player 2 defends. Where a victors list is present it outranks the single
  // victor: the third case names 2 as victor but lists 7 and 1, so the attacker has won, and the
  // fourth is the reverse.
  const Case cases[] = {
      {"the attacker is the victor", 1, std::nullopt, true},
      {"the defender is the victor", 2, std::nullopt, false},
      {"a rally's victors include the attacker whoever the victor", 2, std::vector<int64_t>{7, 1}, true},
      {"a rally's victors without the attacker", 1, std::vector<int64_t>{7, 2}, false},
  };
  for (const Case& c : cases) {
    BattleReportFeedContent content(Player(1, "Ann"), Player(2, "Bob"), "battle-1", c.victor, {}, 10, 20);
    content.Victors = c.victors;
    EXPECT_EQ(BattleReportFeedItem::IsVictor(content, 1), c.attackerWon) << c.name;
    item->SetSpecificData(content);
    // The attacker is on the left. The outcome alternates from case to case on one item, so a fill
    // that only switched a slash on and never off would fail here.
    EXPECT_EQ(item->LeftPlayerIconSlash->activeSelf(), !c.attackerWon) << c.name;
    EXPECT_EQ(item->RightPlayerIconSlash->activeSelf(), c.attackerWon) << c.name;
    EXPECT_STREQ(BattleReportFeedItem::GetTitleTextId(c.attackerWon), c.attackerWon ? "DEPLOY_VICTORY_TITLE" : "DEFENSE_VICTORY_TITLE");
  }
}

// The text with the word joiner the escape puts after each "<" of a player's text.
std::string Escaped(const std::string& pText) {
  std::string out;
  for (char c : pText) {
    out.push_back(c);
    // The joiner lands between the bracket and the tag name, so the searches for opened tags
    // further down cannot match escaped text.
    if (c == '<') out.append(library::TextMarkup::WORD_JOINER);
  }
  return out;
}

TEST_F(BattleReportFeedItemTest, SharedCommentsNamesAndTagsStayPlainText) {
  EXPECT_FALSE(item->ReportId()) << "never filled";
  item->OnSeeReportClicked();  // opens nothing (and needs no window manager)

  // The sharer's name and alliance tag both carry mark-up and end up in the same label, which is
  // why two rows of the table below read SharingPlayerNameLabel.
  auto sharer = std::make_shared<GenericPlayerData>(
      3, "<color=red>Sharer</color>", 1, 0, std::make_shared<GenericAllianceData>(9, "Wolves", "<hyperlink:Kick(1)>W"));
  // Built by the constructor and not by the converter, so the comment still has its raw tags and
  // only the escape at display can defuse them.
  SharedBattleReportFeedContent shared(sharer, Player(1, "Ann"), Player(2, "<b>Bob</b>"), "battle-2", 1, {}, 5, 6,
                                       "<size=80>look</size> <hyperlink:Kick(1)>here</hyperlink>");
  item->SetSpecificData(shared);
  EXPECT_TRUE(item->SharingRoot->activeSelf());
  struct Shown {
    const char* name;
    std::string text;
    std::string written;
  };
  for (const Shown& s : {Shown{"comment", item->SharingCommentLabel->text(), shared.Comment},
                         Shown{"defender", item->RightPlayerNameLabel->text(), "<b>Bob</b>"},
                         Shown{"sharer", item->SharingPlayerNameLabel->text(), "<color=red>Sharer</color>"},
                         Shown{"sharer's tag", item->SharingPlayerNameLabel->text(), "<hyperlink:Kick(1)>W"}}) {
    // Finding the escaped text shows that it was kept and not just dropped; the searches after it
    // show that no tag is left open to the renderer.
    EXPECT_NE(s.text.find(Escaped(s.written)), std::string::npos) << s.name << ": " << s.text;
    EXPECT_EQ(s.text.find("<b"), std::string::npos) << s.name;
    EXPECT_EQ(s.text.find("<size"), std::string::npos) << s.name;
    EXPECT_EQ(s.text.find("<color"), std::string::npos) << s.name;
    EXPECT_EQ(s.text.find("<hyperlink"), std::string::npos) << s.name;
  }
  ASSERT_TRUE(item->ReportId());
  EXPECT_EQ(*item->ReportId(), "battle-2");

  BattleReportFeedContent plain(Player(1, "Ann"), Player(2, "Bob"), "battle-3", 1, {}, 0, 0);
  // The item still shows the shared report, so this fill has to switch the sharing area off again.
  item->SetSpecificData(plain);
  EXPECT_FALSE(item->SharingRoot->activeSelf()) << "a report nobody shared hides the sharing area";
}

// A shared report's comment is another player's text: cleaned on receipt as a chat line is (no
// live link; only a clamped size stays mark-up).
TEST(SharedBattleReportCommentTest, AReceivedCommentIsCleanedAsAChatLine) {
  // The converter picks the content class from the category, and the cast below gives null for any
  // other class. The comment is already cleaned at this point: the size of 200 comes out as 80,
  // and the link loses its tag but keeps its word.
  const auto content = feed::FeedItemContentJsonConverter::ReadJson(
      {{"category", static_cast<int32_t>(feed::FeedEventCategory::AllianceSharedBattleReport)},
       {"battleId", "battle-9"},
       {"comment", "<hyperlink:Kick(1)>here</hyperlink> <size=200>big</size>"}});
  const auto* shared = dynamic_cast<const SharedBattleReportFeedContent*>(content.get());
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->Comment.find("<hyperlink"), std::string::npos) << shared->Comment;
  EXPECT_NE(shared->Comment.find("here"), std::string::npos) << shared->Comment;
  EXPECT_NE(shared->Comment.find("<size=80>big"), std::string::npos) << shared->Comment;
}

}  // namespace
}  // namespace vyk::quillon::testing
