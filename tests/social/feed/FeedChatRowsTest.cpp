// The chat line rows: own or other line, the shown player of a private line, tags, the
// coordinate links of a message, and player names kept as text.
#include "social/feed/entries/FeedChatRows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/UIModelTextView.h"
#include "platform/engine/Text.h"
#include "core/DataCenter.h"
#include "data/core/GameUtil.h"
#include "net/messages/GenericAllianceData.h"
#include "platform/engine/GameObject.h"
#include "tests/binding/BindingFixture.h"
#include "tests/support/LocalUserRecord.h"

namespace vyk::quillon::feed {
namespace {

// Fills global, private and alliance chat rows with hand-built events and reads back what they
// publish. The fixture puts a local user with id ME into a data center, Row() builds a row wired
// to it, and Player() and Event() build the content. SetData then fills the row's model context,
// from which Read() takes values by key. One test also binds label views to the context, to see
// the text that reaches the screen.
constexpr int64_t ME = 10;
constexpr int64_t PARTNER = 20;

class FeedChatRowsTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    // The tag's brackets come from this text: "TG" becomes "[TG]".
    UseTexts({{"SQUAREBRACKETS_SYMBOL", "[{0}]"}});
    // The record has to be published before a row gets its data, because a line counts as own when
    // its sender is this user.
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
  }
  template <class R>
  R* Row() {
    engine::GameObject* object = MakeUI("Row");
    R* row = object->AddComponent<R>();
    row->SetServices(nullptr, dataCenter, nullptr, nullptr, nullptr);
    row->ItemLayout = object->AddComponent<engine::VerticalLayoutGroup>();
    // Two different paddings, so a test can tell from padding.top which one was applied: 7 for an
    // own line, 3 for another player's.
    row->SelfTopPad = 7;
    row->RegularTopPad = 3;
    return row;
  }
  static std::shared_ptr<GenericPlayerData> Player(int64_t pId, const char* pName, const char* pTag = nullptr) {
    // Without a tag the player has no alliance at all, rather than an alliance with an empty tag.
    return std::make_shared<GenericPlayerData>(
        pId, pName, 1, 0, pTag ? std::make_shared<GenericAllianceData>(5, "A", pTag) : nullptr);
  }
  static std::shared_ptr<FeedEvent> Event(FeedGroup pGroup, int64_t pSender, std::shared_ptr<FeedItemContent> pBody) {
    auto event = std::make_shared<FeedEvent>();
    event->SetContent(1, FromEpochMilliseconds(0), pGroup, FeedEventCategory::None, pSender, 0, std::move(pBody), 0);
    return event;
  }
  template <class T>
  static T Read(UIModelContextBase* pContext, const char* pKey) {
    T value{};
    // A missing key is reported but does not stop the test; the caller then gets the
    // value-initialised result. ASSERT_ macros cannot be used here, since they return from a void
    // function.
    EXPECT_TRUE(pContext->SearchWithKey(pKey, value, false)) << pKey;
    return value;
  }

  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
};

TEST_F(FeedChatRowsTest, AGlobalLineOfTheLocalUserIsOwnWithItsTagBeforeTheName) {
  auto* row = Row<GlobalChatFeedEventItem>();
  row->SetData(Event(FeedGroup::Global(), ME,
                     std::make_shared<GenericChatFeedContent>("hello", Player(ME, "<b>Me</b>", "TG"))));
  UIModelContextBase* context = row->modelContext.Get();
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(Read<std::string>(context, "state"), "SelfRoot");
  EXPECT_EQ(Read<int64_t>(context, "currentUserId"), ME);
  EXPECT_EQ(Read<std::string>(context, "tagOnly"), "[TG]");
  // Only the live "<b>" must be gone; the exact escaped form is left open.
  EXPECT_EQ(Read<std::string>(context, "playerNameOnly").find("<b>"), std::string::npos) << "a name stays text";
  EXPECT_EQ(Read<std::string>(context, "message"), "hello");
  EXPECT_FALSE(Read<bool>(context, "isTranslated"));
  EXPECT_EQ(row->ItemLayout->padding.top, 7);
  EXPECT_EQ(row->ItemLayout->childAlignment, row->SelfContentAnchor);

  auto* other = Row<GlobalChatFeedEventItem>();
  other->SetData(Event(FeedGroup::Global(), 44, std::make_shared<GenericChatFeedContent>("hi", Player(44, "Bo"))));
  EXPECT_EQ(Read<std::string>(other->modelContext.Get(), "state"), "RegularRoot");
  EXPECT_EQ(Read<std::string>(other->modelContext.Get(), "playerName"), "Bo");
  EXPECT_EQ(other->ItemLayout->padding.top, 3);
}

