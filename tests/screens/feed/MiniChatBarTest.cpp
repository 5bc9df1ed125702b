// The HUD's mini chat bar, hosted on a stand-in HUD object over the real window stacks with a
// mini chat service of the test's own: the lines shown, the channel order of the arrows and the
// swipes, the turns by SET_CHAT_TYPE, the gestures held during a press or a drag, the taps that
// open the chat window (or the join-or-create window), and hiding under the chat window.

#include <gtest/gtest.h>

#include <map>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/PointerEventDispatcher.h"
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
#include "tests/support/UIProbe.h"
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
  // A stand-in HUD holding the bar as the HUD builds it, under a raycaster so that fingers reach it.
  void MakeBar() {
    hud = engine::GameObject::CreateUI("HudStandIn");
    hud->SetActive(false);
    hud->AddComponent<engine::GraphicRaycaster>();
    bar = MiniChatBar::BuildInto(hud);
    upper = bar->ChatTextUpper.Get();
    lower = bar->ChatTextLower.Get();
    hud->SetActive(true);
    Settle(2);
  }
  std::string Active() { return Read<std::string>(bar->context.Get(), "ActiveChat"); }
  // A press on one of the bar's controls.
  bool PressControl(const char* pName) { return ::vyk::testing::UIProbe::Press(*bar->gameObject(), pName); }
  // Where a finger touches the bar: over its lines.
  engine::Vector2 OnBar() {
    const engine::Vector2 point = ::vyk::testing::UIProbe::Centre(*bar->ChatRoot.Get());
    const auto target = ::vyk::testing::UIProbe::TapTargetAt(point);
    EXPECT_TRUE(target.at != nullptr && target.at->gameObject() == bar->gameObject()) << "the finger misses the bar";
    return point;
  }
  void TapBar() {
    fingers.Tap(OnBar());
    Settle();
  }
  // A horizontal swipe of pDx pixels once the drag has begun (the finger first moves the drag
  // threshold in the same direction).
  void Swipe(float pDx) {
    const engine::Vector2 start = OnBar();
    const float lead = pDx < 0 ? -fingers.dragThreshold : fingers.dragThreshold;
    fingers.Press(start);
    fingers.Move({start.x + lead, start.y});
    fingers.Move({start.x + lead + pDx, start.y + 10});
    fingers.Release({start.x + lead + pDx, start.y + 10});
  }
  void Turn(Type pType) { h.bus->Notify(MiniChatBar::SET_CHAT_TYPE, pType); }

  engine::PointerEventDispatcher fingers;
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
  ASSERT_TRUE(PressControl("AllianceGlobalToggle"));
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Alliance);
  EXPECT_EQ(upper->text(), "Join an alliance");
  EXPECT_EQ(lower->text(), "alliance newest");
  TapBar();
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
  ASSERT_TRUE(PressControl("RightArrow"));
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global);
  ASSERT_TRUE(PressControl("RightArrow"));
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::PrivateChat);
  EXPECT_EQ(Active(), "Private");
  EXPECT_EQ(lower->text(), "private newest");
  ASSERT_TRUE(PressControl("RightArrow"));
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Alliance) << "wraps to the first";
  ASSERT_TRUE(PressControl("LeftArrow"));
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::PrivateChat) << "wraps to the last";
  Turn(Type::System);
  EXPECT_EQ(Active(), "None");
  EXPECT_EQ(lower->text(), "") << "no channel of its own";
  ASSERT_TRUE(PressControl("LeftArrow"));
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::PrivateChat) << "a type outside the list: the last";

  Turn(Type::Global);
  Swipe(-40);
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global) << "40 px: nothing";
  EXPECT_FLOAT_EQ(bar->DragDelta().x, -40);
  Swipe(-60);
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Alliance) << "60 px left: the type before";
  Swipe(60);
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global);
  Swipe(50);
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global) << "exactly 50 px: nothing";
  Settle();
  EXPECT_EQ(Top<ChatUI>("HUD"), nullptr) << "a swipe is no tap";
  ASSERT_TRUE(PressControl("AllianceGlobalToggle"));
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Alliance);
  ASSERT_TRUE(PressControl("AllianceGlobalToggle"));
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global);
}

