// The feed state, coordinate, banner and hero-button views over a row's model context.
#include "social/feed/entries/UIFeedViews.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/services/IWindowUIManager.h"
#include "app/services/IWindowUIStack.h"
#include "core/DataCenter.h"
#include "logic/actions/GameWindowUIData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Text.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceDonationRequestSharedData.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/entries/FeedEntryContext.h"
#include "tests/binding/BindingFixture.h"
#include "tests/support/LocalUserRecord.h"
#include "tests/support/OwnedMercenary.h"
#include "tests/support/UIProbe.h"
#include "tests/app/NullGameData.h"
#include "data/core/MercenariesGameData.h"
#include "data/core/PlayerHoldings.h"
#include <map>

namespace vyk::quillon::feed {
namespace {

using network::Json;
constexpr int64_t ME = 10;
constexpr int64_t ALLY = 11;

class Requests final : public AllianceDonationRequestSharedData {
 public:
  void GetAllianceDonationRequests(RequestList&) const override {}
  void GetAllianceDonationRequestsForUser(int64_t, RequestList&) const override {}
  bool HasAllianceDonationRequestForUserAtTime(int64_t pUserId, int64_t pCreatedTime) const override {
    for (const auto& [user, time] : held) {
      if (user == pUserId && time == pCreatedTime) return true;
    }
    return false;
  }
  std::vector<std::pair<int64_t, int64_t>> held;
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
  IWindowUIStack* CurrentGameStack() override { return &stack; }
  RecordingStack stack;
};

class UIFeedViewsTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    UseTexts({{"REALM_COORD_POSITION", "R{realmID} X{positionX} Y{positionY}"}, {"AT", "at {0}"}});
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    alliance->ReceiveMyAllianceMemberInfo(
        std::make_shared<AllianceMemberInfo>(ALLY, "ally", 0, library::Point2D{}, 1, 0, 0, 0, 0, 1, false));
    alliance->ReceiveMyAllianceMemberInfo(
        std::make_shared<AllianceMemberInfo>(ME, "me", 0, library::Point2D{}, 1, 0, 0, 0, 0, 1, false));
    dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    dataCenter->CreateDataContainer<AllianceDonationRequestSharedData>(AllianceDonationRequestSharedData::KEY, requests);
    row = MakeUI("Row");
    context = row->AddComponent<UIModelContextBase>();
  }
  template <class V>
  V* Add(const std::function<void(V&, engine::GameObject&)>& pSetUp) {
    engine::GameObject* object = MakeUI("View", row);
    object->SetActive(false);
    V* view = object->AddComponent<V>();
    pSetUp(*view, *object);
    object->SetActive(true);
    Frame();
    return view;
  }
  StatefulObject* States(const char* pName) {
    engine::GameObject* owner = MakeUI(pName);
    owner->SetActive(false);
    auto* states = owner->AddComponent<StatefulObject>();
    for (const char* name : {"Self", "Ally", "Enemy", "SelfActive", "Active", "Inactive", "Start"}) {
      engine::GameObject* object = MakeUI(name, owner);
      states->stateEntries.push_back({name, engine::Ref<engine::GameObject>(object)});
    }
    owner->SetActive(true);
    states->SetState("Start", true);
    return states;
  }
  void Show(const Json& pBody) {
    auto event = std::make_shared<FeedEvent>();
    event->SetContent(1, FromEpochMilliseconds(0), FeedGroup::PlayerNotification(), FeedEventCategory::None, 0, 0,
                      FeedItemContentJsonConverter::ReadJson(pBody), 0);
    context->ClearValues();
    FeedEntryContext::Fill(context, event, nullptr);
    Frame();
  }

  // The hero control's button, as a row's template wires it: a press hands the view the context
  // in pPressed at the moment of the press.
  static void WireButton(UIFeedCoordButton* pView, UIModelContextBase** pPressed) {
    pView->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([pView, pPressed] { pView->OnClick(*pPressed); });
  }
  static bool Press(const UIFeedCoordButton* pView) { return vyk::testing::UIProbe::Press(*pView->gameObject(), ""); }

  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<AllianceSharedDataInternal> alliance = std::make_shared<AllianceSharedDataInternal>();
  std::shared_ptr<Requests> requests = std::make_shared<Requests>();
  engine::GameObject* row = nullptr;
  UIModelContextBase* context = nullptr;
};