// A player named like one of the game's texts, and a chat line that is one: both are shown as
// written, never as the game's text with its live link.
TEST_F(FeedChatRowsTest, ANameOrALineEqualToATextIdIsShownAsWritten) {
  // The name used below is a real text id here, so looking it up would put a live hyperlink in the
  // label instead of the id.
  UseTexts({{"SQUAREBRACKETS_SYMBOL", "[{0}]"}, {"JOIN_AN_ALLIANCE_TEXT", "<hyperlink:JoinAlliance()>Join</hyperlink>"}});
  auto* row = Row<GlobalChatFeedEventItem>();
  const auto label = [&](const char* pKey) {
    engine::GameObject* object = MakeUI(pKey, row->gameObject());
    // The view receives its key and text component while inactive, so both are set when
    // SetActive(true) enables it.
    object->SetActive(false);
    auto* view = object->AddComponent<UIModelLabelView>();
    view->Key = pKey;
    view->TextComponent = object->AddComponent<engine::Text>();
    object->SetActive(true);
    return view->TextComponent.Get();
  };
  engine::Text* name = label("playerName");
  engine::Text* nameOnly = label("playerNameOnly");
  engine::Text* message = label("message");
  row->SetData(Event(FeedGroup::Global(), 44,
                     std::make_shared<GenericChatFeedContent>("JOIN_AN_ALLIANCE_TEXT",
                                                              Player(44, "JOIN_AN_ALLIANCE_TEXT"))));
  // The labels are read after a frame has run, once the bound values have reached them.
  Frame();
  EXPECT_EQ(name->text(), "JOIN_AN_ALLIANCE_TEXT");
  EXPECT_EQ(nameOnly->text(), "JOIN_AN_ALLIANCE_TEXT");
  EXPECT_EQ(message->text(), "JOIN_AN_ALLIANCE_TEXT");
}

TEST_F(FeedChatRowsTest, APrivateLineAlwaysShowsThePartner) {
  auto* mine = Row<PersonalChatFeedEventItem>();
  // ME is the sender and Pat the target, so the shown name and tag come from the target, while the
  // state still follows the sender.
  mine->SetData(Event(FeedGroup::PlayerChat(PARTNER), ME,
                      std::make_shared<PersonalChatFeedContent>("yo", Player(ME, "Me"), Player(PARTNER, "Pat", "PP"))));
  EXPECT_EQ(Read<std::string>(mine->modelContext.Get(), "state"), "SelfRoot");
  EXPECT_EQ(Read<std::string>(mine->modelContext.Get(), "playerNameOnly"), "Pat");
  EXPECT_EQ(Read<std::string>(mine->modelContext.Get(), "tagOnly"), "[PP]");

  auto* theirs = Row<PersonalChatFeedEventItem>();
  // The roles are swapped: Pat is now the sender. The row shows the same name, this time taken
  // from the content's first player, and the state changes to the other player's.
  theirs->SetData(Event(FeedGroup::PlayerChat(PARTNER), PARTNER,
                        std::make_shared<PersonalChatFeedContent>("yo", Player(PARTNER, "Pat"), Player(ME, "Me"))));
  EXPECT_EQ(Read<std::string>(theirs->modelContext.Get(), "state"), "RegularRoot");
  EXPECT_EQ(Read<std::string>(theirs->modelContext.Get(), "playerNameOnly"), "Pat");
}

TEST_F(FeedChatRowsTest, AllianceLinesLinkCoordinatesAndHaveNoRankWithoutAnAlliance) {
  auto* row = Row<AllianceChatFeedEventItem>();
  row->SetData(Event(FeedGroup::AllianceChat(5), 44,
                     std::make_shared<GenericChatFeedContent>("meet at R:3 X:10 Y:20 now", Player(44, "Bo"))));
  UIModelContextBase* context = row->modelContext.Get();
  const std::string message = Read<std::string>(context, "message");
  // The expected link is built with the same helper; the next check makes sure that helper really
  // changed the text.
  EXPECT_EQ(message, GameUtil::ChatCoordsToHyperlinks("meet at R:3 X:10 Y:20 now"));
  EXPECT_NE(message, "meet at R:3 X:10 Y:20 now") << "the coordinates became a link";
  // The key must exist even without a rank, since Read() fails on a missing one; no rank is an
  // empty string.
  EXPECT_EQ(Read<std::string>(context, "rankOnly"), "");
  EXPECT_EQ(Read<std::string>(context, "playerName"), "Bo");
  EXPECT_EQ(Read<std::string>(context, "state"), "RegularRoot");
}

}  // namespace
}  // namespace vyk::quillon::feed
