// The HUD's mini chat bar, hosted on a stand-in HUD object over the real window stacks with a
// mini chat service of the test's own: the lines shown, the channel order of the arrows and the
// swipes, the turns by SET_CHAT_TYPE, the gestures held during a press or a drag, the taps that
// open the chat window (or the join-or-create window), and hiding under the chat window.

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Toggle.h"
#include "screens/alliance/AllianceWindowScenes.h"
#include "screens/alliance/JoinCreateAllianceUI.h"
#include "screens/feed/ChatUI.h"
#include "screens/feed/FeedWindowScenes.h"
#include "screens/feed/MiniChatBar.h"
#include "social/alliance/AllianceInfo.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "social/feed/MiniChatManager.h"
#include "tests/support/TestTexts.h"
#include "tests/ui/game/GameWindowTestSupport.h"

namespace vyk::quillon::gametest {
namespace {

using Type = ChatUIData::ChatUIDataType;
using feed::FeedEventCategory;

class Lines final : public feed::IMiniChatManager {
 public:
  void InitMiniChatContents() override {}
  void SubscribeOnMiniChatChanged(const ChangedDelegate& pListener) override { changed.Subscribe(pListener); }
  void UnsubscribeOnMiniChatChanged(const ChangedDelegate& pListener) override { changed.Unsubscribe(pListener); }
  std::string GetChatMessageFromCategory(FeedEventCategory pCategory, int32_t pIndex, const std::string& pFormat,
                                         const std::string&, const std::string&) override {
    formats.push_back(pFormat);
    const auto it = lines.find({static_cast<int32_t>(pCategory), pIndex});
    return it == lines.end() ? std::string() : it->second;
  }
  std::map<std::pair<int32_t, int32_t>, std::string> lines;
  std::vector<std::string> formats;
  library::LightweightAction<> changed;
};

class MiniChatBarTest : public GameWindowFixture {
 protected:
  void SetUp() override {
    GameWindowFixture::SetUp();
    FeedWindowScenes::Register();
    AllianceWindowScenes::Register();
    MiniChatBar::currentSelectedChat = Type::None;
    MiniChatBar::currentPrivateChatTargetId = -1;
    MiniChatBar::currentPrivateChatTargetName.clear();
    lines->lines = {{{200, 0}, "realm newest\nline"}, {{200, 1}, "realm older"}, {{300, 0}, "alliance newest"},
                    {{400, 0}, "private newest"}};
    container.BindInstance<feed::IMiniChatManager>(lines);
  }
  void TearDown() override {
    if (hud) engine::Destroy(hud);
    Settle(2);
    for (const char* layer : {"HUD", "StackablePopup"}) Stack()->CloseAll(layer);
    Settle(3);
    GameWindowFixture::TearDown();
  }
  void JoinAlliance() {
    auto record = std::make_shared<AllianceSharedDataInternal>();
    auto info = std::make_shared<AllianceInfo>();
    info->AllianceId = 42;
    record->ReceiveMyAllianceInfo(info);
    h.dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, record);
  }
  // The stand-in HUD with the bar and its two lines.
  void MakeBar() {
    hud = engine::GameObject::CreateUI("HudStandIn");
    hud->SetActive(false);
    engine::GameObject* root = engine::GameObject::CreateUI("ChatRoot");
    root->transform()->SetParent(hud->transform(), false);
    upper = root->AddComponent<engine::Text>();
    engine::GameObject* lowerObject = engine::GameObject::CreateUI("Lower");
    lowerObject->transform()->SetParent(root->transform(), false);
    lower = lowerObject->AddComponent<engine::Text>();
    bar = hud->AddComponent<MiniChatBar>();
    bar->ChatRoot = root;
    bar->ChatTextUpper = upper;
    bar->ChatTextLower = lower;
    hud->SetActive(true);
    Settle(2);
  }
  std::string Active() { return Read<std::string>(bar->context.Get(), "ActiveChat"); }
  void Swipe(float pDx) {
    engine::PointerEventData start;
    start.position = {100, 100};
    bar->OnPointerDown(start);
    bar->OnBeginDrag(start);
    engine::PointerEventData end;
    end.position = {100 + pDx, 110};
    bar->OnDrag(end);
    bar->OnEndDrag(end);
  }

  std::shared_ptr<Lines> lines = std::make_shared<Lines>();
  engine::GameObject* hud = nullptr;
  MiniChatBar* bar = nullptr;
  engine::Text* upper = nullptr;
  engine::Text* lower = nullptr;
};

TEST_F(MiniChatBarTest, WithoutAllianceTheBarStartsOnGlobalWithItsTwoNewestLines) {
  MakeBar();
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global);
  EXPECT_EQ(Active(), "Global");
  EXPECT_EQ(lower->text(), "realm newestline") << "line breaks removed";
  EXPECT_EQ(upper->text(), "realm older");
  EXPECT_EQ(lines->formats.back(), "[{0}]: {1}");

  // The alliance channel without an alliance asks the player to join one; a tap opens the
  // join-or-create window.
  testing::UseTexts({{"JOIN_AN_ALLIANCE_TEXT", "Join an alliance"}});
  bar->SetCurrentChat(Type::Alliance);
  EXPECT_EQ(upper->text(), "Join an alliance");
  EXPECT_EQ(lower->text(), "alliance newest");
  bar->OnPointerClick({});
  Settle();
  EXPECT_NE(Top<JoinCreateAllianceUI>("HUD"), nullptr);
  EXPECT_EQ(Top<ChatUI>("HUD"), nullptr);
}