TEST_F(UIFeedViewsTest, AllegianceOfThePlayerOrTheTarget) {
  StatefulObject* states = States("Allegiance");
  auto* view = Add<UIFeedStateView>([&](UIFeedStateView& v, engine::GameObject&) {
    v.StateType = UIFeedStateView::DefinedStates::PlayerAllegiance;
    v.Target = states;
    v.dataCenter = dataCenter;
  });
  struct Case {
    const char* name;
    Json body;
    const char* state;
  } cases[] = {
      {"self", {{"player", {{"id", ME}}}}, "Self"},
      {"ally", {{"player", {{"id", ALLY}}}}, "Ally"},
      {"enemy", {{"player", {{"id", 99}}}}, "Enemy"},
      {"no id: player 0", {{"player", {{"name", "x"}}}}, "Enemy"},
  };
  for (const auto& c : cases) {
    states->SetState("Start", true);
    Show(c.body);
    view->HandleContextChanged();
    EXPECT_EQ(states->CurrentStateName(), c.state) << c.name;
  }
  // The local player counts as itself even when the alliance record does not hold them.
  alliance->RemoveMember(ME);
  Show({{"player", {{"id", ME}}}});
  view->HandleContextChanged();
  EXPECT_EQ(states->CurrentStateName(), "Self");
  // No dictionary at the key: the state stays.
  view->StateType = UIFeedStateView::DefinedStates::TargetPlayerAllegiance;
  view->HandleContextChanged();
  EXPECT_EQ(states->CurrentStateName(), "Self");
}

TEST_F(UIFeedViewsTest, DonationRequestsAreActiveWhileTheAllyHoldsOneAtThatTime) {
  StatefulObject* states = States("Donation");
  auto* view = Add<UIFeedStateView>([&](UIFeedStateView& v, engine::GameObject&) {
    v.StateType = UIFeedStateView::DefinedStates::AllianceDonationRequestState;
    v.Target = states;
    v.dataCenter = dataCenter;
  });
  requests->held = {{ME, 500}, {ALLY, 600}};
  struct Case {
    const char* name;
    Json body;
    const char* state;
  } cases[] = {
      {"own request", {{"player", {{"id", ME}}}, {"requestId", 1}, {"createdTime", 500}}, "SelfActive"},
      {"ally's", {{"player", {{"id", ALLY}}}, {"requestId", 1}, {"createdTime", 600}}, "Active"},
      {"gone", {{"player", {{"id", ALLY}}}, {"requestId", 1}, {"createdTime", 700}}, "Inactive"},
      {"no created time", {{"player", {{"id", ME}}}, {"requestId", 1}}, "Start"},
  };
  for (const auto& c : cases) {
    states->SetState("Start", true);
    Show(c.body);
    view->HandleContextChanged();
    EXPECT_EQ(states->CurrentStateName(), c.state) << c.name;
  }
  alliance->RemoveMember(ALLY);
  Show({{"player", {{"id", ALLY}}}, {"requestId", 1}, {"createdTime", 600}});
  view->HandleContextChanged();
  EXPECT_EQ(states->CurrentStateName(), "Inactive") << "a player who left the alliance";
}

TEST_F(UIFeedViewsTest, ACoordinateLabelShowsItsDictionaryOrHidesWhenEmpty) {
  engine::Text* label = nullptr;
  engine::GameObject* labelObject = nullptr;
  auto* view = Add<UIFeedCoordLabelView>([&](UIFeedCoordLabelView& v, engine::GameObject& o) {
    label = o.AddComponent<engine::Text>();
    labelObject = &o;
    v.TextComponent = label;
    v.Key = "coord";
    v.TextFormat = "AT";
    v.HideIfNoContent = true;
  });
  Show({{"coord", {{"realm", 2}, {"x", 5}, {"y", 6}}}});
  view->HandleContextChanged();
  EXPECT_EQ(label->text(), "at R2 X5 Y6");
  EXPECT_TRUE(labelObject->activeSelf());
  view->TextFormat.clear();
  Show({{"other", 1}});
  view->HandleContextChanged();
  EXPECT_EQ(label->text(), "");
  EXPECT_FALSE(labelObject->activeSelf());
}

TEST_F(UIFeedViewsTest, ABannerWithoutAPlayerAllianceStaysHidden) {
  engine::GameObject* bannerObject = MakeUI("Banner", row);
  auto* banner = bannerObject->AddComponent<AllianceCompositeBannerWidget>();
  auto* view = Add<UIFeedBannerImageView>([&](UIFeedBannerImageView& v, engine::GameObject&) { v.CompositeBanner = banner; });
  for (const Json& body : {Json{{"other", 1}}, Json{{"player", {{"id", 4}}}}, Json{{"player", {{"alliance", 3}}}},
                           Json{{"player", {{"alliance", {{"id", "7"}}}}}}}) {
    bannerObject->SetActive(true);
    Show(body);
    view->HandleContextChanged();
    EXPECT_FALSE(bannerObject->activeSelf()) << body.dump();
  }
}

