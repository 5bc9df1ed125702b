// The chat opened from the base's HUD as a player opens it: the whole client against the local
// server's sample world, whose player is in an alliance. A press on the navigation bar's global
// chat control opens the chat on its Global tab; the chat's lists ask for their pages, the
// alliance list for the player's alliance, and no page request goes out twice. A tap on the
// coordinate of a private line (the sample conversation with "Wide Id") takes the player from
// the base to the map, which selects that cell and pans its camera there.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/MainHUDData.h"
#include "base/scene/BaseCameraNotifications.h"
#include "binding/context/UIModelContextBase.h"
#include "binding/views/HyperText.h"
#include "core/IDataCenter.h"
#include "core/INotificationCenter.h"
#include "data/core/GameUtil.h"
#include "map/model/MapSelectionSharedData.h"
#include "map/scene/MapHUDData.h"
#include "platform/di/Container.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Text.h"
#include "platform/engine/Toggle.h"
#include "platform/engine/Transform.h"
#include "screens/feed/ChatUI.h"
#include "screens/feed/FeedRowTemplates.h"
#include "screens/hud/NavigationBar.h"
#include "screens/map/MapHud.h"
#include "social/alliance/AllianceManager.h"
#include "tests/client/journey/WholeClientSession.h"
#include "tests/support/UIProbe.h"
#include "tools/localserver/SampleWorld.h"

namespace vyk::quillon::journey {
namespace {

// A frame count no wait reaches: every wait ends on its thing or on the wall-clock failsafe.
constexpr int WALL_CLOCK_BOUND = 1'000'000;

class ChatFromTheHud : public WholeClientSession {
 protected:
  void SetUp() override {
    // One whole-client session per process (see RadarOnTheMap): its own CTest entry.
    StartSession("ChatFromTheHud", "chat-from-the-hud");
  }
  void TearDown() override { EndSession(30); }