// The bar as the HUD builds it: its visibility toggle folds the two lines away and brings them
// back, on the channel they showed.
TEST_F(MiniChatBarTest, TheBuiltBarsVisibilityToggleFoldsAndShowsTheLines) {
  hud = engine::GameObject::CreateUI("HudStandIn");
  MiniChatBar* built = MiniChatBar::BuildInto(hud);
  ASSERT_NE(built, nullptr);
  Settle(2);
  engine::Transform* found = hud->transform()->Find(std::string(MiniChatBar::OBJECT_NAME) + "/ChatVisibilityToggle");
  ASSERT_NE(found, nullptr);
  auto* toggle = found->gameObject()->GetComponent<engine::Toggle>();
  ASSERT_NE(toggle, nullptr);
  ASSERT_NE(built->ChatRoot.Get(), nullptr);
  EXPECT_TRUE(toggle->isOn());
  EXPECT_TRUE(built->ChatRoot->activeSelf());
  const auto press = [&] {
    engine::PointerEventData click;
    toggle->OnPointerClick(click);
    Settle(1);
  };
  press();
  EXPECT_FALSE(built->ChatRoot->activeSelf());
  press();
  EXPECT_TRUE(built->ChatRoot->activeSelf());
  EXPECT_EQ(built->ChatTextLower->text(), "realm newestline") << "the lines come back on their channel";
}

TEST_F(MiniChatBarTest, ArrowsAndSwipesWalkTheChannelOrderAndShortSwipesDoNothing) {
  JoinAlliance();
  MakeBar();
  ASSERT_EQ(MiniChatBar::currentSelectedChat, Type::Alliance) << "an alliance: its channel first";
  bar->OnRightArrow();
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global);
  bar->OnRightArrow();
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::PrivateChat);
  EXPECT_EQ(Active(), "Private");
  bar->OnRightArrow();
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Alliance) << "wraps to the first";
  bar->OnLeftArrow();
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::PrivateChat) << "wraps to the last";
  bar->SetCurrentChat(Type::System);
  EXPECT_EQ(Active(), "None");
  bar->OnLeftArrow();
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::PrivateChat) << "a type outside the list: the last";

  bar->SetCurrentChat(Type::Global);
  Swipe(-40);
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global) << "40 px: nothing";
  EXPECT_FLOAT_EQ(bar->DragDelta().x, -40);
  Swipe(-60);
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Alliance) << "60 px left: the type before";
  Swipe(60);
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global);
  Swipe(50);
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global) << "exactly 50 px: nothing";
  bar->ToggleMiniChatAllianceGlobal();
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Alliance);
  bar->ToggleMiniChatAllianceGlobal();
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global);
}

TEST_F(MiniChatBarTest, PressesAndDragsHoldTheGesturesUntilReleasedOnce) {
  MakeBar();
  bar->OnPointerDown({});
  EXPECT_TRUE(bar->IsBlocking());
  EXPECT_FALSE(baseGestures->IsEnabled());
  EXPECT_FALSE(mapGestures->IsEnabled());
  bar->OnPointerDown({});
  bar->OnPointerExit({});
  EXPECT_FALSE(bar->IsBlocking());
  EXPECT_TRUE(baseGestures->IsEnabled()) << "a second press holds nothing more";
  EXPECT_TRUE(mapGestures->IsEnabled());

  // During a drag a tap does nothing; the end of the drag releases the gestures.
  engine::PointerEventData start;
  bar->OnBeginDrag(start);
  EXPECT_TRUE(bar->IsDragging());
  EXPECT_FALSE(baseGestures->IsEnabled());
  bar->OnPointerClick({});
  Settle();
  EXPECT_EQ(Top<ChatUI>("HUD"), nullptr);
  bar->OnEndDrag(start);
  EXPECT_FALSE(bar->IsDragging());
  EXPECT_TRUE(baseGestures->IsEnabled());
  // Disabling the bar mid-press releases them too.
  bar->OnPointerDown({});
  hud->SetActive(false);
  EXPECT_TRUE(baseGestures->IsEnabled());
  EXPECT_FALSE(bar->IsBlocking());
}

TEST_F(MiniChatBarTest, TapsOpenTheChatOnTheChannelAndTheChatWindowTurnsAndHidesTheBar) {
  JoinAlliance();
  MakeBar();
  bar->SetCurrentChat(Type::Global);
  bar->OnPointerClick({});
  Settle();
  ChatUI* chat = Top<ChatUI>("HUD");
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(chat->Data(), nullptr);
  EXPECT_EQ(chat->Data()->FeedType, Type::Global);
  // The chat window's tabs turn the bar.
  chat->SetToAlliance();
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Alliance);
  EXPECT_EQ(Active(), "Alliance");
  chat->SetToGlobal();
  EXPECT_EQ(Active(), "Global");
  // A private partner chosen in the window is the bar's private target.
  chat->SetToPrivate(77, "Ann");
  Stack()->CloseAll("HUD");
  Settle(3);
  bar->SetCurrentChat(Type::PrivateChat);
  bar->OnPointerClick({});
  Settle();
  chat = Top<ChatUI>("HUD");
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->Data()->TargetPlayerId, 77);
  EXPECT_EQ(chat->Data()->chatArrivalIntent, ChatUIData::ChatArrivalIntent::PrivateMessagePlayer);

  // A bar made while the chat window is on top of the HUD layer is invisible and lets touches
  // through.
  engine::Destroy(hud);
  hud = nullptr;
  Settle(1);
  MakeBar();
  auto* group = hud->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 0.0F);
  EXPECT_FALSE(group->blocksRaycasts());

  // Leaving the alliance while its channel shows turns the bar to Global.
  bar->SetCurrentChat(Type::Alliance);
  h.dataCenter->GetDataContainer<AllianceSharedData>(AllianceSharedData::KEY)->SetData(
      std::make_shared<AllianceSharedDataInternal>());
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global);
}

}  // namespace
}  // namespace vyk::quillon::gametest