TEST_F(UIFeedViewsTest, TheHeroButtonWithoutAMercenaryOpensTheMercenaryCentreOnly) {
  auto windows = std::make_shared<RecordingWindows>();
  auto* view = Add<UIFeedCoordButton>([&](UIFeedCoordButton& v, engine::GameObject&) {
    v.Key = "coord";
    v.windows = windows;
  });
  UIModelContextBase* pressed = context;
  WireButton(view, &pressed);
  ASSERT_TRUE(Press(view));
  ASSERT_EQ(windows->stack.opened.size(), 1U);
  EXPECT_NE(dynamic_cast<MercenaryCenterUIData*>(windows->stack.opened[0].get()), nullptr);
}

// The roster of the player's mercenaries, by id.
class Roster final : public MercenarySharedData {
 public:
  bool HasMercenary(int32_t pId) const override { return held.contains(pId); }
  std::shared_ptr<const IPlayerMercenary> GetMercenaryInstance(int32_t pId) const override {
    auto found = held.find(pId);
    return found == held.end() ? nullptr : found->second;
  }
  bool IsMercenaryReadyToRescue(int32_t, library::IDataCenter*) const override { return false; }
  std::map<int32_t, std::shared_ptr<const IPlayerMercenary>> held;
};

class MercenaryTable final : public testing::NullGameData {
 public:
  std::shared_ptr<const MercenariesGameData> Mercenaries() const override { return table; }
  std::shared_ptr<const MercenariesGameData> table =
      MercenariesGameData::CreateFromJson(R"({"mercenaries": [{"Reference": "Ada", "Id": 6}, {"Reference": "Bo", "Id": 7}]})");
};

TEST_F(UIFeedViewsTest, TheHeroButtonOpensTheHeroWindowOfTheMercenaryWithThePlayersOwnWhenHeld) {
  auto windows = std::make_shared<RecordingWindows>();
  auto roster = std::make_shared<Roster>();
  auto held = std::make_shared<testing::OwnedMercenary>(6, 12);
  roster->held[6] = held;
  dataCenter->CreateDataContainer<MercenarySharedData>(MercenarySharedData::KEY, roster);
  auto tables = std::make_shared<MercenaryTable>();
  auto* view = Add<UIFeedCoordButton>([&](UIFeedCoordButton& v, engine::GameObject&) {
    v.Key = "coord";
    v.windows = windows;
    v.dataCenter = dataCenter;
    v.gameData = tables;
  });
  UIModelContextBase* handed = nullptr;
  WireButton(view, &handed);
  Show({{"coord", {{"x", 1}}}});
  struct Case {
    int32_t mercenary;
    const IPlayerMercenary* instance;
  };
  for (const Case& c : {Case{6, held.get()}, Case{7, nullptr}}) {
    SCOPED_TRACE(c.mercenary);
    windows->stack.opened.clear();
    auto pressed = std::make_shared<data::MercenaryData>(*tables->table->GetMercenaryFromId(c.mercenary));
    engine::GameObject* entry = MakeUI("Entry");
    auto* entryContext = entry->AddComponent<UIModelContextBase>();
    entryContext->SetContextData(library::Value::Record(pressed));
    handed = entryContext;
    ASSERT_TRUE(Press(view));
    ASSERT_EQ(windows->stack.opened.size(), 1U);
    auto* detail = dynamic_cast<HeroDetailUIData*>(windows->stack.opened[0].get());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->MercenaryData, tables->table->GetMercenaryFromId(c.mercenary));
    EXPECT_EQ(detail->MercenaryInstance.get(), c.instance);
  }
  // Without a dictionary at its key the button opens nothing.
  Show({{"other", 1}});
  windows->stack.opened.clear();
  auto* entryContext = MakeUI("Other")->AddComponent<UIModelContextBase>();
  entryContext->SetContextData(library::Value::Record(std::make_shared<data::MercenaryData>(*tables->table->GetMercenaryFromId(6))));
  handed = entryContext;
  ASSERT_TRUE(Press(view));
  EXPECT_TRUE(windows->stack.opened.empty());
}

}  // namespace
}  // namespace vyk::quillon::feed
