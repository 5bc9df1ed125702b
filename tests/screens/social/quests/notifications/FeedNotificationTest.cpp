// Pushed feed events as overlay notifications: which categories announce themselves, the values
// a notification carries, and whether the local player won a reported battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "screens/social/quests/notifications/NotificationOverlayUI.h"
#include "social/feed/FeedItemContents.h"

namespace vyk::quillon {
namespace {

using network::Json;

data::DisplayPackageData Package(const char* pAnnounce) {
  data::DisplayPackageData package;
  if (pAnnounce != nullptr) package.contents.insert_or_assign("DisplayNotification", std::string(pAnnounce));
  package.contents.insert_or_assign("Template", std::string("Row"));
  return package;
}

std::shared_ptr<feed::FeedEvent> Event(feed::FeedEventCategory pCategory, const Json& pBody) {
  auto event = std::make_shared<feed::FeedEvent>();
  event->SetContent(3, feed::FromEpochMilliseconds(0), feed::FeedGroup::PlayerNotification(), pCategory, 0, 0,
                    feed::FeedItemContentJsonConverter::ReadJson(pBody), 0);
  return event;
}

TEST(FeedNotificationTest, OnlyPackagesThatSayAnythingButFalseAnnounceTheirEvents) {
  const auto event = Event(feed::FeedEventCategory::AllianceMemberJoined, {{"category", 303}, {"who", "Bo"}});
  struct Case {
    const char* announce;
    bool shown;
  } cases[] = {{nullptr, false}, {"FALSE", false}, {"False", false}, {"false", false},
               {"true", true},   {"TRUE", true},   {"yes", true},     {"", true}};
  for (const auto& c : cases) {
    const auto package = Package(c.announce);
    EXPECT_EQ(NotificationOverlayUI::MakeFeedNotification(event, &package, 1) != nullptr, c.shown)
        << (c.announce ? c.announce : "(missing)");
  }
  EXPECT_EQ(NotificationOverlayUI::MakeFeedNotification(event, nullptr, 1), nullptr);
  const auto package = Package("true");
  const auto record = NotificationOverlayUI::MakeFeedNotification(event, &package, 1);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->DisplayData.at("NotificationType"), library::Value(std::string("FeedEvent")));
  EXPECT_EQ(record->DisplayData.at("who"), library::Value(std::string("Bo")));
  EXPECT_EQ(record->DisplayData.at("Context").AsRecord<feed::FeedEvent>(), event);
  EXPECT_FALSE(record->DisplayData.contains("LocalPlayerIsVictor"));
}

TEST(FeedNotificationTest, BattleReportsSayWhetherTheLocalPlayerWon) {
  const auto package = Package("True");
  struct Case {
    const char* name;
    Json body;
    bool victor;
  } cases[] = {
      {"the victor", {{"category", 401}, {"victor", 7}}, true},
      {"another victor", {{"category", 401}, {"victor", 8}}, false},
      {"among the rally's victors", {{"category", 401}, {"victor", 8}, {"victors", {8, 7}}}, true},
      {"an empty victors list", {{"category", 401}, {"victor", 7}, {"victors", Json::array()}}, false},
  };
  for (const auto& c : cases) {
    const auto record =
        NotificationOverlayUI::MakeFeedNotification(Event(feed::FeedEventCategory::PlayerBattleReport, c.body), &package, 7);
    ASSERT_NE(record, nullptr) << c.name;
    EXPECT_EQ(record->DisplayData.at("NotificationType"), library::Value(std::string("BattleReport"))) << c.name;
    EXPECT_EQ(record->DisplayData.at("LocalPlayerIsVictor"), library::Value(c.victor)) << c.name;
  }
}

}  // namespace
}  // namespace vyk::quillon
