// The feed state, coordinate and banner views over a row's model context (the hero control is
// pressed on the client's own feed row in FeedRowViewsTest and from the HUD in FeedFromTheHudTest).
#include "social/feed/entries/UIFeedViews.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/DataCenter.h"
#include "platform/engine/Text.h"
#include "social/alliance/AllianceBannerWidgets.h"
#include "social/alliance/AllianceDonationRequestSharedData.h"
#include "social/alliance/AllianceSharedDataInternal.h"
#include "social/feed/FeedItemContents.h"
#include "social/feed/entries/FeedEntryContext.h"
#include "tests/binding/BindingFixture.h"
#include "tests/support/LocalUserRecord.h"

namespace vyk::quillon::feed {
namespace {

using network::Json;
// The local player's id. ALLY shares the alliance with it, and an id outside both, such as 99,
// counts as an enemy.
constexpr int64_t ME = 10;
constexpr int64_t ALLY = 11;

// Donation record reduced to one question: is there a request by this user created at this time?
// It answers from held, pairs of user id and created time that a test fills in; both halves must
// match. The two list queries leave the caller's list untouched.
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

// Fixture for views that read a row's context together with shared records from the data center.
// The user, alliance and donation records are registered under their keys before a view is made,
// and the tests keep hold of the alliance and request objects, so they can change a record while a
// view is live.
class UIFeedViewsTest : public testing::BindingFixture {
 protected:
  void SetUp() override {
    BindingFixture::SetUp();
    UseTexts({{"REALM_COORD_POSITION", "R{realmID} X{positionX} Y{positionY}"}, {"AT", "at {0}"}});
    dataCenter->CreateDataContainer<UserSharedData>(UserSharedData::KEY, std::make_shared<testing::LocalUserRecord>(ME));
    // Both the ally and the local player start as members; tests remove one of them to see what
    // membership decides.
    alliance->ReceiveMyAllianceMemberInfo(
        std::make_shared<AllianceMemberInfo>(ALLY, "ally", 0, library::Point2D{}, 1, 0, 0, 0, 0, 1, false));
    alliance->ReceiveMyAllianceMemberInfo(
        std::make_shared<AllianceMemberInfo>(ME, "me", 0, library::Point2D{}, 1, 0, 0, 0, 0, 1, false));
    dataCenter->CreateDataContainer<AllianceSharedData>(AllianceSharedData::KEY, alliance);
    dataCenter->CreateDataContainer<AllianceDonationRequestSharedData>(AllianceDonationRequestSharedData::KEY, requests);
    row = MakeUI("Row");
    context = row->AddComponent<UIModelContextBase>();
  }
  // Creates a view under the row. The object is inactive while pSetUp assigns the view's fields or
  // adds further components, and is activated only then, so the view does not start half
  // configured. The engine object owns the view, and the returned pointer is only for use within
  // the test.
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
  // Builds a state switch holding every state these tests expect, plus "Start", which none of the
  // views' rules lead to. Setting "Start" first makes the difference visible between a view that
  // chose a state and one that left it alone.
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
    // Keys of the previous body are removed first; otherwise a body that lacks "coord" or "player"
    // would still find the old one.
    context->ClearValues();
    FeedEntryContext::Fill(context, event, nullptr);
    Frame();
  }


  std::shared_ptr<library::DataCenter> dataCenter = std::make_shared<library::DataCenter>();
  std::shared_ptr<AllianceSharedDataInternal> alliance = std::make_shared<AllianceSharedDataInternal>();
  std::shared_ptr<Requests> requests = std::make_shared<Requests>();
  engine::GameObject* row = nullptr;
  UIModelContextBase* context = nullptr;
};

// The view compares the player in the body with the user record and then the alliance. A player
// dictionary without an id counts as player 0, who is in neither, so the result is "Enemy" and not
// an unchanged state.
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
    // Puts the marker back, so a state left from the case before cannot pass for this one's
    // result.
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
  // The body still holds just "player", so the target lookup finds nothing and "Self" from the
  // step before remains.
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
  // The created times link a feed row to its request. ME at 500 and ALLY at 600 are held, so ALLY
  // at 700 finds no match and reads "Inactive". A body without a created time is not looked up as
  // a closed request: the state stays at "Start".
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
  // The same body gave "Active" above and the request is still in held, so the change comes from
  // membership alone.
  Show({{"player", {{"id", ALLY}}}, {"requestId", 1}, {"createdTime", 600}});
  view->HandleContextChanged();
  EXPECT_EQ(states->CurrentStateName(), "Inactive") << "a player who left the alliance";
}

TEST_F(UIFeedViewsTest, ACoordinateLabelShowsItsDictionaryOrHidesWhenEmpty) {
  engine::Text* label = nullptr;
  engine::GameObject* labelObject = nullptr;
  auto* view = Add<UIFeedCoordLabelView>([&](UIFeedCoordLabelView& v, engine::GameObject& o) {
    // The text component sits on the view's own object, so hiding for lack of content turns off
    // that object itself.
    label = o.AddComponent<engine::Text>();
    labelObject = &o;
    v.TextComponent = label;
    v.Key = "coord";
    v.TextFormat = "AT";
    v.HideIfNoContent = true;
  });
  Show({{"coord", {{"realm", 2}, {"x", 5}, {"y", 6}}}});
  view->HandleContextChanged();
  // Two texts are nested: the coordinate text gives "R2 X5 Y6", and TextFormat, itself a text id,
  // resolves to "at {0}" and wraps it.
  EXPECT_EQ(label->text(), "at R2 X5 Y6");
  EXPECT_TRUE(labelObject->activeSelf());
  view->TextFormat.clear();
  // This body has no "coord", so the label must drop the old coordinate as well as hide.
  Show({{"other", 1}});
  view->HandleContextChanged();
  EXPECT_EQ(label->text(), "");
  EXPECT_FALSE(labelObject->activeSelf());
}

// The bodies fail one step further each time: no player, a player without an alliance, an alliance
// that is a number, and an alliance dictionary whose id is a string and which carries nothing
// else.
TEST_F(UIFeedViewsTest, ABannerWithoutAPlayerAllianceStaysHidden) {
  engine::GameObject* bannerObject = MakeUI("Banner", row);
  auto* banner = bannerObject->AddComponent<AllianceCompositeBannerWidget>();
  auto* view = Add<UIFeedBannerImageView>([&](UIFeedBannerImageView& v, engine::GameObject&) { v.CompositeBanner = banner; });
  for (const Json& body : {Json{{"other", 1}}, Json{{"player", {{"id", 4}}}}, Json{{"player", {{"alliance", 3}}}},
                           Json{{"player", {{"alliance", {{"id", "7"}}}}}}}) {
    // Switched on before each body, so finding it off afterwards is the view's doing and not left
    // over from the previous round.
    bannerObject->SetActive(true);
    Show(body);
    view->HandleContextChanged();
    EXPECT_FALSE(bannerObject->activeSelf()) << body.dump();
  }
}

}  // namespace
}  // namespace vyk::quillon::feed