TEST_F(MiniChatBarTest, PressesAndDragsHoldTheGesturesUntilReleasedOnce) {
  MakeBar();
  // A finger held on the bar, then a second one, then the first slides off it (no drag yet).
  fingers.dragThreshold = 100000;
  const engine::Vector2 on = OnBar();
  fingers.Press(on);
  EXPECT_TRUE(bar->IsBlocking());
  EXPECT_FALSE(baseGestures->IsEnabled());
  EXPECT_FALSE(mapGestures->IsEnabled());
  fingers.Press(on, 1);
  fingers.Move({-5000, -5000});
  EXPECT_FALSE(bar->IsBlocking());
  EXPECT_TRUE(baseGestures->IsEnabled()) << "a second press holds nothing more";
  EXPECT_TRUE(mapGestures->IsEnabled());
  fingers.Release({-5000, -5000});
  fingers.Release({-5000, -5000}, 1);
  Settle();
  EXPECT_EQ(Top<ChatUI>("HUD"), nullptr) << "released off the bar: no tap";

  // During a drag a tap does nothing; the end of the drag releases the gestures.
  fingers.dragThreshold = engine::PointerEventDispatcher::DEFAULT_DRAG_THRESHOLD;
  fingers.Press(on);
  fingers.Move({on.x + 20, on.y});
  EXPECT_TRUE(bar->IsDragging());
  EXPECT_FALSE(baseGestures->IsEnabled());
  fingers.Tap(on, 1);
  Settle();
  EXPECT_EQ(Top<ChatUI>("HUD"), nullptr);
  fingers.Release({on.x + 20, on.y});
  EXPECT_FALSE(bar->IsDragging());
  EXPECT_TRUE(baseGestures->IsEnabled());
  // Disabling the bar mid-press releases them too.
  fingers.Press(on);
  EXPECT_FALSE(baseGestures->IsEnabled());
  hud->SetActive(false);
  EXPECT_TRUE(baseGestures->IsEnabled());
  EXPECT_FALSE(bar->IsBlocking());
}

TEST_F(MiniChatBarTest, TapsOpenTheChatOnTheChannelAndTheChatWindowTurnsAndHidesTheBar) {
  JoinAlliance();
  MakeBar();
  Turn(Type::Global);
  TapBar();
  ChatUI* chat = Top<ChatUI>("HUD");
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(chat->Data(), nullptr);
  EXPECT_EQ(chat->Data()->FeedType, Type::Global);
  // The chat window's tabs turn the bar.
  const auto pressTab = [&](size_t pIndex) {
    engine::PointerEventData click;
    chat->toggleButtons[pIndex]->OnPointerClick(click);
  };
  pressTab(1);
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Alliance);
  EXPECT_EQ(Active(), "Alliance");
  pressTab(0);
  EXPECT_EQ(Active(), "Global");
  // A private conversation opened in the chat window is the bar's private target.
  Stack()->CloseAll("HUD");
  Settle(3);
  Stack()->OpenWindow(std::make_shared<ChatUIData>(int64_t{77}, std::string("Ann")));
  Settle();
  ASSERT_NE(Top<ChatUI>("HUD"), nullptr);
  Stack()->CloseAll("HUD");
  Settle(3);
  Turn(Type::PrivateChat);
  TapBar();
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
  auto* group = bar->gameObject()->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha(), 0.0F);
  EXPECT_FALSE(group->blocksRaycasts());

  // Leaving the alliance while its channel shows turns the bar to Global.
  Turn(Type::Alliance);
  h.dataCenter->GetDataContainer<AllianceSharedData>(AllianceSharedData::KEY)->SetData(
      std::make_shared<AllianceSharedDataInternal>());
  EXPECT_EQ(MiniChatBar::currentSelectedChat, Type::Global);
}

}  // namespace
}  // namespace vyk::quillon::gametest
