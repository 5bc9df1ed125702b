// The feed window opened from the base's HUD as a player opens it: the whole client against the
// local server's sample world. Each kind of event the sample feeds hold tells itself in words on
// its row: the alliance tab's member joining (the member's name) and an ally's open donation
// request (the ally, the resources asked for, the request's state), and the personal tab's
// finished units (the amount and the unit's name), the player's gathering (the player, the
// alliance's tag, the loot and the cell, which the row's cell line shows too), a rescued mercenary
// (its name and cell), a finished upgrade (the building, what was done, the level) and a cleared
// zone (its name).
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <string>
#include <vector>

#include "binding/context/UIModelContextBase.h"
#include "binding/views/StatefulObject.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "screens/feed/FeedRowTemplates.h"
#include "screens/feed/FeedUI.h"
#include "screens/heroes/HeroDetailUI.h"
#include "screens/heroes/MercenaryCenterUI.h"
#include "screens/hud/NavigationBar.h"
#include "social/alliance/AllianceManager.h"
#include "social/feed/chat/ChatFeed.h"
#include "social/feed/entries/FeedChatRows.h"
#include "social/feed/entries/FeedEventItemCollection.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "records/StringUtil.h"
#include "data/core/IPlayerMercenary.h"
#include "records/MercenariesData.h"

namespace vyk::quillon::journey {
namespace {

constexpr int WALL_CLOCK_BOUND = 1'000'000;

class FeedFromTheHud : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("FeedFromTheHud", "feed-from-the-hud"); }
  void TearDown() override { EndSession(30); }

  // The rows the list shows, as the player sees them.
  static std::vector<engine::Transform*> Rows(const feed::ChatFeed* pList) {
    std::vector<engine::Transform*> rows;
    engine::RectTransform* root = pList != nullptr ? pList->ItemRoot.Get() : nullptr;
    if (root == nullptr) return rows;
    for (engine::GameObject* row : testing::UIProbe::ShownChildren(*root)) rows.push_back(row->transform());
    return rows;
  }
  // The first shown row of the list whose message line holds pText (null when none does yet).
  static engine::Transform* RowSaying(const feed::ChatFeed* pList, const std::string& pText) {
    for (engine::Transform* row : Rows(pList)) {
      if (Line(*row, feed::FeedRowTemplates::MESSAGE).find(pText) != std::string::npos) return row;
    }
    return nullptr;
  }
  static std::string Line(const engine::Transform& pRow, const char* pPart) {
    return testing::UIProbe::LabelText(pRow, pPart);
  }
  // A player's press on a toggle: a tap at its centre, delivered to it as that pointer click where
  // the headless layout puts nothing hit-testable there.
  static void PressToggle(engine::Toggle& pToggle) {
    const engine::Vector2 point = testing::UIProbe::Centre(*pToggle.gameObject());
    const testing::UIProbe::TapTarget target = testing::UIProbe::TapTargetAt(point);
    if (target.at != nullptr && target.at->gameObject() == pToggle.gameObject()) {
      testing::UIProbe::TapAt(point);
      return;
    }
    engine::PointerEventData click;
    click.pressPosition = point;
    click.position = point;
    pToggle.OnPointerClick(click);
  }
  // Every message line the list shows, for a failure's message.
  static std::string Lines(const feed::ChatFeed* pList) {
    std::vector<std::string> lines;
    for (engine::Transform* row : Rows(pList)) lines.push_back(row->gameObject()->name() + ": " + Line(*row, feed::FeedRowTemplates::MESSAGE));
    return fmt::format("[{}]", fmt::join(lines, " | "));
  }
};

// The event texts in a session of their own (feed_texts_from_the_hud).
class FeedTextsFromTheHud : public FeedFromTheHud {
 protected:
  void SetUp() override { StartSession("FeedTextsFromTheHud", "feed-texts-from-the-hud"); }
};