  // The feed page requests the server received from the index on, each with how often it came
  // (its body without the message id).
  std::map<std::string, int> PageRequestsSince(size_t pFrom) const {
    std::map<std::string, int> found;
    const auto all = server->protocol.Received();
    for (size_t i = pFrom; i < all.size(); ++i) {
      const std::string name = localserver::GameProtocol::ClassNameOf(all[i]);
      if (name.find("Feed") == std::string::npos || name.find("Get") == std::string::npos) continue;
      nlohmann::ordered_json body = all[i];
      body.erase("id");
      ++found[name + " " + body.dump()];
    }
    return found;
  }
  static int CountOf(const std::map<std::string, int>& pRequests, const std::string& pClass) {
    int count = 0;
    for (const auto& [request, times] : pRequests) {
      if (request.rfind(pClass + " ", 0) == 0) count += times;
    }
    return count;
  }
};

TEST_F(ChatFromTheHud, TheGlobalChatControlAsksForEachListsPagesOnce) {
  if (!client) return;
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << "waiting:" << client->UnfinishedJobs();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND));
  auto alliances = client->Container().TryResolve<AllianceManager>();
  ASSERT_NE(alliances, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return alliances->IsLocalPlayerInAnAlliance(); }, WALL_CLOCK_BOUND))
      << "the sample player is in an alliance";
  // The start-up's own feed requests (the unread probes, the mini chat's lines) are answered first.
  ASSERT_TRUE(client->RunUntil([&] { return client->TrafficQuiet(); }, WALL_CLOCK_BOUND));
  client->RunFrames(5);
  ASSERT_TRUE(client->RunUntil([&] { return client->TrafficQuiet(); }, WALL_CLOCK_BOUND));

  const size_t before = server->protocol.Received().size();
  IWindowUI* hud = client->FindWindow(MainHUDData::SCENE_NAME);
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(client->PressWhenReady(*hud, std::string("NavigationBar/") + NavigationBar::GLOBAL_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(ChatUIData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();

  // The alliance list's pages are asked for and answered: its list stops loading.
  ASSERT_TRUE(client->RunUntil([&] { return CountOf(PageRequestsSince(before), "AllianceFeedGetItemsNetRequest") > 0; }, WALL_CLOCK_BOUND))
      << "the chat asked for no alliance pages: " << fmt::format("{}", PageRequestsSince(before));
  auto* chat = client->Find<ChatUI>(ChatUIData::SCENE_NAME);
  ASSERT_NE(chat, nullptr);
  ASSERT_TRUE(client->RunUntil([&] {
    feed::ChatFeed* alliance = chat->AllianceFeedChatOnly.Get();
    feed::ChatFeed* global = chat->GlobalFeed.Get();
    return alliance != nullptr && global != nullptr && !alliance->IsLoading() && !global->IsLoading();
  }, WALL_CLOCK_BOUND)) << "the chat's lists never got their pages";
  // A later marker: a ping the server receives after them, so that any second request sent with
  // the first has arrived too (one connection keeps the order of what the client sends).
  const size_t pings = server->protocol.Received("PingNetRequest").size();
  ASSERT_TRUE(client->RunUntil([&] { return server->protocol.Received("PingNetRequest").size() > pings; }, WALL_CLOCK_BOUND))
      << "the client sent no ping";
  ASSERT_TRUE(client->RunUntil([&] { return client->TrafficQuiet(); }, WALL_CLOCK_BOUND));

  const std::map<std::string, int> requests = PageRequestsSince(before);
  // Each page once (a list pages on from its first page: those requests differ in their range).
  for (const auto& [request, times] : requests) EXPECT_EQ(times, 1) << "asked for more than once: " << request;
  EXPECT_NE(chat->CurrentAllianceId(), -1) << "the alliance list is the player's alliance's";
  EXPECT_EQ(ErrorCount(), 0U) << fmt::format("{}", ErrorsSince(0));
}

// The chat's coordinate link as a player uses it, in a session of its own (chat_link_from_the_hud):
// the chat opened from the base's HUD, the conversation with "Wide Id" chosen from the partner
// list, and a finger on the characters of the coordinate in its line.
class ChatLinkFromTheHud : public WholeClientSession {
 protected:
  void SetUp() override { StartSession("ChatLinkFromTheHud", "chat-link-from-the-hud"); }
  void TearDown() override { EndSession(40); }

  // The message label of the shown private line that holds pText (null when none does yet).
  static engine::Text* PrivateLineHolding(const ChatUI& pChat, const std::string& pText) {
    const feed::ChatFeed* list = pChat.PrivateFeed.Get();
    engine::RectTransform* rows = list != nullptr ? list->ItemRoot.Get() : nullptr;
    if (rows == nullptr) return nullptr;
    for (int i = 0; i < rows->childCount(); ++i) {
      engine::Transform* row = rows->GetChild(i);
      if (!row->gameObject()->activeInHierarchy()) continue;
      engine::Transform* message = row->Find(feed::FeedRowTemplates::MESSAGE);
      auto* label = message != nullptr ? message->gameObject()->GetComponent<engine::Text>() : nullptr;
      if (label != nullptr && label->text().find(pText) != std::string::npos) return label;
    }
    return nullptr;
  }
  // The shown entry of the partner list for pName (null when none).
  static engine::GameObject* PartnerEntry(const ChatUI& pChat, const std::string& pName) {
    UIArray* partners = pChat.PrivateChatChannelsList.Get();
    if (partners == nullptr) return nullptr;
    for (engine::GameObject* item : partners->GetItems()) {
      auto* context = item != nullptr && item->activeInHierarchy() ? item->GetComponent<UIModelContextBase>() : nullptr;
      std::string name;
      if (context != nullptr && context->SearchWithKey("PlayerName", name, false) && name == pName) return item;
    }
    return nullptr;
  }
  MapHud* ShownMapHud() const { return dynamic_cast<MapHud*>(client->FindWindow(map::MapHUDData::SCENE_NAME)); }
};

TEST_F(ChatLinkFromTheHud, ATapOnTheCoordinateOfAPrivateLineTakesThePlayerToTheMapAtThatCell) {
  if (!client) return;
  const std::string coordinate = "R:1 X:12 Y:34";  // the sample world's line "Meet at R:1 X:12 Y:34"
  const library::Point2D cell{12, 34};
  ASSERT_FALSE(cell == library::Point2D(localserver::SAMPLE_BASE_CELL.first, localserver::SAMPLE_BASE_CELL.second))
      << "the map opens on the base by itself";
  client->Start();
  ASSERT_TRUE(client->RunUntil([&] { return client->ReachedPlayerBase(); }, WALL_CLOCK_BOUND)) << "waiting:" << client->UnfinishedJobs();
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(MainHUDData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->TrafficQuiet(); }, WALL_CLOCK_BOUND));
  IWindowUI* hud = client->FindWindow(MainHUDData::SCENE_NAME);
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(client->PressWhenReady(*hud, std::string("NavigationBar/") + NavigationBar::GLOBAL_BUTTON, WALL_CLOCK_BOUND));
  ASSERT_TRUE(client->RunUntil([&] { return client->FindWindow(ChatUIData::SCENE_NAME) != nullptr; }, WALL_CLOCK_BOUND))
      << client->WindowStacks();
  auto* chat = client->Find<ChatUI>(ChatUIData::SCENE_NAME);
  ASSERT_NE(chat, nullptr);

  // The Private tab shows the partner list, which names "Wide Id"; a press on the entry shows that
  // conversation.
  engine::Transform* privateTabObject = chat->transform()->Find("Tabs/PrivateToggle");
  auto* privateTab = privateTabObject != nullptr ? privateTabObject->gameObject()->GetComponent<engine::Toggle>() : nullptr;
  ASSERT_NE(privateTab, nullptr);
  ASSERT_TRUE(client->RunUntil([&] { return privateTab->IsInteractable(); }, WALL_CLOCK_BOUND)) << "the Private tab takes no press";
  {
    engine::PointerEventData click;
    privateTab->OnPointerClick(click);
  }
  ASSERT_TRUE(privateTab->isOn());
  engine::GameObject* partner = nullptr;
  ASSERT_TRUE(client->RunUntil([&] { return (partner = PartnerEntry(*chat, "Wide Id")) != nullptr; }, WALL_CLOCK_BOUND))
      << "the partner list never named Wide Id";
  ASSERT_TRUE(vyk::testing::UIProbe::Press(*partner, "")) << "the partner entry cannot be pressed";
  engine::Text* label = nullptr;
  ASSERT_TRUE(client->RunUntil([&] { return (label = PrivateLineHolding(*chat, coordinate)) != nullptr; }, WALL_CLOCK_BOUND))
      << "the conversation shows no line with " << coordinate;
  const engine::Ref<engine::Text> shown(label);
  EXPECT_EQ(label->text(), "Meet at " + coordinate) << "the line shows its text only, no mark-up";
  // The link is placed over the laid-out line once the frame ends: one hitbox over the
  // coordinate (the line's text is set more than once while its row fills), which a finger at its
  // centre reaches and no copy of it drawn over it.
  client->RunFrames(3);
  ASSERT_NE(shown.Get(), nullptr) << "the line went";
  std::vector<engine::GameObject*> links;
  for (int i = 0; i < shown.Get()->transform()->childCount(); ++i) {
    engine::GameObject* child = shown.Get()->transform()->GetChild(i)->gameObject();
    if (child->name() == HyperText::HITBOX_NAME && child->activeInHierarchy()) links.push_back(child);
  }
  ASSERT_EQ(links.size(), 1u) << "the coordinate on one line has one hitbox";
  EXPECT_EQ(vyk::testing::UIProbe::TapTargetAt(vyk::testing::UIProbe::Centre(*links[0])).at, links[0]->transform())
      << "a tap at the coordinate's hitbox reaches something else";
  ASSERT_FALSE(GameUtil::IsMapContext()) << "already on the map: " << client->CurrentContext();

  // A finger on the words before it: no link, the chat stays open on the base.
  engine::GameObject* touched = vyk::testing::UIProbe::TapAt(vyk::testing::UIProbe::CharacterCentre(*shown.Get(), 1));
  client->RunFrames(20);
  EXPECT_EQ(ShownMapHud(), nullptr) << "a tap on \"Meet\" (touched " << (touched ? touched->name() : "nothing") << ") opened the map";
  ASSERT_NE(shown.Get(), nullptr) << "a tap on \"Meet\" closed the chat; " << client->WindowStacks();

  // A finger on the coordinate's characters: the client switches to the map, which selects the
  // cell and pans its camera there. The pan frames the cell beside the view's centre (the
  // panner's aspect-ratio offset), so the HUD's centre cell lies a few cells off it, far from the
  // base the map opens on by itself.
  auto bus = client->Container().TryResolve<library::INotificationCenter>();
  auto dataCenter = client->Container().TryResolve<library::IDataCenter>();
  ASSERT_NE(bus, nullptr);
  ASSERT_NE(dataCenter, nullptr);
  auto pans = std::make_shared<std::vector<engine::Vector3>>();
  const library::NotifyDelegate<engine::Vector3, float, float> onPan(
      [pans](engine::Vector3 pFocus, float, float) { pans->push_back(pFocus); });
  bus->AddListener(BaseCameraNotifications::START_PANNING, onPan);
  const auto selected = [&] {
    const auto selection = dataCenter->GetData<map::MapSelectionSharedData>(map::MapSelectionSharedData::KEY);
    return selection && selection->HasSelection() ? selection->SelectedCell() : library::Point2D{-1, -1};
  };
  const auto near = [&](library::Point2D pShown) { return std::abs(pShown.x - cell.x) <= 4 && std::abs(pShown.y - cell.y) <= 4; };

  const int at = static_cast<int>(shown.Get()->text().find(coordinate)) + static_cast<int>(coordinate.size()) / 2;
  touched = vyk::testing::UIProbe::TapAt(vyk::testing::UIProbe::CharacterCentre(*shown.Get(), at));
  std::string what = touched ? touched->name() : "nothing";
  if (touched == nullptr) {
    // Why: the link's hit area over the line (its hitboxes) and a raycaster above the label.
    int hitboxes = 0;
    for (int i = 0; i < shown.Get()->transform()->childCount(); ++i) {
      const engine::GameObject* child = shown.Get()->transform()->GetChild(i)->gameObject();
      hitboxes += child->name() == HyperText::HITBOX_NAME && child->activeInHierarchy() ? 1 : 0;
    }
    bool raycaster = false;
    for (engine::Transform* node = shown.Get()->transform(); node != nullptr; node = node->parent()) {
      raycaster = raycaster || node->gameObject()->GetComponent<engine::GraphicRaycaster>() != nullptr;
    }
    what += fmt::format(" ({} shown link hitboxes on the label, {} raycaster above it)", hitboxes, raycaster ? "a" : "no");
  }
  MapHud* mapHud = nullptr;
  const bool arrived = client->RunUntil([&] {
    mapHud = ShownMapHud();
    return mapHud != nullptr && mapHud->MapCamera() != nullptr && selected() == cell && near(mapHud->CenterCell());
  }, WALL_CLOCK_BOUND);
  bus->RemoveListener(BaseCameraNotifications::START_PANNING, onPan);
  ASSERT_TRUE(arrived) << "the tap on the coordinate touched " << what << "; context " << client->CurrentContext()
                       << "; the map selected " << selected().ToString() << "; its HUD shows "
                       << (mapHud ? mapHud->CenterCell().ToString() : std::string("no HUD")) << "; " << client->WindowStacks();
  EXPECT_TRUE(GameUtil::IsMapContext()) << client->CurrentContext();
  ASSERT_FALSE(pans->empty());
  EXPECT_EQ(pans->back(), (engine::Vector3{12.0F, 0.0F, 34.0F})) << "the camera's last pan is to the coordinate's cell";
  // Once the camera stands still, the HUD shows the cell at its centre.
  int still = 0;
  library::Point2D last = GameUtil::GetCenterGridCell(mapHud->MapCamera());
  EXPECT_TRUE(client->RunUntil([&] {
    MapHud* shownHud = ShownMapHud();
    if (shownHud == nullptr || shownHud->MapCamera() == nullptr) return false;
    const library::Point2D now = GameUtil::GetCenterGridCell(shownHud->MapCamera());
    still = now == last && now == shownHud->CenterCell() ? still + 1 : 0;
    last = now;
    return still >= 10;
  }, WALL_CLOCK_BOUND)) << "the camera never came to rest; it looks at " << last.ToString();
  EXPECT_TRUE(near(last)) << "the camera came to rest at " << last.ToString();
  EXPECT_EQ(client->FindWindow(ChatUIData::SCENE_NAME), nullptr) << "the chat closed on the way: " << client->WindowStacks();
  EXPECT_EQ(ErrorCount(), 0U) << fmt::format("{}", ErrorsSince(0));
}

}  // namespace
}  // namespace vyk::quillon::journey