TEST_F(FeedTextsFromTheHud, EachKindOfEventShowsItsOwnTextOnItsRow) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(ReachTheBaseHud());
  auto alliances = client->Container().TryResolve<AllianceManager>();
  ASSERT_NE(alliances, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return alliances->IsLocalPlayerInAnAlliance(); }, WALL_CLOCK_BOUND));
  ASSERT_NO_FATAL_FAILURE(PressOnTheBaseHud(std::string("NavigationBar/") + NavigationBar::MY_FEED_BUTTON));
  ASSERT_TRUE(client->RunUntil([&] { return client->Find<FeedUI>(FeedUI::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  engine::Ref<FeedUI> window(client->Find<FeedUI>(FeedUI::SCENE_NAME));
  const auto list = [&](engine::Ref<feed::ChatFeed> FeedUI::*pList) -> const feed::ChatFeed* {
    return window.Get() != nullptr ? (window.Get()->*pList).Get() : nullptr;
  };

  // The alliance's tab: a member joined, and an ally asks for food while the request is open.
  ASSERT_TRUE(client->RunUntil([&] { return RowSaying(list(&FeedUI::AllianceFeed), "asks for") != nullptr; }, WALL_CLOCK_BOUND))
      << Lines(list(&FeedUI::AllianceFeed));
  engine::Transform* joined = RowSaying(list(&FeedUI::AllianceFeed), "joined the alliance");
  ASSERT_NE(joined, nullptr) << Lines(list(&FeedUI::AllianceFeed));
  EXPECT_NE(Line(*joined, feed::FeedRowTemplates::MESSAGE).find("Leader"), std::string::npos);
  engine::Transform* asks = RowSaying(list(&FeedUI::AllianceFeed), "asks for");
  const std::string request = Line(*asks, feed::FeedRowTemplates::MESSAGE);
  EXPECT_NE(request.find(localserver::SAMPLE_ALLY_NAME), std::string::npos) << request;
  EXPECT_NE(request.find("asks for 5000 Food"), std::string::npos) << request;
  EXPECT_EQ(request.find('{'), std::string::npos) << "a placeholder is left: " << request;
  engine::Transform* state = asks->Find(feed::FeedRowTemplates::DONATION_REQUEST);
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(client->RunUntil([&] {
    const auto* states = state->gameObject()->GetComponent<StatefulObject>();
    return states != nullptr && states->CurrentStateName() == "Active";
  }, WALL_CLOCK_BOUND)) << "the ally's open request does not show as open";
  // Neither event names a cell: their cell lines stay hidden.
  EXPECT_FALSE(asks->Find(feed::FeedRowTemplates::COORDINATES)->gameObject()->activeSelf());

  // The personal tab: the units the player's factory finished, and the player's gathering.
  engine::Transform* systemToggle = window->transform()->Find("Tabs/SystemToggle");
  auto* toggle = systemToggle != nullptr ? systemToggle->gameObject()->GetComponent<engine::Toggle>() : nullptr;
  ASSERT_NE(toggle, nullptr);
  PressToggle(*toggle);
  ASSERT_TRUE(client->RunUntil([&] { return window.Get() != nullptr && window->CurrentFeedOpen() == window->SystemFeed.Get(); }, 600))
      << "a tap on the personal tab's toggle did not open it";
  ASSERT_TRUE(client->RunUntil([&] { return RowSaying(list(&FeedUI::SystemFeed), "gathered") != nullptr; }, WALL_CLOCK_BOUND))
      << Lines(list(&FeedUI::SystemFeed));
  engine::Transform* units = RowSaying(list(&FeedUI::SystemFeed), "ready");
  ASSERT_NE(units, nullptr) << Lines(list(&FeedUI::SystemFeed));
  EXPECT_NE(Line(*units, feed::FeedRowTemplates::MESSAGE).find("5 Harvester ready"), std::string::npos)
      << Line(*units, feed::FeedRowTemplates::MESSAGE);
  engine::Transform* gathered = RowSaying(list(&FeedUI::SystemFeed), "gathered");
  const std::string gathering = Line(*gathered, feed::FeedRowTemplates::MESSAGE);
  EXPECT_NE(gathering.find("Leader"), std::string::npos) << gathering;
  EXPECT_NE(gathering.find("[TAG]"), std::string::npos) << gathering;
  EXPECT_NE(gathering.find("gathered 5000 Food at R:1 X:12 Y:34"), std::string::npos) << gathering;
  EXPECT_EQ(gathering.find('{'), std::string::npos) << "a placeholder is left: " << gathering;
  engine::Transform* cell = gathered->Find(feed::FeedRowTemplates::COORDINATES);
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->gameObject()->activeSelf());
  EXPECT_EQ(Line(*gathered, feed::FeedRowTemplates::COORDINATES), "R:1 X:12 Y:34");
  // The player's rescued mercenary: its name and the cell it was rescued at.
  engine::Transform* rescued = RowSaying(list(&FeedUI::SystemFeed), "was rescued at");
  ASSERT_NE(rescued, nullptr) << Lines(list(&FeedUI::SystemFeed));
  const std::string rescue = Line(*rescued, feed::FeedRowTemplates::MESSAGE);
  EXPECT_NE(rescue.find("Scout"), std::string::npos) << rescue;
  EXPECT_NE(rescue.find("was rescued at R:1 X:40 Y:41"), std::string::npos) << rescue;
  EXPECT_EQ(rescue.find('{'), std::string::npos) << "a placeholder is left: " << rescue;
  // The finished upgrade and the cleared zone on the rows of their kinds.
  const auto rowOf = [&](const std::string& pKind) -> engine::Transform* {
    for (engine::Transform* row : Rows(list(&FeedUI::SystemFeed))) {
      if (row->gameObject()->name().rfind(pKind, 0) == 0) return row;
    }
    return nullptr;
  };
  engine::Transform* upgraded = rowOf("ConstructionCompleteFeedEventItem");
  ASSERT_NE(upgraded, nullptr) << Lines(list(&FeedUI::SystemFeed));
  EXPECT_EQ(Line(*upgraded, feed::FeedRowTemplates::BUILDING), "Farm");
  EXPECT_EQ(Line(*upgraded, feed::FeedRowTemplates::ACTION), "upgraded");
  EXPECT_EQ(Line(*upgraded, feed::FeedRowTemplates::LEVEL), "Level 2");
  engine::Transform* cleared = rowOf("ZoneUnlockedFeedEventItem");
  ASSERT_NE(cleared, nullptr) << Lines(list(&FeedUI::SystemFeed));
  EXPECT_EQ(Line(*cleared, feed::FeedRowTemplates::ZONE), "East Yard");
  EXPECT_EQ(testing::UIProbe::ShownSprite(*cleared, feed::FeedRowTemplates::ICON), "icon_building_storage")
      << "the cleared zone's row shows the storage picture";
  EXPECT_EQ(ErrorCount(), 0U) << fmt::format("{}", fmt::join(ErrorsSince(0), "\n"));
}

// The personal tab's rows of their own kinds: the repaired units (their amount and name, and what
// was done), the demolished building's name, and the time dividers saying how long ago the rows
// below them happened; the list's loading gears rest once its page is shown.
TEST_F(FeedFromTheHud, RepairsDemolitionsAndTimeDividersShowOnThePersonalTabInTheirOwnRows) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(ReachTheBaseHud());
  ASSERT_NO_FATAL_FAILURE(PressOnTheBaseHud(std::string("NavigationBar/") + NavigationBar::MY_FEED_BUTTON));
  ASSERT_TRUE(client->RunUntil([&] { return client->Find<FeedUI>(FeedUI::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  engine::Ref<FeedUI> window(client->Find<FeedUI>(FeedUI::SCENE_NAME));
  // The window has started its lists (a little after it opened) before the player picks a tab.
  ASSERT_TRUE(client->RunUntil([&] { return window.Get() != nullptr && window->SystemFeed->IsInit(); }, WALL_CLOCK_BOUND));
  engine::Transform* systemToggle = window->transform()->Find("Tabs/SystemToggle");
  auto* toggle = systemToggle != nullptr ? systemToggle->gameObject()->GetComponent<engine::Toggle>() : nullptr;
  ASSERT_NE(toggle, nullptr);
  if (window->CurrentFeedOpen() != window->SystemFeed.Get()) PressToggle(*toggle);
  ASSERT_TRUE(client->RunUntil([&] { return window.Get() != nullptr && window->CurrentFeedOpen() == window->SystemFeed.Get(); }, 600));
  const auto system = [&]() -> const feed::ChatFeed* { return window.Get() != nullptr ? window->SystemFeed.Get() : nullptr; };
  const auto rowOf = [&]<class Row>(Row*) -> engine::Transform* {
    for (engine::Transform* row : Rows(system())) {
      if (row->gameObject()->GetComponent<Row>() != nullptr) return row;
    }
    return nullptr;
  };
  ASSERT_TRUE(client->RunUntil([&] {
    return rowOf(static_cast<feed::UnitAddedFeedEventItem*>(nullptr)) != nullptr &&
           rowOf(static_cast<feed::DeconstructionCompleteFeedEventItem*>(nullptr)) != nullptr;
  }, WALL_CLOCK_BOUND)) << Lines(system());
  engine::Transform* repaired = rowOf(static_cast<feed::UnitAddedFeedEventItem*>(nullptr));
  EXPECT_EQ(Line(*repaired, feed::FeedRowTemplates::AMOUNT), "2 Harvester");
  EXPECT_EQ(Line(*repaired, feed::FeedRowTemplates::ACTION), "repaired");
  engine::Transform* demolished = rowOf(static_cast<feed::DeconstructionCompleteFeedEventItem*>(nullptr));
  EXPECT_EQ(Line(*demolished, feed::FeedRowTemplates::BUILDING), "Farm");

  // The sample events are years old: the oldest row has a divider above it that says so.
  engine::Transform* divider = rowOf(static_cast<feed::FeedTimeDividerItem*>(nullptr));
  ASSERT_NE(divider, nullptr) << Lines(system());
  const std::string ago = Line(*divider, feed::FeedRowTemplates::TIME_AGO);
  EXPECT_NE(ago.find("years ago"), std::string::npos) << ago;
  EXPECT_EQ(ago.find('{'), std::string::npos) << ago;
  // Its page shown, the list's loading widget rests.
  const feed::ChatFeed* list = system();
  ASSERT_TRUE(client->RunUntil([&] { return list != nullptr && !list->IsLoading(); }, WALL_CLOCK_BOUND));
  auto* loading = list->LoadingWidget.Get() != nullptr ? list->LoadingWidget->GetComponent<FeedLoadingWidget>() : nullptr;
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->IsLoading());
  EXPECT_FALSE(loading->Backing->activeSelf());
  EXPECT_EQ(ErrorCount(), 0U) << fmt::format("{}", fmt::join(ErrorsSince(0), "\n"));
}

// A row's hero control under the player's finger: on the row of the player's rescued "Scout" (an
// event naming the mercenary and a cell) the tap opens the Scout's hero window with the player's
// own Scout; on a row naming no mercenary (the player's gathering) it opens the mercenary centre.
// The hero controls in a session of their own (feed_hero_control_from_the_hud).
class FeedHeroControlFromTheHud : public FeedFromTheHud {
 protected:
  void SetUp() override { StartSession("FeedHeroControlFromTheHud", "feed-hero-control-from-the-hud"); }
};

TEST_F(FeedHeroControlFromTheHud, TheHeroControlOfARowOpensTheHeroWindowOfTheMercenaryItNamesOrTheMercenaryCentre) {
  if (!client) return;
  ASSERT_NO_FATAL_FAILURE(ReachTheBaseHud());
  const int32_t scout = StringUtil::GetStringHash("Scout");
  std::string message;  // the message line of the row last tapped
  // Opens the feed's personal tab from the HUD and taps the hero control of its first row whose
  // pPart line says pText.
  const auto tapHeroControlOfRow = [&](const char* pPart, const std::string& pText) {
    ASSERT_NO_FATAL_FAILURE(PressOnTheBaseHud(std::string("NavigationBar/") + NavigationBar::MY_FEED_BUTTON));
    ASSERT_TRUE(client->RunUntil([&] { return client->Find<FeedUI>(FeedUI::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND))
        << client->WindowStacks();
    engine::Ref<FeedUI> window(client->Find<FeedUI>(FeedUI::SCENE_NAME));
    ASSERT_TRUE(client->RunUntil([&] { return window.Get() != nullptr && window->SystemFeed->IsInit(); }, WALL_CLOCK_BOUND));
    engine::Transform* systemToggle = window->transform()->Find("Tabs/SystemToggle");
    auto* toggle = systemToggle != nullptr ? systemToggle->gameObject()->GetComponent<engine::Toggle>() : nullptr;
    ASSERT_NE(toggle, nullptr);
    if (window->CurrentFeedOpen() != window->SystemFeed.Get()) PressToggle(*toggle);
    const auto system = [&]() -> const feed::ChatFeed* { return window.Get() != nullptr ? window->SystemFeed.Get() : nullptr; };
    engine::Transform* row = nullptr;
    ASSERT_TRUE(client->RunUntil([&] {
      row = nullptr;
      for (engine::Transform* shown : Rows(system())) {
        if (shown->Find(feed::FeedRowTemplates::HERO_BUTTON) != nullptr && Line(*shown, pPart) == pText) row = shown;
      }
      return row != nullptr;
    }, WALL_CLOCK_BOUND)) << Lines(system());
    client->RunFrames(10);
    message = Line(*row, feed::FeedRowTemplates::MESSAGE);
    engine::GameObject* control = row->Find(feed::FeedRowTemplates::HERO_BUTTON)->gameObject();
    ASSERT_EQ(testing::UIProbe::Tap(*control), control) << "the tap at the row's hero control reaches something else";
  };

  ASSERT_NO_FATAL_FAILURE(tapHeroControlOfRow(feed::FeedRowTemplates::COORDINATES, "R:1 X:40 Y:41"));
  EXPECT_NE(message.find("Scout"), std::string::npos) << "the rescue's row names the mercenary: " << message;
  EXPECT_NE(message.find("was rescued at R:1 X:40 Y:41"), std::string::npos) << message;
  ASSERT_TRUE(client->RunUntil([&] { return client->Find<HeroDetailUI>(HeroDetailUIData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  HeroDetailUI* detail = client->Find<HeroDetailUI>(HeroDetailUIData::SCENE_NAME);
  ASSERT_NE(detail->Data(), nullptr);
  ASSERT_NE(detail->Data()->MercenaryData, nullptr);
  EXPECT_EQ(detail->Data()->MercenaryData->Id, scout);
  ASSERT_NE(detail->Data()->MercenaryInstance, nullptr) << "the player's own Scout goes with the window";
  EXPECT_EQ(detail->Data()->MercenaryInstance->MercenaryId(), scout);
  EXPECT_EQ(client->Find<MercenaryCenterUI>(MercenaryCenterUIData::SCENE_NAME), nullptr);
  client->Windows()->CloseCurrentToHUD();
  ASSERT_TRUE(client->RunUntil([&] {
    return client->Find<HeroDetailUI>(HeroDetailUIData::SCENE_NAME) == nullptr && client->Find<FeedUI>(FeedUI::SCENE_NAME) == nullptr;
  }, WALL_CLOCK_BOUND)) << client->WindowStacks();

  ASSERT_NO_FATAL_FAILURE(tapHeroControlOfRow(feed::FeedRowTemplates::COORDINATES, "R:1 X:12 Y:34"));
  ASSERT_TRUE(client->RunUntil([&] { return client->Find<MercenaryCenterUI>(MercenaryCenterUIData::SCENE_NAME) != nullptr; },
                               WALL_CLOCK_BOUND))
      << client->WindowStacks();
  EXPECT_EQ(client->Find<HeroDetailUI>(HeroDetailUIData::SCENE_NAME), nullptr);
  EXPECT_EQ(ErrorCount(), 0U) << fmt::format("{}", fmt::join(ErrorsSince(0), "\n"));
}

}  // namespace
}  // namespace vyk::quillon::journey
